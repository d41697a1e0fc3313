// The command component's console methods. An index out of range, or a component without a
// command datablock, gives the neutral answer.

#include "Game/Components/com_ccmpcommand.h"
#include "Game/World/Command/cs_commanddata.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"

using KVG::CCmpCommand;
using KVG::CCmpCommandData;
using KVG::CmdSlotEntry;

namespace {

// The index arrives as text, and text that is not a number converts to 0, meaning the first slot.
// Callers must handle null, which stands for a missing datablock or slot.
const CmdSlotEntry* SlotOf(const CCmpCommand* component, const char* index)
{
   const KVG::ICmpCommandData* data = component->GetCommandData();
   return data ? data->GetSlot(dAtoi(index)) : nullptr;
}

// Checks the position against the slot's own list, so callers may pass script values unchecked. 0
// stands for no command.
S32 CommandIdAt(const CmdSlotEntry* slot, S32 position)
{
   if (!slot || position < 0 || position >= S32(slot->commands.size()))
      return 0;
   return S32(slot->commands[position]->getId());
}

} // namespace

// Valid slot indices for the other methods run from 0 to this count minus 1.
ConsoleMethod(CCmpCommand, getCommandCount, S32, 2, 2, "cmp.getCommandCount() gives the number of slots.")
{
   const KVG::ICmpCommandData* data = object->GetCommandData();
   return data ? data->GetSlotCount() : 0;
}

// For a slot with several commands this is position 0, the one declared by "addCommand".
ConsoleMethod(CCmpCommand, getCommandData, S32, 3, 3,
              "cmp.getCommandData(slot) gives the slot's first command.")
{
   return CommandIdAt(SlotOf(object, argv[2]), 0);
}

// -1 also comes back for a slot declared without a button, so it does not prove that the slot is
// missing.
ConsoleMethod(CCmpCommand, getCommandBtnIndex, S32, 3, 3,
              "cmp.getCommandBtnIndex(slot) gives the slot's button.")
{
   const CmdSlotEntry* slot = SlotOf(object, argv[2]);
   return slot ? slot->buttonIndex : -1;
}

ConsoleMethod(CCmpCommand, isToolDisabled, bool, 3, 3,
              "cmp.isToolDisabled(slot) tells whether tools are off.")
{
   const CmdSlotEntry* slot = SlotOf(object, argv[2]);
   return slot && slot->toolDisabled;
}

ConsoleMethod(CCmpCommand, isCommandList, bool, 3, 3,
              "cmp.isCommandList(slot) tells whether it holds a list.")
{
   const CmdSlotEntry* slot = SlotOf(object, argv[2]);
   return slot && slot->IsList();
}

ConsoleMethod(CCmpCommand, getCommandListCount, S32, 3, 3,
              "cmp.getCommandListCount(slot) gives the number of commands in the slot.")
{
   const CmdSlotEntry* slot = SlotOf(object, argv[2]);
   return slot ? S32(slot->commands.size()) : 0;
}

// The slot is argv[2] and the position argv[3]; both count from 0.
ConsoleMethod(CCmpCommand, getCommandDataInList, S32, 4, 4,
              "cmp.getCommandDataInList(slot, position) gives that command of the slot.")
{
   return CommandIdAt(SlotOf(object, argv[2]), dAtoi(argv[3]));
}

// The result is a position to pass to getCommandDataInList, not an id. 0 can mean the first
// command was drawn or that there was nothing to draw from.
ConsoleMethod(CCmpCommand, getRandomCommand, S32, 3, 3,
              "cmp.getRandomCommand(slot) draws a position in the slot's list by the commands' chances.")
{
   // The draw is called on the concrete datablock class, so the interface pointer is cast first;
   // another kind of datablock gives 0.
   const CCmpCommandData* data = dynamic_cast<const CCmpCommandData*>(object->GetCommandData());
   return data ? data->GetRandomCommand(dAtoi(argv[2])) : 0;
}

ConsoleMethod(CCmpCommand, getObjectId, S32, 2, 2, "cmp.getObjectId() gives the owning game object's id.")
{
   return S32(object->GetOwner());
}
