#pragma once
// Game message types and routes, as scripts see them ($MSG_*, $MRT_*).

#include "engine/core/types.h"

namespace KVG {

enum MsgType : S32
{
   MSG_INVALID = -1,
   MSG_COMBAT_START = 0,
   MSG_COMBAT_END = 1,
   MSG_BATTLE_END = 2,
   MSG_FADE = 3, // a constant only: no class builds it
   MSG_KVGOBJSELECT = 4,
   MSG_KVGOBJUNSELECT = 5,
   MSG_KVGOBJCREATE = 6,
   MSG_KVGOBJZONE = 7,
   MSG_KVGOBJEMPLOY = 8,
   MSG_KVGOBJMOVE = 9,
   MSG_KVGOBJDESTROY = 10,
   MSG_KVGOBJQUIT = 11,
   MSG_KVGOBJPICKUP = 12,
   MSG_KVGOBJQUICKJOB = 13,
   MSG_KVGOBJREPAIR = 14,
   MSG_KVGOBJREFORM = 15,
   MSG_KVGOBJACTION = 16, // a constant only: no class builds it
   MSG_KVGOBJTEAMCHANGE = 17,
   MSG_TASKACTIVE = 18,
   MSG_TASKDLG = 19,
   MSG_DIALOGDONE = 20,
   MSG_CMDREQUEST = 21,
   MSG_CMDRESPONSE = 22,
   MSG_XPBUY = 23,
   MSG_TOOLUSE = 24,
   MSG_TOOLPURCHASE = 25,
   MSG_TIMERFIRE = 26,
   MSG_COUNT = 27,
};

enum MsgRoute : S32
{
   MRT_LOCAL = 0,   // to the handlers registered for the type
   MRT_NETWORK = 1, // over the connection that the message's class direction names
};

// The script name of a type without '$' ("MSG_COMBAT_START"); null outside -1..27.
const char* GetMsgTypeConstantName(S32 type);

// Sets $MSG_INVALID, $MSG_COMBAT_START .. $MSG_TIMERFIRE, $MSG_COUNT, $MRT_LOCAL, $MRT_NETWORK.
void PublishMsgConstants();

} // namespace KVG
