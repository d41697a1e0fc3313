#pragma once
// CmdDispatcher: the server's "CmdDispatcher", receiver of command requests. Handlers
// subscribe per command id, scripts by function name, native code with a callback. For each
// request every handler of its command is called in subscription order with a command record,
// and when the request asks for it a response tells whether all of them succeeded.
//
// Requests are served only when they were raised on this process's server side (no
// connection) or came from the local client; any other is dropped without a response.

#include <vector>

#include "Game/Message/ms_msgsys.h"
#include "engine/sim/simObject.h"
#include "engine/sim/simObjectPtr.h"
#include "src/kvString.h"

class NetConnection;

namespace KVG {

class CmdStateData;
class KVRequestCmdMsg;

// A native command handler: false reports a failure.
typedef bool (*CmdHandlerFn)(CmdStateData* record, NetConnection* connection);

class CmdDispatcher : public SimObject, public KVMsgHandler
{
public:
   typedef SimObject Parent;
   DECLARE_CONOBJECT(CmdDispatcher);
   // One handler list for each command from none to reform.
   static constexpr S32 kListCount = 11;

   CmdDispatcher() = default;

   bool onAdd() override;
   void onRemove() override;

   void RegisterForMsgs() override;
   void HandleMsg(KVMsg* message) override;

   // A script function, or a method of the object when one is given. Ignored for ids
   // without a list.
   void AddScriptHandler(S32 commandId, const char* function, SimObject* object);
   // Removes the first equal script handler.
   void RemoveScriptHandler(S32 commandId, const char* function, SimObject* object);
   // 0 when the id has no list or the callback is null, else non-zero.
   S32 RegisterCommandHandler(S32 commandId, CmdHandlerFn callback);
   U32 GetHandlerCount(S32 commandId) const;

private:
   // Copied whole before a request is served, so handlers may subscribe and unsubscribe
   // while they are called.
   struct Handler
   {
      String function;
      SimObjectPtr<SimObject> object;
      bool hasObject = false;
      CmdHandlerFn native = nullptr;

      bool SameScript(const char* name, SimObject* target) const;
   };

   static bool HasList(S32 commandId) { return commandId >= 0 && commandId < kListCount; }
   // The request's connection is none or the server's end of the local pair.
   static bool IsTrustedSource(const KVRequestCmdMsg& request);
   bool Serve(const KVRequestCmdMsg& request);

   std::vector<Handler> handlers[kListCount];
};

} // namespace KVG
