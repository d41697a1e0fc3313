/*
 * Advances the registered objects in fixed ticks and, on the client side, once more per frame for
 * smooth motion. advanceTime merges and sorts the members, turns the elapsed time into whole
 * ticks, runs tickObjects for each and then advanceObjects on the client. While it runs,
 * mAdvancing makes addObject park newcomers in mAdded and removeObject leave null slots, so the
 * index loops stay valid; mergeAdded settles both afterwards. Each object points back to its list,
 * and addObject, removeObject and the destructor keep that pointer current.
 */
#include "engine/game/processList.h"

#include <algorithm>

#include "engine/game/gameBase.h"
#include "engine/game/gameHooks.h"
#include "engine/game/tickable.h"

ProcessList gServerProcessList(ProcessList::ServerSide);
ProcessList gClientProcessList(ProcessList::ClientSide);

namespace {
ProcessList::AdvanceHook gAdvanceHook = nullptr;
constexpr const char* ProcessListFile = "engine/game/processList";
} // namespace

void ProcessList::setAdvanceHook(AdvanceHook hook)
{
   gAdvanceHook = hook;
}

ProcessList::AdvanceHook ProcessList::getAdvanceHook()
{
   return gAdvanceHook;
}

ProcessList::ProcessList(Side side) : mSide(side) {}

ProcessList::~ProcessList()
{
   for (GameBase* obj : mObjects)
      if (obj)
         obj->setProcessListInternal(nullptr);
   for (GameBase* obj : mAdded)
      obj->setProcessListInternal(nullptr);
}

const char* ProcessList::getAdvanceName() const
{
   return mSide == ServerSide ? "ProcessList::advanceServerTime" : "ProcessList::advanceClientTime";
}

// Catches everything, so a throwing object loses its own call and the loops go on to the next one.
template <typename Fn> void ProcessList::guarded(Fn&& fn)
{
   try {
      fn();
   } catch (...) {
      Game::reportException(getAdvanceName(), ProcessListFile, std::current_exception());
   }
}

void ProcessList::addObject(GameBase* obj)
{
   if (!obj || obj->getProcessList() == this)
      return;
   // An object belongs to one list at a time; leaving the old one first keeps it from being ticked
   // by both.
   if (ProcessList* other = obj->getProcessList())
      other->removeObject(obj);
   obj->setProcessListInternal(this);
   if (mAdvancing) {
      mAdded.push_back(obj);
   } else {
      mObjects.push_back(obj);
      mNeedsSort = true;
   }
}

void ProcessList::removeObject(GameBase* obj)
{
   if (!obj || obj->getProcessList() != this)
      return;
   obj->setProcessListInternal(nullptr);
   auto added = std::find(mAdded.begin(), mAdded.end(), obj);
   if (added != mAdded.end()) {
      mAdded.erase(added);
      return;
   }
   auto it = std::find(mObjects.begin(), mObjects.end(), obj);
   if (it == mObjects.end())
      return;
   if (mAdvancing) {
      // The advance walks by index; the slot is dropped once it is done.
      *it = nullptr;
      mHasHoles = true;
   } else {
      mObjects.erase(it);
   }
}

bool ProcessList::isMember(const GameBase* obj) const
{
   // Searches rather than asking the object, so a stale pointer answers false safely.
   if (!obj)
      return false;
   return std::find(mObjects.begin(), mObjects.end(), obj) != mObjects.end() ||
          std::find(mAdded.begin(), mAdded.end(), obj) != mAdded.end();
}

U32 ProcessList::getObjectCount() const
{
   U32 count = U32(mAdded.size());
   for (const GameBase* obj : mObjects)
      if (obj)
         count++;
   return count;
}

// Has to run after mergeAdded: the comparison dereferences each entry and must not meet a null
// slot.
void ProcessList::sortById()
{
   if (!mNeedsSort)
      return;
   std::stable_sort(mObjects.begin(), mObjects.end(),
                    [](const GameBase* a, const GameBase* b) { return a->getId() < b->getId(); });
   mNeedsSort = false;
}

void ProcessList::mergeAdded()
{
   if (mHasHoles) {
      mObjects.erase(std::remove(mObjects.begin(), mObjects.end(), nullptr), mObjects.end());
      mHasHoles = false;
   }
   if (!mAdded.empty()) {
      mObjects.insert(mObjects.end(), mAdded.begin(), mAdded.end());
      mAdded.clear();
      mNeedsSort = true;
   }
}

void ProcessList::tickObjects()
{
   if (mMoveSource)
      guarded([&] { mMoveSource->beginTick(*this); });
   for (std::size_t i = 0; i < mObjects.size(); i++) {
      GameBase* obj = mObjects[i];
      if (!obj)
         continue;
      // getMove sits inside the guard too, so if it throws, that object skips this tick.
      guarded([&] {
         const Move* move = mMoveSource ? mMoveSource->getMove(*this, obj) : nullptr;
         obj->processTick(move);
      });
   }
   // Tickables belong to no list; ticking them from the client list alone keeps a process with
   // both lists from ticking them twice.
   if (isClientSide())
      ITickable::forEach([&](ITickable& t) {
         if (t.isProcessingTicks())
            guarded([&] { t.processTick(); });
      });
   if (mMoveSource)
      guarded([&] { mMoveSource->endTick(*this); });
}

void ProcessList::advanceObjects(U32 deltaMs)
{
   const F32 delta = getInterpolation();
   const F32 seconds = F32(deltaMs) * 0.001f;
   for (std::size_t i = 0; i < mObjects.size(); i++)
      if (GameBase* obj = mObjects[i])
         guarded([&] { obj->interpolateTick(delta); });
   ITickable::forEach([&](ITickable& t) {
      if (t.isProcessingTicks())
         guarded([&] { t.interpolateTick(delta); });
   });
   if (!Game::isAdvancePaused()) {
      for (std::size_t i = 0; i < mObjects.size(); i++)
         if (GameBase* obj = mObjects[i])
            guarded([&] { obj->advanceTime(seconds); });
   }
   // Tickables advance while paused too: each checks the pause itself.
   ITickable::forEach([&](ITickable& t) { guarded([&] { t.advanceTime(seconds); }); });
}

bool ProcessList::advanceTime(U32 deltaMs)
{
   if (mAdvancing)
      return false; // re-entered from an object: the running advance covers the time
   // Called before mAdvancing is set, so objects the hook adds go straight into mObjects and tick
   // in this advance.
   if (gAdvanceHook)
      guarded([&] { gAdvanceHook(*this); });

   mergeAdded();
   sortById();
   mAdvancing = true;
   // Ticks are the boundaries crossed, not delta / 32: at mTime 20 a delta of 50 gives 70, so
   // 70/32 - 20/32 = 2 ticks with 6 ms carried, and getInterpolation is then 6/32 = 0.1875.
   const U64 firstTick = mTime / TickMs;
   mTime += deltaMs;
   const U64 ticks = mTime / TickMs - firstTick;
   for (U64 i = 0; i < ticks; i++) {
      tickObjects();
      mTickCount++;
   }
   if (isClientSide())
      advanceObjects(deltaMs);
   mAdvancing = false;
   // Objects that joined during the advance enter here, unsorted; the next advance sorts them by
   // id before it ticks.
   mergeAdded();
   return ticks > 0;
}
