// The terrain editor's marks over the world: the selection, the brush, the zones and the
// map's border.

#include <GL/gl.h>

#include "engine/editor/terrainEditor.h"
#include "engine/terrain/terrainBlock.h"
#include "engine/terrain/zone.h"

// Draws one quad per selected point in a single batch, in the given colour; renderScene uses it
// for both the selection and the brush. With squares 8 units wide, half is 1.6 and each mark is
// 3.2 units across.
void TerrainEditor::renderPoints(const Selection& sel, const ColorF& colour) const
{
   if (!mTerrain)
      return;
   // A small square over each point, brighter the more the point is weighted.
   const F32 half = mTerrain->getSquareSizeF() * 0.2f;
   glEnable(GL_BLEND);
   glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
   glBegin(GL_QUADS);
   for (U32 i = 0; i < sel.size(); i++) {
      // The weight is clamped to 0..1 before it sets the opacity: 0 gives 0.35, so an unweighted
      // point still shows, 0.5 gives 0.675, and 1 or more gives 1.
      const F32 w = sel[i].weight < 0.0f ? 0.0f : (sel[i].weight > 1.0f ? 1.0f : sel[i].weight);
      glColor4f(colour.r, colour.g, colour.b, 0.35f + 0.65f * w);
      Point3F p;
      gridToWorld(sel[i].gridPos, &p);
      // Lifts the mark a little above the ground point.
      p.z += 0.25f;
      glVertex3f(p.x - half, p.y - half, p.z);
      glVertex3f(p.x + half, p.y - half, p.z);
      glVertex3f(p.x + half, p.y + half, p.z);
      glVertex3f(p.x - half, p.y + half, p.z);
   }
   glEnd();
   glDisable(GL_BLEND);
}

void TerrainEditor::renderBorder() const
{
   if (!mTerrain)
      return;
   // Translucent walls borderHeight high along the map's four edges.
   const S32 sx = getMapSizeX(), sy = getMapSizeY();
   glEnable(GL_BLEND);
   glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
   // The walls are single quads that must show from inside and outside the map.
   glDisable(GL_CULL_FACE);
   glColor4f(1.0f, 1.0f, 0.0f, 0.3f);
   glBegin(GL_QUADS);
   // Draws one wall segment between two grid points. The corners go round the outline, along the
   // bottom and back along the top, as GL_QUADS needs. Each end takes its own ground height, so
   // the wall follows the terrain.
   const auto wall = [&](const Point2I& a, const Point2I& b) {
      Point3F pa, pb;
      gridToWorld(a, &pa);
      gridToWorld(b, &pb);
      glVertex3f(pa.x, pa.y, pa.z);
      glVertex3f(pb.x, pb.y, pb.z);
      glVertex3f(pb.x, pb.y, pb.z + mBorderHeight);
      glVertex3f(pa.x, pa.y, pa.z + mBorderHeight);
   };
   // One segment per grid square: with sx at 256 the last one runs from 255 to 256, which closes
   // the corner.
   for (S32 x = 0; x < sx; x++) {
      wall(Point2I(x, 0), Point2I(x + 1, 0));
      wall(Point2I(x, sy), Point2I(x + 1, sy));
   }
   for (S32 y = 0; y < sy; y++) {
      wall(Point2I(0, y), Point2I(0, y + 1));
      wall(Point2I(sx, y), Point2I(sx, y + 1));
   }
   glEnd();
   glDisable(GL_BLEND);
}

void TerrainEditor::renderScene(const RectI&)
{
   // Without the depth test the marks show through hills, and later ones cover earlier ones, so
   // the brush lies over the selection.
   glDisable(GL_DEPTH_TEST);
   renderPoints(mDefaultSel, ColorF(1.0f, 0.0f, 0.0f));
   renderPoints(mBrush, ColorF(0.0f, 1.0f, 0.0f));
   if (mZoneList && mTerrain)
      mZoneList->Render(*mTerrain);
   if (mRenderBorder)
      renderBorder();
}
