/*
 * Builds an ordered list of states from XML and steps trackers through it. The machine keeps no
 * current position: each tracker carries its own state index and restart flag, which is how many
 * entities can share one machine. LoadFromXML validates only after adding the states, because an
 * exit may name a state that comes later. Update returns the new index and leaves storing it to
 * the caller. Failures travel as thrown Exception pointers, created by Fail and wrapped with the
 * function's name on their way up.
 */
#include "Game/Utilities/stateMachine.h"

#include <memory>

#include "Game/Utilities/exception.h"
#include "Game/Utilities/stateMachineNode.h"
#include "Game/Utilities/stateTracker.h"
#include "Game/Utilities/validate.h"
#include "engine/core/memory.h"
#include "src/xmlNode.h"

namespace KVG {

namespace {

const char* const kFile = __FILE__;
const char* const kNullTracker = "StateTracker supplied is NULL.";
const char* const kBadIndex = "StateTracker contains an invalid state index.";

// The line is a parameter so that the record points to the failed check rather than to this
// helper.
[[noreturn]] void Fail(const char* function, S32 line, const String& message, S32 code)
{
   throw Exception::Create(function, kFile, line, message.CStr(), code);
}

} // namespace

const char* const StateMachine::kStateComplete = "STATE COMPLETE";
const char* const StateMachine::kThisState = "THIS";

bool StateMachine::IsReservedExit(const String& name)
{
   return name == kStateComplete || name == kThisState;
}

// An empty factory is accepted here and refused by AddState when the first state needs it.
StateMachine::StateMachine(NodeFactory factory) : name("No Name"), nodeFactory(std::move(factory)) {}

StateMachine::~StateMachine()
{
   ListIterator it(states);
   // The cast gives delete the real type, so that the wrapper's exits are destroyed with it.
   while (it.HasNext())
      delete static_cast<StateWrapper*>(it.Next());
   states.Clear();
}

const StateWrapper* StateMachine::GetState(S32 index) const
{
   return static_cast<const StateWrapper*>(states.Get(index));
}

void StateMachine::LoadFromXML(const XMLNode* node)
{
   try {
      ValidatePointer(node);
      // Set before any state is added, so a load that fails later has already changed the name.
      name = node->GetName();
      // Attributes are children too, and are refused like any child that is not a state.
      XMLNodeIterator it(node);
      while (it.HasNext())
         AddState(it.Next());
      Validate();
   } catch (Exception* failure) {
      throw Exception::Wrap("KVG::StateMachine::LoadFromXML", kFile, failure);
   }
}

void StateMachine::AddState(const XMLNode* node)
{
   static const char* const kFunction = "KVG::StateMachine::AddState";
   try {
      ValidatePointer(node);
   } catch (Exception* failure) {
      throw Exception::Wrap(kFunction, kFile, failure);
   }
   if (node->GetName() != "state")
      Fail(kFunction, __LINE__, "Cannot add state to state machine. The XML block is not of type <state>",
           kWrongXMLKind);

   // The unique_ptr frees the half-built state on each throw below; the list takes ownership only
   // at release().
   std::unique_ptr<StateWrapper> state(hwNewNothrow StateWrapper);
   if (!state)
      Fail(kFunction, __LINE__, "Could not allocate memory for pState.", kAllocationFailed);

   const XMLNode* const nodeName = node->FindNode("node");
   if (!nodeName)
      Fail(kFunction, __LINE__, "Cannot locate state's name in XML.", kMissingXMLContent);
   if (!nodeFactory)
      Fail(kFunction, __LINE__, "Get State function pointer is NULL. Cannot add state.", kNullPointer);
   const String stateName = nodeName->GetValueString();
   try {
      state->node = nodeFactory(stateName);
   } catch (Exception* failure) {
      throw Exception::Wrap(kFunction, kFile, failure);
   }
   if (!state->node)
      Fail(kFunction, __LINE__, String("Supplied state machine node '") + stateName + "' does not exist.",
           kMissingXMLContent);

   XMLNodeIterator it(node);
   // Empty exits are dropped and take up no index: "Haul", "" and "THIS" leave Haul at 0 and THIS
   // at 1. Nodes must count their exits the same way.
   while (it.HasNext()) {
      const XMLNode* const child = it.Next();
      if (child->GetName() != "exit")
         continue;
      const String destination = child->GetValueString();
      if (!destination.IsEmpty())
         state->exits.push_back(destination);
   }
   if (state->exits.empty())
      Fail(kFunction, __LINE__,
           String("State '") + stateName +
              "' in xml does not contain any exit destinations. State machine is infinite, "
              "and thus invalid.",
           kMissingXMLContent);

   // The count before adding is the position the state is about to take, so index and list
   // position agree.
   state->index = states.GetCount();
   states.Add(state.release());
}

void StateMachine::Validate() const
{
   ListIterator it(states);
   while (it.HasNext()) {
      const StateWrapper* const state = static_cast<const StateWrapper*>(it.Next());
      // GetStateWrapper throws on an empty name, which cannot occur for exits stored by AddState.
      for (const String& exit : state->exits)
         if (!IsReservedExit(exit) && !GetStateWrapper(exit))
            Fail("KVG::StateMachine::Validate", __LINE__,
                 String("State machine is invalid!") + " Missing state: " + exit, kMissingXMLContent);
   }
}

StateWrapper* StateMachine::GetStateWrapper(const String& stateName) const
{
   if (stateName.IsEmpty())
      Fail("KVG::StateMachine::GetStateWrapper", __LINE__, "Invalid state node name.", kInvalidArgument);
   ListIterator it(states);
   while (it.HasNext()) {
      StateWrapper* const state = static_cast<StateWrapper*>(it.Next());
      // The comparison uses the node's own name, not the text in the state's XML, so exits must be
      // written with the name the node reports.
      if (state->node && state->node->GetName() == stateName)
         return state;
   }
   return nullptr;
}

const StateWrapper* StateMachine::RequireState(S32 index, const char* function, const char* missingText,
                                               const char* noNodeText) const
{
   const StateWrapper* const state = GetState(index);
   if (!state)
      Fail(function, __LINE__, missingText, kNullStateNode);
   if (!state->node)
      Fail(function, __LINE__, noNodeText, kNullStateNode);
   return state;
}

const StateWrapper* StateMachine::CurrentState(const StateTracker* tracker, const char* function) const
{
   if (!tracker)
      Fail(function, __LINE__, kNullTracker, kInvalidArgument);
   const S32 index = tracker->GetStateIndex();
   // Stricter than Update: an index outside the machine is an error here, with no falling back to
   // state 0.
   if (index < 0 || index >= states.GetCount())
      Fail(function, __LINE__, kBadIndex, kInvalidArgument);
   return RequireState(index, function, "State node wrapper is NULL. Cannot end state.",
                       "State node wrapper was never initialized. Cannot end state.");
}

void StateMachine::EndState(StateTracker* tracker)
{
   static const char* const kFunction = "KVG::StateMachine::EndState";
   const StateWrapper* const state = CurrentState(tracker, kFunction);
   try {
      // Only the node's Exit is run; the machine itself changes neither the tracker's index nor
      // its restart flag.
      state->node->Exit(tracker);
   } catch (Exception* failure) {
      throw Exception::Wrap(kFunction, kFile, failure);
   }
}

StateMachineNode* StateMachine::GetCurrentNode(StateTracker* tracker) const
{
   return CurrentState(tracker, "KVG::StateMachine::GetCurrentNode")->node;
}

S32 StateMachine::Update(StateTracker* tracker)
{
   static const char* const kFunction = "KVG::StateMachine::Update";
   if (!tracker)
      Fail(kFunction, __LINE__, kNullTracker, kInvalidArgument);
   if (states.GetCount() == 0)
      Fail(kFunction, __LINE__, kBadIndex, kInvalidArgument);

   // A tracker that restarts, or stands on no state of this machine, is stepped in state 0.
   S32 current = tracker->GetStateIndex();
   if (tracker->GetRestart() || current < 0 || current >= states.GetCount())
      current = 0;
   const StateWrapper* const state =
      RequireState(current, kFunction, "State node wrapper is NULL. Cannot update state.",
                   "State node wrapper was never initialized. Cannot update state.");

   try {
      if (tracker->GetRestart()) {
         state->node->Enter(tracker);
         // Comes after Enter, so when Enter throws this is not reached and the machine has not
         // withdrawn the restart request.
         tracker->Prime(false);
      }

      // The node answers with a position in its exit list, while the caller gets a position in the
      // machine. With exits Haul and THIS, 0 leads to Haul and returns Haul's state index, 1
      // stays, and 5 completes the machine.
      const S32 chosen = state->node->Update(tracker);
      if (chosen == kNoChange)
         return kNoChange;
      // Guards the exit lookups below, since a node may return a negative number other than -1 or
      // one past the end.
      const bool listed = chosen >= 0 && chosen < S32(state->exits.size());
      if (listed && state->exits[std::size_t(chosen)] == kThisState)
         return kNoChange;

      // Runs for a completing step as well as for a move. THIS has already returned, so it
      // triggers neither Exit nor Enter, whereas an exit that gives the current state's node by
      // name goes through both if that state is the one found.
      state->node->Exit(tracker);

      // Anything that leads out of the machine completes it: "STATE COMPLETE", an index that
      // is not one of the state's exits, or a destination the machine lacks.
      const StateWrapper* const next = listed && state->exits[std::size_t(chosen)] != kStateComplete
                                          ? GetStateWrapper(state->exits[std::size_t(chosen)])
                                          : nullptr;
      if (!next || !next->node) {
         // Asks for a restart, so the next Update begins in state 0 and runs its Enter.
         tracker->Prime(true);
         return kComplete;
      }
      // The caller stores the returned index only afterwards, so during this Enter the machine has
      // not yet moved the tracker's index to the new state.
      next->node->Enter(tracker);
      return next->index;
   } catch (Exception* failure) {
      // If the next node's Enter threw, the old node's Exit has already run, yet the caller
      // receives no new index.
      throw Exception::Wrap(kFunction, kFile, failure);
   }
}

} // namespace KVG
