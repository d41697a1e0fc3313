// Drawing zones while editing: each square a translucent quad in the zone's colour.

#include <GL/gl.h>

#include <vector>

#include "engine/gfx/glContext.h"
#include "engine/terrain/terrainBlock.h"
#include "engine/terrain/zone.h"

// Builds the triangles afresh on each call and draws them from client memory. It leaves blending,
// depth testing and face culling disabled for whatever is drawn next; only the depth mask gets its
// former value back.
void TerrainZone::Render(const TerrainBlock& terrain) const
{
   if (squares.empty() || !GFX::isActive())
      return;
   std::vector<GLfloat> verts;
   // Two triangles of three corners with three coordinates each make 18 floats per square.
   verts.reserve(squares.size() * 18);
   for (const Point2I& sq : squares) {
      Point3F p[4];
      const Point2I corners[4] = {{sq.x, sq.y}, {sq.x + 1, sq.y}, {sq.x + 1, sq.y + 1}, {sq.x, sq.y + 1}};
      for (int k = 0; k < 4; k++) {
         terrain.gridToWorld(corners[k], &p[k]);
         // The lift keeps the quads from flickering against the ground they would otherwise
         // coincide with.
         p[k].z += 0.5f;
      }
      // The shared diagonal alternates with the square, as the terrain's own triangles do.
      const bool even = ((sq.x + sq.y) & 1) == 0;
      const int order[6] = {0, 1, 2, 0, 2, 3};
      const int other[6] = {0, 1, 3, 1, 2, 3};
      for (int k : even ? order : other) {
         verts.push_back(p[k].x);
         verts.push_back(p[k].y);
         verts.push_back(p[k].z);
      }
   }
   GLboolean depthWrite = GL_TRUE;
   glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
   glEnable(GL_DEPTH_TEST);
   // Depth is tested but not written, so hills still hide the quads while the translucent quads
   // hide nothing drawn after them.
   glDepthMask(GL_FALSE);
   glDisable(GL_CULL_FACE);
   glEnable(GL_BLEND);
   glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
   glColor4f(colour[0], colour[1], colour[2], 0.5f);
   glEnableClientState(GL_VERTEX_ARRAY);
   // verts must stay alive and unchanged until glDrawArrays returns.
   glVertexPointer(3, GL_FLOAT, 0, verts.data());
   glDrawArrays(GL_TRIANGLES, 0, GLsizei(verts.size() / 3));
   glDisableClientState(GL_VERTEX_ARRAY);
   glDisable(GL_BLEND);
   glDisable(GL_DEPTH_TEST);
   glDepthMask(depthWrite);
}

void TerrainZoneList::Render(const TerrainBlock& terrain) const
{
   for (const TerrainZone& zone : zones)
      if (zone.visible)
         zone.Render(terrain);
}
