// Zones drawn in the terrain editor: translucent quads in each zone's colour, half a metre
// over the ground, seen through nothing but hidden behind hills.

#include <GL/gl.h>

#include "engine/editor/terrainEditor.h"
#include "engine/terrain/zone.h"

void TerrainZone::Render(const TerrainEditor* editor) const
{
   GLboolean depthWrite = GL_TRUE;
   glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
   glEnable(GL_DEPTH_TEST);
   glDepthFunc(GL_LEQUAL);
   glDepthMask(GL_FALSE);
   glDisable(GL_CULL_FACE);
   glEnable(GL_BLEND);
   glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
   glColor4f(colour[0], colour[1], colour[2], 0.5f);
   for (const Point2I& sq : squares) {
      Point3F c[4];
      editor->gridToWorld(Point2I(sq.x, sq.y), &c[0]);
      editor->gridToWorld(Point2I(sq.x + 1, sq.y), &c[1]);
      editor->gridToWorld(Point2I(sq.x + 1, sq.y + 1), &c[2]);
      editor->gridToWorld(Point2I(sq.x, sq.y + 1), &c[3]);
      for (Point3F& p : c)
         p.z += 0.5f;
      // The shared diagonal alternates with the square's parity, as the terrain's does.
      const bool even = ((sq.x + sq.y) & 1) == 0;
      const Point3F strip[4] = {even ? c[1] : c[0], even ? c[2] : c[1], even ? c[0] : c[3],
                                even ? c[3] : c[2]};
      glBegin(GL_TRIANGLE_STRIP);
      for (const Point3F& p : strip)
         glVertex3f(p.x, p.y, p.z);
      glEnd();
   }
   glDisable(GL_BLEND);
   glDisable(GL_DEPTH_TEST);
   glDepthMask(depthWrite);
}

void TerrainZoneList::Render(const TerrainEditor* editor) const
{
   for (const TerrainZone& zone : zones) {
      if (zone.visible)
         zone.Render(editor);
   }
}
