#pragma once
// A state machine of the AI: the shared XML machine whose node names are resolved through the
// AI's table of script nodes. Machines are shared by every AI state that runs them; the count
// of users guards destruction.

#include "Game/Utilities/stateMachine.h"

namespace KVG {

class AIStateMachine : public StateMachine
{
public:
   explicit AIStateMachine(NodeFactory factory);
   // Never throws. A machine destroyed while in use reports code 7 to the exception handler
   // and is destroyed all the same.
   ~AIStateMachine() override;

   S32 GetUseCount() const { return useCount; }
   void AddUse() { ++useCount; }
   // Never below 0.
   void RemoveUse();

private:
   S32 useCount = 0;
};

} // namespace KVG
