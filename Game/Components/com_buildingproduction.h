#pragma once
// The production settings every building shares: a global rate per resource, one special
// datablock whose chosen resource is scaled, and the boost of each building kind that the
// object manager's boosters compute. Saved with the game except the special production.

#include <map>

#include "engine/core/types.h"
#include "engine/sim/simObject.h"

namespace KVG {

class FileStream;
class ICmpBuildingData;

struct BuildingProduction
{
   // Resource codes of $Resource::*.
   enum Code : S32
   {
      Gold = 1,
      Wood = 2,
      Water = 3,
      Food = 4,
   };

   F32 goldRate = 1.0f;
   F32 woodRate = 1.0f;
   F32 foodRate = 1.0f;
   F32 waterRate = 1.0f;
   SimObjectId specialData = 0; // the special datablock's id; 0 for none
   S32 specialResource = Water;
   F32 specialRate = 0.0f;
   // Keyed by datablock id: a datablock deleted meanwhile is skipped, never read.
   std::map<SimObjectId, F32> boosts;

   static BuildingProduction& Get();

   // The global rate of a resource code; 1 for other codes.
   F32 RateOf(S32 code) const;
   // 0 for a kind without a boost entry.
   F32 BoostOf(const ICmpBuildingData* data) const;
   void SetBoost(const ICmpBuildingData* data, F32 boost);
   // The factor the special production puts on that kind's resource, else 1.
   F32 SpecialFactor(const ICmpBuildingData* data, S32 code) const;
   // Clears the special datablock, then sets it to the building datablock of that name;
   // false, leaving it clear, when none is found.
   bool SetSpecial(const char* datablockName, S32 resource, F32 rate);
   void ResetAll();
};

// The rates and the boosts, boosts by datablock name.
bool SaveBuildingProductionRates(FileStream& stream);
// Always succeeds on a whole record; entries naming no building datablock are skipped. A
// count that the file cannot hold is refused (false) after the rates are set.
bool LoadBuildingProductionRates(FileStream& stream);

} // namespace KVG
