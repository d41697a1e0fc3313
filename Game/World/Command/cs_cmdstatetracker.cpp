// The client's command state tracker.

#include "Game/World/Command/cs_cmdstatetracker.h"

#include "Game/Message/ms_cmdmsgs.h"
#include "Game/Message/ms_msgbuilder.h"
#include "Game/Message/ms_msgsys.h"
#include "Game/World/Command/cs_cmdconstants.h"
#include "engine/core/memory.h"

namespace KVG {

// Keeps the current and the previous state index for the state machine and turns the command
// record into a request message for the network. The answer comes back separately through
// SetResponse, so sending does not wait for it.
IMPLEMENT_CONOBJECT(CmdStateTracker);

CmdStateTracker::CmdStateTracker() : StateTracker(hwNew CmdStateData), previousState(CSC_INVALID) {}

CmdStateTracker::~CmdStateTracker()
{
   // The record is reached through the owner pointer, so it is deleted first and the pointer
   // cleared after.
   delete GetData();
   SetOwner(nullptr);
}

void CmdStateTracker::SetStateIndex(S32 index)
{
   // Setting the same index again must not overwrite the history: 2, then 5, then 5 leaves 2 as
   // the previous state.
   if (index == stateIndex)
      return;
   previousState = stateIndex;
   stateIndex = index;
}

void CmdStateTracker::SetResponse(bool succeeded)
{
   responseReceived = true;
   success = succeeded;
}

bool CmdStateTracker::SendCmdRequest()
{
   const CmdStateData* data = GetData();
   if (!data || !data->HasCommand() || !data->HasTarget())
      return false;
   KVMsgRouter& router = KVMsgRouter::Get();
   const MsgBuilder* builder = router.GetMsgBuilder();
   if (!builder)
      return false;
   KVRequestCmdMsg* request = nullptr;
   // This tests the kind only; an object deleted since it was aimed at reaches the builder as
   // null.
   if (data->HasObjTarget())
      request = builder->BuildRequestCmdMsgForObject(data->GetCommand(), data->GetObjTarget(),
                                                     data->GetSelection(), true, nullptr);
   else
      request = builder->BuildRequestCmdMsgForPoint(data->GetCommand(), data->GetLocTarget(),
                                                    data->GetSelection(), true, nullptr);
   if (!request)
      return false;
   router.SendMsg(request, MRT_NETWORK);
   return true;
}

} // namespace KVG
