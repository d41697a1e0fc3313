#include "Game/AI/State/AI_StateMachineNode.h"

#include "Game/Utilities/objectNamespace.h"
#include "Game/Utilities/stateMachine.h"
#include "Game/Utilities/stateTracker.h"
#include "engine/console/console.h"

namespace KVG {

AIStateMachineNode::AIStateMachineNode(const String& name) : StateMachineNode(name)
{
   // Nodes are never registered with the engine; they are reached through the AI manager.
   onAdd();
}

AIStateMachineNode::~AIStateMachineNode()
{
   UnlinkObjectNamespace(this);
}

bool AIStateMachineNode::onAdd()
{
   if (!SimObject::onAdd())
      return false;
   const String scriptName = String(kScriptPrefix) + GetName();
   assignName(scriptName.CStr());
   Namespace* scriptSpace = nullptr;
   if (LinkObjectNamespace(this, &scriptSpace))
      setNamespace(scriptSpace);
   if (isMethod("onAdd"))
      Con::executef(this, "onAdd");
   return true;
}

SimObjectId AIStateMachineNode::OwnerId(const StateTracker* tracker)
{
   const SimObject* const owner = tracker ? static_cast<const SimObject*>(tracker->GetOwner()) : nullptr;
   return owner ? owner->getId() : 0;
}

void AIStateMachineNode::Enter(StateTracker* tracker)
{
   if (tracker) {
      tracker->SetTimeInState(0.0f);
      // A node starts without an exit chosen: the previous node's exit is not this one's.
      tracker->SetPendingExit(StateMachine::kNoChange);
   }
   Con::executef(this, "OnEnter", OwnerId(tracker));
}

void AIStateMachineNode::Exit(StateTracker* tracker)
{
   Con::executef(this, "OnExit", OwnerId(tracker));
}

S32 AIStateMachineNode::Update(StateTracker* tracker)
{
   Con::executef(this, "Update", OwnerId(tracker));
   return tracker ? tracker->GetPendingExit() : StateMachine::kNoChange;
}

} // namespace KVG
