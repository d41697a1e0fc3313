// Script access to a building datablock's lookups.

#include "Game/Components/com_buildingproduction.h"
#include "Game/Components/com_icmpbuildingdata.h"
#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"

using KVG::ICmpBuildingData;

namespace KVG {

// Needed when the text would die with the calling method, as the String from GetPropOffset does.
// The size includes the terminating zero. The buffer belongs to the console and may be reused, so
// the result should be consumed at once; text must not be null.
const char* ConsoleReturnText(const char* text)
{
   const U32 size = U32(dStrlen(text)) + 1;
   char* buffer = Con::getReturnBuffer(size);
   dStrcpy(buffer, text, size);
   return buffer;
}

} // namespace KVG

// In console methods the script's own arguments start at argv[2], so the limits 3, 3 mean exactly
// one argument. The texture name is returned without a copy because it is either interned or a
// literal, and both outlive the call.
ConsoleMethod(ICmpBuildingData, getDamageTexture, const char*, 3, 3, "data.getDamageTexture(percent)")
{
   return object->GetDamageTexture(dAtof(argv[2]));
}
ConsoleMethod(ICmpBuildingData, getDamageHappiness, F32, 3, 3, "data.getDamageHappiness(percent)")
{
   return object->GetDamageHappiness(dAtof(argv[2]));
}

// Each use defines six methods. kind is pasted into the method names and help texts, and
// destruction selects the list, so Construction with false yields getConstructionPropCount and its
// siblings. PropOffset alone goes through ConsoleReturnText, since it alone returns a temporary
// String. Inside the macro a line comment would swallow the joined lines after it.
#define BUILDING_PROP_METHODS(kind, destruction)                                                             \
   ConsoleMethod(ICmpBuildingData, get##kind##PropCount, S32, 2, 2, "data.get" #kind "PropCount()")          \
   {                                                                                                         \
      return object->GetPropCount(destruction);                                                              \
   }                                                                                                         \
   ConsoleMethod(ICmpBuildingData, get##kind##PropOffset, const char*, 3, 3,                                 \
                 "data.get" #kind "PropOffset(i)")                                                           \
   {                                                                                                         \
      return KVG::ConsoleReturnText(object->GetPropOffset(destruction, dAtoi(argv[2])).CStr());              \
   }                                                                                                         \
   ConsoleMethod(ICmpBuildingData, get##kind##PropRotation, F32, 3, 3, "data.get" #kind "PropRotation(i)")   \
   {                                                                                                         \
      return object->GetPropRotation(destruction, dAtoi(argv[2]));                                           \
   }                                                                                                         \
   ConsoleMethod(ICmpBuildingData, get##kind##PropScale, F32, 3, 3, "data.get" #kind "PropScale(i)")         \
   {                                                                                                         \
      return object->GetPropScale(destruction, dAtoi(argv[2]));                                              \
   }                                                                                                         \
   ConsoleMethod(ICmpBuildingData, get##kind##PropFile, const char*, 3, 3, "data.get" #kind "PropFile(i)")   \
   {                                                                                                         \
      return object->GetPropFile(destruction, dAtoi(argv[2]));                                               \
   }                                                                                                         \
   ConsoleMethod(ICmpBuildingData, get##kind##PropLevel, S32, 3, 3, "data.get" #kind "PropLevel(i)")         \
   {                                                                                                         \
      return object->GetPropLevel(destruction, dAtoi(argv[2]));                                              \
   }

// The word and the bool must agree, as nothing else links a script name to its list.
BUILDING_PROP_METHODS(Construction, false)
BUILDING_PROP_METHODS(Destruction, true)

ConsoleMethod(ICmpBuildingData, getProductionGrowth, F32, 3, 3, "data.getProductionGrowth(name)")
{
   return object->GetProduceGrowth(argv[2]);
}
ConsoleMethod(ICmpBuildingData, getProductionFade, F32, 3, 3, "data.getProductionFade(name)")
{
   return object->GetProduceFade(argv[2]);
}
// Text that isn't a number is read by dAtoi as 0 and so asks for the first entry.
ConsoleMethod(ICmpBuildingData, getBuildHappiness, F32, 3, 3, "data.getBuildHappiness(i)")
{
   return object->GetBuildHappiness(dAtoi(argv[2]));
}
// The argument is the last index to include, not a number of entries: 0 already returns the first
// value.
ConsoleMethod(ICmpBuildingData, getMaxBuildHappiness, F32, 3, 3, "data.getMaxBuildHappiness(n)")
{
   return object->GetMaxBuildHappiness(dAtoi(argv[2]));
}
// Lets a script tell a building with no happiness list from one whose value is 0, which
// getBuildHappiness reports alike.
ConsoleMethod(ICmpBuildingData, hasBuildHappiness, bool, 2, 2, "data.hasBuildHappiness()")
{
   return object->HasBuildHappiness();
}
// The boost is kept by BuildingProduction, not by the datablock, so the answer can change while
// the datablock's own fields stay the same.
ConsoleMethod(ICmpBuildingData, isBoosted, bool, 2, 2,
              "data.isBoosted(): the kind's production boost is above 0")
{
   return KVG::BuildingProduction::Get().BoostOf(object) > 0.0f;
}
// Reads the flag bit, not the string field of the same name, which is null when a script never set
// it although the flag starts on.
ConsoleMethod(ICmpBuildingData, canLocate, bool, 2, 2, "data.canLocate()")
{
   return object->HasFlag(ICmpBuildingData::FlagCanLocate);
}
