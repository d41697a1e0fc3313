// Drawing the fog of war layer: a wire mesh over the ground, drawn after the play view's scene.

#include <GL/gl.h>

#include "engine/gfx/glContext.h"
#include "engine/gui/guiTSControl.h"
#include "engine/scene/sceneRender.h"
#include "engine/sim/simBase.h"
#include "engine/terrain/hw2fog.h"

namespace {

void RenderFogOverlay()
{
   if (FogScene* scene = FogScene::GetInstance())
      scene->Render();
}

// The play view draws the fog of war over its scene.
struct FogOverlayInstaller
{
   FogOverlayInstaller() { SceneRender::addWorldOverlay(&RenderFogOverlay); }
};
FogOverlayInstaller gFogOverlayInstaller;

} // namespace

void FogLayer::GetSegments(std::vector<U32>& out) const
{
   out.clear();
   if (rowLength <= 0)
      return;
   const U32 row = U32(rowLength);
   for (U32 i = row + 1; i < vertices.size(); i++) {
      if (i % row == 0)
         continue;
      const U32 j = i - row;
      const U32 pairs[6] = {j - 1, j, i - 1, j, i, i - 1};
      out.insert(out.end(), pairs, pairs + 6);
   }
}

void FogLayer::Render()
{
   GuiTSCtrl* view = Sim::findObject<GuiTSCtrl>("PlayGui");
   if (!view || !view->hasSavedView() || !GFX::isActive())
      return;
   std::vector<U32> segments;
   GetSegments(segments);
   if (segments.empty())
      return;
   glMatrixMode(GL_MODELVIEW);
   glPushMatrix();
   glLoadMatrixd(view->getSavedModelview());
   glDisable(GL_TEXTURE_2D);
   glDisable(GL_LIGHTING);
   // Lines lying on the ground would fight with it for depth: drawn a hair nearer.
   glDepthRange(0.0, 0.9999);
   glColor4f(0.0f, 0.0f, 1.0f, 1.0f);
   glEnableClientState(GL_VERTEX_ARRAY);
   glVertexPointer(3, GL_FLOAT, sizeof(Vertex), &vertices[0].point.x);
   glDrawElements(GL_LINES, GLsizei(segments.size()), GL_UNSIGNED_INT, segments.data());
   glDisableClientState(GL_VERTEX_ARRAY);
   glDepthRange(0.0, 1.0);
   glPopMatrix();
}
