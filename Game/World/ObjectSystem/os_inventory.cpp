/*
 * Keeps the slots of one connection's inventory and moves them to and from a saved game. A slot
 * owns its item and the item owns its stack, so resetting the item frees both. Placing builds the
 * item, then its stack, then raises the count one push at a time. SaveToFile and LoadFromFile walk
 * the slots in the same order with the same flags, so a change to one needs the matching change in
 * the other.
 */
#include "Game/World/ObjectSystem/os_inventory.h"

#include <algorithm>

#include "engine/console/console.h"
#include "engine/core/stringFunctions.h"
#include "src/kvFileStream.h"

namespace KVG {

KVInventory* KVInventory::Of(SimObject* connection)
{
   // A cast of null gives null, so the result of a failed lookup can be passed straight in. The
   // second cast turns away game data of another kind.
   const GameConnection* game = dynamic_cast<GameConnection*>(connection);
   return game ? dynamic_cast<KVInventory*>(game->getGameData()) : nullptr;
}

void KVInventory::SetSlotCount(S32 n)
{
   if (n < 0)
      return;
   // Clearing first is what empties the slots: resize alone would keep the items of the slots that
   // remain, so going from 5 to 5 would change nothing.
   slots.clear();
   slots.resize(size_t(n));
}

KVInventorySlot* KVInventory::GetSlot(S32 index)
{
   return index >= 0 && index < GetSlotCount() ? &slots[size_t(index)] : nullptr;
}

KVInventoryStack* KVInventory::GetStack(S32 index)
{
   KVInventorySlot* slot = GetSlot(index);
   return slot && slot->item ? slot->item->stack.get() : nullptr;
}

void KVInventory::PlaceItem(S32 index, S32 itemId, S32 count, S32 max)
{
   KVInventorySlot* slot = GetSlot(index);
   if (!slot)
      return;
   slot->item = std::make_unique<KVInventoryItem>();
   CreateStack(*slot->item, itemId, max);
   KVInventoryStack& stack = *slot->item->stack;
   // Pushing past the largest count would change nothing, so stop there.
   const S32 pushes = std::min(count, stack.maxCount);
   // A count of 0 or less pushes nothing and leaves a stack with count 0. With count 10 and a
   // largest count of 4 the loop runs 4 times.
   for (S32 i = 0; i < pushes; i++)
      PushItem(stack);
}

void KVInventory::CreateStack(KVInventoryItem& item, S32 itemId, S32 max)
{
   // An existing stack keeps its kind, count and largest count.
   if (item.stack)
      return;
   if (max == 0)
      max = dAtoi(Con::executef("toolsGetMaxStack", itemId));
   if (max == 0)
      max = KVInventoryStack::Unlimited;
   item.stack = std::make_unique<KVInventoryStack>();
   item.stack->maxCount = max;
   item.stack->itemId = itemId;
}

void KVInventory::PushItem(KVInventoryStack& stack)
{
   if (stack.count < stack.maxCount)
      stack.count++;
}

bool KVInventory::SaveToFile(FileStream& stream) const
{
   stream.WriteInt(GetSlotCount());
   for (const KVInventorySlot& slot : slots) {
      stream.WriteBool(slot.item != nullptr);
      if (!slot.item)
         continue;
      const KVInventoryStack* stack = slot.item->stack.get();
      stream.WriteBool(stack != nullptr);
      if (!stack)
         continue;
      stream.WriteInt(stack->maxCount);
      stream.WriteInt(stack->count);
      stream.WriteInt(stack->itemId);
   }
   return true;
}

bool KVInventory::LoadFromFile(FileStream& stream)
{
   const S32 count = stream.ReadInt();
   // A slot takes at least one byte, its item flag, so a count larger than the bytes left is
   // refused before any slot is made.
   if (!stream.CountFits(count, 1))
      return false;
   // The slots are the script's to size: a saved game never grows them beyond that.
   if (!slots.empty() && count > GetSlotCount())
      return false;
   // With an equal count the slots stay and their items are reused. A smaller one replaces them
   // all: 10 slots and a record of 6 leave 6.
   if (count != GetSlotCount())
      SetSlotCount(count);
   for (KVInventorySlot& slot : slots) {
      if (!stream.CountFits(1, 1))
         return false;
      const char hasItem = stream.ReadChar();
      if (hasItem == 0) {
         slot.item.reset();
         continue;
      }
      if (hasItem != 1)
         continue;
      if (!slot.item)
         slot.item = std::make_unique<KVInventoryItem>();
      if (!stream.CountFits(1, 1))
         return false;
      const char hasStack = stream.ReadChar();
      if (hasStack == 0) {
         slot.item->stack.reset();
         continue;
      }
      if (hasStack != 1)
         continue;
      // The three numbers are checked together before the stack is made or changed, so a record
      // cut short here leaves no half-read stack.
      if (!stream.CountFits(3, 4))
         return false;
      if (!slot.item->stack)
         slot.item->stack = std::make_unique<KVInventoryStack>();
      KVInventoryStack& stack = *slot.item->stack;
      stack.maxCount = stream.ReadInt();
      stack.count = stream.ReadInt();
      stack.itemId = stream.ReadInt();
   }
   return true;
}

} // namespace KVG
