// The inventory's console functions. Each takes the id of a game connection first; an id that
// names none, a connection without an inventory or a slot outside it gives 0, false or nothing.

#include <memory>

#include "Game/World/ObjectSystem/os_inventory.h"
#include "Game/World/ObjectSystem/os_isavedgame.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"

using KVG::KVInventory;
using KVG::KVInventoryStack;

namespace {

KVInventory* InventoryOf(const char* connectionId)
{
   // An unknown id needs no test here, because Of answers null for a null object.
   return KVInventory::Of(Sim::findObject(connectionId));
}

// The stack on the slot of the connection's inventory; null for any gap on the way.
KVInventoryStack* StackAt(const char* connectionId, const char* slot)
{
   // The slot arrives as text, and text that does not start with a number reads as slot 0.
   KVInventory* inventory = InventoryOf(connectionId);
   return inventory ? inventory->GetStack(dAtoi(slot)) : nullptr;
}

} // namespace

ConsoleFunction(invCreate, void, 2, 2, "invCreate(connection) gives the connection an empty inventory.")
{
   // Game data of whatever kind already on the connection blocks the creation, so a second call
   // keeps the slots and items of the first. The new inventory has no slots, and invPlaceItem does
   // nothing on it until invSetSlotCount or a load has made some.
   GameConnection* connection = dynamic_cast<GameConnection*>(Sim::findObject(argv[1]));
   if (connection && !connection->getGameData())
      connection->setGameData(std::make_unique<KVInventory>());
}

ConsoleFunction(invDestroy, void, 2, 2, "invDestroy(connection) deletes the connection's inventory.")
{
   GameConnection* connection = dynamic_cast<GameConnection*>(Sim::findObject(argv[1]));
   // Going through Of makes sure that only an inventory is dropped, not game data of another kind.
   if (connection && KVInventory::Of(connection))
      connection->setGameData(nullptr);
}

ConsoleFunction(invExists, bool, 2, 2, "invExists(connection) tells whether the connection has an inventory.")
{
   return InventoryOf(argv[1]) != nullptr;
}

ConsoleFunction(invSetSlotCount, void, 3, 3,
                "invSetSlotCount(connection, count) makes that many empty slots.")
{
   // Items do not survive this call, even when the number of slots stays the same.
   if (KVInventory* inventory = InventoryOf(argv[1]))
      inventory->SetSlotCount(dAtoi(argv[2]));
}

ConsoleFunction(invGetSlotCount, S32, 2, 2, "invGetSlotCount(connection) gives the number of slots.")
{
   const KVInventory* inventory = InventoryOf(argv[1]);
   // 0 stands both for no inventory and for one without slots; invExists tells the two apart.
   return inventory ? inventory->GetSlotCount() : 0;
}

ConsoleFunction(invPlaceItem, void, 4, 6,
                "invPlaceItem(connection, slot, item[, count[, max]]) puts a stack of the item on the slot.")
{
   // argc counts the function's own name too. A call with connection, slot 2, item 7 and count 3
   // has argc 5, so the count is read and max stays 0, which makes CreateStack ask the script.
   // Without a count the slot gets a stack with count 0. An item already on the slot is replaced.
   if (KVInventory* inventory = InventoryOf(argv[1]))
      inventory->PlaceItem(dAtoi(argv[2]), dAtoi(argv[3]), argc > 4 ? dAtoi(argv[4]) : 0,
                           argc > 5 ? dAtoi(argv[5]) : 0);
}

ConsoleFunction(invGetItem, S32, 3, 3,
                "invGetItem(connection, slot) gives the slot's item kind, 0 when empty.")
{
   const KVInventoryStack* stack = StackAt(argv[1], argv[2]);
   // The count plays no part: a stack popped down to 0 still gives its item kind.
   return stack ? stack->itemId : 0;
}

ConsoleFunction(invHasItem, S32, 3, 3, "invHasItem(connection, slot) gives 1 when the slot holds an item.")
{
   // Tests for a stack, not for a count above 0, so a slot whose stack has run out still answers
   // 1.
   return StackAt(argv[1], argv[2]) ? 1 : 0;
}

ConsoleFunction(invGetItemStackCount, S32, 3, 3,
                "invGetItemStackCount(connection, slot) gives the stack's count.")
{
   const KVInventoryStack* stack = StackAt(argv[1], argv[2]);
   return stack ? stack->count : 0;
}

ConsoleFunction(invGetItemStackMax, S32, 3, 3,
                "invGetItemStackMax(connection, slot) gives the stack's largest count.")
{
   const KVInventoryStack* stack = StackAt(argv[1], argv[2]);
   // A stack without a limit answers 2147483647.
   return stack ? stack->maxCount : 0;
}

ConsoleFunction(invPushItemOnStack, void, 3, 3, "invPushItemOnStack(connection, slot) adds one to the stack.")
{
   // A full stack stays as it is, and the script is not told.
   if (KVInventoryStack* stack = StackAt(argv[1], argv[2]))
      KVInventory::PushItem(*stack);
}

ConsoleFunction(invPopItemFromStack, S32, 3, 3,
                "invPopItemFromStack(connection, slot) takes one off the stack and gives its item kind.")
{
   KVInventoryStack* stack = StackAt(argv[1], argv[2]);
   // Stopping at 0 keeps the count from going negative; the 0 returned means nothing was taken.
   if (!stack || stack->count == 0)
      return 0;
   // Taking the last one leaves the stack on the slot with its item kind, so a later push fills it
   // again.
   stack->count--;
   return stack->itemId;
}

ConsoleFunction(kvgInventorySaveToFile, bool, 2, 2,
                "kvgInventorySaveToFile(connection) writes the inventory into the saved game being written.")
{
   const KVInventory* inventory = InventoryOf(argv[1]);
   KVG::FileStream* stream = KVG::ISavedGame::Get().GetWriteStream();
   // The tests run left to right, so nothing is written without both an inventory and an open
   // save.
   return inventory && stream && inventory->SaveToFile(*stream);
}

ConsoleFunction(kvgInventoryLoadFromFile, bool, 2, 2,
                "kvgInventoryLoadFromFile(connection) reads the inventory from the saved game being read.")
{
   KVInventory* inventory = InventoryOf(argv[1]);
   KVG::FileStream* stream = KVG::ISavedGame::Get().GetReadStream();
   // After a false from a damaged record the slots read before the damage already hold the loaded
   // values.
   return inventory && stream && inventory->LoadFromFile(*stream);
}
