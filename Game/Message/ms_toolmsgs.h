#pragma once
// Messages of the player's tools and experience purchases.

#include "Game/Message/ms_msg.h"
#include "engine/core/stringTable.h"
#include "engine/sim/simObject.h"

namespace KVG {

class KVXpBuyMsg : public KVMsg
{
public:
   typedef KVMsg Parent;
   DECLARE_CONOBJECT(KVXpBuyMsg);
   KVXpBuyMsg();

   // Null when none.
   StringTableEntry GetItemName() const { return itemName; }
   void SetItemName(StringTableEntry name) { itemName = name; }

   // A flag (a name is held), then the name.
   void pack(NetConnection* conn, BitStream* stream) override;
   void unpack(NetConnection* conn, BitStream* stream) override;
   // The name when there is one.
   void AppendArgs(CharStream& text) override;

private:
   StringTableEntry itemName = nullptr;
};

class KVToolMsg : public KVMsg
{
public:
   typedef KVMsg Parent;
   explicit KVToolMsg(S32 messageType);

   S32 GetToolId() const { return toolId; }
   void SetToolId(S32 id) { toolId = id; }

   void pack(NetConnection* conn, BitStream* stream) override;
   void unpack(NetConnection* conn, BitStream* stream) override;
   void AppendArgs(CharStream& text) override;

private:
   S32 toolId = 0;
};

class KVToolPurchaseMsg : public KVToolMsg
{
public:
   typedef KVToolMsg Parent;
   DECLARE_CONOBJECT(KVToolPurchaseMsg);
   KVToolPurchaseMsg();
};

// A tool used on up to two objects, kept by id (0 for none). The objects travel as the
// server's ghost indexes and arrive as the client's ghosts.
class KVToolUseMsg : public KVToolMsg
{
public:
   typedef KVToolMsg Parent;
   DECLARE_CONOBJECT(KVToolUseMsg);
   KVToolUseMsg();

   SimObjectId GetFirstObject() const { return firstObject; }
   SimObjectId GetSecondObject() const { return secondObject; }
   void SetFirstObject(SimObjectId id) { firstObject = id; }
   void SetSecondObject(SimObjectId id) { secondObject = id; }

   // After the tool id: the second object, then the first, each as a flag and an index.
   void pack(NetConnection* conn, BitStream* stream) override;
   void unpack(NetConnection* conn, BitStream* stream) override;
   // Tool id, first object, second object.
   void AppendArgs(CharStream& text) override;

private:
   SimObjectId firstObject = 0;
   SimObjectId secondObject = 0;
};

} // namespace KVG
