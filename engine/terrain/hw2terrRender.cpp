/*
 * Draws what follows the terrain: coloured footprint tiles and the pieces of the border ring. A
 * static installer sets RenderAfterTerrain as the terrain block's post-render hook, which draws
 * the overlay first when the block asks for it and then the border. The overlay gathers squares
 * from the footprint grid into one batch, while the border renders a single cached shape instance
 * once for each visible ring entry. The count of visible pieces stays available after the pass.
 */
#include "engine/terrain/hw2terrRender.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/game/shapeBase.h"
#include "engine/gfx/glContext.h"
#include "engine/scene/sceneRender.h"
#include "engine/scene/sceneRenderQuads.h"
#include "engine/scene/sceneState.h"
#include "engine/sim/simBase.h"
#include "engine/terrain/hw2terrGrid.h"
#include "engine/terrain/hw2terrcommon.h"
#include "engine/terrain/terrainBlock.h"
#include "engine/ts/tsShapeInstance.h"

namespace hw2terr {

namespace {

U32 gLastBorderPieces = 0;

// The border piece's shape, remade when the block's border datablock changes.
struct BorderShape
{
   SimObjectId dataId = 0;
   std::shared_ptr<TSShape> shape;
   std::unique_ptr<TSShapeInstance> instance;
};

TSShapeInstance* BorderInstance(const TerrainBlock* block)
{
   // Never destroyed: the texture manager may be gone by the time statics are.
   static BorderShape& cached = *new BorderShape;
   const auto* data = block->mBorderDataId ? Sim::findObject<ShapeBaseData>(block->mBorderDataId) : nullptr;
   const std::shared_ptr<TSShape> shape = data ? data->getShape() : nullptr;
   if (!shape) {
      cached = BorderShape();
      return nullptr;
   }
   // The shape is compared as well as the id, since a datablock could hand out another shape under
   // the same id.
   if (cached.dataId != block->mBorderDataId || cached.shape != shape) {
      cached.dataId = block->mBorderDataId;
      cached.shape = shape;
      cached.instance = std::make_unique<TSShapeInstance>(shape);
      cached.instance->setCurrentDetail(0);
   }
   return cached.instance.get();
}

// Codes outside the three cases keep the colour of the tile drawn before, so their colour depends
// on the walking order; the first such tile takes the caller's starting red.
ColorF TileColour(S32 code, const ColorF& previous)
{
   switch (code) {
   case TileBlocked: return ColorF(1.0f, 0.0f, 0.0f, 0.2f);
   case TileRestricted1: return ColorF(0.0f, 0.0f, 1.0f, 0.2f);
   case TileRestricted2: return ColorF(0.0f, 1.0f, 0.0f, 0.2f);
   default: return previous;
   }
}

void InstallAfterTerrain()
{
   TerrainBlock::setPostRenderHook(&RenderAfterTerrain);
}

struct AfterTerrainInstaller
{
   AfterTerrainInstaller() { InstallAfterTerrain(); }
};
// Constructed during static initialisation, so the hook is set without a call from elsewhere.
AfterTerrainInstaller gAfterTerrainInstaller;

} // namespace

void RenderAfterTerrain(TerrainBlock* block, SceneState* state)
{
   if (!block || !state)
      return;
   if (block->mFootRender)
      RenderFootprintOverlay(state);
   RenderBorder(block, state);
}

void RenderFootprintOverlay(SceneState* state)
{
   const detGrid* grid = GetDetailGrid();
   if (!grid || !state || !GFX::isActive())
      return;
   // Only the tiles under the view's box.
   const Box3F& view = state->getFrustumBox();
   const Point2I lo = WorldToFootprintCell(view.minExtents.x, view.minExtents.y);
   const Point2I hi = WorldToFootprintCell(view.maxExtents.x, view.maxExtents.y);
   const S32 x0 = std::max(lo.x, 0), y0 = std::max(lo.y, 0);
   // The + 1 includes the upper cell. Both ends are cut to the grid because the conversion does
   // not clamp; a view wholly off the grid gives an empty range.
   const S32 x1 = std::min(hi.x + 1, S32(grid->width)), y1 = std::min(hi.y + 1, S32(grid->height));
   SceneRender::QuadBatch quads;
   ColorF colour(1.0f, 0.0f, 0.0f, 0.2f);
   for (S32 y = y0; y < y1; y++)
      for (S32 x = x0; x < x1; x++) {
         const S32 code = grid->GetTile(U32(x), U32(y)).code;
         if (code == TileFree)
            continue;
         colour = TileColour(code, colour);
         Point3F corners[4] = {FootprintCellToWorld(x, y), FootprintCellToWorld(x + 1, y),
                               FootprintCellToWorld(x + 1, y + 1), FootprintCellToWorld(x, y + 1)};
         // Lifted a little so that the squares do not compete with the terrain surface for depth.
         for (Point3F& c : corners)
            c.z += 0.05f;
         quads.add(corners, colour);
         quads.addFrame(corners, 0.05f, 0.05f, ColorF(colour.r, colour.g, colour.b, 0.6f));
      }
   quads.draw();
}

U32 RenderBorder(TerrainBlock* block, SceneState* state)
{
   gLastBorderPieces = 0;
   TSShapeInstance* instance = block && state ? BorderInstance(block) : nullptr;
   if (!instance)
      return 0;
   const Box3F& bounds = instance->getShape()->bounds;
   const bool drawing = GFX::isActive();
   if (drawing)
      SceneRender::enableSunLight();
   for (const TerrainBlock::BorderEntry& e : block->mBorder) {
      // The piece's bounds turned any way about z.
      const F32 reach = std::max(std::max(std::fabs(bounds.minExtents.x), std::fabs(bounds.maxExtents.x)),
                                 std::max(std::fabs(bounds.minExtents.y), std::fabs(bounds.maxExtents.y))) *
                        1.41421356f * e.scale;
      // With x and y extents of at most 3 and scale 2, reach is 3 * 1.41421356 * 2, about 8.49. A
      // corner at (3, 3) lies that far from the axis, so no rotation about z leaves the box.
      const Box3F box(Point3F(e.x - reach, e.y - reach, e.z + bounds.minExtents.z * e.scale),
                      Point3F(e.x + reach, e.y + reach, e.z + bounds.maxExtents.z * e.scale));
      if (!state->isBoxVisible(box))
         continue;
      // Counted before the drawing check, so the result is the same without an active GL context.
      gLastBorderPieces++;
      if (!drawing)
         continue;
      glPushMatrix();
      // GL applies these to the vertices in reverse: scale, rotation about z, then the move to the
      // ring position.
      glTranslatef(e.x, e.y, e.z);
      glRotatef(e.rotation, 0.0f, 0.0f, 1.0f);
      glScalef(e.scale, e.scale, e.scale);
      instance->render();
      glPopMatrix();
   }
   if (drawing)
      SceneRender::disableLighting();
   return gLastBorderPieces;
}

U32 GetLastBorderPieceCount()
{
   return gLastBorderPieces;
}

} // namespace hw2terr
