#pragma once
// One effect of an effectron: what plays (a particle emitter, a shape, a light or a sound),
// at which named constraint, offset from it, when it starts, how long it lasts and how it
// fades in and out. EffectModelData is the shape effect.

#include "engine/console/consoleTypes.h"
#include "engine/core/mPoint.h"
#include "engine/sim/simDatablock.h"

class EffectModelData : public SimDataBlock
{
public:
   typedef SimDataBlock Parent;

   EffectModelData() = default;
   DECLARE_CONOBJECT(EffectModelData);
   static void initPersistFields();
   void packData(BitStream* stream) override;
   void unpackData(BitStream* stream) override;

   StringTableEntry shapeName = nullptr;
   StringTableEntry sequence = nullptr;
};

class EffectWrapperData : public SimDataBlock
{
public:
   typedef SimDataBlock Parent;

   // How the constraint named by the wrapper is placed.
   enum ConstraintKind : S32
   {
      ObjectConstraint = 0, // follows a bound scene object
      PointConstraint,      // stays where the bound object was when bound
      CameraConstraint,     // the viewer's camera; the constraint named "camera" is always this
   };

   // The terrain height at (x, y); false where there is no terrain. Filled by the game.
   typedef bool (*TerrainHeightHook)(F32 x, F32 y, F32* height);
   static void setTerrainHeightHook(TerrainHeightHook hook);
   static TerrainHeightHook getTerrainHeightHook();

   EffectWrapperData() = default;
   DECLARE_CONOBJECT(EffectWrapperData);
   static void initPersistFields();
   // Fails without an effect of one of the playable kinds.
   bool preload(bool server, char errorBuffer[256]) override;
   void packData(BitStream* stream) override;
   void unpackData(BitStream* stream) override;

   // The constraint's kind: "camera" (ignoring case) is always the camera.
   ConstraintKind getConstraintKind() const;

   SimDataBlock* effect = nullptr;
   StringTableEntry constraint = nullptr;
   S32 constraintType = ObjectConstraint;
   Point3F posOffset;
   F32 delay = 0.0f;
   // Seconds; -1 lasts as long as the effectron.
   F32 lifetime = -1.0f;
   F32 fadeInTime = 0.0f;
   F32 fadeOutTime = 0.0f;
   // Each update puts the effect on the terrain under it.
   bool updateTerrain = false;
};

DefineConsoleType(TypeEffectWrapperDataPtr)
