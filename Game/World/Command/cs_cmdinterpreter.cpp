// The command interpreter's script object.

#include "Game/World/Command/cs_cmdinterpreter.h"

#include "Game/World/Command/cs_cmdconstants.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"

namespace KVG {

IMPLEMENT_CONOBJECT(CmdInterpreter);

} // namespace KVG

using KVG::CmdInterpreter;

ConsoleMethod(CmdInterpreter, isValidCommand, bool, 3, 3,
              "interpreter.isValidCommand(id) is true for the commands from $CSC_BUILD to $CSC_REFORM.")
{
   // The ids 1 to 10 pass. 0, which is also what text without a number gives, fails, and so do
   // $CSC_COUNT (11) and $CSC_INVALID (12).
   return KVG::IsValidCommand(dAtoi(argv[2]));
}
