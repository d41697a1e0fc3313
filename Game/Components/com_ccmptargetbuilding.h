#pragma once
// CCmpTargetBuilding (component 4, "TargetBuilding"): a building whose employees work at target
// objects away from it: props of the datablock's target kinds within its radius.

#include "Game/Components/com_icmpbuilding.h"
#include "Game/World/ObjectSystem/os_componentids.h"

namespace KVG {

class KVGameObj;
class KVGameObjData;
class ObjectMan;

class CCmpTargetBuildingData : public ICmpBuildingData
{
public:
   typedef ICmpBuildingData Parent;
   DECLARE_CONOBJECT(CCmpTargetBuildingData);
   static void initPersistFields();
   const char* GetComponentName() const override { return "TargetBuilding"; }

   // Each assignment of addTargetDatablock appends the game-object datablock of that name.
   class TargetValidator : public TypeValidator
   {
   public:
      void validateType(SimObject* object, void* typePtr) override;
   };

   Vector<KVGameObjData*> targetDatablocks;
   F32 targetRadius = 0.0f;
   StringTableEntry addTargetDatablock = nullptr;
};

class CCmpTargetBuilding : public ICmpBuilding
{
public:
   typedef ICmpBuilding Parent;

   CCmpTargetBuilding() = default;
   DECLARE_CONOBJECT(CCmpTargetBuilding);

   S32 GetComponentID() const override { return CID_TARGETBUILDING; }

   // The object is of one of the data's target kinds and its prop still holds something; a
   // matching prop that is empty is told "onDestroy" and the search goes on.
   static bool IsValidTarget(const CCmpTargetBuildingData* data, KVGameObj* object);

   static IComponent* CreateMe(IDataComponentData* data);
   static S32 DestroyMe(IComponent* component);
   // Interface 2 for component 4 and the type "TargetBuilding", with no message types.
   static void RegisterComponent(ObjectMan& manager);
};

} // namespace KVG
