#pragma once
// Where one entity stands in a shared state machine: the current state, whether the next step
// enters it first, the exit its node chose, and the seconds spent in it. Saved as a 13-byte
// record: restart (1 byte), state index, pending exit (int32 each), time in state (float bits).

#include "engine/core/types.h"

namespace KVG {

class FileStream;

class StateTracker
{
public:
   static constexpr S32 kRecordSize = 13;

   // Restart set, state 0, no pending exit, no time in state. owner may be null.
   explicit StateTracker(void* owner = nullptr);
   StateTracker(const StateTracker&) = default;
   StateTracker& operator=(const StateTracker&) = default;

   virtual void SetStateIndex(S32 index);
   // False when a write failed.
   virtual bool SaveToFile(FileStream& stream) const;
   // False, with the tracker unchanged, for a record that is cut short or damaged (a restart
   // byte other than 0 or 1, a time that is not a finite number).
   virtual bool LoadFromFile(FileStream& stream);
   virtual ~StateTracker();

   // Restart set, state 0, pending exit 0, time 0.
   void Restart();
   // Restart flag as given, state 0, no pending exit; the time is kept. The machine primes a
   // tracker this way when it enters state 0 and when it completes.
   void Prime(bool restartFlag);

   bool GetRestart() const { return restart; }
   void SetRestart(bool flag) { restart = flag; }
   S32 GetStateIndex() const { return stateIndex; }
   S32 GetPendingExit() const { return pendingExit; }
   void SetPendingExit(S32 exitIndex) { pendingExit = exitIndex; }
   void* GetOwner() const { return owner; }
   void SetOwner(void* entity) { owner = entity; }
   F32 GetTimeInState() const { return timeInState; }
   void SetTimeInState(F32 seconds) { timeInState = seconds; }
   void AddTimeInState(F32 seconds) { timeInState += seconds; }

protected:
   bool restart;
   S32 stateIndex;
   S32 pendingExit;
   void* owner; // not saved
   F32 timeInState;
};

} // namespace KVG
