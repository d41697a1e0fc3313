#pragma once
// Ramps: a point at the foot of a one-level step becomes the middle of a three-point ramp
// from the lower level to the upper one, with ramp pieces on the four squares around it.

#include "engine/editor/terrainActions.h"

class PaintRampAction : public TerrainAction
{
public:
   using TerrainAction::TerrainAction;
   const char* getName() override { return "paintRamp"; }
   void process(Selection* sel, const Gui3DMouseEvent& event, bool selChanged, Type type) override;
   bool canPlaceRamp(const Point2I& p);
   void placeRamp(const Point2I& p);

private:
   U16 wordAt(const Point2I& p) const;
   Point2I rampDirection(const Point2I& p) const;
   bool pointPasses(const Point2I& q, U16 w, const Point2I& expected) const;
   bool lineCounts(const Point2I& first, const Point2I& step, U16 w) const;
   bool lineTest(const Point2I& p, U16 w, bool column, S32 a) const;
};
