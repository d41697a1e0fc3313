#pragma once
// KVInventory: the player's tools, one inventory per client connection. A fixed number of
// slots, each holding at most one item; an item is a stack of one item kind with a count and a
// largest count.

#include <memory>
#include <vector>

#include "engine/core/types.h"
#include "engine/net/gameConnection.h"

namespace KVG {

class FileStream;

struct KVInventoryStack
{
   // The largest count a stack may have when nothing limits it.
   static constexpr S32 Unlimited = 2147483647;

   S32 maxCount = Unlimited;
   S32 count = 0;
   S32 itemId = 0;
};

struct KVInventoryItem
{
   std::unique_ptr<KVInventoryStack> stack;
};

struct KVInventorySlot
{
   std::unique_ptr<KVInventoryItem> item;
};

class KVInventory : public ConnectionData
{
public:
   ~KVInventory() override = default;

   // The connection's inventory; null when it has none or the object is no connection.
   static KVInventory* Of(SimObject* connection);

   // Frees every slot and makes n empty ones; a negative n changes nothing.
   void SetSlotCount(S32 n);
   S32 GetSlotCount() const { return S32(slots.size()); }
   // Null for an index outside the slots.
   KVInventorySlot* GetSlot(S32 index);
   // The slot's stack; null when the slot is missing, empty or holds an item without a stack.
   KVInventoryStack* GetStack(S32 index);

   // A new item of the kind on the slot with a stack of at most max (0: asked of the script),
   // pushed count times up to that largest count.
   void PlaceItem(S32 index, S32 itemId, S32 count, S32 max);
   // Gives the item a stack of the kind when it has none; max 0 asks "toolsGetMaxStack", and
   // 0 from there too means unlimited.
   static void CreateStack(KVInventoryItem& item, S32 itemId, S32 max);
   static void PushItem(KVInventoryStack& stack);

   // Slot count, then per slot whether it holds an item, whether that has a stack, and the
   // stack's largest count, count and item kind.
   bool SaveToFile(FileStream& stream) const;
   // False, with the inventory as it was up to there, on a damaged record or a slot count the
   // file cannot hold or above the slots this inventory has been given.
   bool LoadFromFile(FileStream& stream);

private:
   std::vector<KVInventorySlot> slots;
};

} // namespace KVG
