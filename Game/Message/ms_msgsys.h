#pragma once
// The message router and the base of every message receiver.
//
// KVMsgRouter keeps one handler list per message type (registration order, no duplicates, not
// owning) and a deferred queue. A message is posted (kept until the router's step at the
// start of the next world tick) or sent (delivered at once), on the local route (into the
// queue of every handler registered for its type, by reference) or the network route (onto
// the connection that its class's direction names; on arrival it re-enters the router
// locally). One router serves the server side and the client side alike.
//
// KVMsgHandler owns a queue of message references; its manager drains it in its own step of
// the world tick.

#include <deque>
#include <vector>

#include "Game/Message/ms_imsgrouter.h"
#include "Game/Message/ms_msgsender.h"
#include "Game/Message/ms_msgtypes.h"
#include "Game/Utilities/singleton.h"
#include "engine/core/types.h"
#include "engine/sim/simObjectPtr.h"

namespace KVG {

class KVMsg;
class MsgBuilder;

class KVMsgHandler
{
public:
   KVMsgHandler();
   // Releases every message still queued; also leaves every router list it is in.
   virtual ~KVMsgHandler();
   KVMsgHandler(const KVMsgHandler&) = delete;
   KVMsgHandler& operator=(const KVMsgHandler&) = delete;

   // Handles every queued message (pop, HandleMsg, release) until the queue is empty.
   virtual void ProcessQueue();
   // Handles at most one queued message.
   virtual void ProcessMsg();
   // Registers with the router for the types the handler wants.
   virtual void RegisterForMsgs() = 0;
   virtual void HandleMsg(KVMsg* message) = 0;

   // Router side: appends the message and takes a reference for it.
   void QueueMsg(KVMsg* message);
   U32 GetQueuedCount() const { return U32(queue.size()); }

protected:
   // Takes the front message out of the queue; the caller owns its reference. False when empty.
   bool PopMsg(KVMsg*& message);

private:
   // Pops, handles and releases one message; false when the queue was empty.
   bool HandleFront(const char* function);

   std::deque<KVMsg*> queue;
};

class KVMsgRouter : public Singleton<KVMsgRouter, IMsgRouter>
{
public:
   KVMsgRouter();
   // Frees the lists, the queue and the builder only: at process end neither the engine nor
   // the sender is touched, and queued messages are let go without being released.
   ~KVMsgRouter() override;

   // The process's router: the current singleton instance, else the static one.
   static KVMsgRouter& Get();

   // True when registered (or already registered). Throws "Registering message handler is
   // invalid" for a null handler and "Out of bounds integer" for a type outside 0..26.
   bool RegisterHandler(KVMsgHandler* handler, S32 messageType);
   // Same checks; removes the handler from the type's list.
   bool UnregisterHandler(KVMsgHandler* handler, S32 messageType);
   // Removes the handler from all 27 lists; nothing for null.
   void UnregisterHandlerFromAll(KVMsgHandler* handler);
   bool IsHandlerRegistered(const KVMsgHandler* handler, S32 messageType) const;
   U32 GetHandlerCount(S32 messageType) const;

   // Takes a reference and appends (route, message) to the deferred queue; nothing for null.
   void PostMsg(KVMsg* message, S32 route);
   // Takes a reference, sets the immediate flag, dispatches at once, releases the reference.
   void SendMsg(KVMsg* message, S32 route);
   // While started: dispatches and releases the deferred queue until it is empty (messages
   // posted meanwhile included). The first step of every world tick.
   void ProcessQueue() override;
   U32 GetDeferredCount() const { return U32(deferred.size()); }

   // "kvgBuildMessageRouter": started, the $MSG_* and $MRT_* constants published, the
   // "MsgSender" object and the builder made unless they exist.
   void Build();
   // "kvgShutdownMessageRouter" and the shutdown hook: drops the deferred queue (releasing
   // each message), empties every handler list, deletes the builder and the sender, not
   // started.
   void Shutdown() override;
   bool IsStarted() const { return started; }

   // The message factory; null before the build and after the shutdown.
   MsgBuilder* GetMsgBuilder() const { return builder; }
   // The "MsgSender" object; null likewise, or when a script deleted it.
   MsgSender* GetMsgSender() const { return sender.getObject(); }

private:
   struct Deferred
   {
      S32 route;
      KVMsg* message; // holds one reference
   };

   void Dispatch(KVMsg* message, S32 route);
   void DispatchLocal(KVMsg* message);
   void DispatchNetwork(KVMsg* message);

   bool started = false;
   std::vector<KVMsgHandler*> handlers[MSG_COUNT];
   std::deque<Deferred> deferred;
   MsgBuilder* builder = nullptr;
   SimObjectPtr<MsgSender> sender;
};

} // namespace KVG
