// The command input states.

#include "Game/World/Command/cs_cmdstate.h"

#include "Game/Utilities/objectNamespace.h"
#include "Game/Utilities/stateMachine.h"
#include "engine/console/console.h"
#include "engine/core/stringFunctions.h"

namespace KVG {

// Forwards what the engine and the state machine call on a state to script methods of the same
// object, skipping those the script does not define. The script namespace is linked once the
// object is registered and unlinked on its removal.
IMPLEMENT_CONOBJECT(CmdState);

CmdState::CmdState(const String& nodeName) : StateMachineNode(nodeName) {}

bool CmdState::onAdd()
{
   if (!Parent::onAdd())
      return false;
   Namespace* scriptSpace = nullptr;
   if (LinkObjectNamespace(this, &scriptSpace))
      setNamespace(scriptSpace);
   if (isMethod("onAdd"))
      Con::executef(this, "onAdd");
   return true;
}

void CmdState::onRemove()
{
   // Called before the unlink, while the script's methods can still be found.
   if (isMethod("onRemove"))
      Con::executef(this, "onRemove", S32(getId()));
   UnlinkObjectNamespace(this);
   Parent::onRemove();
}

void CmdState::Enter(StateTracker*)
{
   if (isMethod("onEnter"))
      Con::executef(this, "onEnter");
}

void CmdState::Exit(StateTracker*)
{
   if (isMethod("onExit"))
      Con::executef(this, "onExit");
}

S32 CmdState::Update(StateTracker*)
{
   if (!isMethod("onUpdate"))
      return StateMachine::kNoChange;
   // A script result that is no number reads as 0, which is an exit number; staying takes an
   // explicit -1.
   return dAtoi(Con::executef(this, "onUpdate"));
}

} // namespace KVG
