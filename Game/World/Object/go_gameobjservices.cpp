// The installation point of the game object's services, and the answers that the grids and
// the pathing give until something else is installed.

#include "Game/World/Object/go_gameobjservices.h"

#include "Game/AI/Pathing/AI_IPathing.h"
#include "Game/World/Object/go_gameobj.h"
#include "engine/terrain/hw2terrcommon.h"
#include "engine/terrain/hw2terrext.h"

namespace KVG {

void IGameObjServices::PlaceObjectOnGrids(KVGameObj* object)
{
   hw2terr::PlaceObjectOnGrids(object, false);
}

void IGameObjServices::RemovePathingOccupant(KVGameObj* object, const Point2F& at)
{
   if (IAIPathingGrid* land = IAIPathingService::Get().GetPathingGrid("land")) {
      const Point2I cell = hw2terr::WorldToFootprintCell(at.x, at.y);
      land->RemoveOccupant(cell.x, cell.y, S32(object->getId()));
   }
}

template <> IGameObjServices& Service<IGameObjServices>::StandIn()
{
   static IGameObjServices empty;
   return empty;
}

} // namespace KVG
