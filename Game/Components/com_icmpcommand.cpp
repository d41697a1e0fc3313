// The command component's interface and its datablock's slots.

#include "Game/Components/com_icmpcommand.h"

#include "engine/console/consoleTypes.h"

namespace KVG {

IMPLEMENT_CO_DATABLOCK(ICmpCommandData);
IMPLEMENT_CO_NETOBJECT(ICmpCommand);

const CmdSlotEntry* ICmpCommandData::GetSlot(S32 index) const
{
   // With three slots, 0 to 2 give a slot while -1 and 3 give null. The pointer leads into the
   // vector, so it must not be kept across a change to slots.
   return index >= 0 && index < S32(slots.size()) ? &slots[index] : nullptr;
}

void ICmpCommand::initPersistFields()
{
   Parent::initPersistFields();
   addField("useList", TypeString, Offset(useList, ICmpCommand),
            "This is a string that is used to save and load command components and for maintenance between "
            "the client and server components.");
}

const ICmpCommandData* ICmpCommand::GetCommandData() const
{
   // A datablock of another class gives null too.
   return dynamic_cast<const ICmpCommandData*>(getDataBlock());
}

} // namespace KVG
