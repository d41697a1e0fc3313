// The installation point of the game object's services.

#include "Game/World/Object/go_gameobjservices.h"

#include "Game/Utilities/exception.h"

namespace KVG {

bool IGameObjServices::IsLandBlocked(S32, S32)
{
   throw Exception::Create("KVG::AIPathing::IsBlocked", "Game/World/Object/go_gameobjservices", __LINE__,
                           "land is an invalid pathing grid! Cannot find path.", kInvalidArgument);
}

template <> IGameObjServices& Service<IGameObjServices>::StandIn()
{
   static IGameObjServices empty;
   return empty;
}

} // namespace KVG
