/*
 * Answers placement questions by finding an object's component through the object manager and
 * asking that component. The two lookup helpers turn a null object, a missing manager or a missing
 * component into null, and the public methods turn that null into false or 0. A global instance
 * installs itself during static construction, so no other code has to set it up.
 */
#include "engine/ext/placementServices.h"

#include "Game/Components/com_ccmpprop.h"
#include "Game/Components/com_ccmptargetbuilding.h"
#include "Game/Utilities/guard.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/ObjectSystem/os_objectman.h"

namespace KVG {

namespace {

constexpr const char* kFile = "engine/ext/placementServices";

IComponent* ComponentOf(const KVGameObj* object, S32 componentId)
{
   const ObjectMan* manager = ObjectMan::GetInstance();
   // Null before the object manager exists too; dynamic_cast passes null through, so callers need
   // just one test on the final pointer.
   return object && manager ? manager->QueryInterface(object->getId(), componentId) : nullptr;
}

CCmpTargetBuilding* TargetBuildingOf(const KVGameObj* object)
{
   return dynamic_cast<CCmpTargetBuilding*>(ComponentOf(object, CID_TARGETBUILDING));
}

// The running game's services, installed for the life of the program.
class InstalledPlacementServices final : public PlacementServices
{
public:
   InstalledPlacementServices() { Install(this); }
   ~InstalledPlacementServices() override
   {
      // The slot is cleared only while this instance still holds it, so a service installed later
      // stays in place.
      if (GetInstalled() == this)
         Install(nullptr);
   }
};

InstalledPlacementServices gPlacementServices;

} // namespace

bool PlacementServices::IsTargetBuilding(const KVGameObj* object)
{
   const CCmpTargetBuilding* building = TargetBuildingOf(object);
   // A component without target data does not count as a target building.
   return building && building->GetTargetData();
}

S32 PlacementServices::CountAvailableTargets(const KVGameObj* targetBuilding)
{
   const CCmpTargetBuilding* building = TargetBuildingOf(targetBuilding);
   return building && building->HasTargets() ? 1 : 0;
}

bool PlacementServices::IsValidTarget(const KVGameObj* targetBuilding, KVGameObj* object)
{
   const CCmpTargetBuilding* building = TargetBuildingOf(targetBuilding);
   if (!building)
      return false;
   // The test may run an empty prop's "onDestroy".
   return Guarded("KVG::PlacementServices::IsValidTarget", kFile, false,
                  [&] { return CCmpTargetBuilding::IsValidTarget(building->GetTargetData(), object); });
}

bool PlacementServices::HasPropResources(const KVGameObj* object)
{
   const ICmpProp* prop = dynamic_cast<const ICmpProp*>(ComponentOf(object, CID_PROP));
   return prop && !prop->IsEmpty();
}

} // namespace KVG
