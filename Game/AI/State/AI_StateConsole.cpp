// The script functions by which a node's script steers the state machine it runs in.

#include "Game/Components/com_icmpai.h"
#include "Game/Utilities/stateMachine.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"

ConsoleFunction(ReturnValue, S32, 3, 3,
                "ReturnValue(ai, value) hands the value to the AI's running state as the exit its node "
                "chose: -1 stays, EndStateMachine() ends the machine.")
{
   if (KVG::ICmpAI* const ai = dynamic_cast<KVG::ICmpAI*>(Sim::findObject(argv[1])))
      ai->SetReturnValue(dAtoi(argv[2]));
   return 0;
}

ConsoleFunction(EndStateMachine, S32, 1, 1, "EndStateMachine() is the exit value that ends a state machine.")
{
   return KVG::StateMachine::kComplete;
}
