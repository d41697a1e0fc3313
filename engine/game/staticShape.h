#pragma once
// StaticShape: a plain ShapeBase that stands where it is put (StaticObjectType). The game's
// objects derive from it.

#include "engine/game/shapeBase.h"

class StaticShapeData : public ShapeBaseData
{
public:
   typedef ShapeBaseData Parent;
   StaticShapeData() = default;
   DECLARE_CONOBJECT(StaticShapeData);
};

class StaticShape : public ShapeBase
{
public:
   typedef ShapeBase Parent;

   StaticShape();
   DECLARE_CONOBJECT(StaticShape);

   // Only a StaticShapeData (or a class derived from it) is taken.
   bool onNewDataBlock(GameBaseData* dptr) override;
};
