#pragma once
// GridObject: a development overlay that draws a wireframe grid of square tiles at its
// transform, with up to ten tiles filled in (the first blue, the others red). The grid object
// made last is the one the console functions Grid_ClearPoint and Grid_ColorPoint address; on
// a local game that is the client's copy, which is the one drawn.

#include <vector>

#include "engine/core/mPoint.h"
#include "engine/scene/sceneObject.h"

namespace KVG {

class GridObject : public SceneObject
{
public:
   typedef SceneObject Parent;
   static constexpr U32 PointCount = 10;
   static constexpr U32 FieldsMask = 1u << 2;

   GridObject();
   ~GridObject() override;
   DECLARE_CONOBJECT(GridObject);
   static void initPersistFields();

   bool onAdd() override;
   void inspectPostApply() override;
   U32 packUpdate(NetConnection* conn, U32 mask, BitStream* stream) override;
   void unpackUpdate(NetConnection* conn, BitStream* stream) override;
   bool prepRenderImage(SceneState* state, U32 stateKey) override;
   void renderObject(SceneState* state, SceneRenderImage* image) override;

   // The grid object constructed last; null once it is gone.
   static GridObject* GetCurrent() { return current; }

   void ClearPoints();
   // Nothing for an index outside 0..9; a point with a negative coordinate is off.
   void SetPoint(S32 index, S32 x, S32 y);
   const Point2I& GetPoint(U32 index) const { return points[index]; }

   F32 tileSize = 4.0f;
   S32 tilesWide = 100;
   S32 tilesLong = 100;

private:
   void updateBox();
   // The quad of tile (i, j) in object space, four corners of x y z.
   void pushTile(std::vector<F32>& out, S32 i, S32 j) const;

   Point2I points[PointCount];
   std::vector<F32> lines; // the wire quads, rebuilt when the size changes
   F32 linesTileSize = 0.0f;
   S32 linesWide = -1, linesLong = -1;

   static GridObject* current;
};

} // namespace KVG
