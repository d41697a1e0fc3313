/*
 * Keeps one set of production settings for the whole program, which the console functions at the
 * end change and the save and load functions carry through a stream. Datablocks are remembered by
 * id, but the stream holds their names. Saving therefore turns ids into names and loading turns
 * names back into ids, so the datablocks must exist before the rates are loaded.
 */
#include "Game/Components/com_buildingproduction.h"

#include "Game/Components/com_icmpbuildingdata.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"
#include "src/kvFileStream.h"

namespace KVG {

// The single instance is made at the first call. ResetAll assigns over it, so references to it
// stay valid.
BuildingProduction& BuildingProduction::Get()
{
   static BuildingProduction settings;
   return settings;
}

F32 BuildingProduction::RateOf(S32 code) const
{
   switch (code) {
   case Gold: return goldRate;
   case Wood: return woodRate;
   case Water: return waterRate;
   case Food: return foodRate;
   default: return 1.0f;
   }
}

F32 BuildingProduction::BoostOf(const ICmpBuildingData* data) const
{
   if (!data)
      return 0.0f;
   const auto found = boosts.find(data->getId());
   // A missing boost is 0, whereas a missing rate or special factor is 1.
   return found == boosts.end() ? 0.0f : found->second;
}

void BuildingProduction::SetBoost(const ICmpBuildingData* data, F32 boost)
{
   if (data)
      boosts[data->getId()] = boost;
}

F32 BuildingProduction::SpecialFactor(const ICmpBuildingData* data, S32 code) const
{
   return data && specialData != 0 && data->getId() == specialData && code == specialResource ? specialRate
                                                                                              : 1.0f;
}

bool BuildingProduction::SetSpecial(const char* datablockName, S32 resource, F32 rate)
{
   // Clearing the id first is enough to switch the special production off: SpecialFactor then
   // gives 1, whatever resource and rate are left from before.
   specialData = 0;
   const ICmpBuildingData* data = dynamic_cast<const ICmpBuildingData*>(Sim::findObject(datablockName));
   if (!data)
      return false;
   specialData = data->getId();
   specialResource = resource;
   specialRate = rate;
   return true;
}

void BuildingProduction::ResetAll()
{
   *this = BuildingProduction();
}

bool SaveBuildingProductionRates(FileStream& stream)
{
   const BuildingProduction& settings = BuildingProduction::Get();
   // The order is gold, wood, food, water, which is not that of the resource codes; the loader
   // must read in this same order.
   stream.WriteFloat(settings.goldRate);
   stream.WriteFloat(settings.woodRate);
   stream.WriteFloat(settings.foodRate);
   stream.WriteFloat(settings.waterRate);
   // The entries are gathered first because their count is written ahead of them: with three
   // boosts, one of a deleted datablock, the count must be 2.
   Vector<std::pair<const char*, F32>> named;
   for (const auto& entry : settings.boosts) {
      const ICmpBuildingData* data = dynamic_cast<const ICmpBuildingData*>(Sim::findObject(entry.first));
      if (data && data->getName())
         named.push_back(std::make_pair(data->getName(), entry.second));
   }
   stream.WriteInt(S32(named.size()));
   for (const auto& entry : named) {
      stream.WriteString(String(entry.first));
      stream.WriteFloat(entry.second);
   }
   return !stream.HasFailed();
}

bool LoadBuildingProductionRates(FileStream& stream)
{
   BuildingProduction& settings = BuildingProduction::Get();
   settings.goldRate = stream.ReadFloat();
   settings.woodRate = stream.ReadFloat();
   settings.foodRate = stream.ReadFloat();
   settings.waterRate = stream.ReadFloat();
   // The old boosts go before the count is checked, so a refused record leaves none.
   settings.boosts.clear();
   const S32 count = stream.ReadInt();
   // An entry is at least a NUL and a float.
   if (!stream.CountFits(count, 5))
      return false;
   for (S32 i = 0; i < count; i++) {
      // Name and boost are both read before the lookup, so a skipped entry still leaves the stream
      // at the start of the next one.
      const String name = stream.ReadString();
      const F32 boost = stream.ReadFloat();
      if (const ICmpBuildingData* data = dynamic_cast<const ICmpBuildingData*>(Sim::findObject(name.CStr())))
         settings.boosts[data->getId()] = boost;
   }
   return true;
}

} // namespace KVG

using KVG::BuildingProduction;

ConsoleFunction(SetBuildingGoldRate, void, 2, 2, "SetBuildingGoldRate(rate)")
{
   BuildingProduction::Get().goldRate = dAtof(argv[1]);
}
ConsoleFunction(SetBuildingWoodRate, void, 2, 2, "SetBuildingWoodRate(rate)")
{
   BuildingProduction::Get().woodRate = dAtof(argv[1]);
}
ConsoleFunction(SetBuildingFoodRate, void, 2, 2, "SetBuildingFoodRate(rate)")
{
   BuildingProduction::Get().foodRate = dAtof(argv[1]);
}
ConsoleFunction(SetBuildingWaterRate, void, 2, 2, "SetBuildingWaterRate(rate)")
{
   BuildingProduction::Get().waterRate = dAtof(argv[1]);
}
ConsoleFunction(setSpecialProduction, void, 4, 4, "setSpecialProduction(datablock, resource, rate)")
{
   BuildingProduction::Get().SetSpecial(argv[1], dAtoi(argv[2]), dAtof(argv[3]));
}
ConsoleFunction(clearSpecialProduction, void, 1, 1, "clearSpecialProduction()")
{
   BuildingProduction::Get().specialData = 0;
}
ConsoleFunction(clearProductionBoosts, void, 1, 1, "clearProductionBoosts()")
{
   BuildingProduction::Get().boosts.clear();
}
