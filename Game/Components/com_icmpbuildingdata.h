#pragma once
// ICmpBuildingData: what is fixed per kind of building. Its list fields are parsed by
// validators as each assignment arrives, so a declaration can add entries one line at a
// time. Only the three workforce maxima travel to clients; everything else is server-side.

#include <map>
#include <string>

#include "Game/Components/com_workitems.h"
#include "Game/World/ObjectSystem/os_datacomponent.h"
#include "engine/console/typeValidators.h"
#include "engine/core/mPoint.h"
#include "engine/core/stringTable.h"
#include "engine/core/tVector.h"
#include "src/kvString.h"

namespace KVG {

class KVGameObjData;

// A copy of the text in the console's return buffer, for console methods.
const char* ConsoleReturnText(const char* text);

// Finds a datablock by name as a game-object datablock.
bool FindGameObjData(const char* name, KVGameObjData*& out);

class ICmpBuildingData : public IDataComponentData
{
public:
   typedef IDataComponentData Parent;

   // The five flags share one bit set.
   enum Flags : U32
   {
      FlagFlammable = 1,
      FlagVulnerable = 2,
      FlagProduceSelect = 4,
      FlagCanWalkTo = 8,
      FlagCanLocate = 16,
   };

   struct DamageLevel
   {
      F32 percent = 0.0f;
      F32 happiness = 0.0f;
      StringTableEntry skin = nullptr;
   };
   struct BuildingPropEntry
   {
      F32 x = 0.0f, y = 0.0f, rotation = 0.0f, scale = 0.0f;
      StringTableEntry file = nullptr;
      S32 level = 0;
   };
   typedef KVG::WorkItem WorkItem;
   struct ProducePoint
   {
      F32 x = 0.0f, y = 0.0f, z = 0.0f, rotation = 0.0f;
      S32 randomRotation = 0;
   };
   struct ProduceEntry
   {
      StringTableEntry datablock = nullptr;
      F32 productionTime = 0.0f, growthTime = 0.0f, fadeTime = 0.0f;
      Vector<S32> rates;
      Vector<ProducePoint> points;
   };

   // One integer picks what the validator parses: a flag bit or a list kind.
   class FlagValidator : public TypeValidator
   {
   public:
      explicit FlagValidator(S32 bit) : bit(bit) {}
      void validateType(SimObject* object, void* typePtr) override;
      S32 bit;
   };
   class ProduceValidator : public TypeValidator
   {
   public:
      explicit ProduceValidator(S32 kind) : kind(kind) {}
      void validateType(SimObject* object, void* typePtr) override;
      S32 kind;
   };
   class WorkValidator : public TypeValidator
   {
   public:
      explicit WorkValidator(S32 kind) : kind(kind) {}
      void validateType(SimObject* object, void* typePtr) override;
      S32 kind;
   };
   class PlacementValidator : public TypeValidator
   {
   public:
      explicit PlacementValidator(S32 kind) : kind(kind) {}
      void validateType(SimObject* object, void* typePtr) override;
      S32 kind;
   };

   ICmpBuildingData();
   DECLARE_CONOBJECT(ICmpBuildingData);
   static void initPersistFields();
   void packData(BitStream* stream) override;
   void unpackData(BitStream* stream) override;

   const char* GetComponentName() const override { return "Building"; }

   bool HasFlag(U32 flag) const { return (flags & flag) != 0; }

   //--- lookups; each gives its default for a missing entry or an index outside the list
   // The production list of a resource code for a produce name; null when none counts.
   const Vector<S32>* GetProductionList(S32 code, const char* produceName) const;
   const Vector<S32>* GetConsumptionList(S32 code) const;
   S32 GetProductionValue(S32 code, const char* produceName, S32 level) const;
   S32 GetConsumptionValue(S32 code, S32 level) const;
   // The value of a list at an employment level.
   S32 ListValue(const Vector<S32>* list, S32 level) const;
   const char* GetDamageTexture(F32 percent) const;
   F32 GetDamageHappiness(F32 percent) const;
   F32 GetBuildHappiness(S32 index) const;
   F32 GetMaxBuildHappiness(S32 count) const;
   bool HasBuildHappiness() const { return !buildHappiness.empty(); }
   // Construction props with false, destruction props with true.
   const Vector<BuildingPropEntry>& GetProps(bool destruction) const
   {
      return destruction ? destructionProps : constructionProps;
   }
   S32 GetPropCount(bool destruction) const { return S32(GetProps(destruction).size()); }
   // "x y"
   String GetPropOffset(bool destruction, S32 index) const;
   F32 GetPropRotation(bool destruction, S32 index) const;
   F32 GetPropScale(bool destruction, S32 index) const;
   const char* GetPropFile(bool destruction, S32 index) const;
   S32 GetPropLevel(bool destruction, S32 index) const;
   const WorkItem* GetWorkItem(S32 index, S32 gender) const;
   const char* GetWorkItemName(S32 index, S32 gender) const;
   S32 GetWorkItemMount(S32 index, S32 gender) const;
   const char* GetWorkAnimation() const;
   KVGameObjData* GetSnapPlacementData(S32 index) const;
   S32 GetSnapPlacementCount() const { return S32(snapPlacements.size()); }
   const ProduceEntry* FindProduce(const char* name) const;
   const char* GetProduceDatablock(const char* name) const;
   F32 GetProduceGrowth(const char* name) const;
   F32 GetProduceFade(const char* name) const;
   S32 GetProducePointCount(const char* name) const;
   const ProducePoint* GetProducePoint(const char* name, S32 index) const;
   S32 GetDamageLevelCount() const { return S32(damageLevels.size()); }

   //--- the parsers behind the list fields
   void FillLevels(Vector<S32>& list) const;
   void AddDamageLevel(const char* text);
   void AddProp(bool destruction, const char* text);
   void AddWorkItem(const char* text);
   void AddWorkAnimation(const char* text);
   void AddSnapPlacements(const char* text);
   void SetProduceDatablock(const char* text);
   void SetProduceTimes(const char* text);
   void AddProducePoint(const char* text);
   void SetProduceRates(const char* text);

   //--- fields
   StringTableEntry snapPlacement = nullptr;
   F32 snapRadius = 0.0f;
   S32 hiderMax = 0;
   S32 tenantMax = 0;
   S32 employeeMax = 0;
   Point3F door = Point3F(0.0f, 0.0f, 0.0f);
   F32 repairTime = 0.0f;
   F32 repairAmount = 0.0f;
   F32 repairGold = 5.0f;
   F32 repairWood = 5.0f;
   StringTableEntry workGatherMount = nullptr;
   StringTableEntry workerAI = nullptr;
   S32 produceType = 4;
   StringTableEntry addProduceDatablock = nullptr;
   StringTableEntry addProduceTime = nullptr;
   StringTableEntry addProducePoint = nullptr;
   StringTableEntry addProduceRates = nullptr;
   F32 produceTime = 0.0f;
   Vector<S32> produceGold, produceWood, produceWater, produceFood;
   Vector<S32> consumeGold, consumeWood, consumeWater, consumeFood;
   StringTableEntry damageData = nullptr;
   StringTableEntry constructionProp = nullptr;
   StringTableEntry destructionProp = nullptr;
   StringTableEntry workUniform = nullptr;
   StringTableEntry workItem = nullptr;
   StringTableEntry workAnimation = nullptr;
   S32 facingDir = 1;
   Vector<F32> buildHappiness;
   StringTableEntry flammable = nullptr;
   StringTableEntry vulnerable = nullptr;
   StringTableEntry produceSelect = nullptr;
   StringTableEntry canWalkTo = nullptr;
   StringTableEntry canLocate = nullptr;

   U32 flags = FlagFlammable | FlagVulnerable | FlagCanWalkTo | FlagCanLocate;

private:
   // Found by name, letter case aside; created when missing.
   ProduceEntry& ProduceNamed(const char* name);

   Vector<DamageLevel> damageLevels;
   Vector<BuildingPropEntry> constructionProps;
   Vector<BuildingPropEntry> destructionProps;
   WorkItemList workItems;
   Vector<StringTableEntry> workAnimations;
   Vector<KVGameObjData*> snapPlacements;
   // Keyed by the interned name; lookups walk them comparing without case.
   std::map<std::string, ProduceEntry> produceEntries;
};

class CCmpBuildingData : public ICmpBuildingData
{
public:
   typedef ICmpBuildingData Parent;
   DECLARE_CONOBJECT(CCmpBuildingData);
};

} // namespace KVG
