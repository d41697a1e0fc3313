// The game object's two shape passes: the highlight as extra ambient light, and the placement
// preview drawn last with a red tint when its footprint check fails, its footprint's blocks
// over the ground; then the debug squares of hot spots and doors.

#include <GL/gl.h>

#include <algorithm>

#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjdata.h"
#include "Game/World/Object/go_placementservices.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/gfx/glContext.h"
#include "engine/scene/sceneRender.h"
#include "engine/scene/sceneRenderQuads.h"
#include "engine/terrain/hw2terrcommon.h"

namespace KVG {

void KVGameObj::drawShapePass(SceneState* state, SceneRenderImage* image)
{
   if (targetObject)
      return; // a placement preview is drawn in the final pass
   const ColorF saved = SceneRender::getAmbient();
   SceneRender::setAmbient(ColorF(highlight, highlight, highlight, 1.0f));
   Parent::drawShapePass(state, image);
   SceneRender::setAmbient(saved);
}

void KVGameObj::drawShapeFinal(SceneState* state, SceneRenderImage* image)
{
   const ColorF saved = SceneRender::getAmbient();
   if (!targetObject) {
      SceneRender::setAmbient(ColorF(highlight, highlight, highlight, 1.0f));
      Parent::drawShapeFinal(state, image);
      SceneRender::setAmbient(saved);
   } else {
      const bool placeable = CheckPlacement(state, image);
      SceneRender::setAmbient(ColorF(highlight + (placeable ? 0.0f : 1.0f), highlight, highlight, 1.0f));
      Parent::drawShapePass(state, image);
      Parent::drawShapeFinal(state, image);
      SceneRender::setAmbient(saved);
   }
   if (state)
      DrawDebugOverlays(*state);
}

void KVGameObj::DrawPlacementOverlay(const SceneState& state)
{
   const KVGameObjData* data = GetGameObjData();
   if (!data || !GFX::isActive() || footprint.GetCellCount() == 0)
      return;
   // Blocks of the datablock's grid: footprint cells, object cells (2 x 2) or terrain cells
   // (4 x 4).
   const S32 kind = data->footprintGrid;
   const U32 block = kind == 1 ? 2 : (kind == 2 ? 4 : 1);
   const Point2I origin = GetPlacementOrigin();
   const ColorF blocked(1.0f, 0.0f, 0.0f, 0.2f);
   SceneRender::QuadBatch quads;
   for (U32 c = 0; c < footprint.width; c += block)
      for (U32 r = 0; r < footprint.height; r += block) {
         GetPlacementCode(c, c + block, r, r + block);
         const ColorF& colour = doorBlocked || onRamp ? blocked : placementColour;
         const S32 fx = origin.x + S32(c), fy = origin.y + S32(r);
         Point2I cell(fx, fy);
         if (kind == 1)
            cell = hw2terr::FootprintCellToObjectCell(fx, fy);
         else if (kind == 2)
            cell = hw2terr::FootprintCellToTerrainCell(fx, fy);
         Point3F corners[4];
         GetFootprintCellCorners(cell.x, cell.y, corners);
         // (x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1), taken around.
         const Point3F around[4] = {corners[0], corners[1], corners[3], corners[2]};
         quads.add(around, colour);
         quads.addFrame(around, 0.05f, 0.0f, ColorF(colour.r, colour.g, colour.b, 0.6f));
      }
   SceneRender::pushWorldSpace(state);
   quads.draw(true);
   glPopMatrix();
}

void KVGameObj::DrawDebugOverlays(const SceneState& state)
{
   const KVGameObjData* data = GetGameObjData();
   if (!data || !GFX::isActive() || (!gRenderHotspots && !gRenderDoors))
      return;
   SceneRender::QuadBatch quads;
   if (gRenderHotspots)
      for (S32 i = 0; i < data->GetHotSpotCount(); i++) {
         Point3F p;
         if (GetHotSpotPosition(i, p))
            quads.addSquare(p + Point3F(0.0f, 0.0f, 0.05f), 0.2f, ColorF(1.0f, 0.0f, 0.0f, 1.0f));
      }
   ObjectMan* manager = ObjectMan::GetInstance();
   Point3F door;
   if (gRenderDoors && manager && manager->IsBuilding(getId()) &&
       IPlacementServices::Get().GetDoorPosition(this, door)) {
      door.z = hw2terr::GetTerrainHeight(door.x, door.y) + 0.05f;
      quads.addSquare(door, 0.5f, ColorF(0.0f, 0.75f, 0.75f, 1.0f));
   }
   SceneRender::pushWorldSpace(state);
   quads.draw(true);
   glPopMatrix();
}

} // namespace KVG
