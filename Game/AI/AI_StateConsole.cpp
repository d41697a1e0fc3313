// The script functions by which a node's script reads the AI it runs for and steers the state
// machine it runs in. An argument that names no AI component gives the fixed answer.

#include "Game/AI/State/AI_Structures.h"
#include "Game/Components/com_icmpai.h"
#include "Game/Utilities/stateMachine.h"
#include "Game/Utilities/stateTracker.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"

namespace {

KVG::ICmpAI* FindAI(const char* nameOrId)
{
   return dynamic_cast<KVG::ICmpAI*>(Sim::findObject(nameOrId));
}

} // namespace

ConsoleFunction(ReturnValue, S32, 3, 3,
                "ReturnValue(ai, value) hands the value to the AI's running state as the exit its node "
                "chose: -1 stays, EndStateMachine() ends the machine.")
{
   if (KVG::ICmpAI* const ai = FindAI(argv[1]))
      ai->SetReturnValue(dAtoi(argv[2]));
   return 0;
}

ConsoleFunction(EndStateMachine, S32, 1, 1, "EndStateMachine() is the exit value that ends a state machine.")
{
   return KVG::StateMachine::kComplete;
}

ConsoleFunction(TimeInNode, F32, 2, 2,
                "TimeInNode(ai) is the seconds the AI has spent in its current node (0).")
{
   KVG::ICmpAI* const ai = FindAI(argv[1]);
   const KVG::StateTracker* const tracker = ai ? ai->GetCurrentTracker() : nullptr;
   return tracker ? tracker->GetTimeInState() : 0.0f;
}

ConsoleFunction(GetThisObject, S32, 2, 2, "GetThisObject(ai) is the id of the object the AI belongs to (0).")
{
   KVG::ICmpAI* const ai = FindAI(argv[1]);
   return ai ? S32(ai->GetOwner()) : 0;
}

ConsoleFunction(GetParameterTarget, S32, 2, 2,
                "GetParameterTarget(ai) is the target of the AI's current action (-1).")
{
   KVG::ICmpAI* const ai = FindAI(argv[1]);
   const KVG::AIParams* const params = ai ? ai->GetParams() : nullptr;
   return params ? params->target : -1;
}
