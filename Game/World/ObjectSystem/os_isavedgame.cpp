// The installation point of the saved-game services.

#include "Game/World/ObjectSystem/os_isavedgame.h"

namespace KVG {

template <> ISavedGame& Service<ISavedGame>::StandIn()
{
   static ISavedGame empty;
   return empty;
}

} // namespace KVG
