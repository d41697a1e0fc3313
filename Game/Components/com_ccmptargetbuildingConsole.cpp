// Script access to where a building's employees work: at targets away from a target building.

#include "Game/Components/com_ccmptargetbuilding.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"

using KVG::CCmpTargetBuilding;
using KVG::ICmpBuilding;

ConsoleMethod(ICmpBuilding, employeesWorkExternally, bool, 2, 2, "building.employeesWorkExternally()")
{
   return object->GetComponentID() == KVG::CID_TARGETBUILDING;
}

ConsoleMethod(ICmpBuilding, getEmployeeTarget, S32, 3, 3, "building.getEmployeeTarget(employee)")
{
   const CCmpTargetBuilding* building = dynamic_cast<const CCmpTargetBuilding*>(object);
   if (!building)
      return 0;
   return S32(building->GetEmployeeTarget(SimObjectId(KVG::KVGameObjList::FindGameObjectId(argv[2]))));
}
