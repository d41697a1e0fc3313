// The script functions by which a node's script reads the AI it runs for and steers the state
// machine it runs in: exits, the state's variables, the front action's parameters. An
// argument that names no AI component gives the fixed answer.

#include "Game/AI/AI_Script.h"
#include "Game/AI/State/AI_Structures.h"
#include "Game/Components/com_ccmpai.h"
#include "Game/Utilities/stateMachine.h"
#include "Game/Utilities/stateTracker.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/random.h"
#include "engine/core/stringFunctions.h"

using KVG::AIScript::FindAI;
using KVG::AIScript::FindComponent;

namespace {

// The front action's parameters when it was performed with some, else null.
const KVG::AIParams* GivenParams(const char* ai)
{
   // The parameters can exist without having been given, which hasParams tells apart; the x and y
   // of such a block must not reach a script as a real place.
   KVG::ICmpAI* const found = FindAI(ai);
   const KVG::AIParams* const params = found ? found->GetParams() : nullptr;
   return params && params->hasParams ? params : nullptr;
}

// The state's variables are reached through the concrete CCmpAI, hence FindComponent here where
// other functions use FindAI. Null means no component or no state to hold variables.
KVG::AIState* VariableState(const char* ai)
{
   KVG::CCmpAI* const found = FindComponent(ai);
   return found ? KVG::AIScript::VariableState(*found) : nullptr;
}

} // namespace

// The 0 returned here says nothing about success; it is the same when no AI is found and the value
// is dropped.
ConsoleFunction(ReturnValue, S32, 3, 3,
                "ReturnValue(ai, value) hands the value to the AI's running state as the exit its node "
                "chose: -1 stays, EndStateMachine() ends the machine.")
{
   if (KVG::ICmpAI* const ai = FindAI(argv[1]))
      ai->SetReturnValue(dAtoi(argv[2]));
   return 0;
}

// Scripts get the end value from this call and pass it to ReturnValue, so they need not repeat the
// number behind kComplete.
ConsoleFunction(EndStateMachine, S32, 1, 1, "EndStateMachine() is the exit value that ends a state machine.")
{
   return KVG::StateMachine::kComplete;
}

ConsoleFunction(SetStateVariable, bool, 4, 4,
                "SetStateVariable(ai, index, value) sets a number of the running state; false without one. "
                "The numbers go back to 0 when the state changes node.")
{
   KVG::AIState* const state = VariableState(argv[1]);
   if (!state)
      return false;
   // Both arguments arrive as text. An index that does not begin with a number is read as 0 and so
   // addresses the first number.
   state->SetNumber(dAtoi(argv[2]), F32(dAtof(argv[3])));
   return true;
}

// A stored -1 looks the same as a missing state, so a script that must tell them apart can rely on
// the answer of SetStateVariable instead.
ConsoleFunction(GetStateVariable, F32, 3, 3,
                "GetStateVariable(ai, index) is that number of the running state (-1 without one).")
{
   const KVG::AIState* const state = VariableState(argv[1]);
   return state ? state->GetNumber(dAtoi(argv[2])) : -1.0f;
}

ConsoleFunction(SetStringVariable, bool, 4, 4,
                "SetStringVariable(ai, name, value) sets a text of the running state; false without one. "
                "The texts last until the state machine ends.")
{
   KVG::AIState* const state = VariableState(argv[1]);
   // Unlike SetStateVariable, the answer includes SetText's own result, so false can also mean
   // that the text was not set.
   return state && state->SetText(argv[2], argv[3]);
}

ConsoleFunction(GetStringVariable, const char*, 3, 3,
                "GetStringVariable(ai, name) is that text of the running state (empty without one).")
{
   const KVG::AIState* const state = VariableState(argv[1]);
   KVG::String text;
   // A missing state and a name without a text both give the empty string; the state is tested
   // first because GetText is called on it.
   if (!state || !state->GetText(argv[2], text))
      return "";
   // One byte more than the length leaves room for the terminator, so a text of 5 characters takes
   // 6. It is printed through "%s" so that a percent sign within it is not read as a format.
   char* const buffer = Con::getReturnBuffer(U32(text.GetLength()) + 1);
   dSprintf(buffer, size_t(text.GetLength()) + 1, "%s", text.CStr());
   return buffer;
}

// A missing tracker gives 0, the same answer as for a node that was entered just now.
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

// Since -1 can also be a given coordinate, it is no certain sign that the action had no
// parameters.
ConsoleFunction(GetParameterX, F32, 2, 2,
                "GetParameterX(ai) is the x its current action was given (-1 when it was given none).")
{
   const KVG::AIParams* const params = GivenParams(argv[1]);
   return params ? params->x : -1.0f;
}

ConsoleFunction(GetParameterY, F32, 2, 2,
                "GetParameterY(ai) is the y its current action was given (-1 when it was given none).")
{
   const KVG::AIParams* const params = GivenParams(argv[1]);
   return params ? params->y : -1.0f;
}

ConsoleFunction(GetParameterTarget, S32, 2, 2,
                "GetParameterTarget(ai) is the target of the AI's current action (-1).")
{
   KVG::ICmpAI* const ai = FindAI(argv[1]);
   // This reads the parameters directly and not through GivenParams, so the target is reported
   // even when hasParams is false; -1 is the answer only when there is no parameter block, or when
   // the target itself is -1.
   const KVG::AIParams* const params = ai ? ai->GetParams() : nullptr;
   return params ? params->target : -1;
}

ConsoleFunction(SetParameterTarget, bool, 3, 3,
                "SetParameterTarget(ai, target) changes the target of an action that was given parameters; "
                "false otherwise.")
{
   KVG::ICmpAI* const ai = FindAI(argv[1]);
   const KVG::AIParams* const params = ai ? ai->GetParams() : nullptr;
   if (!params || !params->hasParams)
      return false;
   // The parameters are read-only here, so the change goes through the AI. ai cannot be null at
   // this point, because params would then have been null too.
   ai->SetParamsTarget(dAtoi(argv[2]));
   return true;
}

ConsoleFunction(RandomNumber, S32, 3, 3,
                "RandomNumber(min, max) is a whole number from min up to, not including, max; min when "
                "max is not above it.")
{
   const S64 low = dAtoi(argv[1]);
   const S64 high = dAtoi(argv[2]);
   // Equal bounds must leave here, since the remainder below would otherwise divide by zero.
   if (low >= high)
      return S32(low);
   // The remainder is below the width of the range, which keeps max itself out. For 3 and 7 the
   // width is 4, so a draw of 10 leaves 2 and gives 5, and the results run from 3 to 6.
   return S32(low + S64(dRand()) % (high - low));
}
