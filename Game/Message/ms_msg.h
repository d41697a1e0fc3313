#pragma once
// KVMsg: a game message. It is a network event, so one object serves both ways of travel:
// delivered inside the process to the handlers registered for its type, or written to the
// connection between the server side and the client side, re-created there by class and
// re-delivered.
//
// Messages are reference counted and never copied: the router's deferred queue, each
// handler's queue, a send for its duration and the connection each hold one reference; the
// last release deletes the message. A new message holds none, and a creator that posts or
// sends it does not release it itself.
//
// On the wire every message begins with its immediate flag; the type is not sent (the class's
// constructor sets it on arrival). A concrete class sets its delivery in its constructor and
// is registered with IMPLEMENT_CO_SERVEREVENT or IMPLEMENT_CO_CLIENTEVENT: that direction
// chooses the connection of the network route.

#include "Game/Message/ms_msgtypes.h"
#include "engine/net/netEvent.h"

namespace KVG {

class CharStream;

class KVMsg : public NetEvent
{
public:
   typedef NetEvent Parent;

   explicit KVMsg(S32 messageType);
   ~KVMsg() override;

   S32 GetMsgType() const { return messageType; }
   bool IsImmediate() const { return immediate; }
   // Set by the router's send; stays set.
   void SetImmediate() { immediate = true; }

   // The immediate flag; classes override pack and unpack, call the parent's first and put
   // their payload after it. write always produces the bits of pack.
   void write(NetConnection* conn, BitStream* stream) override;
   void pack(NetConnection* conn, BitStream* stream) override;
   void unpack(NetConnection* conn, BitStream* stream) override;
   // Arrival: re-enters the router on the local route, sent at once when it was sent and
   // posted when it was posted.
   void process(NetConnection* conn) override;

   // The payload as blank-separated words for script callbacks; nothing in the base.
   virtual void AppendArgs(CharStream& text);

private:
   const S32 messageType;
   bool immediate = false;
};

// One more word of AppendArgs text, a blank before it unless the text is empty.
void AppendArgWord(CharStream& text, S32 value);
void AppendArgWord(CharStream& text, const char* word);

// The direction the message's class is registered with (NetEventDirAny for none).
NetEventDir GetMsgDirection(const KVMsg* message);

} // namespace KVG
