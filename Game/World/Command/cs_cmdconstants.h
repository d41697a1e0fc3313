#pragma once
// The command system's vocabulary: command ids, the input states of the client's command state
// machine and the exit numbers of each state, all published to script.

#include "engine/core/types.h"

namespace KVG {

enum CommandId : S32
{
   CSC_NONE = 0,
   CSC_BUILD,
   CSC_MOVE,
   CSC_ATTACK,
   CSC_PICKUP,
   CSC_QUICKJOB,
   CSC_REPAIR,
   CSC_EMPLOY,
   CSC_TOOL,
   CSC_FIGHTFIRE,
   CSC_REFORM,
   CSC_COUNT,
   // Also the unset command of a command record.
   CSC_INVALID,
};

enum CommandStateId : S32
{
   CSS_WAIT = 0,
   CSS_SELECT,
   CSS_DRAG,
   CSS_TARGET,
   CSS_EXECUTE,
   CSS_COUNT,
   CSS_INVALID,
};

// True for the commands a player can give (build to reform).
inline bool IsValidCommand(S32 id)
{
   return id >= CSC_BUILD && id <= CSC_REFORM;
}

// Sets the $CSC_*, $CSS_* and exit constants.
void RegisterCommandConstants();

} // namespace KVG
