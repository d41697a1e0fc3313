#pragma once
// Sky: the mission's sky, which sets its side's visible distance, fog distance and fog colour
// (EnvironmentObjectType). It spans the whole world and draws first.

#include "engine/core/mColor.h"
#include "engine/scene/sceneObject.h"

class Sky : public SceneObject
{
public:
   typedef SceneObject Parent;

   enum SkyMasks : U32
   {
      EnvironmentMask = 1u << 2,
   };

   Sky();
   ~Sky() override;
   DECLARE_CONOBJECT(Sky);
   static void initPersistFields();

   bool onAdd() override;
   void onRemove() override;
   void inspectPostApply() override;
   U32 packUpdate(NetConnection* conn, U32 mask, BitStream* stream) override;
   void unpackUpdate(NetConnection* conn, BitStream* stream) override;
   bool prepRenderImage(SceneState* state, U32 stateKey) override;
   void renderObject(SceneState* state, SceneRenderImage* image) override;

   // Hands the distances and fog to this side's scene graph (when it exists).
   void applyEnvironment();

   F32 visibleDistance = 500.0f;
   F32 fogDistance = 300.0f;
   ColorF fogColor = ColorF(0.5f, 0.5f, 0.5f, 1.0f);
   ColorF skySolidColor = ColorF(0.0f, 0.0f, 0.0f, 1.0f); // the background colour
};
