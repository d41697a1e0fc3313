#pragma once
// The bits of a scene object's type mask, defined here only: every class, ray cast and the
// script globals "$TypeMasks::..." read these.

#include "engine/core/types.h"

// Bits of a scene object's type mask, the one layout of the whole system.
enum ObjectTypes : U32
{
   DefaultObjectType = 0,
   StaticObjectType = 0x1,
   GameBaseObjectType = 0x2,
   ShapeBaseObjectType = 0x4,
   DecalManagerObjectType = 0x8,
   EnvironmentObjectType = 0x10,
   TerrainObjectType = 0x20,
   WaterObjectType = 0x40,
   InteriorObjectType = 0x80,
   PlayerObjectType = 0x100,
   PhysicalZoneObjectType = 0x200,
   ShadowCasterObjectType = 0x400,
   ComponentObjectType = 0x800,
   GameObjectType = 0x1000,
   ResourceObjectType = 0x2000,
   CameraObjectType = 0x4000,
   BuildingObjectType = 0x8000,
   CharacterObjectType = 0x10000,
   PropObjectType = 0x20000,
   CliffObjectType = 0x40000,
   TaskObjectType = 0x80000,
   CommandObjectType = 0x100000,
   AIObjectType = 0x200000, // a game object with an AI component; no script name
   SpawnPointObjectType = 0x400000,
   CombatObjectType = 0x800000,
   PortraitObjectType = 0x1000000,
   WalkingObjectType = 0x2000000,
};
