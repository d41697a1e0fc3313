#pragma once
// ICmpCommand (interface 6): the command buttons a game object offers when it is selected. Its
// datablock declares slots, each one command or a list of alternatives drawn by chance; the
// component keeps a free text "useList" that scripts save and load with the game.

#include <vector>

#include "Game/World/ObjectSystem/os_datacomponent.h"
#include "engine/core/types.h"

namespace KVG {

class CommandData;

// One button slot of a command datablock.
class CmdSlotEntry
{
public:
   virtual ~CmdSlotEntry() = default;

   bool IsList() const { return commands.size() > 1; }

   std::vector<CommandData*> commands; // not owned, in declaration order
   S32 buttonIndex = -1;
   bool toolDisabled = false;
};

class ICmpCommandData : public IDataComponentData
{
public:
   typedef IDataComponentData Parent;
   ICmpCommandData() = default;
   DECLARE_CONOBJECT(ICmpCommandData);

   S32 GetSlotCount() const { return S32(slots.size()); }
   // Null outside the slots.
   const CmdSlotEntry* GetSlot(S32 index) const;

protected:
   std::vector<CmdSlotEntry> slots;
};

class ICmpCommand : public IDataComponent
{
public:
   typedef IDataComponent Parent;
   ICmpCommand() = default;
   DECLARE_CONOBJECT(ICmpCommand);
   static void initPersistFields();

   // Null without a command datablock.
   const ICmpCommandData* GetCommandData() const;
   StringTableEntry GetUseList() const { return useList; }

protected:
   StringTableEntry useList = nullptr;
};

} // namespace KVG
