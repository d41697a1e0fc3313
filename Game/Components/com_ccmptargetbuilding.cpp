#include "Game/Components/com_ccmptargetbuilding.h"

#include <memory>

#include "Game/World/ObjectSystem/os_componentutil.h"
#include "Game/World/ObjectSystem/os_objectman.h"

namespace KVG {

namespace {

const ComponentFamilyRegistrar gTargetBuildingFamily(CID_TARGETBUILDING,
                                                     &CCmpTargetBuilding::RegisterComponent);

} // namespace

IMPLEMENT_CO_DATABLOCK(CCmpTargetBuildingData);
IMPLEMENT_CO_NETOBJECT(CCmpTargetBuilding);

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
