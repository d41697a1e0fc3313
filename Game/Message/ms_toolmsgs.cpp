/*
 * Carries experience purchases, tool purchases and tool uses. The tool messages share a base that
 * sends the tool id, and a tool use adds two optional object references after it. Packing and
 * unpacking must keep the same field order.
 */
#include "Game/Message/ms_toolmsgs.h"

#include "Game/Message/ms_objref.h"
#include "engine/core/bitStream.h"
#include "engine/net/netObject.h"

namespace KVG {

namespace {

void WriteOptionalRef(NetConnection* conn, BitStream* stream, SimObjectId id)
{
   const S32 index = GetObjectGhostIndex(conn, id);
   // A missing or unghosted object costs one clear bit and arrives as id 0; otherwise the flag is
   // followed by the 32-bit index.
   if (stream->writeFlag(index != -1))
      stream->write(index);
}

// This message only travels to the client end.
SimObjectId ReadOptionalRef(NetConnection* conn, BitStream* stream)
{
   if (!stream->readFlag())
      return 0;
   S32 index = -1;
   stream->read(&index);
   NetObject* object = ResolveOnClient(conn, index);
   // The id is that of the receiver's own ghost, so it can differ from the id the sender set. An
   // index that resolves to nothing also gives 0.
   return object ? object->getId() : 0;
}

} // namespace

//------------------------------------------------------------------------------------------
// Experience purchase

KVXpBuyMsg::KVXpBuyMsg() : KVMsg(MSG_XPBUY)
{
   setGuaranteeType(Guaranteed);
}

void KVXpBuyMsg::pack(NetConnection* conn, BitStream* stream)
{
   Parent::pack(conn, stream);
   // The flag lets a null name arrive as null, where the timer message would deliver an empty one.
   if (stream->writeFlag(itemName != nullptr))
      stream->writeString(itemName);
}

void KVXpBuyMsg::unpack(NetConnection* conn, BitStream* stream)
{
   Parent::unpack(conn, stream);
   // Reset first, so that a message without a name does not keep an earlier one.
   itemName = nullptr;
   if (!stream->readFlag())
      return;
   char buffer[256];
   stream->readString(buffer);
   itemName = StringTable->insert(buffer);
}

void KVXpBuyMsg::AppendArgs(CharStream& text)
{
   // Without a name no word is added, so the handler gets one argument fewer.
   if (itemName)
      AppendArgWord(text, itemName);
}

//------------------------------------------------------------------------------------------
// Tools

KVToolMsg::KVToolMsg(S32 messageType) : KVMsg(messageType) {}

void KVToolMsg::pack(NetConnection* conn, BitStream* stream)
{
   Parent::pack(conn, stream);
   stream->write(toolId);
}

void KVToolMsg::unpack(NetConnection* conn, BitStream* stream)
{
   Parent::unpack(conn, stream);
   stream->read(&toolId);
}

void KVToolMsg::AppendArgs(CharStream& text)
{
   AppendArgWord(text, toolId);
}

KVToolPurchaseMsg::KVToolPurchaseMsg() : KVToolMsg(MSG_TOOLPURCHASE)
{
   setGuaranteeType(Guaranteed);
}

KVToolUseMsg::KVToolUseMsg() : KVToolMsg(MSG_TOOLUSE)
{
   setGuaranteeType(Guaranteed);
}

void KVToolUseMsg::pack(NetConnection* conn, BitStream* stream)
{
   Parent::pack(conn, stream);
   // Both references have the same form on the wire, so swapping the order on one side alone would
   // exchange the objects without any read failing.
   WriteOptionalRef(conn, stream, secondObject);
   WriteOptionalRef(conn, stream, firstObject);
}

void KVToolUseMsg::unpack(NetConnection* conn, BitStream* stream)
{
   Parent::unpack(conn, stream);
   secondObject = ReadOptionalRef(conn, stream);
   firstObject = ReadOptionalRef(conn, stream);
}

void KVToolUseMsg::AppendArgs(CharStream& text)
{
   Parent::AppendArgs(text);
   // Scripts get the first object before the second, the reverse of the wire order.
   AppendArgWord(text, S32(firstObject));
   AppendArgWord(text, S32(secondObject));
}

IMPLEMENT_CO_SERVEREVENT(KVXpBuyMsg);
IMPLEMENT_CO_SERVEREVENT(KVToolPurchaseMsg);
IMPLEMENT_CO_SERVEREVENT(KVToolUseMsg);

} // namespace KVG
