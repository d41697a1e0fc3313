#pragma once
// AIState: one AI component's run of a shared AI state machine: where it stands (the
// tracker, owned by the component's engine object), its numeric variables (they live for one
// node: each change of node sets them back to 0) and its text variables (they live until the
// machine ends). A state without machine finishes at once.
//
// AIParams: what an action was asked to act on.

#include <vector>

#include "Game/Utilities/kvStringTable.h"
#include "Game/Utilities/stateTracker.h"
#include "engine/core/types.h"
#include "src/kvString.h"

class SimObject;

namespace KVG {

class AIStateMachine;
class AIStateMachineNode;
class FileStream;

class AIState
{
public:
   // owner: the AI component's engine object, whose id the node scripts receive.
   explicit AIState(SimObject* owner);
   AIState(const AIState& other);
   // Copies the machine, the variables and the tracker's position; keeps its own owner.
   AIState& operator=(const AIState& other);
   virtual ~AIState();

   // "NULL" leaves the state without machine; an empty name changes nothing. Otherwise the
   // state is reset and takes the AI manager's machine of that name (none when unknown).
   void SetMachine(const String& name);
   // Sets the machine directly (the lookup already done); resets the state.
   void SetMachine(AIStateMachine* newMachine);
   AIStateMachine* GetMachine() const { return machine; }
   bool GetMachineName(String& out) const;

   // One step of dt seconds; true when the state finished (the machine ended, or none).
   bool Run(F32 dt);
   // The current node's exit runs; nothing without machine.
   void EndState();
   // From the first node at the next run; the variables stay.
   void Restart();
   // Start flag as given, node 0, no exit chosen; time and variables kept.
   void Prime(bool startFlag);
   // Variables emptied and Restart.
   void Reset();
   // Every number back to the default; the count stays.
   void ResetNumbers();
   AIStateMachineNode* GetCurrentNode();

   void SetNumber(S32 index, F32 value);
   F32 GetNumber(S32 index) const;
   S32 GetNumberCount() const { return S32(numbers.size()); }
   bool SetText(const char* id, const char* text);
   // False when there is no such text.
   bool GetText(const char* id, String& out) const;

   StateTracker& GetTracker() { return tracker; }
   const StateTracker& GetTracker() const { return tracker; }

   // The numbers, the tracker and the texts; false when a write failed.
   virtual bool Save(FileStream& stream) const;
   // False, with the state unchanged, for a record cut short or damaged.
   virtual bool Load(FileStream& stream);

private:
   AIStateMachine* machine = nullptr; // not owned
   StateTracker tracker;
   std::vector<F32> numbers;
   F32 defaultNumber = 0.0f;
   KVStringTable texts;
};

class AIParams
{
public:
   AIParams() = default;
   virtual ~AIParams() = default;
   AIParams(const AIParams&) = default;
   AIParams& operator=(const AIParams&) = default;

   // hasParams, x, y, then the target's saved id (0 when it is no live game object).
   virtual bool Save(FileStream& stream) const;
   // The saved id is turned back into a live object's id (0 when none).
   virtual bool Load(FileStream& stream);

   bool hasParams = false;
   F32 x = 0.0f;
   F32 y = 0.0f;
   S32 target = 0; // object id, 0 for none
};

} // namespace KVG
