/*
 * Sends a timer's name as a string and hands it to scripts as an argument.
 */
#include "Game/Message/ms_timermsg.h"

#include "engine/core/bitStream.h"

namespace KVG {

KVTimerMsg::KVTimerMsg(S32 messageType) : KVMsg(messageType) {}

void KVTimerMsg::pack(NetConnection* conn, BitStream* stream)
{
   Parent::pack(conn, stream);
   // Null is written as an empty string, so the receiver gets an empty name, not null.
   stream->writeString(timerName ? timerName : "");
}

void KVTimerMsg::unpack(NetConnection* conn, BitStream* stream)
{
   Parent::unpack(conn, stream);
   char buffer[256];
   stream->readString(buffer);
   // The table's copy outlives the local buffer, so the pointer can be kept.
   timerName = StringTable->insert(buffer);
}

void KVTimerMsg::AppendArgs(CharStream& text)
{
   AppendArgWord(text, timerName ? timerName : "");
}

KVTimerFireMsg::KVTimerFireMsg() : KVTimerMsg(MSG_TIMERFIRE)
{
   setGuaranteeType(GuaranteedOrdered);
}

IMPLEMENT_CO_SERVEREVENT(KVTimerFireMsg);

} // namespace KVG
