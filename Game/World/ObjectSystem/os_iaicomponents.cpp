// The installation point of the AI component services.

#include "Game/World/ObjectSystem/os_iaicomponents.h"

namespace KVG {

template <> IAIComponents& Service<IAIComponents>::StandIn()
{
   static IAIComponents empty;
   return empty;
}

} // namespace KVG
