// The lookup of a game object by id, kept apart so that the manager itself needs no game object.

#include "Game/World/Object/go_gameobj.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/sim/simBase.h"

namespace KVG {

KVGameObj* GameObjectFromId(SimObjectId id)
{
   return Sim::findObject<KVGameObj>(id);
}

} // namespace KVG
