#pragma once
// CCmpTargetBuilding (component 4, "TargetBuilding"): a building whose employees work at target
// objects away from it. For now it behaves as a plain building.

#include "Game/Components/com_icmpbuilding.h"
#include "Game/World/ObjectSystem/os_componentids.h"

namespace KVG {

class ObjectMan;

class CCmpTargetBuildingData : public ICmpBuildingData
{
public:
   typedef ICmpBuildingData Parent;
   DECLARE_CONOBJECT(CCmpTargetBuildingData);
   const char* GetComponentName() const override { return "TargetBuilding"; }
};

class CCmpTargetBuilding : public ICmpBuilding
{
public:
   typedef ICmpBuilding Parent;

   CCmpTargetBuilding() = default;
   DECLARE_CONOBJECT(CCmpTargetBuilding);

   S32 GetComponentID() const override { return CID_TARGETBUILDING; }

   static IComponent* CreateMe(IDataComponentData* data);
   static S32 DestroyMe(IComponent* component);
   // Interface 2 for component 4 and the type "TargetBuilding", with no message types.
   static void RegisterComponent(ObjectMan& manager);
};

} // namespace KVG
