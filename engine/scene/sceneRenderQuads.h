#pragma once
// A batch of flat, coloured quads drawn in one call: the game's ground overlays (footprint
// tiles, placement blocks, debug squares) and the frames around them.

#include <vector>

#include "engine/core/mColor.h"
#include "engine/core/mPoint.h"
#include "engine/core/types.h"

class SceneState;

namespace SceneRender {

class QuadBatch
{
public:
   void clear();
   U32 size() const { return U32(mPositions.size() / 12); }

   // Corners in order around the quad.
   void add(const Point3F corners[4], const ColorF& colour);
   // A square of half-size h in x and y around a point.
   void addSquare(const Point3F& centre, F32 h, const ColorF& colour);
   // A frame of the given width just inside the quad's edges, raised by lift.
   void addFrame(const Point3F corners[4], F32 width, F32 lift, const ColorF& colour);

   // Unlit and untextured, blended by the colours' alpha, without writing depth; with
   // pullForward the quads are drawn nearer by a polygon offset (ground that they lie on).
   // The GL state is left as it was.
   void draw(bool pullForward = false) const;

private:
   std::vector<F32> mPositions; // x y z per corner
   std::vector<F32> mColours;   // r g b a per corner
};

// Pushes the modelview and loads the state's camera: world space, whatever object's space
// the current pass is in. Pop with glPopMatrix.
void pushWorldSpace(const SceneState& state);

} // namespace SceneRender
