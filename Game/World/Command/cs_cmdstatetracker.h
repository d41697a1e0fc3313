#pragma once
// CmdStateTracker: the client's "CmdStateTracker", where the player's command input stands in
// the command state machine. Its owner is its own command record, which scripts fill and send
// to the server side as a command request; the server's answer lands in the response flags.

#include "Game/Utilities/stateTracker.h"
#include "Game/World/Command/cs_cmdstatedata.h"
#include "engine/sim/simObject.h"

namespace KVG {

class CmdStateTracker : public SimObject, public StateTracker
{
public:
   typedef SimObject Parent;
   DECLARE_CONOBJECT(CmdStateTracker);
   CmdStateTracker();
   ~CmdStateTracker() override;

   // A different index moves the current one to the previous state.
   void SetStateIndex(S32 index) override;
   S32 GetPreviousState() const { return previousState; }

   // Null only when no record could be made.
   CmdStateData* GetData() const { return static_cast<CmdStateData*>(GetOwner()); }

   // Sends the record as a command request on the network route when it has a command and a
   // target; false when nothing was sent.
   bool SendCmdRequest();

   // The server's answer.
   void SetResponse(bool succeeded);
   bool IsResponseReceived() const { return responseReceived; }
   bool IsRequestSuccess() const { return success; }
   // Leaves the success flag as it is.
   void ClearResponse() { responseReceived = false; }

private:
   bool success = false;
   bool responseReceived = false;
   S32 previousState;
};

} // namespace KVG
