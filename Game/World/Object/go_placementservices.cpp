// The installation point of the placement services.

#include "Game/World/Object/go_placementservices.h"

namespace KVG {

template <> IPlacementServices& Service<IPlacementServices>::StandIn()
{
   static IPlacementServices empty;
   return empty;
}

} // namespace KVG
