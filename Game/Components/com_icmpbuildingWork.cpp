// A building's workforce (employees, tenants, hiders), its door, its status flags and fire.

#include "Game/Components/com_icmpbuilding.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/console/console.h"
#include "engine/console/namespace.h"
#include "engine/sim/simBase.h"

namespace KVG {

namespace {

// Keeps a building's settlers in three lists of fixed storage, each with its own count of used
// slots at the front. Adding and removing go through AddTo and RemoveFrom, which accept only ids
// that resolve to a character. The public methods then mark the list for the ghosts on the server,
// and for employees also update lights and production values. Status, repair and fire changes
// follow a similar path: change the field, call a script where one is due, set the mask bit.
SimObject* ResolveCharacter(SimObjectId id)
{
   SimObject* object = Sim::findObject(id);
   const ObjectMan* manager = ObjectMan::GetInstance();
   return object && manager && manager->IsCharacterObject(object) ? object : nullptr;
}

} // namespace

bool ICmpBuilding::CanAdd(const SettlerList& list, S32 count) const
{
   // The list's size is its capacity and count the slots in use, so a list without storage takes
   // no one.
   return !list.empty() && GetBuildingData() && count < S32(list.size());
}

// Returns 0 for an index outside the used slots as well as for a slot whose object is gone.
SimObjectId ICmpBuilding::EntryId(const SettlerList& list, S32 count, S32 index)
{
   if (index < 0 || index >= count || index >= S32(list.size()))
      return 0;
   const SimObject* object = list[index].getObject();
   return object ? object->getId() : 0;
}

bool ICmpBuilding::AddTo(SettlerList& list, S32& count, SimObjectId character)
{
   if (!CanAdd(list, count))
      return false;
   SimObject* object = ResolveCharacter(character);
   if (!object)
      return false;
   list[count++] = object;
   return true;
}

// Returns the slot the character had, or -1 if it isn't a character or isn't listed.
S32 ICmpBuilding::RemoveFrom(SettlerList& list, S32& count, SimObjectId character)
{
   SimObject* object = ResolveCharacter(character);
   if (!object)
      return -1;
   for (S32 i = 0; i < count && i < S32(list.size()); i++)
      if (list[i].getObject() == object) {
         // The last entry fills the gap, so the used slots stay together but their order changes:
         // removing A from A, B, C leaves C, B and returns 0.
         list[i] = list[count - 1];
         list[count - 1] = nullptr;
         count--;
         return i;
      }
   return -1;
}

S32 ICmpBuilding::GetEmployeeMax() const
{
   const ICmpBuildingData* data = GetBuildingData();
   // Without a datablock the limit is 0, which EnterState and ExtinguishFire read as a building
   // that needs no workers.
   return data ? data->employeeMax : 0;
}

S32 ICmpBuilding::GetTenantMax() const
{
   const ICmpBuildingData* data = GetBuildingData();
   return data ? data->tenantMax : 0;
}

S32 ICmpBuilding::GetHiderMax() const
{
   const ICmpBuildingData* data = GetBuildingData();
   return data ? data->hiderMax : 0;
}

bool ICmpBuilding::AddEmployee(SimObjectId character)
{
   if (!AddTo(employees, employeeCount, character))
      return false;
   // Only the first employee switches the lights on, and a burning building stays dark until
   // ExtinguishFire.
   if (employeeCount == 1 && !IsOnFire())
      SetLights(true);
   if (isServerObject()) {
      setMaskBits(EmployeesMask);
      // Production depends on the number of employees, so the stored values are renewed at once
      // and don't wait for the next tick.
      UpdateProductionValues();
   }
   return true;
}

S32 ICmpBuilding::DetachEmployee(SimObjectId character)
{
   const S32 before = employeeCount;
   const S32 index = RemoveFrom(employees, employeeCount, character);
   // The comparison with the old count tells a real removal from an unknown character, so neither
   // the mask nor the script is triggered for nothing.
   if (isServerObject() && employeeCount != before) {
      setMaskBits(EmployeesMask);
      if (employeeCount == 0) {
         // When the last employee leaves, the script is asked to remove the produce, but only if
         // one is set.
         if (*GetProduce())
            CallScript("removeProduce", ScriptIds().CStr());
         SetLights(false);
      }
   } else if (employeeCount == 0) {
      SetLights(false);
   }
   if (isServerObject())
      UpdateProductionValues();
   return index;
}

void ICmpBuilding::RemoveEmployee(SimObjectId character)
{
   DetachEmployee(character);
   if (employeeCount == 0)
      SetLights(false);
   if (isServerObject())
      UpdateProductionValues();
}

void ICmpBuilding::RemoveAllEmployees()
{
   employeeCount = 0;
   SetLights(false);
}

bool ICmpBuilding::AddTenant(SimObjectId character)
{
   if (!AddTo(tenants, tenantCount, character))
      return false;
   if (isServerObject())
      setMaskBits(TenantsMask);
   return true;
}

S32 ICmpBuilding::RemoveTenant(SimObjectId character)
{
   const S32 before = tenantCount;
   const S32 index = RemoveFrom(tenants, tenantCount, character);
   // The tenant is already off the list when the script runs, so the script sees the new count.
   if (isServerObject() && tenantCount != before) {
      setMaskBits(TenantsMask);
      // Letter case aside this is the console method removeTenant: only a script of that
      // name is called.
      Namespace* own = getNamespace();
      const Namespace::Entry* script = own ? own->lookupOwnText("RemoveTenant") : nullptr;
      if (script && script->mType == Namespace::Entry::ScriptFunctionType)
         CallScript("RemoveTenant");
   }
   return index;
}

bool ICmpBuilding::AddHider(SimObjectId character)
{
   if (!AddTo(hiders, hiderCount, character))
      return false;
   if (isServerObject())
      setMaskBits(HidersMask);
   return true;
}

S32 ICmpBuilding::RemoveHider(SimObjectId character)
{
   const S32 before = hiderCount;
   const S32 index = RemoveFrom(hiders, hiderCount, character);
   if (isServerObject() && hiderCount != before)
      setMaskBits(HidersMask);
   return index;
}

// The datablock holds the door relative to the building, and the owner's transform turns it into a
// world position. Without a datablock or owner the result is the origin.
Point3F ICmpBuilding::GetDoorPosition() const
{
   const ICmpBuildingData* data = GetBuildingData();
   const KVGameObj* owner = GetOwnerObject();
   Point3F door(0.0f, 0.0f, 0.0f);
   if (data && owner)
      owner->getTransform().mulP(data->door, &door);
   return door;
}

//------------------------------------------------------------------------------------------
// Status, repair and fire

void ICmpBuilding::ReportStatus(U32 oldBits, U32 newBits)
{
   for (S32 n = 0; n < StatusCount; n++) {
      const U32 bit = 1u << n;
      if ((oldBits & bit) != (newBits & bit))
         CallScript("onStatusChange", n, (newBits & bit) ? "1" : "0");
   }
}

void ICmpBuilding::SetStatus(S32 n)
{
   // Number 0 can't be set because HasStatus uses it to ask for no status at all. A flag that is
   // already set causes neither a script call nor an update.
   if (!isServerObject() || n <= 0 || n >= 32 || (status & (1u << n)))
      return;
   // The report comes before the assignment, so a script that asks for the status during the
   // callback still gets the old one.
   ReportStatus(status, status | (1u << n));
   status |= 1u << n;
   setMaskBits(StatusMask);
}

void ICmpBuilding::ClearStatus(S32 n)
{
   if (!isServerObject() || n <= 0 || n >= 32 || !(status & (1u << n)))
      return;
   ReportStatus(status, status & ~(1u << n));
   status &= ~(1u << n);
   setMaskBits(StatusMask);
}

void ICmpBuilding::ClearAllStatus()
{
   ReportStatus(status, 0);
   status = 0;
}

bool ICmpBuilding::HasStatus(S32 n) const
{
   if (n == 0)
      return status == 0;
   return n > 0 && n < 32 && (status & (1u << n)) != 0;
}

void ICmpBuilding::CatchFire(F32 amount)
{
   // A negative strength shuts out both CatchFire and ExtinguishFire, so such a building never
   // starts to burn through here.
   if (fireStrength < 0.0f || amount <= 0.0f)
      return;
   // The script and the lights react only to the outbreak. More fire on a burning building just
   // adds to the strength.
   if (!IsOnFire()) {
      CallScript("onCatchFire");
      SetLights(false);
   }
   fireStrength += amount;
   if (isServerObject())
      setMaskBits(FireMask);
}

void ICmpBuilding::ExtinguishFire(F32 amount)
{
   if (fireStrength <= 0.0f || amount <= 0.0f)
      return;
   fireStrength -= amount;
   if (fireStrength <= 0.0f) {
      // The strength stops at 0: taking 5 from 3 must not leave -2, which would block later fires.
      fireStrength = 0.0f;
      CallScript("onExtinguishFire");
      // The lights come back only if someone works here or the building needs no workers.
      if (employeeCount > 0 || GetEmployeeMax() == 0)
         SetLights(true);
   }
   if (isServerObject())
      setMaskBits(FireMask);
}

void ICmpBuilding::SetRepair(bool flag)
{
   // Setting the same value again returns early and sends nothing to the ghosts.
   if (flag == underRepair)
      return;
   underRepair = flag;
   setMaskBits(RepairMask);
}

void ICmpBuilding::SetBuilder(SimObjectId id)
{
   // The id is kept as a number, with 0 for no builder. packUpdate looks the object up when it
   // sends the field.
   builder = S32(id);
   setMaskBits(BuilderMask);
}

} // namespace KVG
