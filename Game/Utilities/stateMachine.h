#pragma once
// A state machine read from XML and shared by many entities: each entity keeps a StateTracker
// and the machine steps one tracker per Update. States name a node (the behaviour, supplied
// by the owner's node factory) and a list of exits: names of other states, "STATE COMPLETE"
// (the machine has finished) or "THIS" (stay).
//
//   <machinename>
//      <state node="Gather"><exit>Haul</exit><exit>THIS</exit></state>
//      ...
//   </machinename>
//
// Every failure is a thrown KVG::Exception.

#include <functional>
#include <vector>

#include "engine/core/types.h"
#include "src/kvString.h"
#include "src/list.h"

namespace KVG {

class StateMachineNode;
class StateTracker;
class XMLNode;

// One state of a machine, owned by it.
struct StateWrapper
{
   StateMachineNode* node = nullptr; // not owned
   std::vector<String> exits;        // the exit index is the position here
   S32 index = 0;                    // position in the machine
};

class StateMachine
{
public:
   typedef std::function<StateMachineNode*(const String& name)> NodeFactory;

   // Update's results besides a new state index.
   static constexpr S32 kNoChange = -1;
   static constexpr S32 kComplete = 10001;

   // The reserved exit names.
   static const char* const kStateComplete; // "STATE COMPLETE"
   static const char* const kThisState;     // "THIS"
   static bool IsReservedExit(const String& name);

   explicit StateMachine(NodeFactory factory);
   virtual ~StateMachine(); // frees the states, never the nodes
   StateMachine(const StateMachine&) = delete;
   StateMachine& operator=(const StateMachine&) = delete;

   // Takes the element's name, adds a state for every child in order, then validates. A
   // machine that fails keeps the states added before the failure.
   void LoadFromXML(const XMLNode* node);
   void AddState(const XMLNode* node);
   // Every exit must be reserved or name the node of a state of this machine.
   void Validate() const;
   // The first state whose node has the name, or null.
   StateWrapper* GetStateWrapper(const String& name) const;

   // One step of the tracker: the new state index (for the caller's SetStateIndex), kNoChange,
   // or kComplete, after which the tracker restarts at state 0. An exit index outside the
   // state's exits (other than -1) completes the machine.
   virtual S32 Update(StateTracker* tracker);
   // Exit of the tracker's current state.
   void EndState(StateTracker* tracker);
   StateMachineNode* GetCurrentNode(StateTracker* tracker) const;

   const String& GetName() const { return name; }
   S32 GetStateCount() const { return states.GetCount(); }
   // Null outside 0..count-1.
   const StateWrapper* GetState(S32 index) const;

private:
   // The tracker's current state for EndState and GetCurrentNode.
   const StateWrapper* CurrentState(const StateTracker* tracker, const char* function) const;
   const StateWrapper* RequireState(S32 index, const char* function, const char* missingText,
                                    const char* noNodeText) const;

   List states; // StateWrapper*, owned, in load order
   String name;
   NodeFactory nodeFactory;
};

} // namespace KVG
