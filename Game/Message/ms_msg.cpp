#include "Game/Message/ms_msg.h"

#include "Game/Message/ms_msgsys.h"
#include "Game/Utilities/charStream.h"
#include "engine/core/bitStream.h"

namespace KVG {

KVMsg::KVMsg(S32 type) : messageType(type) {}

KVMsg::~KVMsg() = default;

void KVMsg::write(NetConnection* conn, BitStream* stream)
{
   // Recording writes what sending writes, for every class.
   pack(conn, stream);
}

void KVMsg::pack(NetConnection*, BitStream* stream)
{
   stream->writeFlag(immediate);
}

void KVMsg::unpack(NetConnection*, BitStream* stream)
{
   immediate = stream->readFlag();
}

void KVMsg::process(NetConnection*)
{
   // The engine holds an ordered event across this call; any other it releases once after
   // it without having taken a reference, so take the one that balances that release.
   if (!isOrdered())
      incRef();
   KVMsgRouter& router = KVMsgRouter::Get();
   if (immediate)
      router.SendMsg(this, MRT_LOCAL);
   else
      router.PostMsg(this, MRT_LOCAL);
}

void KVMsg::AppendArgs(CharStream&) {}

void AppendArgWord(CharStream& text, S32 value)
{
   if (text.GetLength() > 0)
      text.AppendSpace();
   text.AppendInt(value);
}

void AppendArgWord(CharStream& text, const char* word)
{
   if (text.GetLength() > 0)
      text.AppendSpace();
   text.Append(word);
}

NetEventDir GetMsgDirection(const KVMsg* message)
{
   const AbstractClassRep* rep = message ? message->getClassRep() : nullptr;
   return rep ? rep->getNetEventDir() : NetEventDirAny;
}

} // namespace KVG
