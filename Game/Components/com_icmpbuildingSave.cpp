// A building's record in a saved game.

#include "Game/Components/com_icmpbuilding.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/ObjectSystem/os_isavedgame.h"
#include "engine/console/console.h"
#include "engine/sim/simBase.h"
#include "src/kvFileStream.h"

namespace KVG {

namespace {

// Settlers and the builder are saved by their game object's saved id; 0 for none.
S32 SaveIdOf(SimObject* object)
{
   const KVGameObj* gameObject = dynamic_cast<KVGameObj*>(object);
   return gameObject && gameObject->GetSaveID() > 0 ? gameObject->GetSaveID() : 0;
}

void WriteList(FileStream& stream, const ICmpBuilding::SettlerList& list, S32 count)
{
   const S32 used = count < S32(list.size()) ? count : S32(list.size());
   stream.WriteInt(used);
   for (S32 i = 0; i < used; i++)
      stream.WriteInt(SaveIdOf(list[i].getObject()));
}

// False for a count that is negative, above the list's storage or more than the file holds.
bool ReadList(FileStream& stream, S32 capacity, Vector<S32>& ids)
{
   const S32 count = stream.ReadInt();
   if (count > capacity || !stream.CountFits(count, 4))
      return false;
   ids.clear();
   for (S32 i = 0; i < count; i++)
      ids.push_back(stream.ReadInt());
   return true;
}

} // namespace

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
   stream.WriteInt(SaveIdOf(Sim::findObject(SimObjectId(builder))));
   CallScript("SaveToFile");
   return !stream.HasFailed();
}

// The smallest record after the lists: ten fields, the produce at least its NUL.
constexpr S64 kFixedTailSize = 4 + 4 + 1 + 4 + 4 + 4 + 4 + 1 + 4 + 4;

bool ICmpBuilding::LoadFromFile(FileStream& stream)
{
   Vector<S32> lists[3];
   if (!ReadList(stream, S32(hiders.size()), lists[0]) || !ReadList(stream, S32(tenants.size()), lists[1]) ||
       !ReadList(stream, S32(employees.size()), lists[2]))
      return false;
   if (stream.BytesLeft() < kFixedTailSize)
      return false;
   const S32 loadedState = stream.ReadInt();
   const S32 loadedNext = stream.ReadInt();
   const String loadedProduce = stream.ReadString();
   const F32 loadedRate = stream.ReadFloat();
   const F32 loadedCarry = stream.ReadFloat();
   const U32 loadedMask = U32(stream.ReadInt());
   const F32 loadedFire = stream.ReadFloat();
   const bool loadedRepair = stream.ReadBool();
   const U32 loadedStatus = U32(stream.ReadInt());
   const S32 loadedBuilder = stream.ReadInt();
   if (stream.HasFailed() || stream.BytesLeft() < 0)
      return false;

   ISavedGame& saved = ISavedGame::Get();
   SettlerList* targets[3] = {&hiders, &tenants, &employees};
   S32* counts[3] = {&hiderCount, &tenantCount, &employeeCount};
   for (S32 l = 0; l < 3; l++) {
      for (S32 i = 0; i < S32(lists[l].size()); i++)
         (*targets[l])[i] = saved.FindGameObject(lists[l][i]);
      *counts[l] = S32(lists[l].size());
   }
   state = loadedState;
   nextState = loadedNext;
   produce = StringTable->insert(loadedProduce.CStr(), true);
   produceRate = loadedRate;
   productionCarry = loadedCarry;
   producingMask = loadedMask;
   fireStrength = loadedFire;
   underRepair = loadedRepair;
   status = loadedStatus;
   const SimObject* builderObject = saved.FindGameObject(loadedBuilder);
   builder = builderObject ? S32(builderObject->getId()) : 0;
   setMaskBits(HidersMask | TenantsMask | EmployeesMask | StateMask | ForcedStateMask | ProduceMask |
               FireMask | RepairMask | StatusMask | BuilderMask);
   CallScript("LoadFromFile");
   return true;
}

} // namespace KVG
