#pragma once
// Water squares: each water object covers one terrain square with one flat, animated quad and
// marks the footprint cells under it as water while it exists. TSWater is the base (kind 0),
// TSShallowWater (kind 1, translucent) and TSDeepWater (kind 2) the two kinds the editor
// paints. They live on the client side only, like cliffs.
//
// All water shares one animation: frames loaded by script (initWaterTextures) from the
// numbered images "<WaterTexturePath>NN.PNG", advanced every WaterAnimSpeed milliseconds
// while the game is not paused.

#include <string>
#include <vector>

#include "engine/core/mPoint.h"
#include "engine/core/tVector.h"
#include "engine/scene/sceneObject.h"

class TSWater : public SceneObject
{
public:
   typedef SceneObject Parent;

   enum WaterMasks : U32
   {
      UpdateMask = 1u << 0,
   };

   TSWater();
   DECLARE_CONOBJECT(TSWater);
   static void initPersistFields();
   static void consoleInit();

   bool onAdd() override;
   void onRemove() override;
   void inspectPostApply() override;
   U32 packUpdate(NetConnection* conn, U32 mask, BitStream* stream) override;
   void unpackUpdate(NetConnection* conn, BitStream* stream) override;
   bool castRay(const Point3F& start, const Point3F& end, RayInfo* info) override;
   void renderObject(SceneState* state, SceneRenderImage* image) override;
   bool prepRenderImage(SceneState* state, U32 stateKey) override;

   // 0 plain, 1 shallow, 2 deep.
   virtual S32 getWaterKind() const { return 0; }
   F32 getAlpha() const { return mAlpha; }

   bool mark = false;      // the square belongs to a painted pool
   Vector<Point2I> points; // the painted grid points that use this square

   //--- the shared animation
   // Loads frames 00, 01, ... until one is missing (at most 500); the count loaded.
   static U32 initTextures();
   static void uninitTextures();
   static U32 getFrameCount();
   static U32 getCurrentFrame();
   static const std::string& getFrameName(U32 frame);
   // Advances the frame when the interval has passed and the game runs; the clock in ms.
   static void advanceAnimation(U32 nowMs);
   // The world size of a water square (kept equal to the terrain's square size).
   static void setSquareSize(F32 size);
   static F32 getSquareSize();

protected:
   F32 mAlpha = 1.0f;
};

class TSShallowWater : public TSWater
{
public:
   typedef TSWater Parent;
   TSShallowWater();
   DECLARE_CONOBJECT(TSShallowWater);
   S32 getWaterKind() const override { return 1; }
};

class TSDeepWater : public TSWater
{
public:
   typedef TSWater Parent;
   TSDeepWater();
   DECLARE_CONOBJECT(TSDeepWater);
   S32 getWaterKind() const override { return 2; }
};
