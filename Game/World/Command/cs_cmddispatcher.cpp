// The server's command dispatcher.

#include "Game/World/Command/cs_cmddispatcher.h"

#include <cstdio>

#include "Game/Message/ms_cmdmsgs.h"
#include "Game/World/Command/cs_cmdstatedata.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "engine/console/console.h"
#include "engine/core/memory.h"
#include "engine/core/stringFunctions.h"
#include "engine/net/gameConnection.h"

namespace KVG {

IMPLEMENT_CONOBJECT(CmdDispatcher);

namespace {

// "true" in any case, or a non-zero number.
bool ReadsAsTrue(const char* text)
{
   if (!text)
      return false;
   // "TRUE", "1" and "0.5" read as true, while "0", "yes" and an empty result read as false. A
   // script handler that returns nothing therefore counts as failed.
   return dStricmp(text, "true") == 0 || dAtof(text) != 0.0;
}

} // namespace

bool CmdDispatcher::Handler::SameScript(const char* name, SimObject* target) const
{
   // The pointer turns null when its object is deleted. Without the hasObject test such a handler
   // would match a request to remove the global function of the same name.
   return !native && function == name && object.getObject() == target && hasObject == (target != nullptr);
}

bool CmdDispatcher::onAdd()
{
   // The dispatcher subscribes only after the engine's own add has succeeded, so a failed add
   // leaves nothing in the router.
   if (!Parent::onAdd())
      return false;
   RegisterForMsgs();
   return true;
}

void CmdDispatcher::onRemove()
{
   // Leaves the router before the engine's removal goes on, so that no request is sent to an
   // object that is going away.
   KVMsgRouter::Get().UnregisterHandler(this, MSG_CMDREQUEST);
   Parent::onRemove();
}

void CmdDispatcher::RegisterForMsgs()
{
   KVMsgRouter::Get().RegisterHandler(this, MSG_CMDREQUEST);
}

void CmdDispatcher::AddScriptHandler(S32 commandId, const char* function, SimObject* object)
{
   if (!HasList(commandId) || !function || !*function)
      return;
   Handler handler;
   handler.function = function;
   handler.object = object;
   // Remembers that an object was given, since a null pointer later could mean either "none" or
   // "deleted". Serve needs the difference to choose between a method call and a global function.
   handler.hasObject = object != nullptr;
   // Duplicates are not filtered: a function subscribed twice is called twice for each request,
   // and has to be removed twice.
   handlers[commandId].push_back(handler);
}

void CmdDispatcher::RemoveScriptHandler(S32 commandId, const char* function, SimObject* object)
{
   if (!HasList(commandId) || !function)
      return;
   std::vector<Handler>& list = handlers[commandId];
   for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->SameScript(function, object)) {
         list.erase(it);
         return;
      }
   }
}

S32 CmdDispatcher::RegisterCommandHandler(S32 commandId, CmdHandlerFn callback)
{
   if (!HasList(commandId) || !callback)
      return 0;
   Handler handler;
   handler.native = callback;
   handlers[commandId].push_back(handler);
   return 1;
}

U32 CmdDispatcher::GetHandlerCount(S32 commandId) const
{
   return HasList(commandId) ? U32(handlers[commandId].size()) : 0;
}

bool CmdDispatcher::IsTrustedSource(const KVRequestCmdMsg& request)
{
   NetConnection* connection = request.GetConnection();
   // This compares connection objects, so a remote client, which has a connection of its own, does
   // not match.
   return !connection || connection == GameConnection::getLocalGhostingConnection();
}

void CmdDispatcher::HandleMsg(KVMsg* message)
{
   if (!message || message->GetMsgType() != MSG_CMDREQUEST)
      return;
   const KVRequestCmdMsg* request = dynamic_cast<const KVRequestCmdMsg*>(message);
   // The command number indexes the handler array in Serve, so ids outside 0 to 10 have to stop
   // here.
   if (!request || !HasList(request->GetCommand()))
      return;
   if (!IsTrustedSource(*request)) {
      // The connection cannot be null here, because a request without one has passed the check
      // above.
      Con::errorf(
         "CmdDispatcher: dropped a command request from connection %d, which is not the local client",
         S32(request->GetConnection()->getId()));
      return;
   }
   const bool success = Serve(*request);
   if (!request->WantsResponse())
      return;
   KVCmdResponseMsg* response = hwNew KVCmdResponseMsg;
   response->SetSuccess(success);
   KVMsgRouter::Get().SendMsg(response, MRT_NETWORK);
}

bool CmdDispatcher::Serve(const KVRequestCmdMsg& request)
{
   CmdStateData record;
   record.SetCommand(request.GetCommand());
   record.SetSelection(request.GetObjectList());

   // Room for three floats at their longest: a sign, 39 digits, a point and 6 decimals make 47
   // characters, so three with two spaces need 143 and the terminator.
   char targetText[192] = "";
   if (request.GetTargetKind() == KVRequestCmdMsg::kTargetObject) {
      // A target id that no longer resolves does not stop the request: the record gets a null
      // target and script handlers receive "0".
      KVGameObj* target = KVGameObjList::ResolveGameObject(request.GetTargetObjectId());
      record.SetObjTarget(target);
      std::snprintf(targetText, sizeof(targetText), "%d", target ? S32(target->getId()) : 0);
   } else if (const Point3F* point = request.GetTargetPoint()) {
      record.SetLocTarget(point);
      std::snprintf(targetText, sizeof(targetText), "%f %f %f", point->x, point->y, point->z);
   }

   const KVGameObjList* acting = request.GetObjectList();
   const S32 listId = acting ? S32(acting->getId()) : 0;
   NetConnection* connection = request.GetConnection();
   const S32 connectionId = connection ? S32(connection->getId()) : 0;

   // Handlers work through this copy, so one that is added or removed during the loop counts from
   // the next request on.
   const std::vector<Handler> pass = handlers[request.GetCommand()];
   // A command without handlers ends as a success, because only a handler's false result changes
   // this.
   bool success = true;
   for (const Handler& handler : pass) {
      bool result = true;
      if (handler.native) {
         result = handler.native(&record, connection);
      } else if (handler.hasObject) {
         SimObject* object = handler.object.getObject();
         // A handler whose object was deleted is passed over and does not count as a failure.
         if (!object)
            continue; // its object is gone
         result =
            ReadsAsTrue(Con::executef(object, handler.function.CStr(), targetText, listId, connectionId));
      } else {
         result = ReadsAsTrue(Con::executef(handler.function.CStr(), targetText, listId, connectionId));
      }
      // The loop goes on after a failure: with results true, false, true all three handlers run
      // and the request fails.
      if (!result)
         success = false;
   }
   return success;
}

} // namespace KVG
