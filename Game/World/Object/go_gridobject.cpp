/*
 * Draws a flat debug grid in the scene with a few marked tiles, which the console can set or
 * clear. The three size fields are the networked state: packUpdate sends them under FieldsMask,
 * and the client copy takes them in unpackUpdate and renews its box. The marked points are not
 * packed, so a console call affects only the object that the static pointer names at that moment.
 * renderObject keeps its wire quads between frames and draws the marked tiles over them.
 */
#include "Game/World/Object/go_gridobject.h"

#include <GL/gl.h>

#include "engine/console/consoleFunctions.h"
#include "engine/console/consoleTypes.h"
#include "engine/core/bitStream.h"
#include "engine/core/stringFunctions.h"
#include "engine/gfx/glContext.h"
#include "engine/scene/objectTypes.h"
#include "engine/scene/sceneRender.h"
#include "engine/scene/sceneRenderImage.h"
#include "engine/scene/sceneState.h"

namespace KVG {

IMPLEMENT_CO_NETOBJECT(GridObject);

GridObject* GridObject::current = nullptr;

GridObject::GridObject()
{
   mNetFlags |= Ghostable | ScopeAlways;
   setTypeMask(getType() | StaticObjectType);
   ClearPoints();
   current = this;
}

GridObject::~GridObject()
{
   // Deleting an older grid must not clear the pointer to a newer one. When the current grid goes,
   // no earlier one takes its place.
   if (current == this)
      current = nullptr;
}

void GridObject::initPersistFields()
{
   Parent::initPersistFields();
   addField("TileSize", TypeF32, Offset(tileSize, GridObject));
   addField("TilesWide", TypeS32, Offset(tilesWide, GridObject));
   addField("TilesLong", TypeS32, Offset(tilesLong, GridObject));
}

// The default 100 by 100 tiles of size 4 give a box of 400 by 400. The world box that
// prepRenderImage tests depends on it, so a size change has to come through here.
void GridObject::updateBox()
{
   mObjBox = Box3F(0.0f, 0.0f, 0.0f, F32(tilesWide) * tileSize, F32(tilesLong) * tileSize, 0.1f);
   resetWorldBox();
   setRenderTransform(getTransform());
}

bool GridObject::onAdd()
{
   if (!Parent::onAdd())
      return false;
   updateBox();
   addToScene();
   ClearPoints();
   return true;
}

void GridObject::inspectPostApply()
{
   Parent::inspectPostApply();
   updateBox();
   setMaskBits(FieldsMask);
}

U32 GridObject::packUpdate(NetConnection* conn, U32 mask, BitStream* stream)
{
   const U32 retained = Parent::packUpdate(conn, mask, stream);
   if (stream->writeFlag(mask & FieldsMask)) {
      stream->write(tileSize);
      stream->write(tilesWide);
      stream->write(tilesLong);
   }
   return retained;
}

void GridObject::unpackUpdate(NetConnection* conn, BitStream* stream)
{
   Parent::unpackUpdate(conn, stream);
   if (stream->readFlag()) {
      stream->read(&tileSize);
      stream->read(&tilesWide);
      stream->read(&tilesLong);
   }
   // Before the object is added this is left out, because onAdd calls updateBox itself.
   if (isProperlyAdded())
      updateBox();
}

void GridObject::ClearPoints()
{
   for (Point2I& p : points)
      p.set(-1, -1);
}

void GridObject::SetPoint(S32 index, S32 x, S32 y)
{
   if (index < 0 || index >= S32(PointCount))
      return;
   points[index].set(x, y);
}

//------------------------------------------------------------------------------------------
// Drawing

bool GridObject::prepRenderImage(SceneState* state, U32)
{
   if (!state->isBoxVisible(getWorldBox()))
      return false;
   auto* image = new SceneRenderImage;
   image->obj = this;
   image->sortType = SceneRenderImage::Normal;
   state->insertRenderImage(image);
   return true;
}

// The quad reaches one tile down from y: with tileSize 4, tile (2, 3) covers x 8 to 12 and y 8 to
// 12.
void GridObject::pushTile(std::vector<F32>& out, S32 i, S32 j) const
{
   const F32 s = tileSize;
   const F32 x = F32(i) * s, y = F32(j) * s, z = 0.01f;
   const F32 quad[12] = {x, y, z, x, y - s, z, x + s, y - s, z, x + s, y, z};
   out.insert(out.end(), quad, quad + 12);
}

void GridObject::renderObject(SceneState*, SceneRenderImage*)
{
   if (!GFX::isActive())
      return;
   // The quads are built again only when a size differs from the cached one; linesWide starts at
   // -1, which forces the first build. A grid of 100 by 100 tiles holds 40000 corners.
   if (linesTileSize != tileSize || linesWide != tilesWide || linesLong != tilesLong) {
      lines.clear();
      for (S32 i = 0; i < tilesWide; i++)
         for (S32 j = 0; j < tilesLong; j++)
            pushTile(lines, i, j);
      linesTileSize = tileSize;
      linesWide = tilesWide;
      linesLong = tilesLong;
   }
   glMatrixMode(GL_MODELVIEW);
   glPushMatrix();
   SceneRender::multMatrix(getRenderTransform());
   glDisable(GL_DEPTH_TEST);
   glDisable(GL_TEXTURE_2D);
   glDisable(GL_LIGHTING);
   glEnableClientState(GL_VERTEX_ARRAY);
   // Line mode turns the quads into outlines. It must go back to fill before the marked tiles are
   // drawn.
   glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
   glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
   if (!lines.empty()) {
      glVertexPointer(3, GL_FLOAT, 0, lines.data());
      glDrawArrays(GL_QUADS, 0, GLsizei(lines.size() / 3));
   }
   glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
   std::vector<F32> tile;
   for (U32 k = 0; k < PointCount; k++) {
      if (points[k].x < 0 || points[k].y < 0)
         continue;
      tile.clear();
      pushTile(tile, points[k].x, points[k].y);
      if (k == 0)
         glColor4f(0.0f, 0.0f, 1.0f, 1.0f);
      else
         glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
      glVertexPointer(3, GL_FLOAT, 0, tile.data());
      glDrawArrays(GL_QUADS, 0, 4);
   }
   glDisableClientState(GL_VERTEX_ARRAY);
   glEnable(GL_DEPTH_TEST);
   glPopMatrix();
}

} // namespace KVG

//------------------------------------------------------------------------------------------

ConsoleFunction(Grid_ClearPoint, S32, 1, 1, "Grid_ClearPoint() switches off every tile of the grid object.")
{
   if (KVG::GridObject* grid = KVG::GridObject::GetCurrent())
      grid->ClearPoints();
   return 0;
}

ConsoleFunction(Grid_ColorPoint, S32, 4, 4,
                "Grid_ColorPoint(x, y, index) fills tile (x, y) as point index (0..9).")
{
   // The index is the last console argument but the first of SetPoint. The casts drop fractions,
   // so "2.9" means tile 2.
   if (KVG::GridObject* grid = KVG::GridObject::GetCurrent())
      grid->SetPoint(S32(dAtof(argv[3])), S32(dAtof(argv[1])), S32(dAtof(argv[2])));
   return 0;
}
