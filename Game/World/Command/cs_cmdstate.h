#pragma once
// CmdState: one state of the client's command input (waiting, selecting, dragging, targeting,
// executing). Its behaviour is script: the state is a registered object named after its node,
// whose namespace sits under "CmdState"; Enter, Exit and Update call "onEnter", "onExit" and
// "onUpdate", and "onUpdate" answers the exit number, -1 to stay.

#include "Game/Utilities/stateMachineNode.h"
#include "engine/sim/simObject.h"

namespace KVG {

class CmdState : public SimObject, public StateMachineNode
{
public:
   typedef SimObject Parent;
   DECLARE_CONOBJECT(CmdState);
   explicit CmdState(const String& nodeName = String());

   bool onAdd() override;
   void onRemove() override;

   void Enter(StateTracker* tracker) override;
   void Exit(StateTracker* tracker) override;
   S32 Update(StateTracker* tracker) override;
};

} // namespace KVG
