// The command component: slots declared by its datablock, their transmission, the client's
// script update, the saved "useList" and the registration with the object system.

#include "Game/Components/com_ccmpcommand.h"

#include <cstdio>
#include <memory>

#include "Game/Utilities/guard.h"
#include "Game/World/Command/cs_commanddata.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "Game/World/ObjectSystem/os_componentids.h"
#include "Game/World/ObjectSystem/os_componentutil.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/console/console.h"
#include "engine/console/consoleTypes.h"
#include "engine/console/typeValidators.h"
#include "engine/core/bitStream.h"
#include "engine/core/random.h"
#include "engine/core/stringTable.h"
#include "engine/sim/simBase.h"
#include "src/kvFileStream.h"

namespace KVG {

IMPLEMENT_CO_DATABLOCK(CCmpCommandData);
IMPLEMENT_CO_NETOBJECT(CCmpCommand);

namespace {

const char* const kFile = "Game/Components/com_ccmpcommand";
// Datablock ids start at 3, so id - 3 fits 12 bits.
constexpr S32 kFirstDataBlockId = 3;
// Twelve bits hold 0 to 4095, so ids from 3 to 4098 can be sent. Packing and unpacking must use
// the same width and offset.
constexpr S32 kIdBits = 12;

// Serves both fields: push chooses whether the text extends the last slot or opens a new one. It
// acts on each assignment, so the order of the fields in the script is the order of the slots.
class SlotValidator final : public TypeValidator
{
public:
   explicit SlotValidator(bool push) : push(push) {}
   void validateType(SimObject* object, void* typePtr) override
   {
      CCmpCommandData* db = dynamic_cast<CCmpCommandData*>(object);
      const char* text = *static_cast<StringTableEntry*>(typePtr);
      if (!db || !text)
         return;
      if (push)
         db->PushCommand(text);
      else
         db->AddCommand(text);
   }

private:
   bool push;
};

SlotValidator gAddValidator(false);
SlotValidator gPushValidator(true);

// Finds only datablocks that already exist, so a command must be declared before the datablock
// that names it.
CommandData* FindCommandData(const char* name)
{
   return Sim::findObject<CommandData>(name);
}

const ComponentFamilyRegistrar gCommandFamily(CID_COMMAND, &CCmpCommand::RegisterComponent);

} // namespace

void CCmpCommandData::initPersistFields()
{
   Parent::initPersistFields();
   // Both fields share scratch, since the validator uses the text at once and nothing needs it
   // afterwards.
   addFieldV("addCommand", TypeString, Offset(scratch, CCmpCommandData), &gAddValidator,
             "Adds and validates command datablocks");
   addFieldV("pushCommand", TypeString, Offset(scratch, CCmpCommandData), &gPushValidator,
             "Adds and validates command datablocks");
}

// "Dig 3 1" gives the command Dig on button 3 with tools disabled; "Dig" alone keeps button -1 and
// tools enabled. An unknown command adds no slot, so a slot made here has at least one command.
void CCmpCommandData::AddCommand(const char* text)
{
   char name[257] = "";
   S32 button = -1;
   S32 disabled = 0;
   // The width 256 matches the 257 characters of name, with one left for the closing zero. One
   // converted item is enough, because the numbers are optional.
   if (std::sscanf(text, "%256s %d %d", name, &button, &disabled) < 1)
      return;
   CommandData* command = FindCommandData(name);
   if (!command)
      return;
   CmdSlotEntry slot;
   slot.commands.push_back(command);
   slot.buttonIndex = button;
   slot.toolDisabled = disabled != 0;
   slots.push_back(slot);
}

void CCmpCommandData::PushCommand(const char* text)
{
   char name[257] = "";
   if (slots.empty() || std::sscanf(text, "%256s", name) < 1)
      return;
   if (CommandData* command = FindCommandData(name))
      slots.back().commands.push_back(command);
}

// Returns a position in the slot, not a command id. The chances are weights and need not add up to
// 100.
S32 CCmpCommandData::GetRandomCommand(S32 slot) const
{
   const CmdSlotEntry* entry = GetSlot(slot);
   if (!entry || !entry->IsList())
      return 0;
   F32 sum = 0.0f;
   for (const CommandData* command : entry->commands)
      sum += command->chance;
   // The draw runs from 1 to the sum, so a sum of 1 or less leaves no range to draw from.
   if (sum <= 1.0f)
      return 0;
   return PickByChance(slot, gRandGen.randF(1.0f, sum));
}

// Walks the running total until it reaches the draw. With chances 50, 30 and 20, a draw of 60
// passes 50 and stops at 80, giving position 1; a draw of exactly 50 still gives position 0. A
// draw above the total falls back to 0.
S32 CCmpCommandData::PickByChance(S32 slot, F32 draw) const
{
   const CmdSlotEntry* entry = GetSlot(slot);
   if (!entry)
      return 0;
   F32 total = 0.0f;
   for (S32 i = 0; i < S32(entry->commands.size()); i++) {
      total += entry->commands[i]->chance;
      if (total >= draw)
         return i;
   }
   return 0;
}

// Second half of unpackData on the client: the ids become pointers here, when the other datablocks
// can be looked up.
bool CCmpCommandData::preload(bool server, char errorBuffer[256])
{
   if (!Parent::preload(server, errorBuffer))
      return false;
   // The shared instance on the client keeps its own datablocks when nothing was received.
   if (server || !unpacked)
      return true;
   // Resolved into a separate list first, so the slots receive their commands only when every id
   // was found.
   std::vector<std::vector<CommandData*>> resolved(receivedIds.size());
   for (U32 i = 0; i < receivedIds.size(); i++) {
      for (U32 j = 0; j < receivedIds[i].size(); j++) {
         CommandData* command = Sim::findObject<CommandData>(SimObjectId(receivedIds[i][j]));
         if (!command) {
            // One missing command fails the whole datablock. The slots and ids are dropped
            // together, so no half-resolved slot remains.
            slots.clear();
            receivedIds.clear();
            unpacked = false;
            std::snprintf(errorBuffer, 256, "Failed to find command data in simulation");
            return false;
         }
         resolved[i].push_back(command);
      }
   }
   // Entry i of both lists belongs to the same slot, because unpackData appends to them in pairs.
   for (U32 i = 0; i < resolved.size() && i < slots.size(); i++)
      slots[i].commands = resolved[i];
   receivedIds.clear();
   // Cleared so that another preload without new data leaves the resolved slots alone.
   unpacked = false;
   return true;
}

// Pointers mean nothing on another machine, so commands are sent by id. Per slot the order is
// button, tool flag, count, ids; unpackData must follow it exactly.
void CCmpCommandData::packData(BitStream* stream)
{
   Parent::packData(stream);
   stream->write(S32(slots.size()));
   for (const CmdSlotEntry& slot : slots) {
      stream->write(slot.buttonIndex);
      stream->writeFlag(slot.toolDisabled);
      stream->write(S32(slot.commands.size()));
      for (const CommandData* command : slot.commands)
         stream->writeInt(S32(command->getId()) - kFirstDataBlockId, kIdBits);
   }
}

void CCmpCommandData::unpackData(BitStream* stream)
{
   Parent::unpackData(stream);
   slots.clear();
   receivedIds.clear();
   S32 slotCount = 0;
   stream->read(&slotCount);
   // The counts come from the stream, so both loops also stop once it is no longer valid.
   for (S32 i = 0; i < slotCount && stream->isValid(); i++) {
      S32 button = -1;
      stream->read(&button);
      const bool disabled = stream->readFlag();
      S32 count = 0;
      stream->read(&count);
      std::vector<S32> ids;
      for (S32 j = 0; j < count && stream->isValid(); j++)
         ids.push_back(stream->readInt(kIdBits) + kFirstDataBlockId);
      // A slot without commands is skipped in both lists, which keeps their positions matched.
      if (ids.empty())
         continue;
      CmdSlotEntry slot;
      slot.buttonIndex = button;
      slot.toolDisabled = disabled;
      slots.push_back(slot);
      receivedIds.push_back(ids);
   }
   // Tells preload that there are ids to resolve. Until then the received slots have no commands.
   unpacked = true;
}

//------------------------------------------------------------------------------------------

S32 CCmpCommand::GetComponentID() const
{
   return CID_COMMAND;
}

// The tests run from cheap to specific, and the script is called only if it defines "onUpdate". A
// missing owner or object manager simply ends the update.
void CCmpCommand::Update(F32 dt, const Move*)
{
   if (!isClientObject() || !GetOwner())
      return;
   ObjectMan* manager = ObjectMan::GetInstance();
   if (!manager || !manager->IsOnlySelected(GetOwner()))
      return;
   KVGameObj* owner = KVGameObjList::ResolveGameObject(S32(GetOwner()));
   if (!owner || !owner->IsOnTeam(KVGameObj::OST_PLAYER))
      return;
   if (isMethod("onUpdate"))
      Con::executef(this, "onUpdate", dt);
}

// The client calls its script "onAdd" directly, while the server goes through scriptOnAdd. Neither
// runs if the parent refuses the object.
bool CCmpCommand::onAdd()
{
   if (!Parent::onAdd())
      return false;
   if (isClientObject()) {
      if (isMethod("onAdd"))
         Con::executef(this, "onAdd");
   } else {
      scriptOnAdd();
   }
   return true;
}

void CCmpCommand::onRemove()
{
   // The script goes first, while the component is still registered and usable; the parent's
   // removal comes last.
   if (isServerObject())
      scriptOnRemove();
   Parent::onRemove();
}

// A null datablock or one of another kind fails the cast and is refused before the parent sees it.
// The server script runs only after the parent has accepted the datablock.
bool CCmpCommand::onNewDataBlock(GameBaseData* dptr)
{
   if (!dynamic_cast<ICmpCommandData*>(dptr) || !Parent::onNewDataBlock(dptr))
      return false;
   if (isServerObject())
      scriptOnNewDataBlock();
   return true;
}

bool CCmpCommand::SaveToFile(FileStream& stream)
{
   // A list that was never set is written as an empty string, so the record always has one string
   // to read back.
   stream.WriteString(String(useList ? useList : ""));
   return true;
}

bool CCmpCommand::LoadFromFile(FileStream& stream)
{
   const String text = stream.ReadString();
   // The string table keeps the text after the local string is gone. The field must be set before
   // the call, because "LoadUseList" gets no argument with the list.
   useList = StringTable->insert(text.CStr());
   if (*useList && isMethod("LoadUseList"))
      Con::executef(this, "LoadUseList");
   return true;
}

IComponent* CCmpCommand::CreateMe(IDataComponentData* data)
{
   return Guarded("KVG::CCmpCommand::CreateMe", kFile, static_cast<IComponent*>(nullptr),
                  [&]() -> IComponent* { return CreateRegisteredComponent<CCmpCommand>(data); });
}

S32 CCmpCommand::DestroyMe(IComponent* component)
{
   return DestroyComponentOfKind(component, CID_COMMAND);
}

// Other code can then reach this component through the command interface, and the manager creates
// and destroys it by its id.
void CCmpCommand::RegisterComponent(ObjectMan& manager)
{
   manager.RegisterInterfaceWithComponent(IID_COMMAND, CID_COMMAND);
   manager.RegisterComponentType(CID_COMMAND, &CCmpCommand::CreateMe, &CCmpCommand::DestroyMe, "Command");
}

} // namespace KVG
