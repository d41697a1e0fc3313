// The installation point of the game object queries.

#include "Game/World/ObjectSystem/os_igameobjects.h"

#include "engine/core/stringTable.h"

namespace KVG {

template <> IGameObjects& Service<IGameObjects>::StandIn()
{
   static IGameObjects empty;
   return empty;
}

U32 TypeHashOfKind(const char* name)
{
   return name && *name ? _StringTable::hashString(name) : 0;
}

} // namespace KVG
