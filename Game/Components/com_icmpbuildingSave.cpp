// A building's record in a saved game.

#include "Game/Components/com_icmpbuilding.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/ObjectSystem/os_isavedgame.h"
#include "engine/console/console.h"
#include "engine/sim/simBase.h"
#include "src/kvFileStream.h"

namespace KVG {

namespace {

// Saves a building as three settler lists followed by its fixed fields, and restores it in two
// steps. ReadRecord first takes the whole record into a SavedRecord, and only a complete one is
// handed to ApplyRecord. Objects are stored by save id and looked up through ISavedGame on
// loading, since ids of the running game don't outlast it. SaveToFile and ReadRecord must keep the
// same field order.
void WriteList(FileStream& stream, const ICmpBuilding::SettlerList& list, S32 count)
{
   const S32 used = count < S32(list.size()) ? count : S32(list.size());
   stream.WriteInt(used);
   for (S32 i = 0; i < used; i++)
      stream.WriteInt(ICmpBuilding::SaveIdOf(list[i].getObject()));
}

// False for a count that is negative, above the list's storage or more than the file holds.
bool ReadList(FileStream& stream, S32 capacity, Vector<S32>& ids)
{
   const S32 count = stream.ReadInt();
   // The count is checked before anything is read, so a damaged one can't start a long loop or
   // outgrow the building's list.
   if (count > capacity || !stream.CountFits(count, 4))
      return false;
   ids.clear();
   for (S32 i = 0; i < count; i++)
      ids.push_back(stream.ReadInt());
   return true;
}

} // namespace

// A null object, one that isn't a game object and one without a positive save id all give 0, the
// record's mark for no object.
S32 ICmpBuilding::SaveIdOf(SimObject* object)
{
   const KVGameObj* gameObject = dynamic_cast<KVGameObj*>(object);
   return gameObject && gameObject->GetSaveID() > 0 ? gameObject->GetSaveID() : 0;
}

bool ICmpBuilding::SaveToFile(FileStream& stream)
{
   WriteList(stream, hiders, hiderCount);
   WriteList(stream, tenants, tenantCount);
   WriteList(stream, employees, employeeCount);
   stream.WriteInt(state);
   stream.WriteInt(nextState);
   stream.WriteString(String(GetProduce()));
   stream.WriteFloat(produceRate);
   stream.WriteFloat(productionCarry);
   stream.WriteInt(S32(producingMask));
   stream.WriteFloat(fireStrength);
   stream.WriteBool(underRepair);
   stream.WriteInt(S32(status));
   // The builder field holds an id of the running game, so it is translated before writing.
   stream.WriteInt(SaveIdOf(Sim::findObject(SimObjectId(builder))));
   CallScript("SaveToFile");
   return !stream.HasFailed();
}

// The smallest record after the lists: ten fields, the produce at least its NUL.
constexpr S64 kFixedTailSize = 4 + 4 + 1 + 4 + 4 + 4 + 4 + 1 + 4 + 4;

// A record that can't be read leaves the building as it was, and the script isn't called. The
// stream isn't wound back.
bool ICmpBuilding::LoadFromFile(FileStream& stream)
{
   SavedRecord record;
   if (!ReadRecord(stream, record))
      return false;
   ApplyRecord(record);
   CallScript("LoadFromFile");
   return true;
}

bool ICmpBuilding::ReadRecord(FileStream& stream, SavedRecord& record) const
{
   // The capacities are the present list sizes, so the lists must have their storage before
   // loading.
   if (!ReadList(stream, S32(hiders.size()), record.lists[0]) ||
       !ReadList(stream, S32(tenants.size()), record.lists[1]) ||
       !ReadList(stream, S32(employees.size()), record.lists[2]))
      return false;
   // The fields take 34 bytes with an empty produce. A longer produce needs more, which is why the
   // stream is checked again at the end.
   if (stream.BytesLeft() < kFixedTailSize)
      return false;
   record.state = stream.ReadInt();
   record.nextState = stream.ReadInt();
   record.produce = stream.ReadString();
   record.produceRate = stream.ReadFloat();
   record.productionCarry = stream.ReadFloat();
   record.producingMask = U32(stream.ReadInt());
   record.fireStrength = stream.ReadFloat();
   record.underRepair = stream.ReadBool();
   record.status = U32(stream.ReadInt());
   record.builder = stream.ReadInt();
   return !stream.HasFailed() && stream.BytesLeft() >= 0;
}

void ICmpBuilding::ApplyRecord(const SavedRecord& record)
{
   ISavedGame& saved = ISavedGame::Get();
   SettlerList* targets[3] = {&hiders, &tenants, &employees};
   S32* counts[3] = {&hiderCount, &tenantCount, &employeeCount};
   for (S32 l = 0; l < 3; l++) {
      // ReadList has already held each count to the target's size, so the index stays in range. An
      // id that finds no object still takes up its slot.
      for (S32 i = 0; i < S32(record.lists[l].size()); i++)
         (*targets[l])[i] = saved.FindGameObject(record.lists[l][i]);
      *counts[l] = S32(record.lists[l].size());
   }
   // The state is set directly, without exit or enter steps. ForcedStateMask below makes the
   // ghosts take it over in the same way.
   state = record.state;
   nextState = record.nextState;
   produce = StringTable->insert(record.produce.CStr(), true);
   produceRate = record.produceRate;
   productionCarry = record.productionCarry;
   producingMask = record.producingMask;
   fireStrength = record.fireStrength;
   underRepair = record.underRepair;
   status = record.status;
   const SimObject* builderObject = saved.FindGameObject(record.builder);
   builder = builderObject ? S32(builderObject->getId()) : 0;
   setMaskBits(HidersMask | TenantsMask | EmployeesMask | StateMask | ForcedStateMask | ProduceMask |
               FireMask | RepairMask | StatusMask | BuilderMask);
}

} // namespace KVG
