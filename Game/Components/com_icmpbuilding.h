#pragma once
// ICmpBuilding (interface 2): what makes a game object a building. It holds the building state
// the scripts move it through, three bounded lists of settlers (employees, tenants and hiders),
// its fire, repair and status flags, the props shown around it, and the production it pays
// into the player's resources. Everything fixed per kind lives in its ICmpBuildingData.
//
// Script methods run on the component object, named "BuildingServer" on the server and
// "BuildingClient" on clients.

#include "Game/Components/com_icmpbuildingdata.h"
#include "Game/World/ObjectSystem/os_datacomponent.h"
#include "engine/console/console.h"
#include "engine/game/gameConstants.h"
#include "engine/sim/simObjectPtr.h"

namespace KVG {

class KVGameObj;

class ICmpBuilding : public IDataComponent
{
public:
   typedef IDataComponent Parent;

   // $BuildingState::*
   using enum GameConstants::BuildingState;
   // $BuildingStatus::*; Normal is no bit.
   enum Status : S32
   {
      StatusNormal = 0,
      StatusDamaged = 1,
      StatusFire = 2,
      StatusPlague = 3,
      StatusNeedWater = 4,
      StatusNoGold = 5,
      StatusNoWood = 6,
      StatusCount = 7,
   };
   enum BuildingMasks : U32
   {
      StateMask = 0x40,
      HidersMask = 0x80,
      TenantsMask = 0x100,
      EmployeesMask = 0x200,
      RepairMask = 0x800,
      FireMask = 0x1000,
      ProduceMask = 0x2000,
      ForcedStateMask = 0x4000,
      ValuesMask = 0x8000,
      StatusMask = 0x10000,
      VulnerableMask = 0x20000,
      BuilderMask = 0x40000,
   };
   // A list of settlers: entries clear themselves when their object is deleted.
   typedef Vector<SimObjectPtr<SimObject>> SettlerList;

   ICmpBuilding();
   ~ICmpBuilding() override;
   DECLARE_CONOBJECT(ICmpBuilding);
   static void initPersistFields();
   static void consoleInit();

   //--- engine side
   bool onAdd() override;
   void onRemove() override;
   bool onNewDataBlock(GameBaseData* dptr) override;
   U32 packUpdate(NetConnection* conn, U32 mask, BitStream* stream) override;
   void unpackUpdate(NetConnection* conn, BitStream* stream) override;

   //--- component side
   // The state step.
   void Update(F32 dt, const Move* move) override;
   S32 GetComponentID() const override { return -1; }
   bool SaveToFile(FileStream& stream) override;
   // False for a damaged record: a negative count, a count the file cannot hold, or one
   // above the list's maximum. Nothing is stored then.
   bool LoadFromFile(FileStream& stream) override;

   ICmpBuildingData* GetBuildingData() const;
   KVGameObj* GetOwnerObject() const;
   // A game object's save id, as the records hold settlers; 0 for none.
   static S32 SaveIdOf(SimObject* object);

   //--- workforce; each add refuses (false) a full list or an id that names no character
   virtual bool AddEmployee(SimObjectId character);
   // The freed index, -1 when the character was not listed.
   virtual S32 DetachEmployee(SimObjectId character);
   virtual void RemoveEmployee(SimObjectId character);
   virtual void RemoveAllEmployees();
   virtual bool AddTenant(SimObjectId character);
   virtual S32 RemoveTenant(SimObjectId character);
   virtual bool AddHider(SimObjectId character);
   virtual S32 RemoveHider(SimObjectId character);
   void RemoveAllTenants() { tenantCount = 0; }
   void RemoveAllHiders() { hiderCount = 0; }
   virtual S32 GetEmployeeCount() const { return employeeCount; }
   S32 GetTenantCount() const { return tenantCount; }
   S32 GetHiderCount() const { return hiderCount; }
   // 0 without datablock.
   virtual S32 GetEmployeeMax() const;
   S32 GetTenantMax() const;
   S32 GetHiderMax() const;
   bool CanAddEmployee() const { return CanAdd(employees, employeeCount); }
   bool CanAddTenant() const { return CanAdd(tenants, tenantCount); }
   bool CanAddHider() const { return CanAdd(hiders, hiderCount); }
   // The entry's object id; 0 for an empty entry or an index outside the list.
   SimObjectId GetEmployee(S32 index) const { return EntryId(employees, employeeCount, index); }
   SimObjectId GetTenant(S32 index) const { return EntryId(tenants, tenantCount, index); }
   SimObjectId GetHider(S32 index) const { return EntryId(hiders, hiderCount, index); }
   // The door offset in world space; zero without datablock or owner.
   Point3F GetDoorPosition() const;

   //--- state and production
   virtual S32 GetState() const { return state; }
   S32 GetNextState() const { return nextState; }
   void SetState(S32 requested);
   // Both states at once: no exit or enter runs.
   void ForceState(S32 forced);
   virtual void UpdateProductionValues();
   // The amount one tick of the resource code pays before the global factors; moves the carry.
   S32 GetProductionAmount(S32 code);
   virtual void ProduceResources(bool force);
   // The fraction of the consumption at that level the player's stock covers.
   F32 GetConsumptionSatisfaction(S32 level) const;
   F32 GetProductionTime() const;
   F32 GetProductionRate() const { return produceRate; }
   void SetProductionRate(F32 rate);
   // The boost of the building's kind, kept by the shared production settings.
   virtual void SetProductionBoost(F32 boost);
   virtual F32 GetProductionBoost() const;
   // Value i in the order gold, wood, food, water.
   S32 GetProductionValue(S32 i) const { return production[i]; }
   S32 GetConsumptionValueAt(S32 i) const { return consumption[i]; }
   // The stored value of a resource code 1..4; 0 otherwise.
   S32 GetTrueProduction(S32 code) const;
   S32 GetTrueConsumption(S32 code) const;
   void SetProductionValue(S32 i, S32 value);
   void SetConsumptionValue(S32 i, S32 value);
   const char* GetProduce() const { return produce ? produce : ""; }
   void SetProduce(const char* name);
   void StartProduce(S32 code);
   void StartExclusiveProduce(S32 code);
   void StopProduce(S32 code);
   bool IsProducing(S32 code) const;
   bool DoesProduce(S32 code) const;
   bool DoesProduceResources() const;
   bool DoesConsume(S32 code) const;
   U32 GetProducingMask() const { return producingMask; }
   F32 GetProductionCarry() const { return productionCarry; }
   // The player's producing buildings of this side with this datablock, this one included.
   S32 GetDuplicateCount() const;
   // The different livestock and crop produces among the player's staffed producing buildings.
   S32 GetUniqueProduceCount() const;
   // The shown amounts of the last tick, gold, wood, water, food.
   const S32* GetLastShownAmounts() const { return shownAmounts; }
   // Lights of the owner and its "ambient" thread.
   void SetLights(bool on);

   //--- status, repair and fire
   void SetStatus(S32 n);
   void ClearStatus(S32 n);
   void ClearAllStatus();
   bool HasStatus(S32 n) const;
   U32 GetStatusBits() const { return status; }
   bool IsOnFire() const { return fireStrength > 0.0f; }
   bool IsFlammable() const { return fireStrength >= 0.0f && vulnerable; }
   F32 GetFireStrength() const { return fireStrength; }
   void CatchFire(F32 amount);
   void ExtinguishFire(F32 amount);
   void SetRepair(bool flag);
   bool IsUnderRepair() const { return underRepair; }
   bool IsVulnerable() const { return vulnerable; }
   SimObjectId GetBuilder() const { return builder; }
   void SetBuilder(SimObjectId id);

   //--- props
   void AddProp(SimObjectId id, S32 level);
   S32 GetPropCount() const { return S32(props.size()); }
   SimObjectId GetProp(S32 index) const;
   void ClearProps();
   void UpdateProps(S32 level);

   // The "%d %d" argument of the state scripts: owner id and component id.
   String ScriptIds() const;

protected:
   // The building's part of a saved record, read whole before anything is stored.
   struct SavedRecord
   {
      Vector<S32> lists[3]; // hiders, tenants, employees, as save ids
      S32 state = NoState;
      S32 nextState = NoState;
      String produce;
      F32 produceRate = 1.0f;
      F32 productionCarry = 0.0f;
      U32 producingMask = 0;
      F32 fireStrength = 0.0f;
      bool underRepair = false;
      U32 status = 0;
      S32 builder = 0;
   };
   // False for a damaged record; nothing is stored.
   bool ReadRecord(FileStream& stream, SavedRecord& record) const;
   // Stores a record that was read whole; the script's "LoadFromFile" is left to the caller.
   void ApplyRecord(const SavedRecord& record);
   // Calls the script method on the component.
   template <typename... Args> void CallScript(const char* method, const Args&... args)
   {
      Con::executef(this, method, args...);
   }

   bool CanAdd(const SettlerList& list, S32 count) const;
   static SimObjectId EntryId(const SettlerList& list, S32 count, S32 index);
   bool AddTo(SettlerList& list, S32& count, SimObjectId character);
   S32 RemoveFrom(SettlerList& list, S32& count, SimObjectId character);
   // The text of the status change report for the bits that differ.
   void ReportStatus(U32 oldBits, U32 newBits);
   void EnterState(S32 entered);
   void ExitState(S32 left);

   void PackList(NetConnection* conn, BitStream* stream, const SettlerList& list, S32 count, U32 bit,
                 U32& remaining);
   void UnpackList(NetConnection* conn, BitStream* stream, SettlerList& list, S32& count,
                   const char* callback);

   SettlerList hiders;
   SettlerList tenants;
   SettlerList employees;
   struct PropLink
   {
      SimObjectId id;
      S32 level;
   };
   Vector<PropLink> props;
   StringTableEntry produce = nullptr;
   F32 produceRate = 1.0f;
   F32 productionCarry = 0.0f;
   S32 hiderCount = 0;
   S32 tenantCount = 0;
   S32 employeeCount = 0;
   F32 fireStrength = 0.0f;
   S32 state = NoState;
   S32 nextState = NoState;
   bool underRepair = false;
   bool vulnerable = true;
   S32 production[4] = {0, 0, 0, 0};
   S32 consumption[4] = {0, 0, 0, 0};
   U8 valueDirtyBits = 0;
   U32 producingMask = 0xFFFFFFFFu;
   U32 status = 0;
   S32 builder = 0;
   S32 shownAmounts[4] = {0, 0, 0, 0};
};

} // namespace KVG
