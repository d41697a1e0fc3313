#pragma once
// CCmpProp (component 6, "Prop"): a game object that holds resources to be harvested, in five
// pools (gold, wood, water, food, happiness). Settlers take one collection at a time; target
// buildings take arbitrary amounts. Script methods run on the component, named "PropServer"
// on the server and "PropClient" on clients.

#include "Game/Components/com_workitems.h"
#include "Game/World/ObjectSystem/os_componentids.h"
#include "Game/World/ObjectSystem/os_datacomponent.h"
#include "engine/console/console.h"
#include "engine/console/typeValidators.h"
#include "src/kvString.h"

namespace KVG {

class ObjectMan;

class ICmpPropData : public IDataComponentData
{
public:
   typedef IDataComponentData Parent;
   DECLARE_CONOBJECT(ICmpPropData);
   static void initPersistFields();
   const char* GetComponentName() const override { return "Prop"; }

   // Each assignment of workItem appends one item to the list.
   class WorkItemValidator : public TypeValidator
   {
   public:
      void validateType(SimObject* object, void* typePtr) override;
   };
   static WorkItemValidator workItemValidator;

   const WorkItemList& GetWorkItems() const { return workItems; }

   StringTableEntry workItem = nullptr;
   StringTableEntry deathAnimation = nullptr;
   StringTableEntry deathProp = nullptr;
   StringTableEntry workAnimation = nullptr;
   F32 collectTime = 0.0f;
   F32 collectCount = 0.0f;

private:
   WorkItemList workItems;
};

class CCmpPropData : public ICmpPropData
{
public:
   typedef ICmpPropData Parent;
   DECLARE_CONOBJECT(CCmpPropData);

   static bool IsJobProp(const ICmpPropData* data)
   {
      return data && data->collectTime > 0.0f && data->collectCount > 0.0f;
   }
   static bool IsPickUpProp(const ICmpPropData* data)
   {
      return data && data->collectTime <= 0.0f && data->collectCount > 0.0f;
   }
};

class ICmpProp : public IDataComponent
{
public:
   typedef IDataComponent Parent;

   // Pool order: gold, wood, water, food, happiness.
   enum Pool : S32
   {
      PoolGold,
      PoolWood,
      PoolWater,
      PoolFood,
      PoolHappiness,
      PoolCount,
   };
   enum PropMasks : U32
   {
      GoldMask = 0x40,
      WoodMask = 0x80,
      WaterMask = 0x100,
      FoodMask = 0x200,
      HappinessMask = 0x400,
   };

   ICmpProp();
   DECLARE_CONOBJECT(ICmpProp);
   static void initPersistFields();

   bool onAdd() override;
   void onRemove() override;
   U32 packUpdate(NetConnection* conn, U32 mask, BitStream* stream) override;
   void unpackUpdate(NetConnection* conn, BitStream* stream) override;

   // The first update runs "onInitialize" and "onAdd"; every one with dt > 0 "onUpdate".
   void Update(F32 dt, const Move* move) override;
   S32 GetComponentID() const override { return CID_PROP; }
   bool SaveToFile(FileStream& stream) override;
   // False for a record shorter than its fixed size; nothing is stored then.
   bool LoadFromFile(FileStream& stream) override;

   ICmpPropData* GetPropData() const;
   void SetPool(S32 pool, S32 amount);
   S32 GetPool(S32 pool) const { return pools[pool]; }
   S32 GetPoolSize(S32 pool) const { return poolSizes[pool]; }
   F32 GetPoolFraction(S32 pool) const { return fractions[pool]; }
   // One collection from the pool; the amount taken.
   S32 Take(S32 pool);
   // Takes the amount of the resource code 1..4; the part the pool did not cover.
   F32 TakeAmount(S32 code, F32 amount);
   void EmptyPools();
   bool IsEmpty() const;
   bool IsJobProp() const;
   bool IsPickUpProp() const;
   // The "%d %d" argument of the update scripts: owner id and component id.
   String ScriptIds() const;

protected:
   template <typename... Args> void CallScript(const char* method, const Args&... args)
   {
      Con::executef(this, method, args...);
   }
   void ReportTaken(S32 pool, S32 amount);

   S32 poolSizes[PoolCount] = {};
   S32 pools[PoolCount] = {};
   F32 fractions[PoolCount] = {};
   bool initializePending = true;
   bool addPending = true;
};

class CCmpProp : public ICmpProp
{
public:
   typedef ICmpProp Parent;
   DECLARE_CONOBJECT(CCmpProp);

   static IComponent* CreateMe(IDataComponentData* data);
   static S32 DestroyMe(IComponent* component);
   // Interface 4 for component 6 and the type "Prop".
   static void RegisterComponent(ObjectMan& manager);
};

} // namespace KVG
