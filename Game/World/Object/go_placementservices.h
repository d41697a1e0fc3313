#pragma once
// What placement, area selection and the idle recovery ask of the building, target-building,
// prop and character components and of the play view, which are built elsewhere. Until they
// install themselves the empty answers below hold: no door, no snap targets, no resources.

#include "Game/Utilities/service.h"
#include "engine/core/mPoint.h"
#include "engine/core/types.h"

namespace KVG {

class KVGameObj;

class IPlacementServices : public Service<IPlacementServices>
{
public:
   virtual ~IPlacementServices() = default;

   //--- building component
   // The door's world point; false when the object has no building component.
   virtual bool GetDoorPosition(const KVGameObj* building, Point3F& out)
   {
      (void)building;
      (void)out;
      return false;
   }
   // Whether the building's datablock lists target datablocks to snap to.
   virtual bool HasSnapPlacement(const KVGameObj* building)
   {
      (void)building;
      return false;
   }
   // The building component's state (through the game object's services); -1 without one.
   virtual S32 GetBuildingState(const KVGameObj* building);

   //--- play view: whether a building being placed has a target to snap to
   virtual bool HasPlacementSnapTarget() { return false; }

   //--- target building and prop components
   // Whether the object has a target-building component with its datablock.
   virtual bool IsTargetBuilding(const KVGameObj* object)
   {
      (void)object;
      return false;
   }
   // The target building's count of available targets.
   virtual S32 CountAvailableTargets(const KVGameObj* targetBuilding)
   {
      (void)targetBuilding;
      return 0;
   }
   // Whether the target building accepts the object as a target (may delete an empty prop).
   virtual bool IsValidTarget(const KVGameObj* targetBuilding, KVGameObj* object)
   {
      (void)targetBuilding;
      (void)object;
      return false;
   }
   // Whether any of the object's prop resource pools holds a non-zero amount.
   virtual bool HasPropResources(const KVGameObj* object)
   {
      (void)object;
      return false;
   }

   //--- character component
   // Whether the character is in the Drunk state.
   virtual bool IsDrunk(const KVGameObj* character)
   {
      (void)character;
      return false;
   }
};

template <> IPlacementServices& Service<IPlacementServices>::StandIn();

} // namespace KVG
