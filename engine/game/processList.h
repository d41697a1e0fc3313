#pragma once
// Process lists: the game-base objects of one side, advanced in fixed 32 ms ticks.
//
// advanceTime(delta ms) adds delta to the list's time and runs one tick for every 32 ms
// boundary passed; the remainder carries to the next frame. In a tick every object's
// processTick runs, in id order, with its move (from the move source; null without one). The
// client list then runs, once per frame, interpolateTick on its objects, advanceTime on its
// objects (unless the game-base advance is paused) and the tickable objects' advance (also
// while paused).
//
// Every call into an object is guarded: an exception goes to the game's exception report
// under the list's advance name, and the next object goes on. Objects may be removed, deleted
// or added during an advance; one added during an advance first ticks in the next one.

#include <vector>

#include "engine/core/types.h"

class GameBase;
class ProcessList;
struct Move;

// Gives the move for an object's tick (the connection's move for its control object).
class ProcessListMoveSource
{
public:
   virtual ~ProcessListMoveSource() = default;
   // Before the objects of each tick.
   virtual void beginTick(ProcessList& list) { (void)list; }
   // Null: no move for this object.
   virtual const Move* getMove(ProcessList& list, GameBase* obj) = 0;
   // After the objects of each tick.
   virtual void endTick(ProcessList& list) { (void)list; }
};

class ProcessList
{
public:
   enum : U32
   {
      TickMs = 32
   };
   static constexpr F32 TickSeconds = 0.032f;

   enum Side
   {
      ServerSide,
      ClientSide,
   };

   explicit ProcessList(Side side);
   ~ProcessList();
   ProcessList(const ProcessList&) = delete;
   ProcessList& operator=(const ProcessList&) = delete;

   Side getSide() const { return mSide; }
   bool isClientSide() const { return mSide == ClientSide; }
   // "ProcessList::advanceServerTime" or "ProcessList::advanceClientTime".
   const char* getAdvanceName() const;

   // Adding an object already on another list moves it here.
   void addObject(GameBase* obj);
   void removeObject(GameBase* obj);
   bool isMember(const GameBase* obj) const;
   U32 getObjectCount() const;

   // Returns whether at least one tick ran.
   bool advanceTime(U32 deltaMs);

   U64 getTime() const { return mTime; }           // ms advanced in total
   U32 getTickCount() const { return mTickCount; } // ticks run in total
   U32 getCarriedMs() const { return U32(mTime % TickMs); }
   // The fraction of a tick since the last tick boundary, [0, 1).
   F32 getInterpolation() const { return F32(getCarriedMs()) / F32(TickMs); }

   void setMoveSource(ProcessListMoveSource* source) { mMoveSource = source; }
   ProcessListMoveSource* getMoveSource() const { return mMoveSource; }

   // Runs (guarded) before every advance of either list; the game's per-advance hook.
   typedef void (*AdvanceHook)(ProcessList& list);
   static void setAdvanceHook(AdvanceHook hook);
   static AdvanceHook getAdvanceHook();

private:
   void tickObjects();
   void advanceObjects(U32 deltaMs);
   void sortById();
   void mergeAdded();
   // Runs the call; an exception goes to the game's exception report.
   template <typename Fn> void guarded(Fn&& fn);

   Side mSide;
   std::vector<GameBase*> mObjects; // null where one left during an advance
   std::vector<GameBase*> mAdded;   // joined during an advance
   bool mAdvancing = false;
   bool mHasHoles = false;
   bool mNeedsSort = false;
   U64 mTime = 0;
   U32 mTickCount = 0;
   ProcessListMoveSource* mMoveSource = nullptr;
};

extern ProcessList gServerProcessList;
extern ProcessList gClientProcessList;
