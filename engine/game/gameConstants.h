#pragma once
// The numbers that scripts, datablocks and the game's code share: object type bits (defined in
// objectTypes.h) and the small enumerations published at start-up as integer script globals
// ("$TypeMasks::..." and so on). The C++ names below carry the same values.

#include "engine/core/types.h"
#include "engine/scene/objectTypes.h"

namespace GameConstants {

enum BuildingState : S32
{
   NoState = 0,
   Construction = 1,
   Production = 2,
   Destruction = 3
};
enum SnapGrid : S32
{
   SnapDetail = 0,
   SnapObject = 1,
   SnapTerrain = 2
};
enum Resource : S32
{
   Experience = 0,
   Gold = 1,
   Wood = 2,
   Water = 3,
   Food = 4,
   People = 5,
   Happiness = 6,
   ResourceCount = 7,
};
enum Detail : S32
{
   DetailLow = 0,
   DetailMedium = 1,
   DetailHigh = 2
};
enum TerrainTexture : S32
{
   TextureRoad = 2,
   TextureConstruction = 4
};
enum
{
   ExperienceMaxRequirements = 5
};
enum Disaster : S32
{
   Plague = 0,
   Famine = 1,
   Drought = 2,
   Bandit = 3,
   Animal = 4,
   Tornado = 5,
   Fire = 6,
   Earthquake = 7,
   NoDisaster = 9, // no disaster has index 8
};
enum MapPoint : S32
{
   PointSpawn = 0,
   PointHero = 1,
   PointScenario = 2,
   PointAnimal = 3,
   PointBandit = 4,
   PointCount = 5,
};
enum TextureQuality : S32
{
   TextureQualityHigh = 0,
   TextureQualityLow = 1
};
// The edge and corner images of a framed bitmap, clockwise from the upper left.
enum BitmapPos : S32
{
   BitmapUL = 0,
   BitmapTop = 1,
   BitmapUR = 2,
   BitmapRight = 3,
   BitmapLR = 4,
   BitmapBottom = 5,
   BitmapLL = 6,
   BitmapLeft = 7,
};
enum TaskButton : S32
{
   TaskButtonOkay = 0,
   TaskButtonAccept = 1,
   TaskButtonMore = 2
};
enum ProfileText : S32
{
   ProfileOkay = 0,
   ProfileEmpty = 1,
   ProfileInvalid = 2,
   ProfileDuplicate = 3
};
enum DisasterStack : S32
{
   StackNone = 0,
   StackPush = 1,
   StackPop = 2
};

struct Constant
{
   const char* name; // script global, without '$'
   S32 value;
};

// Every published constant in the order of registration (type masks first).
extern const Constant kConstants[];
extern const U32 kConstantCount;

// Sets each constant as an integer script global, in table order.
void registerAll();

} // namespace GameConstants
