#include "Game/Components/com_ccmptargetbuilding.h"

#include <memory>

#include "Game/Components/com_ccmpprop.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjdata.h"
#include "Game/World/ObjectSystem/os_componentutil.h"
#include "Game/World/ObjectSystem/os_objectman.h"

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

IComponent* CCmpTargetBuilding::CreateMe(IDataComponentData* data)
{
   std::unique_ptr<CCmpTargetBuilding> component(new CCmpTargetBuilding);
   if (data)
      component->setDataBlock(data);
   if (!SafeRegisterObject(component.get()))
      return nullptr;
   return component.release();
}

S32 CCmpTargetBuilding::DestroyMe(IComponent* component)
{
   if (!component || component->GetComponentID() != CID_TARGETBUILDING)
      return 0;
   SafeDeleteObject(component->GetNetObject());
   return 1;
}

void CCmpTargetBuilding::RegisterComponent(ObjectMan& manager)
{
   manager.RegisterInterfaceWithComponent(IID_BUILDING, CID_TARGETBUILDING);
   manager.RegisterComponentType(CID_TARGETBUILDING, &CCmpTargetBuilding::CreateMe,
                                 &CCmpTargetBuilding::DestroyMe, "TargetBuilding");
}

} // namespace KVG
