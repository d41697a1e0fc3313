// The recovery of an idle settler that stands on a blocked cell (a building went up around
// it, or it was put down there): it walks off to the nearest free cell or out of the door.

#include "Game/AI/Pathing/AI_IPathing.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjservices.h"
#include "Game/World/Object/go_placementservices.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/console/console.h"
#include "engine/terrain/hw2terrcommon.h"

namespace KVG {

void KVGameObj::StepOffBlockedCell()
{
   IPlacementServices& placement = IPlacementServices::Get();
   IGameObjServices& services = IGameObjServices::Get();
   IAIPathingGrid* land = IAIPathingService::Get().GetPathingGrid("land");
   const hw2terr::detGrid* grid = hw2terr::GetDetailGrid();
   const Point3F p = getPosition();
   const Point2I c = hw2terr::WorldToFootprintCell(p.x, p.y);
   if (!land || !grid || !grid->Contains(c.x, c.y) || !HasComponent(CID_AI) ||
       !services.HasPathingObject(this) || !land->IsCellBlocked(c.x, c.y) || !getShadowEnabled())
      return;

   bool found = false;
   Point3F target;
   const S32 x0 = c.x - 1 < 0 ? 0 : c.x - 1;
   const S32 y0 = c.y - 1 < 0 ? 0 : c.y - 1;
   for (S32 x = x0; x <= c.x + 1 && !found; x++)
      for (S32 y = y0; y <= c.y + 1 && !found; y++)
         if (grid->Contains(x, y) && !land->IsCellBlocked(x, y)) {
            target = hw2terr::FootprintCellToWorld(x, y);
            found = true;
         }
   if (!found) {
      ObjectMan* manager = ObjectMan::GetInstance();
      for (const std::pair<S32, S32>& entry : grid->GetTile(U32(c.x), U32(c.y)).entries) {
         const KVGameObj* building = GameObjectFromId(SimObjectId(entry.first));
         if (building && manager && manager->IsBuilding(building->getId()) &&
             placement.GetDoorPosition(building, target)) {
            found = true;
            break;
         }
      }
   }
   if (!found)
      return;
   Con::executef(this, "PlayThread", "0", "run");
   services.MoveAIToPoint(this, Point2F(target.x, target.y));
}

} // namespace KVG
