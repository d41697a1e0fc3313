// The installation point of the placement services.

#include "Game/World/Object/go_placementservices.h"

#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjservices.h"
#include "Game/World/ObjectSystem/os_objectman.h"

namespace KVG {

S32 IPlacementServices::GetBuildingState(const KVGameObj* building)
{
   ObjectMan* manager = ObjectMan::GetInstance();
   IComponent* component =
      manager && building ? manager->FindInterface(building->getId(), IID_BUILDING) : nullptr;
   // Starts at -1 and is returned only after a successful read, so a null building, a missing
   // manager or component and a failed read all give -1.
   S32 state = -1;
   if (!component || !IGameObjServices::Get().GetBuildingState(component, state))
      return -1;
   return state;
}

template <> IPlacementServices& Service<IPlacementServices>::StandIn()
{
   // Built on the first call, so it does not depend on the start-up order of other statics.
   static IPlacementServices empty;
   return empty;
}

} // namespace KVG
