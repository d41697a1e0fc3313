/*
 * Ties each employee of a building to an object it works on: targets[i] belongs to employee i, and
 * candidates lists the ids still free to hand out. The datablock names the kinds that qualify,
 * resolved to pointers as its fields are assigned. onNewDataBlock sizes the slots from the
 * employee maximum and onAdd creates the candidate list. Saving writes both by save id, and
 * loading reads the whole record before it changes anything.
 */
#include "Game/Components/com_ccmptargetbuilding.h"

#include <memory>

#include "Game/Components/com_ccmpprop.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjdata.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "Game/World/ObjectSystem/os_componentutil.h"
#include "Game/World/ObjectSystem/os_isavedgame.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/sim/simBase.h"
#include "src/kvFileStream.h"

namespace KVG {

namespace {

const ComponentFamilyRegistrar gTargetBuildingFamily(CID_TARGETBUILDING,
                                                     &CCmpTargetBuilding::RegisterComponent);
CCmpTargetBuildingData::TargetValidator gTargetValidator;

} // namespace

IMPLEMENT_CO_DATABLOCK(CCmpTargetBuildingData);
IMPLEMENT_CO_NETOBJECT(CCmpTargetBuilding);

void CCmpTargetBuildingData::initPersistFields()
{
   Parent::initPersistFields();
   typedef CCmpTargetBuildingData D;
   addFieldV(
      "addTargetDatablock", TypeString, Offset(addTargetDatablock, D), &gTargetValidator,
      "This adds a tree datablock to the woodcutter's hut, telling the hut what trees can be chopped.");
   addField(
      "targetRadius", TypeF32, Offset(targetRadius, D),
      "This is the radius that the building will look in when searching for walkable datablock objects.");
}

void CCmpTargetBuildingData::TargetValidator::validateType(SimObject* object, void* typePtr)
{
   CCmpTargetBuildingData* data = dynamic_cast<CCmpTargetBuildingData*>(object);
   const StringTableEntry* name = static_cast<const StringTableEntry*>(typePtr);
   if (!data || !name)
      return;
   // Looked up at the moment of assignment, so the named datablock must already exist; an unknown
   // name is reported and skipped, leaving the others in place.
   KVGameObjData* target = nullptr;
   if (!FindGameObjData(*name, target)) {
      Con::errorf("Could not load a tree datablock-- datablock not found");
      return;
   }
   data->targetDatablocks.push_back(target);
}

bool CCmpTargetBuilding::IsValidTarget(const CCmpTargetBuildingData* data, KVGameObj* object)
{
   ObjectMan* manager = ObjectMan::GetInstance();
   if (!data || !object || !manager)
      return false;
   for (const KVGameObjData* kind : data->targetDatablocks) {
      // Kinds are compared by datablock pointer, so another datablock with the same contents does
      // not match.
      if (kind != object->getDataBlock())
         continue;
      ICmpProp* prop = dynamic_cast<ICmpProp*>(manager->QueryInterface(object->getId(), CID_PROP));
      if (!prop)
         continue;
      if (!prop->IsEmpty())
         return true;
      Con::executef(object, "onDestroy");
   }
   return false;
}

//------------------------------------------------------------------------------------------
// Life cycle

CCmpTargetBuildingData* CCmpTargetBuilding::GetTargetData() const
{
   return dynamic_cast<CCmpTargetBuildingData*>(getDataBlock());
}

bool CCmpTargetBuilding::onAdd()
{
   if (!Parent::onAdd())
      return false;
   // Owned here until registration succeeds, so a refused list is freed on return; afterwards
   // onRemove disposes of it with deleteObject.
   std::unique_ptr<KVGameObjList> list(new KVGameObjList);
   if (!list->registerObject())
      return false;
   candidates = list.release();
   return true;
}

void CCmpTargetBuilding::onRemove()
{
   targets.clear();
   if (candidates) {
      candidates->deleteObject();
      candidates = nullptr;
   }
   Parent::onRemove();
}

bool CCmpTargetBuilding::onNewDataBlock(GameBaseData* dptr)
{
   if (!Parent::onNewDataBlock(dptr))
      return false;
   targets.clear();
   // The number of slots is also the limit LoadFromFile sets on saved targets; a negative maximum
   // gives no slots.
   const S32 slots = GetEmployeeMax();
   targets.setSize(slots > 0 ? slots : 0);
   return true;
}

bool CCmpTargetBuilding::HasTargets() const
{
   // One free candidate is enough; the slots are looked at only when the list is missing or empty.
   if (candidates && !candidates->IsEmpty())
      return true;
   const S32 slots = GetEmployeeMax() < S32(targets.size()) ? GetEmployeeMax() : S32(targets.size());
   for (S32 i = 0; i < slots; i++)
      if (targets[i].getObject())
         return true;
   return false;
}

KVGameObj* CCmpTargetBuilding::GetTarget(S32 slot) const
{
   if (slot < 0 || slot >= S32(targets.size()))
      return nullptr;
   // Casting a null object yields null, so an empty slot and an object of another type look alike
   // to the caller.
   return dynamic_cast<KVGameObj*>(targets[slot].getObject());
}

SimObjectId CCmpTargetBuilding::GetEmployeeTarget(SimObjectId employee) const
{
   if (employee == 0)
      return 0;
   for (S32 i = 0; i < employeeCount; i++)
      if (GetEmployee(i) == employee) {
         // Employee and target share the index, a pairing that RemoveEmployee keeps when it moves
         // the last entry.
         const KVGameObj* target = GetTarget(i);
         return target ? target->getId() : 0;
      }
   return 0;
}

//------------------------------------------------------------------------------------------
// Saved record: the building's, then the targets per employee slot and the candidates, all
// by save id.

bool CCmpTargetBuilding::SaveToFile(FileStream& stream)
{
   if (!Parent::SaveToFile(stream))
      return false;
   // With four slots and two employees, the count written is 2. A slot without a target still gets
   // an entry, so the ones behind it keep their position.
   const S32 slots = employeeCount < S32(targets.size()) ? employeeCount : S32(targets.size());
   stream.WriteInt(slots);
   for (S32 i = 0; i < slots; i++)
      stream.WriteInt(SaveIdOf(targets[i].getObject()));
   const std::vector<S32> ids = candidates ? candidates->GetIds() : std::vector<S32>();
   stream.WriteInt(S32(ids.size()));
   for (const S32 id : ids)
      stream.WriteInt(SaveIdOf(Sim::findObject(SimObjectId(id))));
   return !stream.HasFailed();
}

namespace {

// False for a missing count, or one that is negative, above the capacity or more than the file
// holds.
bool ReadIds(FileStream& stream, S32 capacity, Vector<S32>& ids)
{
   // The count takes 4 bytes, so a shorter rest cannot hold one.
   if (stream.BytesLeft() < 4)
      return false;
   const S32 count = stream.ReadInt();
   // Checked before the loop, so that a damaged count cannot drive a huge number of reads.
   if (stream.HasFailed() || count > capacity || !stream.CountFits(count, 4))
      return false;
   for (S32 i = 0; i < count; i++)
      ids.push_back(stream.ReadInt());
   return !stream.HasFailed();
}

} // namespace

bool CCmpTargetBuilding::LoadFromFile(FileStream& stream)
{
   SavedRecord record;
   Vector<S32> slotIds, candidateIds;
   // The first list may not exceed the slots; the second passes the largest S32, so just the bytes
   // left in the file limit it. The order follows SaveToFile.
   if (!ReadRecord(stream, record) || !ReadIds(stream, S32(targets.size()), slotIds) ||
       !ReadIds(stream, 0x7FFFFFFF, candidateIds))
      return false;
   ApplyRecord(record);
   ISavedGame& saved = ISavedGame::Get();
   // Two saved ids for four slots fill slots 0 and 1 and set 2 and 3 to null.
   for (S32 i = 0; i < S32(targets.size()); i++)
      targets[i] = i < S32(slotIds.size()) ? saved.FindGameObject(slotIds[i]) : nullptr;
   if (candidates) {
      candidates->Clear();
      // Save ids become the ids of the live objects; one that finds no game object is left out.
      for (const S32 id : candidateIds)
         if (const KVGameObj* object = dynamic_cast<KVGameObj*>(saved.FindGameObject(id)))
            candidates->AddId(S32(object->getId()));
   }
   CallScript("LoadFromFile");
   return true;
}

//------------------------------------------------------------------------------------------
// Registration

IComponent* CCmpTargetBuilding::CreateMe(IDataComponentData* data)
{
   return CreateRegisteredComponent<CCmpTargetBuilding>(data);
}

S32 CCmpTargetBuilding::DestroyMe(IComponent* component)
{
   return DestroyComponentOfKind(component, CID_TARGETBUILDING);
}

void CCmpTargetBuilding::RegisterComponent(ObjectMan& manager)
{
   manager.RegisterInterfaceWithComponent(IID_BUILDING, CID_TARGETBUILDING);
   manager.RegisterComponentType(CID_TARGETBUILDING, &CCmpTargetBuilding::CreateMe,
                                 &CCmpTargetBuilding::DestroyMe, "TargetBuilding");
}

} // namespace KVG
