#pragma once
// The placement services as the running game fills them for target buildings and props: the
// target scan asks whether a building looks for targets, which objects it may take and whether
// they still hold resources. What it does not override keeps the interface's own answer.

#include "Game/World/Object/go_placementservices.h"

namespace KVG {

class PlacementServices : public IPlacementServices
{
public:
   bool IsTargetBuilding(const KVGameObj* object) override;
   // 1 while the building has targets to give its employees, else 0.
   S32 CountAvailableTargets(const KVGameObj* targetBuilding) override;
   bool IsValidTarget(const KVGameObj* targetBuilding, KVGameObj* object) override;
   bool HasPropResources(const KVGameObj* object) override;
};

} // namespace KVG
