#pragma once
// One node of the AI's state machines. Its behaviour is script: the node is an unregistered
// script object named "AISMN_" + its name, whose namespace sits under "SimObject", and its
// Enter, Update and Exit call that namespace's "OnEnter", "Update" and "OnExit" with the id of
// the AI component being stepped. The script picks an exit with ReturnValue, which lands in the
// tracker; Update answers it.

#include "Game/Utilities/stateMachineNode.h"
#include "engine/sim/simObject.h"

namespace KVG {

class AIStateMachineNode : public StateMachineNode, public SimObject
{
public:
   static constexpr const char* kScriptPrefix = "AISMN_";

   // Names the script object and links its namespace at once; the script "onAdd" runs when
   // the namespace defines it.
   explicit AIStateMachineNode(const String& name);
   ~AIStateMachineNode() override;

   void Enter(StateTracker* tracker) override;
   void Exit(StateTracker* tracker) override;
   S32 Update(StateTracker* tracker) override;

   bool onAdd() override;

   // Consulted only when the owner is selected.
   bool GetSelectEndsMachine() const { return selectEndsMachine; }
   void SetSelectEndsMachine(bool flag) { selectEndsMachine = flag; }
   bool GetSelectStopsAnimation() const { return selectStopsAnimation; }
   void SetSelectStopsAnimation(bool flag) { selectStopsAnimation = flag; }

   // The id of the tracker's owner, the AI component's engine object; 0 without one.
   static SimObjectId OwnerId(const StateTracker* tracker);

private:
   bool selectEndsMachine = false;
   bool selectStopsAnimation = true;
};

} // namespace KVG
