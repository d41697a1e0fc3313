// A target building's targets: the props around it that its employees work on, and the
// production taken out of their pools.

#include "Game/Components/com_buildingproduction.h"
#include "Game/Components/com_ccmpprop.h"
#include "Game/Components/com_ccmptargetbuilding.h"
#include "Game/UI/HUD/ui_resources.h"
#include "Game/UI/HUD/ui_resourcesCap.h"
#include "Game/UI/HUD/ui_resourcesStack.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "Game/World/ObjectSystem/os_igameobjects.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/console/console.h"
#include "engine/core/random.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"
#include "engine/terrain/hw2terrext.h"

namespace KVG {

namespace {

ICmpProp* PropOf(const SimObject* object)
{
   const ObjectMan* manager = ObjectMan::GetInstance();
   if (!object || !manager)
      return nullptr;
   return dynamic_cast<ICmpProp*>(manager->QueryInterface(object->getId(), CID_PROP));
}

bool HoldsSomething(const SimObject* object)
{
   const ICmpProp* prop = PropOf(object);
   return prop && !prop->IsEmpty();
}

} // namespace

Vector<S32> CCmpTargetBuilding::HeldSlots() const
{
   Vector<S32> held;
   // Both limits matter: an entry past employeeCount may still hold a former target, and the
   // employee count may exceed the slots.
   for (S32 i = 0; i < employeeCount && i < S32(targets.size()); i++)
      if (targets[i].getObject())
         held.push_back(i);
   return held;
}

bool CCmpTargetBuilding::RefreshCandidates()
{
   KVGameObj* owner = GetOwnerObject();
   const CCmpTargetBuildingData* data = GetTargetData();
   if (!owner || !data || !candidates)
      return false;
   candidates->Clear();
   hw2terr::CollectTargetObjects(owner, data->targetRadius, *candidates);

   // Judged before the worked-on props are taken out of the list, so that a prop being harvested
   // still counts as supply. A unit in any pool clears both statuses; otherwise only the resources
   // the building produces are marked.
   if (employeeCount > 0) {
      bool anyLeft = false;
      for (const S32 id : candidates->GetIds())
         anyLeft = anyLeft || HoldsSomething(Sim::findObject(SimObjectId(id)));
      if (anyLeft) {
         ClearStatus(StatusNoGold);
         ClearStatus(StatusNoWood);
      } else {
         if (DoesProduce(BuildingProduction::Gold))
            SetStatus(StatusNoGold);
         if (DoesProduce(BuildingProduction::Wood))
            SetStatus(StatusNoWood);
      }
   }
   // Props an employee already works on are no candidates.
   for (const S32 slot : HeldSlots())
      candidates->RemoveId(S32(targets[slot].getObject()->getId()));
   // True even with an empty list: the scan ran but found nothing free.
   return true;
}

bool CCmpTargetBuilding::AssignTarget(S32 slot)
{
   if (!candidates || (candidates->IsEmpty() && !RefreshCandidates()))
      return false;
   if (slot < 0 || slot >= employeeCount || slot >= S32(targets.size()))
      return false;
   // Dry targets are let go in all employee slots first, so the fallback below cannot hand one on.
   for (S32 i = 0; i < employeeCount && i < S32(targets.size()); i++)
      if (targets[i].getObject() && !HoldsSomething(targets[i].getObject()))
         targets[i] = nullptr;

   // Cleared so that the loop below draws, and so that HeldSlots does not offer the slot its own
   // old target.
   targets[slot] = nullptr;
   // A listed id whose object is gone is dropped and another one drawn.
   while (!candidates->IsEmpty() && !targets[slot].getObject()) {
      const std::vector<S32>& ids = candidates->GetIds();
      // randI includes both ends. The id is copied out because RemoveId changes the list that ids
      // refers to; each pass shortens that list, so the loop ends.
      const S32 id = ids[size_t(gRandGen.randI(0, S32(ids.size()) - 1))];
      targets[slot] = GameObjectFromId(SimObjectId(id));
      candidates->RemoveId(id);
   }
   if (!targets[slot].getObject()) {
      // Nothing left to hand out: work beside another employee.
      const Vector<S32> held = HeldSlots();
      if (!held.empty())
         targets[slot] = targets[held[gRandGen.randI(0, S32(held.size()) - 1)]];
   }
   // True does not promise a target: with no candidate and no other held slot it stays null, which
   // TakeShare and TakeFromTargets test for.
   return true;
}

bool CCmpTargetBuilding::AddEmployee(SimObjectId character)
{
   if (!Parent::AddEmployee(character))
      return false;
   const S32 slot = employeeCount - 1;
   // A former employee's target may remain in this entry.
   if (slot < S32(targets.size()))
      targets[slot] = nullptr;
   return AssignTarget(slot);
}

void CCmpTargetBuilding::RemoveEmployee(SimObjectId character)
{
   const S32 freed = DetachEmployee(character);
   if (freed < 0)
      return;
   // DetachEmployee has already lowered the count, so this is the old last index: removing the
   // first of three gives freed 0 and last 2.
   const S32 last = employeeCount;
   if (last >= S32(targets.size()) || freed >= S32(targets.size()))
      return;
   // The last employee moved into the freed entry and keeps working on its target; that
   // target is offered to the others too.
   if (const SimObject* target = targets[last].getObject())
      if (candidates)
         candidates->AddId(S32(target->getId()));
   if (last != freed)
      targets[freed] = targets[last];
}

//------------------------------------------------------------------------------------------
// Production

F32 CCmpTargetBuilding::TakeShare(S32 slot, S32 code, F32 share, F32& taken)
{
   // With a share of 10 and a prop holding 4, taken grows by 4, the prop is emptied and told
   // "onDestroy", and the next target is asked for the remaining 6.
   F32 rest = share;
   while (rest > 0.0f) {
      SimObject* target = targets[slot].getObject();
      if (!target)
         return rest;
      ICmpProp* prop = PropOf(target);
      if (!prop) {
         // Something that lost its prop can give nothing: another target takes over.
         targets[slot] = nullptr;
         if (!AssignTarget(slot))
            return rest;
         continue;
      }
      const F32 uncovered = prop->TakeAmount(code, rest);
      taken += rest - uncovered;
      // A prop that covers the rest exactly stays in the slot, even if now empty; it is replaced
      // when it next falls short or when AssignTarget sweeps the slots.
      if (uncovered <= 0.0f)
         return 0.0f;
      rest = uncovered;
      // Clears the other pools too, so HoldsSomething turns false and AssignTarget will not keep
      // or share this prop.
      prop->EmptyPools();
      Con::executef(target, "onDestroy");
      if (!AssignTarget(slot))
         return rest;
   }
   return 0.0f;
}

F32 CCmpTargetBuilding::TakeFromTargets(S32 code, F32 amount)
{
   F32 taken = 0.0f;
   while (amount > 0.0f) {
      for (S32 i = 0; i < employeeCount && i < S32(targets.size()); i++)
         if (!targets[i].getObject())
            AssignTarget(i);
      const Vector<S32> held = HeldSlots();
      if (held.empty())
         break;
      // An amount of 10 over two held slots asks 5 of each; if one gives just 2, the missing 3 is
      // split anew in the next pass.
      const F32 share = amount / F32(held.size());
      const F32 before = taken;
      F32 leftover = 0.0f;
      for (const S32 slot : held)
         leftover += TakeShare(slot, code, share, taken);
      // A pass that found nothing to take would find nothing again.
      if (taken == before)
         break;
      amount = leftover;
   }
   return taken;
}

void CCmpTargetBuilding::ProduceResources(bool force)
{
   (void)force;
   KVGameObj* owner = GetOwnerObject();
   if (!owner || owner->GetTeam() != kPlayerTeam)
      return;
   KVResource* resource =
      isServerObject() ? KVResourceStack::GetServerResource() : KVResourceStack::GetClientResource();
   // Comes before the employee check, so the happiness rates are updated even for a building
   // nobody works in.
   if (resource)
      resource->UpdateHappinessRates();
   if (employeeCount == 0)
      return;
   // Gold, wood, water, food.
   S32 amounts[4];
   for (S32 code = 1; code <= 4; code++)
      amounts[code - 1] = GetProductionAmount(code);
   if (!RefreshCandidates())
      return;

   const BuildingProduction& settings = BuildingProduction::Get();
   S32 totals[4] = {0, 0, 0, 0};
   for (S32 code = 1; code <= 4; code++) {
      if (!DoesProduce(code))
         continue;
      // The rate applies after the taking: 10 units taken at a rate of 0.5 cost the pools 10 and
      // add 5 to the resource.
      const F32 taken = TakeFromTargets(code, F32(amounts[code - 1]));
      // The shares add up to whole units only up to the float's rounding.
      totals[code - 1] = S32(taken * settings.RateOf(code) + 0.0001f);
      if (KVResourceCap* cap = resource ? resource->GetCap(code) : nullptr)
         cap->IncreaseCount(S64(totals[code - 1]));
   }
   if (isServerObject() && (totals[0] || totals[1] || totals[2] || totals[3])) {
      // Four integers of up to 11 characters, three spaces and the terminator need 48 bytes.
      char text[64];
      dSprintf(text, sizeof(text), "%i %i %i %i", totals[0], totals[1], totals[2], totals[3]);
      CallScript("SendProduction", text);
   }
   UpdateProductionValues();
}

} // namespace KVG
