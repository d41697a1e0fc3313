/*
 * Carries messages from whoever raises them into handler queues or onto a connection. PostMsg
 * parks a message until ProcessQueue, SendMsg goes straight on, and both meet in Dispatch. Local
 * dispatch only fills queues, so even a sent message is handled when its handler next drains its
 * own queue. Every holder takes its own reference and gives it back when done. Build has to run
 * before ProcessQueue delivers anything, and Shutdown returns the router to the unbuilt state.
 */
#include "Game/Message/ms_msgsys.h"

#include <algorithm>

#include "Game/Message/ms_msg.h"
#include "Game/Message/ms_msgbuilder.h"
#include "Game/Message/ms_msgsender.h"
#include "Game/Utilities/exception.h"
#include "Game/Utilities/exceptionHandler.h"
#include "Game/Utilities/validate.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/memory.h"
#include "engine/net/gameConnection.h"
#include "engine/net/netConnection.h"
#include "engine/sim/simBase.h"

namespace KVG {

namespace {

constexpr const char* kFile = "Game/Message/ms_msgsys";

// Holds one reference for as long as it lives.
class MsgReference
{
public:
   // Takes over a reference that was already counted and adds none; held must not be null.
   explicit MsgReference(KVMsg* held) : message(held) {}
   ~MsgReference() { message->decRef(); }
   // A copy would release the same reference a second time.
   MsgReference(const MsgReference&) = delete;
   MsgReference& operator=(const MsgReference&) = delete;

private:
   KVMsg* message;
};

// Has to run before a type is used as an index into the handler lists. The upper limit is passed
// first and is itself excluded.
void CheckHandlerArguments(const KVMsgHandler* handler, S32 messageType)
{
   ValidatePointer(handler, "Registering message handler is invalid");
   ValidateInt(messageType, MSG_COUNT, 0);
}

// Looked up afresh for each message, so no connection pointer is kept here. Null means that the
// message goes nowhere.
NetConnection* ConnectionFor(NetEventDir direction)
{
   switch (direction) {
   case NetEventDirServerToClient: return Sim::findObject<NetConnection>("LocalClientConnection");
   case NetEventDirClientToServer: return GameConnection::getServerGameConnection();
   default: return nullptr;
   }
}

// Makes the process's router before anything else can ask for it.
[[maybe_unused]] const bool gRouterMade = (KVMsgRouter::Get(), true);

} // namespace

//------------------------------------------------------------------------------------------
// Handler

KVMsgHandler::KVMsgHandler() = default;

KVMsgHandler::~KVMsgHandler()
{
   // A handler that goes while still registered would be delivered to after its end. At
   // process end the router may be gone already; then there is nothing to leave.
   if (KVMsgRouter* router = KVMsgRouter::GetInstance())
      router->UnregisterHandlerFromAll(this);
   // The handler has left the lists by now, so no dispatch can add to the queue while it is
   // emptied.
   while (!queue.empty()) {
      queue.front()->decRef();
      queue.pop_front();
   }
}

// One reference per queue: a message waiting in three queues lives until the last of the three
// handlers is done with it.
void KVMsgHandler::QueueMsg(KVMsg* message)
{
   if (!message)
      return;
   message->incRef();
   queue.push_back(message);
}

bool KVMsgHandler::PopMsg(KVMsg*& message)
{
   if (queue.empty())
      return false;
   // There is no decRef here: the queue's reference passes to the caller. On an empty queue
   // message is left unchanged.
   message = queue.front();
   queue.pop_front();
   return true;
}

bool KVMsgHandler::HandleFront(const char* function)
{
   KVMsg* message = nullptr;
   if (!PopMsg(message))
      return false;
   // Released also when the handler fails; the rest of the queue waits for the next call.
   MsgReference reference(message);
   // Only Exception records are wrapped with the function's name; anything else thrown passes
   // through as it is, with the message released all the same.
   try {
      HandleMsg(message);
   } catch (Exception* record) {
      throw Exception::Wrap(function, kFile, record);
   }
   return true;
}

void KVMsgHandler::ProcessQueue()
{
   // Messages that reach this queue during HandleMsg are handled in the same call. An exception
   // ends the loop and leaves the rest queued.
   while (HandleFront("KVG::KVMsgHandler::ProcessQueue")) {
   }
}

void KVMsgHandler::ProcessMsg()
{
   HandleFront("KVG::KVMsgHandler::ProcessMsg");
}

//------------------------------------------------------------------------------------------
// Router

KVMsgRouter::KVMsgRouter() = default;

KVMsgRouter::~KVMsgRouter()
{
   for (std::vector<KVMsgHandler*>& list : handlers)
      list.clear();
   deferred.clear();
   delete builder;
   builder = nullptr;
}

KVMsgRouter& KVMsgRouter::Get()
{
   // The static is made on the first call even when another instance is then answered, and that
   // other instance takes precedence.
   static KVMsgRouter processRouter;
   KVMsgRouter* current = GetInstance();
   return current ? *current : processRouter;
}

bool KVMsgRouter::RegisterHandler(KVMsgHandler* handler, S32 messageType)
{
   try {
      CheckHandlerArguments(handler, messageType);
      std::vector<KVMsgHandler*>& list = handlers[messageType];
      // A second entry would queue every message of the type twice for the same handler.
      if (std::find(list.begin(), list.end(), handler) == list.end())
         list.push_back(handler);
      return true;
   } catch (Exception* record) {
      throw Exception::Wrap("KVG::KVMsgRouter::RegisterHandler", kFile, record);
   }
}

bool KVMsgRouter::UnregisterHandler(KVMsgHandler* handler, S32 messageType)
{
   try {
      CheckHandlerArguments(handler, messageType);
      std::vector<KVMsgHandler*>& list = handlers[messageType];
      // The remaining handlers keep their order. A handler that was not in the list changes
      // nothing and still gives true.
      list.erase(std::remove(list.begin(), list.end(), handler), list.end());
      return true;
   } catch (Exception* record) {
      throw Exception::Wrap("KVG::KVMsgRouter::UnregisterHandler", kFile, record);
   }
}

void KVMsgRouter::UnregisterHandlerFromAll(KVMsgHandler* handler)
{
   if (!handler)
      return;
   // Handlers do not record their types, so all lists are searched. There is no validation that
   // could throw, which matters because the handler's destructor calls this.
   for (std::vector<KVMsgHandler*>& list : handlers)
      list.erase(std::remove(list.begin(), list.end(), handler), list.end());
}

bool KVMsgRouter::IsHandlerRegistered(const KVMsgHandler* handler, S32 messageType) const
{
   if (!handler || messageType < 0 || messageType >= MSG_COUNT)
      return false;
   const std::vector<KVMsgHandler*>& list = handlers[messageType];
   return std::find(list.begin(), list.end(), handler) != list.end();
}

U32 KVMsgRouter::GetHandlerCount(S32 messageType) const
{
   if (messageType < 0 || messageType >= MSG_COUNT)
      return 0;
   return U32(handlers[messageType].size());
}

void KVMsgRouter::PostMsg(KVMsg* message, S32 route)
{
   if (!message)
      return;
   // Posting works before Build too: the entry waits until ProcessQueue runs on a started router,
   // or Shutdown drops it.
   message->incRef();
   deferred.push_back({route, message});
}

void KVMsgRouter::SendMsg(KVMsg* message, S32 route)
{
   if (!message)
      return;
   // A new message goes from 0 to 1 here, to 3 with two handlers registered, and back to 2 on
   // return. With none registered it falls to 0 and is deleted at the end of this call.
   message->incRef();
   MsgReference reference(message);
   // Must precede the dispatch, because the flag is packed with the message and decides whether
   // the far side sends or posts it.
   message->SetImmediate();
   Dispatch(message, route);
}

void KVMsgRouter::ProcessQueue()
{
   if (!started)
      return;
   // Both conditions are tested again for each message, so a Shutdown reached during a dispatch
   // ends the loop.
   while (started && !deferred.empty()) {
      // A copy, since a reference to the front entry would dangle after pop_front.
      const Deferred entry = deferred.front();
      deferred.pop_front();
      MsgReference reference(entry.message);
      Dispatch(entry.message, entry.route);
   }
}

void KVMsgRouter::Dispatch(KVMsg* message, S32 route)
{
   // A message with an unknown route goes nowhere, and the caller's reference then releases it.
   switch (route) {
   case MRT_LOCAL: DispatchLocal(message); break;
   case MRT_NETWORK: DispatchNetwork(message); break;
   default: break;
   }
}

void KVMsgRouter::DispatchLocal(KVMsg* message)
{
   const S32 type = message->GetMsgType();
   // The type indexes the array below, so one outside the range is dropped here.
   if (type < 0 || type >= MSG_COUNT)
      return;
   // A handler's queue only grows here; nothing runs that could change the list meanwhile.
   for (KVMsgHandler* handler : handlers[type])
      handler->QueueMsg(message);
}

void KVMsgRouter::DispatchNetwork(KVMsg* message)
{
   // The class's direction chooses the connection, whichever side raised the message. A
   // connection that refuses it (not established) takes no reference: it is simply dropped.
   if (NetConnection* conn = ConnectionFor(GetMsgDirection(message)))
      conn->postNetEvent(message);
}

void KVMsgRouter::Build()
{
   started = true;
   PublishMsgConstants();
   // Sender and builder are made only when absent, so a repeated Build keeps the existing ones.
   if (!sender) {
      MsgSender* made = hwNewNothrow MsgSender;
      // The sender is kept only once it is registered; otherwise it is deleted directly and a
      // later Build tries again.
      if (made && made->registerObject("MsgSender"))
         sender.reset(made);
      else
         delete made;
   }
   if (!builder)
      builder = hwNewNothrow MsgBuilder;
}

void KVMsgRouter::Shutdown()
{
   // Undelivered posted messages are dropped.
   while (!deferred.empty()) {
      KVMsg* message = deferred.front().message;
      // Taken out before the release, which may delete the message, so the queue never holds a
      // dead pointer.
      deferred.pop_front();
      message->decRef();
   }
   // Handlers are not told and must register again after the next Build; messages already in their
   // own queues stay there.
   for (std::vector<KVMsgHandler*>& list : handlers)
      list.clear();
   delete builder;
   builder = nullptr;
   // The object is gone already if a script deleted it, and then there is nothing to delete.
   if (MsgSender* held = sender.getObject())
      held->deleteObject();
   sender.reset(nullptr);
   started = false;
}

} // namespace KVG

//------------------------------------------------------------------------------------------
// Script

ConsoleFunction(kvgBuildMessageRouter, void, 1, 1,
                "kvgBuildMessageRouter() starts the message router and sets the $MSG_* and $MRT_* "
                "constants.")
{
   KVG::KVMsgRouter::Get().Build();
}

ConsoleFunction(kvgShutdownMessageRouter, void, 1, 1,
                "kvgShutdownMessageRouter() drops undelivered messages, empties the handler lists "
                "and stops the message router.")
{
   KVG::KVMsgRouter::Get().Shutdown();
}
