#pragma once
// Timer messages: a named timer fired.

#include "Game/Message/ms_msg.h"
#include "engine/core/stringTable.h"

namespace KVG {

class KVTimerMsg : public KVMsg
{
public:
   typedef KVMsg Parent;
   explicit KVTimerMsg(S32 messageType);

   // Null when none.
   StringTableEntry GetTimerName() const { return timerName; }
   void SetTimerName(StringTableEntry name) { timerName = name; }

   // The name as a string.
   void pack(NetConnection* conn, BitStream* stream) override;
   void unpack(NetConnection* conn, BitStream* stream) override;
   void AppendArgs(CharStream& text) override;

private:
   StringTableEntry timerName = nullptr;
};

class KVTimerFireMsg : public KVTimerMsg
{
public:
   typedef KVTimerMsg Parent;
   DECLARE_CONOBJECT(KVTimerFireMsg);
   KVTimerFireMsg();
};

} // namespace KVG
