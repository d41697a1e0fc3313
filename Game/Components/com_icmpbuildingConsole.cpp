// Script access to a building component.

#include <cmath>

#include "Game/Components/com_icmpbuilding.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/random.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"
#include "engine/terrain/hw2terrcommon.h"

using KVG::ICmpBuilding;
using KVG::ICmpBuildingData;

namespace {

const char* ReturnPoint(const Point3F& p)
{
   // %g prints six significant digits, so 1234.567 becomes 1234.57. Three such floats with their
   // spaces need fewer than 40 characters, well within the array.
   char text[96];
   dSprintf(text, sizeof(text), "%g %g %g", p.x, p.y, p.z);
   return KVG::ConsoleReturnText(text);
}

SimObjectId IdArg(const char* text)
{
   // The text lookup takes an object's name as well as its number. Anything unknown becomes 0,
   // which the add methods refuse because it names no character.
   SimObject* object = Sim::findObject(text);
   return object ? object->getId() : 0;
}

const char* DataText(const ICmpBuilding* building, StringTableEntry ICmpBuildingData::*field)
{
   // The field is picked by member pointer, so one helper serves the uniform, worker AI and gather
   // mount getters. A missing datablock and an unset field both read as empty text.
   const ICmpBuildingData* data = building->GetBuildingData();
   return data && data->*field ? data->*field : "";
}

} // namespace

//--- workforce
ConsoleMethod(ICmpBuilding, addHider, bool, 3, 3, "building.addHider(id)")
{
   // The argument counts given to ConsoleMethod include the method name and the object, so the
   // first script argument is argv[2], and 3, 3 means exactly one argument.
   return object->AddHider(IdArg(argv[2]));
}
ConsoleMethod(ICmpBuilding, addTenant, bool, 3, 3, "building.addTenant(id)")
{
   return object->AddTenant(IdArg(argv[2]));
}
ConsoleMethod(ICmpBuilding, addEmployee, bool, 3, 3, "building.addEmployee(id)")
{
   return object->AddEmployee(IdArg(argv[2]));
}
ConsoleMethod(ICmpBuilding, removeHider, void, 3, 3, "building.removeHider(id)")
{
   // The freed index that RemoveHider returns is dropped here; script cannot learn from this call
   // whether the character was listed.
   object->RemoveHider(IdArg(argv[2]));
}
ConsoleMethod(ICmpBuilding, removeTenant, void, 3, 3, "building.removeTenant(id)")
{
   object->RemoveTenant(IdArg(argv[2]));
}
ConsoleMethod(ICmpBuilding, removeEmployee, void, 3, 3, "building.removeEmployee(id)")
{
   object->RemoveEmployee(IdArg(argv[2]));
}
ConsoleMethod(ICmpBuilding, removeAllHiders, void, 2, 2, "building.removeAllHiders()")
{
   // Only the count goes back to 0. The list keeps its length, which is the maximum taken from the
   // datablock, so it can be filled again at once.
   object->RemoveAllHiders();
}
ConsoleMethod(ICmpBuilding, removeAllTenants, void, 2, 2, "building.removeAllTenants()")
{
   object->RemoveAllTenants();
}
ConsoleMethod(ICmpBuilding, removeAllEmployees, void, 2, 2, "building.removeAllEmployees()")
{
   object->RemoveAllEmployees();
}
ConsoleMethod(ICmpBuilding, canAddHider, bool, 2, 2, "building.canAddHider()")
{
   return object->CanAddHider();
}
ConsoleMethod(ICmpBuilding, canAddTenant, bool, 2, 2, "building.canAddTenant()")
{
   return object->CanAddTenant();
}
ConsoleMethod(ICmpBuilding, canAddEmployee, bool, 2, 2, "building.canAddEmployee()")
{
   return object->CanAddEmployee();
}
ConsoleMethod(ICmpBuilding, getHiderCount, S32, 2, 2, "building.getHiderCount()")
{
   return object->GetHiderCount();
}
ConsoleMethod(ICmpBuilding, getTenantCount, S32, 2, 2, "building.getTenantCount()")
{
   return object->GetTenantCount();
}
ConsoleMethod(ICmpBuilding, getEmployeeCount, S32, 2, 2, "building.getEmployeeCount()")
{
   return object->GetEmployeeCount();
}
ConsoleMethod(ICmpBuilding, getHiderMax, S32, 2, 2, "building.getHiderMax()")
{
   return object->GetHiderMax();
}
ConsoleMethod(ICmpBuilding, getTenantMax, S32, 2, 2, "building.getTenantMax()")
{
   return object->GetTenantMax();
}
ConsoleMethod(ICmpBuilding, getEmployeeMax, S32, 2, 2, "building.getEmployeeMax()")
{
   return object->GetEmployeeMax();
}
ConsoleMethod(ICmpBuilding, getHider, S32, 3, 3, "building.getHider(index)")
{
   // Text that is not a number converts to index 0 and so asks for the first entry. A result of 0
   // means no object, either because the entry is empty or the index lies outside the list.
   return S32(object->GetHider(dAtoi(argv[2])));
}
ConsoleMethod(ICmpBuilding, getTenant, S32, 3, 3, "building.getTenant(index)")
{
   return S32(object->GetTenant(dAtoi(argv[2])));
}
ConsoleMethod(ICmpBuilding, getEmployee, S32, 3, 3, "building.getEmployee(index)")
{
   return S32(object->GetEmployee(dAtoi(argv[2])));
}

//--- state and production
ConsoleMethod(ICmpBuilding, setState, void, 3, 3, "building.setState(state)")
{
   object->SetState(dAtoi(argv[2]));
}
ConsoleMethod(ICmpBuilding, forceState, void, 3, 3, "building.forceState(state)")
{
   // This skips the exit and enter steps, so whatever the state scripts do there does not happen.
   // Use setState where those steps matter.
   object->ForceState(dAtoi(argv[2]));
}
ConsoleMethod(ICmpBuilding, getState, S32, 2, 2, "building.getState()")
{
   return object->GetState();
}
ConsoleMethod(ICmpBuilding, getProduction, S32, 3, 3, "building.getProduction(code): moves the carry")
{
   // Asking is not free of effects: each call moves the production carry, so a script that only
   // wants to show a number would alter what later calls return. getTrueProduction reads the
   // stored value and leaves the carry alone.
   return object->GetProductionAmount(dAtoi(argv[2]));
}
ConsoleMethod(ICmpBuilding, getTrueProduction, S32, 3, 3, "building.getTrueProduction(code)")
{
   return object->GetTrueProduction(dAtoi(argv[2]));
}
ConsoleMethod(ICmpBuilding, getTrueConsumption, S32, 3, 3, "building.getTrueConsumption(code)")
{
   return object->GetTrueConsumption(dAtoi(argv[2]));
}
ConsoleMethod(ICmpBuilding, getProductionTime, F32, 2, 2, "building.getProductionTime()")
{
   return object->GetProductionTime();
}
ConsoleMethod(ICmpBuilding, getProductionRate, F32, 2, 2, "building.getProductionRate()")
{
   return object->GetProductionRate();
}
ConsoleMethod(ICmpBuilding, setProductionRate, void, 3, 3, "building.setProductionRate(rate)")
{
   // Text that does not start with a number converts to a rate of 0.
   object->SetProductionRate(dAtof(argv[2]));
}
ConsoleMethod(ICmpBuilding, getProductionName, const char*, 2, 2, "building.getProductionName()")
{
   return object->GetProduce();
}
ConsoleMethod(ICmpBuilding, produceResources, void, 2, 2, "building.produceResources()")
{
   // Script gets the unforced form only; the force flag is fixed to false here.
   object->ProduceResources(false);
}
ConsoleMethod(ICmpBuilding, startProduce, void, 3, 3, "building.startProduce(code)")
{
   object->StartProduce(dAtoi(argv[2]));
}
ConsoleMethod(ICmpBuilding, startExclusiveProduce, void, 3, 3, "building.startExclusiveProduce(code)")
{
   object->StartExclusiveProduce(dAtoi(argv[2]));
}
ConsoleMethod(ICmpBuilding, stopProduce, void, 3, 3, "building.stopProduce(code)")
{
   object->StopProduce(dAtoi(argv[2]));
}
ConsoleMethod(ICmpBuilding, isProducing, bool, 3, 3, "building.isProducing(code)")
{
   return object->IsProducing(dAtoi(argv[2]));
}
ConsoleMethod(ICmpBuilding, doesProduce, bool, 3, 3, "building.doesProduce(code)")
{
   return object->DoesProduce(dAtoi(argv[2]));
}
ConsoleMethod(ICmpBuilding, doesConsume, bool, 3, 3, "building.doesConsume(code)")
{
   return object->DoesConsume(dAtoi(argv[2]));
}
ConsoleMethod(ICmpBuilding, doesProduceResources, bool, 2, 2, "building.doesProduceResources()")
{
   return object->DoesProduceResources();
}
ConsoleMethod(ICmpBuilding, getProduceDatablock, const char*, 3, 3, "building.getProduceDatablock(name)")
{
   const ICmpBuildingData* data = object->GetBuildingData();
   // Without a datablock the answer is empty text, and getProducePointCount likewise gives 0.
   return data ? data->GetProduceDatablock(argv[2]) : "";
}
ConsoleMethod(ICmpBuilding, getProducePointCount, S32, 3, 3, "building.getProducePointCount(name)")
{
   const ICmpBuildingData* data = object->GetBuildingData();
   return data ? data->GetProducePointCount(argv[2]) : 0;
}
ConsoleMethod(ICmpBuilding, getProducePoint, const char*, 4, 4, "building.getProducePoint(name, i)")
{
   const ICmpBuildingData* data = object->GetBuildingData();
   const ICmpBuildingData::ProducePoint* point =
      data ? data->GetProducePoint(argv[2], dAtoi(argv[3])) : nullptr;
   Point3F at(0.0f, 0.0f, 0.0f);
   if (point) {
      // Points are stored relative to the building and moved into the world by the owner's
      // transform: with an unrotated owner at (100, 50, 0), the point (2, 0, 0) is returned as
      // "102 50 0". Without an owner the relative point is returned unchanged.
      at.set(point->x, point->y, point->z);
      if (const KVG::KVGameObj* owner = object->GetOwnerObject())
         owner->getTransform().mulP(at);
   }
   // A missing point comes back as "0 0 0", which is also a valid position, so scripts should stay
   // below getProducePointCount.
   return ReturnPoint(at);
}
ConsoleMethod(ICmpBuilding, getProduceRotation, F32, 4, 4, "building.getProduceRotation(name, i)")
{
   const ICmpBuildingData* data = object->GetBuildingData();
   const ICmpBuildingData::ProducePoint* point =
      data ? data->GetProducePoint(argv[2], dAtoi(argv[3])) : nullptr;
   // With no point to follow, any heading in degrees will do, and the owner's yaw is left out. The
   // random value is drawn anew on each call, so a script that needs it twice has to keep it.
   if (!point)
      return gRandGen.randF() * 360.0f;
   const F32 rotation = point->randomRotation ? gRandGen.randF() * 360.0f : point->rotation;
   F32 yaw = 0.0f;
   if (const KVG::KVGameObj* owner = object->GetOwnerObject()) {
      const MatrixF& m = owner->getTransform();
      // Rounding can leave a matrix entry slightly above 1 or below -1, for which acos and asin
      // return NaN; the clamps prevent that.
      const F32 r00 = m(0, 0) < -1.0f ? -1.0f : m(0, 0) > 1.0f ? 1.0f : m(0, 0);
      const F32 r10 = m(1, 0) < -1.0f ? -1.0f : m(1, 0) > 1.0f ? 1.0f : m(1, 0);
      yaw = std::acos(r00);
      // acos covers just half a turn, so the sign of the sine entry picks the other half. The yaw
      // grows opposite to the matrix angle: a matrix turn of 90 degrees has entries 0 and 1 and
      // gives 360 - 90 = 270, while a turn of -90 gives 90.
      if (std::asin(r10) > 0.0f)
         yaw = 2.0f * F32(M_PI) - yaw;
      yaw *= 180.0f / F32(M_PI);
   }
   // The sum is in degrees and is not wrapped: a point rotation of 200 on a building with yaw 270
   // returns 470.
   return rotation + yaw;
}
ConsoleMethod(ICmpBuilding, getDuplicateCount, S32, 2, 2, "building.getDuplicateCount()")
{
   return object->GetDuplicateCount();
}
ConsoleMethod(ICmpBuilding, getUniqueProduceCount, S32, 2, 2, "building.getUniqueProduceCount()")
{
   return object->GetUniqueProduceCount();
}
ConsoleMethod(ICmpBuilding, getFacingDir, S32, 2, 2, "building.getFacingDir()")
{
   const ICmpBuildingData* data = object->GetBuildingData();
   const KVG::KVGameObj* owner = object->GetOwnerObject();
   if (!data || !owner)
      return 0;
   // Only an unturned owner, whose first matrix entry is 1, uses the direction from the datablock.
   // A quarter turn (0) or a half turn (-1) gives 1, and so does any smaller turn that brings the
   // entry below 1. The 0 above stands for a missing datablock or owner.
   return owner->getTransform()(0, 0) < 1.0f ? 1 : data->facingDir;
}

//--- props
ConsoleMethod(ICmpBuilding, addProp, void, 4, 4, "building.addProp(id, level)")
{
   // An unknown object arrives as id 0 and is not added.
   object->AddProp(IdArg(argv[2]), dAtoi(argv[3]));
}
ConsoleMethod(ICmpBuilding, getPropCount, S32, 2, 2, "building.getPropCount()")
{
   return object->GetPropCount();
}
ConsoleMethod(ICmpBuilding, clearProps, void, 2, 2, "building.clearProps()")
{
   // This deletes the prop objects themselves as well as emptying the list, so ids a script has
   // kept from getProp no longer name anything afterwards.
   object->ClearProps();
}
ConsoleMethod(ICmpBuilding, getProp, S32, 3, 3, "building.getProp(i)")
{
   return S32(object->GetProp(dAtoi(argv[2])));
}
ConsoleMethod(ICmpBuilding, updateProps, void, 3, 3, "building.updateProps(level)")
{
   object->UpdateProps(dAtoi(argv[2]));
}
ConsoleMethod(ICmpBuilding, getObject, S32, 2, 2, "building.getObject(): the owner's id")
{
   // This is the game object's id, not the id of the component the method is called on.
   // getObjectId below gives the same answer.
   return S32(object->GetOwner());
}
ConsoleMethod(ICmpBuilding, getObjectId, S32, 2, 2, "building.getObjectId(): the owner's id")
{
   return S32(object->GetOwner());
}

//--- status, repair and fire
ConsoleMethod(ICmpBuilding, setRepair, void, 3, 3, "building.setRepair(flag)")
{
   // dAtob accepts "true" in any letter case or a number other than 0; other text, "yes" included,
   // counts as false.
   object->SetRepair(dAtob(argv[2]));
}
ConsoleMethod(ICmpBuilding, underRepair, bool, 2, 2, "building.underRepair()")
{
   return object->IsUnderRepair();
}
ConsoleMethod(ICmpBuilding, catchFire, void, 3, 3, "building.catchFire(strength)")
{
   object->CatchFire(dAtof(argv[2]));
}
ConsoleMethod(ICmpBuilding, extinguishFire, void, 3, 3, "building.extinguishFire(strength)")
{
   object->ExtinguishFire(dAtof(argv[2]));
}
ConsoleMethod(ICmpBuilding, getFireStrength, F32, 2, 2, "building.getFireStrength()")
{
   // A negative result marks a building that cannot burn, so compare with > 0, or call onFire, to
   // test for a fire.
   return object->GetFireStrength();
}
ConsoleMethod(ICmpBuilding, onFire, bool, 2, 2, "building.onFire()")
{
   return object->IsOnFire();
}
ConsoleMethod(ICmpBuilding, isFlammable, bool, 2, 2, "building.isFlammable()")
{
   // Flammable also requires the vulnerable flag, so a building whose strength is 0 still answers
   // false here once that flag is off.
   return object->IsFlammable();
}
ConsoleMethod(ICmpBuilding, setStatus, void, 3, 3, "building.setStatus(n)")
{
   // The argument is a status number from $BuildingStatus, not a bit mask: 2 means Fire, and 0
   // (Normal) has no bit of its own.
   object->SetStatus(dAtoi(argv[2]));
}
ConsoleMethod(ICmpBuilding, clearStatus, void, 3, 3, "building.clearStatus(n)")
{
   object->ClearStatus(dAtoi(argv[2]));
}
ConsoleMethod(ICmpBuilding, hasStatus, bool, 3, 3, "building.hasStatus(n)")
{
   return object->HasStatus(dAtoi(argv[2]));
}
ConsoleMethod(ICmpBuilding, clearAllStatus, void, 2, 2, "building.clearAllStatus()")
{
   object->ClearAllStatus();
}

//--- door and work data
ConsoleMethod(ICmpBuilding, getDoor, const char*, 2, 2,
              "building.getDoor(): the door's footprint cell on the terrain")
{
   const Point3F door = object->GetDoorPosition();
   // Converting to a cell and back snaps the door to the footprint grid, so the returned x and y
   // can differ from the exact door position. Without a datablock or owner the door is zero, and
   // the result is the cell at the world origin.
   const Point2I cell = hw2terr::WorldToFootprintCell(door.x, door.y);
   Point3F at = hw2terr::FootprintCellToWorld(cell.x, cell.y);
   // The height is read after the snap, at the returned x and y, so the point lies on the terrain
   // whatever height the door offset has.
   at.z = hw2terr::GetTerrainHeight(at.x, at.y);
   return ReturnPoint(at);
}
ConsoleMethod(ICmpBuilding, canWalkTo, bool, 2, 2, "building.canWalkTo()")
{
   const ICmpBuildingData* data = object->GetBuildingData();
   return data && data->HasFlag(ICmpBuildingData::FlagCanWalkTo);
}
ConsoleMethod(ICmpBuilding, getUniform, const char*, 2, 2, "building.getUniform()")
{
   return DataText(object, &ICmpBuildingData::workUniform);
}
ConsoleMethod(ICmpBuilding, getWorkerAI, const char*, 2, 2, "building.getWorkerAI()")
{
   return DataText(object, &ICmpBuildingData::workerAI);
}
ConsoleMethod(ICmpBuilding, getWorkGatherMount, const char*, 2, 2, "building.getWorkGatherMount()")
{
   return DataText(object, &ICmpBuildingData::workGatherMount);
}
ConsoleMethod(ICmpBuilding, getWorkAnimation, const char*, 2, 2, "building.getWorkAnimation()")
{
   const ICmpBuildingData* data = object->GetBuildingData();
   return data ? data->GetWorkAnimation() : "";
}
ConsoleMethod(ICmpBuilding, getWorkItem, const char*, 4, 4, "building.getWorkItem(index, gender)")
{
   const ICmpBuildingData* data = object->GetBuildingData();
   // Both arguments are numbers, index first and gender second; a word given for the gender
   // converts to 0.
   return data ? KVG::ConsoleReturnText(data->GetWorkItemName(dAtoi(argv[2]), dAtoi(argv[3]))) : "";
}
ConsoleMethod(ICmpBuilding, getWorkItemMount, S32, 4, 4, "building.getWorkItemMount(index, gender)")
{
   const ICmpBuildingData* data = object->GetBuildingData();
   return data ? data->GetWorkItemMount(dAtoi(argv[2]), dAtoi(argv[3])) : 0;
}
