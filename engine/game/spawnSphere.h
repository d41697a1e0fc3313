#pragma once
// SpawnSphere: a marker of a place where things may appear, with a radius and weights. It has
// no type bits of its own, so no query by type finds it.

#include "engine/scene/sceneObject.h"

class SpawnSphere : public SceneObject
{
public:
   typedef SceneObject Parent;

   enum SpawnSphereMasks : U32
   {
      SphereMask = 1u << 2,
   };

   SpawnSphere();
   DECLARE_CONOBJECT(SpawnSphere);
   static void initPersistFields();

   bool onAdd() override;
   void onRemove() override;
   void inspectPostApply() override;
   U32 packUpdate(NetConnection* conn, U32 mask, BitStream* stream) override;
   void unpackUpdate(NetConnection* conn, BitStream* stream) override;

   F32 radius = 100.0f;
   F32 sphereWeight = 100.0f;
   F32 indoorWeight = 100.0f;
   F32 outdoorWeight = 100.0f;
};
