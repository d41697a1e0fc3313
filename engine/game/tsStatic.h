#pragma once
// TSStatic: a shape without a datablock, named by its "shapeName" field: scenery, cliffs,
// water. Rays hit its line-of-sight details, else its collision details.
//
// Mask bits (above ShapeBase's and the game's): shape name 0x2000, lighting fields 0x4000.

#include "engine/core/mColor.h"
#include "engine/game/shapeBase.h"

class TSStatic : public ShapeBase
{
public:
   typedef ShapeBase Parent;

   enum TSStaticMasks : U32
   {
      ShapeNameMask = 0x2000,
      LightingMask = 0x4000,
   };

   TSStatic();
   DECLARE_CONOBJECT(TSStatic);
   static void initPersistFields();

   // Loads the shape first; fails with "TSStatic::onAdd: no shape name!" or
   // "TSStatic::onAdd: unable to load shape: <name>", leaving nothing behind.
   bool onAdd() override;
   void inspectPostApply() override;
   U32 packUpdate(NetConnection* conn, U32 mask, BitStream* stream) override;
   void unpackUpdate(NetConnection* conn, BitStream* stream) override;
   bool castRay(const Point3F& start, const Point3F& end, RayInfo* info) override;

   const char* getShapeName() const { return mShapeName ? mShapeName : ""; }
   void setShapeName(const char* name);

   // The lighting kit's fields.
   bool receiveSunLight = true;
   bool receiveLMLighting = true;
   bool useAdaptiveSelfIllumination = false;
   bool useCustomAmbientLighting = false;
   bool customAmbientSelfIllumination = false;
   ColorF customAmbientLighting = ColorF(0.0f, 0.0f, 0.0f, 1.0f);
   StringTableEntry lightGroupName = nullptr;

protected:
   StringTableEntry mShapeName = nullptr;
};
