/*
 * Gathers coloured quads in two parallel arrays and draws them with a single glDrawArrays call.
 * Squares and frames are both reduced to add, which keeps positions and colours matched corner by
 * corner. Drawing does not empty the batch, so it can be drawn again until clear is called.
 */
#include "engine/scene/sceneRenderQuads.h"

#include <GL/gl.h>

#include "engine/gfx/glContext.h"
#include "engine/gui/guiTSControl.h"
#include "engine/scene/sceneState.h"

namespace SceneRender {

void QuadBatch::clear()
{
   mPositions.clear();
   mColours.clear();
}

void QuadBatch::add(const Point3F corners[4], const ColorF& colour)
{
   // The colour is repeated for each corner because GL reads the colour array per vertex; a quad
   // takes 12 position and 16 colour floats.
   for (int k = 0; k < 4; k++) {
      mPositions.insert(mPositions.end(), {corners[k].x, corners[k].y, corners[k].z});
      mColours.insert(mColours.end(), {colour.r, colour.g, colour.b, colour.a});
   }
}

void QuadBatch::addSquare(const Point3F& c, F32 h, const ColorF& colour)
{
   const Point3F corners[4] = {
      {c.x - h, c.y - h, c.z}, {c.x + h, c.y - h, c.z}, {c.x + h, c.y + h, c.z}, {c.x - h, c.y + h, c.z}};
   add(corners, colour);
}

void QuadBatch::addFrame(const Point3F corners[4], F32 width, F32 lift, const ColorF& colour)
{
   Point3F centre(0.0f, 0.0f, 0.0f);
   for (int k = 0; k < 4; k++)
      centre += corners[k];
   centre *= 0.25f;
   Point3F outer[4], inner[4];
   for (int k = 0; k < 4; k++) {
      outer[k] = corners[k];
      outer[k].z += lift;
      // Along the diagonal, so that a square's sides move in by the width.
      Point3F in(centre.x - corners[k].x, centre.y - corners[k].y, 0.0f);
      in.normalizeSafe();
      inner[k] = outer[k] + in * (width * 1.41421356f);
   }
   for (int k = 0; k < 4; k++) {
      const int n = (k + 1) % 4;
      // Neighbouring sides meet along the same slanted edge and do not overlap, so a translucent
      // frame has no darker corners.
      const Point3F side[4] = {outer[k], outer[n], inner[n], inner[k]};
      add(side, colour);
   }
}

void QuadBatch::draw(bool pullForward) const
{
   if (mPositions.empty() || !GFX::isActive())
      return;
   // The pass around keeps its lighting, blending and depth state.
   glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT);
   glDisable(GL_LIGHTING);
   glDisable(GL_TEXTURE_2D);
   glDisable(GL_CULL_FACE);
   glEnable(GL_BLEND);
   glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
   glDepthMask(GL_FALSE);
   if (pullForward) {
      glEnable(GL_POLYGON_OFFSET_FILL);
      // Negative values pull the quads towards the viewer, so they win the depth test against
      // ground in the same plane.
      glPolygonOffset(-1.0f, -2.0f);
   }
   glEnableClientState(GL_VERTEX_ARRAY);
   glEnableClientState(GL_COLOR_ARRAY);
   glVertexPointer(3, GL_FLOAT, 0, mPositions.data());
   glColorPointer(4, GL_FLOAT, 0, mColours.data());
   glDrawArrays(GL_QUADS, 0, GLsizei(mPositions.size() / 3));
   // Client array switches are not covered by glPushAttrib, so they are turned off by hand.
   glDisableClientState(GL_COLOR_ARRAY);
   glDisableClientState(GL_VERTEX_ARRAY);
   glPopAttrib();
}

void pushWorldSpace(const SceneState& state)
{
   F64 modelview[16];
   GuiTSCtrl::cameraToModelview(state.getCameraTransform(), modelview);
   glMatrixMode(GL_MODELVIEW);
   glPushMatrix();
   // Replaces the matrix instead of multiplying it, which drops any object transform. The matrix
   // mode stays GL_MODELVIEW, so the caller's glPopMatrix hits the right stack.
   glLoadMatrixd(modelview);
}

} // namespace SceneRender
