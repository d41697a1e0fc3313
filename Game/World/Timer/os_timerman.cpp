/*
 * Advances timers by id and tells script by name when a named one is over. Two lists carry the
 * state: timerIds drives the tick, and namedTimers pairs a name with an id for messages, saving
 * and loading. A named timer is meant to be in both, the first through its registration and the
 * second through the code that made it. Ids are held instead of pointers because listeners and
 * script may delete timers at almost any point, so a timer is looked up again after script could
 * have run. Entries leave namedTimers before script or a deletion follows, which keeps a message
 * from being sent twice.
 */
#include "Game/World/Timer/os_timerman.h"

#include <algorithm>
#include <memory>

#include "Game/World/Timer/os_timer.h"
#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/memory.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"
#include "src/kvFileStream.h"

namespace KVG {

namespace {

// A timer that is there: registered, added, neither deleted nor removed.
KVTimer* LiveTimer(SimObjectId id)
{
   KVTimer* timer = Sim::findObject<KVTimer>(id);
   return timer && !timer->isRemoved() && timer->isProperlyAdded() ? timer : nullptr;
}

// Gives the text that DropBadEntry prints, or null for a live timer. The cast of a null object is
// null too, so the first test covers both an id that finds nothing and an object that is no timer,
// and the later tests can use the pointer.
const char* WhyNotLive(const SimObject* object)
{
   if (!dynamic_cast<const KVTimer*>(object))
      return "!!!!Timer was NULL";
   if (object->isDeleted())
      return "!!!!Timer was deleted";
   if (object->isRemoved())
      return "!!!!Timer was removed";
   if (!object->isProperlyAdded())
      return "!!!!Timer was not properly added";
   return nullptr;
}

// Smallest saved record: two floats and an empty name's NUL.
constexpr S32 kMinRecordBytes = 9;

// One record in the order it has in the file, held until the whole section has been read.
struct SavedTimer
{
   F32 total;
   F32 elapsed;
   String name;
};

// Makes the process's manager before anything else can ask for it.
[[maybe_unused]] const bool gTimerManMade = (KVTimerMan::Get(), true);

} // namespace

KVTimerMan::KVTimerMan() = default;

KVTimerMan::~KVTimerMan()
{
   timerIds.clear();
}

KVTimerMan& KVTimerMan::Get()
{
   // The static is built on the first call, before the current instance is asked for. When another
   // manager is the current instance, that one is returned instead.
   static KVTimerMan processManager;
   KVTimerMan* current = GetInstance();
   return current ? *current : processManager;
}

template <> ITimerMan& Service<ITimerMan>::StandIn()
{
   return KVTimerMan::Get();
}

bool KVTimerMan::AddTimer(KVTimer* timer)
{
   if (!timer)
      return false;
   // There is no test for duplicates, so a timer must be added once. An id listed twice would be
   // advanced twice in a tick.
   timerIds.push_back(timer->getId());
   return true;
}

bool KVTimerMan::RemoveTimer(KVTimer* timer)
{
   if (!timer)
      return false;
   const auto it = std::find(timerIds.begin(), timerIds.end(), timer->getId());
   if (it == timerIds.end())
      return false;
   // Erasing keeps the order of the rest and slides the next id into this place, which Update
   // relies on when a timer goes away during its own update.
   timerIds.erase(it);
   return true;
}

// The last id fills the gap, so the caller must look at the same index again: dropping index 0 of
// {7, 8, 9} leaves {9, 8}. The bad id is printed first because it is overwritten afterwards.
void KVTimerMan::DropBadEntry(U32 index, const char* reason)
{
   Con::printf("!!!!Timer removed from database: %i, index = %i, size = %i", S32(timerIds[index]), S32(index),
               S32(timerIds.size()));
   Con::printf("!!!!Actual list size: %i", S32(timerIds.size()));
   Con::printf("%s", reason);
   timerIds[index] = timerIds.back();
   timerIds.pop_back();
   Con::printf("!!!!Timer list size is now %i", S32(timerIds.size()));
   for (SimObjectId id : timerIds)
      Con::printf("!!!!Timer left id = %i", S32(id));
}

void KVTimerMan::Update(F32 milliseconds)
{
   // While halted, the sweep over the named timers below rests too, so the message for a vanished
   // one waits until updates resume.
   if (!updatesEnabled || milliseconds == 0.0f)
      return;
   const F32 seconds = milliseconds * 0.001f;
   // Listeners run inside a timer's update and may create or delete timers, this one
   // included: the list is read afresh after every timer and no timer is held across one.
   for (U32 index = 0; index < timerIds.size();) {
      const SimObjectId id = timerIds[index];
      if (const char* reason = WhyNotLive(Sim::findObject(id))) {
         DropBadEntry(index, reason);
         continue;
      }
      // No script runs between the check above and this lookup, so the timer is still there. The
      // list size is read on each round, so timers that listeners append are reached in this same
      // pass.
      const bool keep = Sim::findObject<KVTimer>(id)->Update(seconds);
      if (!keep) {
         // Looked up again because a listener may have deleted the timer during its update. When 5
         // finishes in {4, 5, 6}, its removal leaves {4, 6}, and index 1 already names 6.
         if (KVTimer* finished = LiveTimer(id))
            finished->deleteObject();
      }
      // The entry at the index moves on when this timer's id left the list.
      if (index < timerIds.size() && timerIds[index] == id)
         index++;
   }
   // Catches named timers whose object is gone while their entry is still listed. Sending the
   // message erases the entry, so the index stays where it is.
   for (U32 index = 0; index < namedTimers.size();) {
      if (Sim::findObject<KVTimer>(namedTimers[index].second))
         index++;
      else
         SendFireMessageAt(index);
   }
}

KVTimer* KVTimerMan::CreateNamedTimer(StringTableEntry name, F32 seconds)
{
   KVTimer* timer = hwNew KVTimer;
   timer->SetTotalTime(seconds);
   timer->registerObject();
   // The id is taken after registration, which assigns it. Names are not checked for duplicates,
   // so several timers may share one.
   namedTimers.emplace_back(name, timer->getId());
   return timer;
}

void KVTimerMan::DeleteNamedTimer(StringTableEntry name)
{
   // A null name compares as an empty one on both sides, so dStrcmp gets no null pointer.
   const char* wanted = name ? name : "";
   for (U32 index = 0; index < namedTimers.size(); index++) {
      const char* held = namedTimers[index].first ? namedTimers[index].first : "";
      if (dStrcmp(held, wanted) != 0)
         continue;
      const SimObjectId id = namedTimers[index].second;
      // The entry goes before the timer is deleted, so neither SendFireMessage nor the sweep in
      // Update can find it and send a message. The last entry takes its place, which is harmless
      // to the loop because it ends here.
      namedTimers[index] = namedTimers.back();
      namedTimers.pop_back();
      if (KVTimer* timer = LiveTimer(id))
         timer->deleteObject();
      return;
   }
}

void KVTimerMan::SendFireMessage(KVTimer* timer)
{
   if (!timer)
      return;
   for (U32 index = 0; index < namedTimers.size(); index++) {
      if (namedTimers[index].second == timer->getId()) {
         SendFireMessageAt(index);
         return;
      }
   }
}

void KVTimerMan::SendFireMessageAt(U32 index)
{
   // Off the list before script runs: the script may make or delete named timers.
   const StringTableEntry name = namedTimers[index].first;
   namedTimers.erase(namedTimers.begin() + index);
   Con::executef("SendTimerFireMsg", name ? name : "");
}

void KVTimerMan::ClearFireMessages()
{
   std::vector<NamedTimer> dropped;
   // The deletions below work on a local copy while the member list is already empty. No message
   // can be sent for these timers, and a timer named during the deletions goes into the new list
   // and is kept.
   dropped.swap(namedTimers);
   for (const NamedTimer& entry : dropped) {
      if (KVTimer* timer = LiveTimer(entry.second))
         timer->deleteObject();
   }
}

bool KVTimerMan::SaveToFile(FileStream& stream)
{
   // Live timers are gathered first so that the count written ahead of them matches the records:
   // with three entries and one vanished, the file gets 2. The pointers into namedTimers hold
   // because nothing changes that list while writing.
   std::vector<std::pair<const NamedTimer*, KVTimer*>> live;
   for (const NamedTimer& entry : namedTimers) {
      if (KVTimer* timer = LiveTimer(entry.second))
         live.emplace_back(&entry, timer);
   }
   stream.WriteInt(S32(live.size()));
   for (const auto& [entry, timer] : live) {
      stream.WriteFloat(timer->GetTotalTime());
      stream.WriteFloat(timer->GetElapsedTime());
      stream.WriteString(String(entry->first ? entry->first : ""));
   }
   return true;
}

bool KVTimerMan::LoadFromFile(FileStream& stream)
{
   if (stream.BytesLeft() < 4)
      return false;
   const S32 count = stream.ReadInt();
   // The count comes from the file and is checked before reserve sees it, since -1 cast to size_t
   // would be enormous. Ten records need at least 90 bytes.
   if (!stream.CountFits(count, kMinRecordBytes))
      return false;
   // Read whole before anything is made, so that a damaged section adds nothing.
   std::vector<SavedTimer> saved;
   saved.reserve(std::size_t(count));
   for (S32 i = 0; i < count; i++) {
      // Checked for each record as well, because long names can use up bytes that the check of the
      // count had allowed for.
      if (stream.BytesLeft() < kMinRecordBytes)
         return false;
      SavedTimer record;
      record.total = stream.ReadFloat();
      record.elapsed = stream.ReadFloat();
      record.name = stream.ReadString();
      saved.push_back(record);
   }
   for (const SavedTimer& record : saved) {
      KVTimer* timer = hwNew KVTimer;
      timer->SetTotalTime(record.total);
      // Both times are set before registration, so the timer joins the tick at the point where it
      // was saved.
      timer->SetElapsedTime(record.elapsed);
      timer->registerObject();
      // The string table's entry outlives the local record that held the name. The id is a new
      // one, as ids are not saved.
      namedTimers.emplace_back(StringTable->insert(record.name.CStr()), timer->getId());
   }
   return true;
}

} // namespace KVG

//------------------------------------------------------------------------------------------
// Script

ConsoleFunction(kvgHaltTimerUpdates, void, 1, 1, "kvgHaltTimerUpdates() stops every timer where it stands.")
{
   // Only the flag changes. Named timers can still be made, deleted and saved while updates are
   // halted.
   KVG::KVTimerMan::Get().HaltUpdates();
}

ConsoleFunction(kvgResumeTimerUpdates, void, 1, 1, "kvgResumeTimerUpdates() lets the timers run on.")
{
   KVG::KVTimerMan::Get().ResumeUpdates();
}

ConsoleFunction(kvgClearTimerFireMessages, void, 1, 1,
                "kvgClearTimerFireMessages() deletes the named timers still due, without their fire "
                "messages.")
{
   KVG::KVTimerMan::Get().ClearFireMessages();
}
