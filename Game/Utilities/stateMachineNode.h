#pragma once
// One behaviour of a state machine. States of a machine name their node; the node does its
// work in Enter, Update and Exit for the tracker of whichever entity is being stepped. Nodes
// belong to the registry that hands them to machines, which counts the machines using each.

#include "engine/core/types.h"
#include "src/kvString.h"

namespace KVG {

class StateTracker;

class StateMachineNode
{
public:
   explicit StateMachineNode(const String& name = String());
   // Never throws. A node destroyed while still in use reports code 7 to the exception
   // handler and is destroyed all the same; use Release to be refused instead.
   virtual ~StateMachineNode();
   StateMachineNode(const StateMachineNode&) = delete;
   StateMachineNode& operator=(const StateMachineNode&) = delete;

   virtual void Enter(StateTracker* tracker) = 0;
   virtual void Exit(StateTracker* tracker) = 0;
   // The index of the exit chosen, or -1 to stay.
   virtual S32 Update(StateTracker* tracker) = 0;

   const String& GetName() const { return name; }
   void SetName(const String& text) { name = text; }

   S32 GetUseCount() const { return useCount; }
   void AddUse() { ++useCount; }
   // Never below 0.
   void RemoveUse();

   // Deletes the node. While its use count is above 0 it throws code 7 "Cannot delete
   // StateMachineNode because it is still in use." and the node stays. Null does nothing.
   static void Release(StateMachineNode* node);

private:
   String name;
   S32 useCount;
};

} // namespace KVG
