/*
 * Maps message type numbers to their script names and sets a script variable for each, so that
 * scripts and C++ share the same values.
 */
#include "Game/Message/ms_msgtypes.h"

#include "engine/console/console.h"

namespace KVG {

namespace {

// Indexed by the type's value, so the order must follow the enum: entry 4 is MSG_KVGOBJSELECT.
const char* const kTypeNames[MSG_COUNT] = {
   "MSG_COMBAT_START",   "MSG_COMBAT_END",   "MSG_BATTLE_END",       "MSG_FADE",           "MSG_KVGOBJSELECT",
   "MSG_KVGOBJUNSELECT", "MSG_KVGOBJCREATE", "MSG_KVGOBJZONE",       "MSG_KVGOBJEMPLOY",   "MSG_KVGOBJMOVE",
   "MSG_KVGOBJDESTROY",  "MSG_KVGOBJQUIT",   "MSG_KVGOBJPICKUP",     "MSG_KVGOBJQUICKJOB", "MSG_KVGOBJREPAIR",
   "MSG_KVGOBJREFORM",   "MSG_KVGOBJACTION", "MSG_KVGOBJTEAMCHANGE", "MSG_TASKACTIVE",     "MSG_TASKDLG",
   "MSG_DIALOGDONE",     "MSG_CMDREQUEST",   "MSG_CMDRESPONSE",      "MSG_XPBUY",          "MSG_TOOLUSE",
   "MSG_TOOLPURCHASE",   "MSG_TIMERFIRE",
};

} // namespace

const char* GetMsgTypeConstantName(S32 type)
{
   if (type == MSG_INVALID)
      return "MSG_INVALID";
   if (type == MSG_COUNT)
      return "MSG_COUNT";
   // MSG_COUNT has returned above, so the table is read only at 0..26.
   if (type < 0 || type > MSG_COUNT)
      return nullptr;
   return kTypeNames[type];
}

void PublishMsgConstants()
{
   Con::setIntVariable("MRT_LOCAL", MRT_LOCAL);
   Con::setIntVariable("MRT_NETWORK", MRT_NETWORK);
   // Both ends are included, -1 and 27, and each has a name.
   for (S32 type = MSG_INVALID; type <= MSG_COUNT; type++)
      Con::setIntVariable(GetMsgTypeConstantName(type), type);
}

} // namespace KVG
