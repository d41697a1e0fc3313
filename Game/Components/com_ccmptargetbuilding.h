#pragma once
// CCmpTargetBuilding (component 4, "TargetBuilding"): a building whose employees work at target
// objects away from it: props of the datablock's target kinds within its radius.

#include "Game/Components/com_icmpbuilding.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "Game/World/ObjectSystem/os_componentids.h"
#include "engine/sim/simObjectPtr.h"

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
   // One target per employee slot; an entry reads null once its object is gone.
   typedef Vector<SimObjectPtr<SimObject>> TargetSlots;

   CCmpTargetBuilding() = default;
   DECLARE_CONOBJECT(CCmpTargetBuilding);

   //--- engine side: the candidate list lives from the add to the removal
   bool onAdd() override;
   void onRemove() override;
   bool onNewDataBlock(GameBaseData* dptr) override;

   //--- component side
   S32 GetComponentID() const override { return CID_TARGETBUILDING; }
   bool SaveToFile(FileStream& stream) override;
   // False for a damaged record: a damaged building part, more targets than employee slots,
   // or counts the file cannot hold. Nothing is stored then.
   bool LoadFromFile(FileStream& stream) override;

   //--- employees work at the targets; production comes out of the targets' pools
   bool AddEmployee(SimObjectId character) override;
   void RemoveEmployee(SimObjectId character) override;
   void ProduceResources(bool force) override;

   CCmpTargetBuildingData* GetTargetData() const;
   // Scans for props within the radius and updates the shortage status; false without an
   // owner or a target-building datablock.
   bool RefreshCandidates();
   // Gives the employee slot a candidate, or a target another slot holds when none is left.
   bool AssignTarget(S32 slot);
   bool HasTargets() const;
   // The target of the employee slot; null for none or a slot outside the list.
   KVGameObj* GetTarget(S32 slot) const;
   // The target of that employee; 0 when not employed here or without a target.
   SimObjectId GetEmployeeTarget(SimObjectId employee) const;
   const KVGameObjList* GetCandidates() const { return candidates; }

   // The object is of one of the data's target kinds and its prop still holds something; a
   // matching prop that is empty is told "onDestroy" and the search goes on.
   static bool IsValidTarget(const CCmpTargetBuildingData* data, KVGameObj* object);

   static IComponent* CreateMe(IDataComponentData* data);
   static S32 DestroyMe(IComponent* component);
   // Interface 2 for component 4 and the type "TargetBuilding", with no message types.
   static void RegisterComponent(ObjectMan& manager);

private:
   // Takes the amount of the resource code from the targets, all slots sharing it; what was taken.
   F32 TakeFromTargets(S32 code, F32 amount);
   // Takes the share from the slot's target, replacing each target that runs dry; what no
   // target could give.
   F32 TakeShare(S32 slot, S32 code, F32 share, F32& taken);
   // The slots below the employee count that hold a target.
   Vector<S32> HeldSlots() const;

   TargetSlots targets;
   // Cleared if the list goes first, as it may when the whole simulation shuts down.
   SimObjectPtr<KVGameObjList> candidates;
};

} // namespace KVG
