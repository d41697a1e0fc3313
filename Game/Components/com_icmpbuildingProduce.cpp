// A building's state step and its production.

#include <cmath>
#include <set>
#include <string>

#include "Game/Components/com_buildingproduction.h"
#include "Game/Components/com_icmpbuilding.h"
#include "Game/UI/HUD/ui_resources.h"
#include "Game/UI/HUD/ui_resourcesCap.h"
#include "Game/UI/HUD/ui_resourcesStack.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjdata.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "Game/World/Object/go_objectdatabase.h"
#include "Game/World/ObjectSystem/os_igameobjects.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/console/console.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"

namespace KVG {

namespace {

// The resource codes of the stored values, in their order.
constexpr S32 kValueCodes[4] = {BuildingProduction::Gold, BuildingProduction::Wood, BuildingProduction::Food,
                                BuildingProduction::Water};
// The order a tick pays in and shows its amounts.
constexpr S32 kTickCodes[4] = {BuildingProduction::Gold, BuildingProduction::Wood, BuildingProduction::Water,
                               BuildingProduction::Food};

// Maps a resource code to its slot in production and consumption. A code outside kValueCodes gives
// -1, which the two GetTrue methods turn into 0.
S32 ValueIndexOf(S32 code)
{
   for (S32 i = 0; i < 4; i++)
      if (kValueCodes[i] == code)
         return i;
   return -1;
}

// Server objects and ghosts work on separate resource sets, so callers pass their own side to keep
// a ghost's figures out of the server's stock.
KVResource* SideResource(bool server)
{
   return server ? KVResourceStack::GetServerResource() : KVResourceStack::GetClientResource();
}

KVResourceCap* CapOf(KVResource* resource, S32 code)
{
   return resource ? resource->GetCap(code) : nullptr;
}

// The produce names that count as livestock and crops.
constexpr const char* kFarmProduce[] = {"chicken", "pig", "cow", "wheat", "corn", "pumpkin", "sheep"};

// Calls visit with each building component of the player on that side that is producing.
template <typename Visit> void ForEachProducingPlayerBuilding(bool server, Visit visit)
{
   // Without a database, a list or a manager nothing is visited, and the counts built on this come
   // out as 0.
   const KVObjectDatabase* database = KVObjectDatabase::GetInstance();
   const ObjectMan* manager = ObjectMan::GetInstance();
   const KVGameObjList* list = database ? database->GetList(server ? KVObjectDatabase::ServerBuildings
                                                                   : KVObjectDatabase::ClientBuildings)
                                        : nullptr;
   if (!list || !manager)
      return;
   for (U32 i = 0; i < list->GetSize(); i++) {
      KVGameObj* object = nullptr;
      if (!list->GetObjectAt(i, object) || !object || object->GetTeam() != kPlayerTeam)
         continue;
      const ICmpBuilding* building =
         dynamic_cast<const ICmpBuilding*>(manager->FindInterface(object->getId(), IID_BUILDING));
      // The state must already be Production. A building that has only requested it through
      // nextState isn't visited yet.
      if (building && building->GetState() == GameConstants::Production)
         visit(*building);
   }
}

} // namespace

// Counts the producing player buildings that share this datablock. The building counts itself too
// when it passes the same filter.
S32 ICmpBuilding::GetDuplicateCount() const
{
   S32 count = 0;
   ForEachProducingPlayerBuilding(isServerObject(), [&](const ICmpBuilding& other) {
      if (other.getDataBlock() == getDataBlock())
         count++;
   });
   return count;
}

// Counts kinds of farm produce, not farms: two staffed pig farms and one staffed corn field give
// 2, because the set keeps a name once. A farm without employees adds nothing.
S32 ICmpBuilding::GetUniqueProduceCount() const
{
   std::set<std::string> names;
   ForEachProducingPlayerBuilding(isServerObject(), [&](const ICmpBuilding& other) {
      if (other.GetEmployeeCount() < 1)
         return;
      for (const char* kind : kFarmProduce)
         if (dStricmp(other.GetProduce(), kind) == 0)
            names.insert(other.GetProduce());
   });
   return S32(names.size());
}

//------------------------------------------------------------------------------------------
// States

void ICmpBuilding::SetState(S32 requested)
{
   // Only the request is stored here. The exit and enter steps run in the next Update that finds
   // state and nextState different.
   nextState = requested;
   setMaskBits(StateMask);
}

void ICmpBuilding::ForceState(S32 forced)
{
   // With both fields equal, Update sees no transition, so neither ExitState nor EnterState runs
   // for a forced state.
   state = nextState = forced;
   setMaskBits(StateMask | ForcedStateMask);
}

void ICmpBuilding::Update(F32 dt, const Move* move)
{
   (void)move;
   // A zero time step or a detached building runs no scripts and leaves a requested state pending.
   if (dt == 0.0f || !IsAttached())
      return;
   const String ids = ScriptIds();
   if (state == nextState) {
      static const char* const kUpdates[] = {"onNoStateUpdate", "onConstructionUpdate", "onProductionUpdate",
                                             "onDestructionUpdate"};
      // The state doubles as the index into kUpdates, so the range check keeps an unknown value
      // from reading outside the array.
      if (state >= NoState && state <= Destruction)
         CallScript(kUpdates[state], ids.CStr());
      return;
   }
   // A tick that changes state runs no update script. The exit script still sees the old state,
   // and nextState is read after it, so a request made during the exit is the one entered.
   ExitState(state);
   state = nextState;
   EnterState(state);
}

void ICmpBuilding::ExitState(S32 left)
{
   if (left == Construction)
      CallScript("onConstructionExit", ScriptIds().CStr());
   else if (left == Production)
      CallScript("onProductionExit", ScriptIds().CStr());
}

void ICmpBuilding::EnterState(S32 entered)
{
   const String ids = ScriptIds();
   // A building that can't have employees gets its lights from its state here. For the others the
   // lights follow the workforce in AddEmployee and DetachEmployee.
   const bool noWorkers = GetEmployeeMax() == 0;
   ObjectMan* manager = ObjectMan::GetInstance();
   switch (entered) {
   case Construction:
      CallScript("onConstructionEnter", ids.CStr());
      if (noWorkers)
         SetLights(false);
      break;
   case Production:
      CallScript("onProductionEnter", ids.CStr());
      if (noWorkers && !IsOnFire())
         SetLights(true);
      // The owner's booster is refreshed both when production begins and on destruction, after
      // state has its new value.
      if (manager)
         manager->UpdateBooster(Sim::findObject(GetOwner()));
      break;
   case Destruction:
      CallScript("onDestructionEnter", ids.CStr());
      if (noWorkers)
         SetLights(false);
      if (manager)
         manager->UpdateBooster(Sim::findObject(GetOwner()));
      break;
   default: break;
   }
}

//------------------------------------------------------------------------------------------
// Production values

F32 ICmpBuilding::GetConsumptionSatisfaction(S32 level) const
{
   const ICmpBuildingData* data = GetBuildingData();
   if (!data)
      return 1.0f;
   KVResource* resource = SideResource(isServerObject());
   F32 covered = 0.0f;
   F32 wanted = 0.0f;
   for (S32 code = 1; code <= 4; code++) {
      const F32 c = F32(data->GetConsumptionValue(code, level));
      const KVResourceCap* cap = CapOf(resource, code);
      const F32 s = cap ? F32(cap->GetCount()) : 0.0f;
      covered += s < c ? s : c;
      wanted += c;
   }
   // A building that consumes nothing counts as fully satisfied, which also avoids a division by
   // zero.
   return wanted == 0.0f ? 1.0f : covered / wanted;
}

// Recomputes the stored production and consumption for the present number of employees. A listed
// value of 10 with a boost of 0.5 becomes 15. At a satisfaction of 0.7 and all other factors 1
// that is 10.5, stored as 10.
void ICmpBuilding::UpdateProductionValues()
{
   const ICmpBuildingData* data = GetBuildingData();
   if (!data)
      return;
   const BuildingProduction& settings = BuildingProduction::Get();
   KVResource* resource = SideResource(isServerObject());
   const S32 k = employeeCount;
   const F32 satisfaction = GetConsumptionSatisfaction(k);
   const F32 boost = settings.BoostOf(data) + 1.0f;
   for (S32 i = 0; i < 4; i++) {
      const S32 code = kValueCodes[i];
      F32 v = F32(data->GetProductionValue(code, GetProduce(), k)) * produceRate;
      v *= settings.SpecialFactor(data, code);
      v = boost * v;
      const KVResourceCap* cap = CapOf(resource, code);
      const F32 capRate = cap ? cap->GetProductionRate() : 1.0f;
      // The product is cut to a whole number only at the end, so the single factors lose no
      // fractions. The setters ignore a value that didn't change, which makes repeated calls cheap
      // on the network.
      SetProductionValue(i, S32(satisfaction * capRate * v * settings.RateOf(code)));
      SetConsumptionValue(i, data->GetConsumptionValue(code, k));
   }
}

void ICmpBuilding::SetProductionValue(S32 i, S32 value)
{
   if (i < 0 || i >= 4 || production[i] == value)
      return;
   production[i] = value;
   if (isServerObject()) {
      // The dirty bit picks the single value and ValuesMask the section, so packUpdate needs both
      // to send it. A ghost has no one to send to and tells its script instead.
      valueDirtyBits |= U8(1u << i);
      setMaskBits(ValuesMask);
   } else if (isProperlyAdded()) {
      CallScript("onLastProduceChange");
   }
}

void ICmpBuilding::SetConsumptionValue(S32 i, S32 value)
{
   if (i < 0 || i >= 4 || consumption[i] == value)
      return;
   consumption[i] = value;
   if (isServerObject()) {
      // Consumption uses the upper half of the dirty byte, hence the offset of 4.
      valueDirtyBits |= U8(1u << (4 + i));
      setMaskBits(ValuesMask);
   } else if (isProperlyAdded()) {
      CallScript("onLastConsumeChange");
   }
}

// Returns the figure last stored by UpdateProductionValues or received from the server, not a
// fresh computation.
S32 ICmpBuilding::GetTrueProduction(S32 code) const
{
   const S32 i = ValueIndexOf(code);
   return i < 0 ? 0 : production[i];
}

S32 ICmpBuilding::GetTrueConsumption(S32 code) const
{
   const S32 i = ValueIndexOf(code);
   return i < 0 ? 0 : consumption[i];
}

// Works out the whole units made in one tick and keeps the fraction for later. Each call that gets
// past the list check moves productionCarry, so it must not be used as a plain query.
S32 ICmpBuilding::GetProductionAmount(S32 code)
{
   const ICmpBuildingData* data = GetBuildingData();
   const Vector<S32>* list = data ? data->GetProductionList(code, GetProduce()) : nullptr;
   if (!list || list->empty())
      return 0;
   const S32 last = S32(list->size()) - 1;
   const BuildingProduction& settings = BuildingProduction::Get();
   // The list is indexed by the number of employees, and more employees than it has entries use
   // the last one: 5 employees with a list of 3 read entry 2.
   F32 f = produceRate * F32((*list)[employeeCount < last ? employeeCount : last]);
   f *= settings.SpecialFactor(data, code);
   const F32 h = (settings.BoostOf(data) + 1.0f) * f;
   S32 r = S32(h);
   productionCarry += h - F32(r);
   // At 2.6 units per tick the first call returns 2 and carries 0.6; the second reaches 1.2,
   // returns 3 and carries 0.2. The small margin lets a sum that rounding left just under 1 count
   // as a full unit.
   if (productionCarry + 0.0001f >= 1.0f) {
      productionCarry -= 1.0f;
      r++;
   }
   return r;
}

// Runs one production tick: pays the output into the side's resources, takes the consumption and,
// on the server, reports the amounts to script. Only player buildings take part, and a train stop
// does so only when forced.
void ICmpBuilding::ProduceResources(bool force)
{
   KVGameObj* owner = GetOwnerObject();
   const ICmpBuildingData* data = GetBuildingData();
   if (!owner || !data || owner->GetTeam() != kPlayerTeam)
      return;
   const KVGameObjData* ownerData = dynamic_cast<const KVGameObjData*>(owner->getDataBlock());
   if (!force && ownerData && ownerData->isTrainStop)
      return;
   KVResource* resource = SideResource(isServerObject());
   if (resource) {
      if (employeeCount > 0)
         resource->UpdateHappinessRates();
      else
         resource->ClearHappinessRates();
   }
   UpdateProductionValues();
   const S32 k = employeeCount;
   // Satisfaction is fixed before the loop, so the payments for one resource don't change the
   // yield of the next.
   const F32 satisfaction = GetConsumptionSatisfaction(k);
   const BuildingProduction& settings = BuildingProduction::Get();
   bool any = false;
   for (S32 i = 0; i < 4; i++) {
      const S32 code = kTickCodes[i];
      shownAmounts[i] = 0;
      // A code outside the producing mask is skipped whole, and its shown amount stays 0.
      if (!IsProducing(code))
         continue;
      const S32 a = GetProductionAmount(code);
      const S32 d = S32(F32(a) * settings.RateOf(code) * satisfaction);
      KVResourceCap* cap = CapOf(resource, code);
      if (cap)
         cap->IncreaseCount(d);
      const S32 e = data->GetConsumptionValue(code, k);
      if (cap)
         cap->DecreaseCount(e);
      const S32 listValue = data->GetProductionValue(code, GetProduce(), k);
      const F32 capRate = cap ? cap->GetProductionRate() : 1.0f;
      F32 raw = capRate * F32(d) - F32(listValue);
      // The nudge away from zero keeps a difference such as 2.99999 from being cut to 2.
      raw += raw < 0.0f ? -0.0001f : 0.0001f;
      S32 n = S32(raw) - e;
      if (cap && cap->GetCarryAdded())
         n--;
      // The listed value taken off above is added back, leaving the net amount. With d = 12, a cap
      // rate of 1, a listed value of 10 and e = 3, raw becomes 2, n is -1 and 9 is shown.
      shownAmounts[i] = n + listValue;
      any = any || shownAmounts[i] != 0;
   }
   if (isServerObject() && any) {
      char amounts[64];
      // The amounts are in the order of kTickCodes, with water before food, which differs from the
      // order of production and consumption.
      dSprintf(amounts, sizeof(amounts), "%i %i %i %i", shownAmounts[0], shownAmounts[1], shownAmounts[2],
               shownAmounts[3]);
      char fraction[32];
      dSprintf(fraction, sizeof(fraction), "%g", satisfaction);
      CallScript("SendProduction", amounts, fraction);
   }
}

// The entry for the current produce decides the time. With no produce set, or one the datablock
// doesn't list, the datablock's general time applies.
F32 ICmpBuilding::GetProductionTime() const
{
   const ICmpBuildingData* data = GetBuildingData();
   if (!data)
      return 0.0f;
   const ICmpBuildingData::ProduceEntry* entry = *GetProduce() ? data->FindProduce(GetProduce()) : nullptr;
   return entry ? entry->productionTime : data->produceTime;
}

void ICmpBuilding::SetProductionRate(F32 rate)
{
   // A change below 0.0001 is taken as none, which spares the recomputation.
   if (std::fabs(rate - produceRate) < 0.0001f)
      return;
   produceRate = rate;
   UpdateProductionValues();
}

void ICmpBuilding::SetProductionBoost(F32 boost)
{
   // The boost is filed under the datablock, so it reaches the other buildings of the same kind as
   // well. Stored values pick it up at their next UpdateProductionValues.
   BuildingProduction::Get().SetBoost(GetBuildingData(), boost);
}

F32 ICmpBuilding::GetProductionBoost() const
{
   return BuildingProduction::Get().BoostOf(GetBuildingData());
}

void ICmpBuilding::SetProduce(const char* name)
{
   // A null name is stored as the empty string, so readers can look at the first character without
   // a null check.
   produce = StringTable->insert(name ? name : "", true);
   setMaskBits(ProduceMask);
}

//------------------------------------------------------------------------------------------
// Producing mask

void ICmpBuilding::StartProduce(S32 code)
{
   // The mask has 32 bits, and shifting by a value outside 0 to 31 is undefined in C++.
   if (code < 0 || code >= 32)
      return;
   producingMask |= 1u << code;
   if (isServerObject())
      setMaskBits(ProduceMask);
}

void ICmpBuilding::StartExclusiveProduce(S32 code)
{
   if (code < 0 || code >= 32)
      return;
   // Assigning the mask, where StartProduce adds to it, ends the production of every other code.
   producingMask = 1u << code;
   if (isServerObject())
      setMaskBits(ProduceMask);
}

void ICmpBuilding::StopProduce(S32 code)
{
   if (code >= 0 && code < 32)
      producingMask &= ~(1u << code);
}

bool ICmpBuilding::IsProducing(S32 code) const
{
   return code >= 0 && code < 32 && (producingMask & (1u << code)) != 0;
}

// Stricter than IsProducing: the datablock must also hold a production list for this code under
// the current produce.
bool ICmpBuilding::DoesProduce(S32 code) const
{
   const ICmpBuildingData* data = GetBuildingData();
   return IsProducing(code) && data && data->GetProductionList(code, GetProduce());
}

bool ICmpBuilding::DoesProduceResources() const
{
   for (const S32 code : kValueCodes)
      if (DoesProduce(code))
         return true;
   return false;
}

// Asks only the datablock, so the answer depends on neither employees nor state.
bool ICmpBuilding::DoesConsume(S32 code) const
{
   const ICmpBuildingData* data = GetBuildingData();
   return data && data->GetConsumptionList(code);
}

} // namespace KVG
