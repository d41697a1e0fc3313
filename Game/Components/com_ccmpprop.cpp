/*
 * Keeps the five harvestable pools of a prop and gives them out in two ways: Take yields one
 * collection, TakeAmount an arbitrary quantity, returning what it could not cover. Both carry the
 * part below a whole unit in fractions, so repeated takes do not lose it. SetPool and ReportTaken
 * set the changed pool's mask bit, which packUpdate turns into the record unpackUpdate reads on
 * the other side. Collection count and time come from the datablock, while updates, saves and
 * loads are passed on to script methods.
 */
#include "Game/Components/com_ccmpprop.h"

#include <memory>

#include "Game/World/ObjectSystem/os_componentutil.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/console/consoleTypes.h"
#include "engine/core/bitStream.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"
#include "src/kvFileStream.h"

namespace KVG {

namespace {

const ComponentFamilyRegistrar gPropFamily(CID_PROP, &CCmpProp::RegisterComponent);

constexpr F32 kEpsilon = 0.0001f;
// Indexed by Pool, so the order must follow that enum; each text takes exactly one integer.
const char* const kPoolText[ICmpProp::PoolCount] = {"%i gold", "%i wood", "%i water", "%i food",
                                                    "%i happiness"};

U32 PoolMask(S32 pool)
{
   // Works because the PropMasks bits are consecutive and in Pool order: PoolWater is 2, and 0x40
   // << 2 gives 0x100, WaterMask.
   return ICmpProp::GoldMask << pool;
}

// Five sizes, five pools, five fractions.
constexpr S64 kRecordSize = ICmpProp::PoolCount * 12;

} // namespace

IMPLEMENT_CO_DATABLOCK(ICmpPropData);
IMPLEMENT_CO_DATABLOCK(CCmpPropData);
IMPLEMENT_CO_NETOBJECT(ICmpProp);
IMPLEMENT_CO_NETOBJECT(CCmpProp);

ICmpPropData::WorkItemValidator ICmpPropData::workItemValidator;

void ICmpPropData::WorkItemValidator::validateType(SimObject* object, void* typePtr)
{
   ICmpPropData* data = dynamic_cast<ICmpPropData*>(object);
   const StringTableEntry* text = static_cast<const StringTableEntry*>(typePtr);
   if (data && text)
      data->workItems.Add(*text);
}

void ICmpPropData::initPersistFields()
{
   Parent::initPersistFields();
   typedef ICmpPropData D;
   addFieldV("workItem", TypeString, Offset(workItem, D), &workItemValidator,
             "Adds a work item to the work item list for characters to use when they work. Format is "
             "\"itemName mountNumber\"");
   addField("deathAnimation", TypeString, Offset(deathAnimation, D));
   addField("deathProp", TypeString, Offset(deathProp, D));
   addField("workAnimation", TypeString, Offset(workAnimation, D));
   addField("collectTime", TypeF32, Offset(collectTime, D),
            "This is the total time it will take to harvest all resources from this object.");
   addField("collectCount", TypeF32, Offset(collectCount, D),
            "This is the number of times a character will collect from this item before completion.");
}

ICmpProp::ICmpProp() = default;

void ICmpProp::initPersistFields()
{
   Parent::initPersistFields();
   addField("poolGold", TypeS32, Offset(pools[PoolGold], ICmpProp));
   addField("poolWood", TypeS32, Offset(pools[PoolWood], ICmpProp));
   addField("poolWater", TypeS32, Offset(pools[PoolWater], ICmpProp));
   addField("poolFood", TypeS32, Offset(pools[PoolFood], ICmpProp));
   addField("poolHappiness", TypeS32, Offset(pools[PoolHappiness], ICmpProp));
}

ICmpPropData* ICmpProp::GetPropData() const
{
   return dynamic_cast<ICmpPropData*>(getDataBlock());
}

String ICmpProp::ScriptIds() const
{
   return OwnerAndIdArgs(GetOwner(), getId());
}

bool ICmpProp::onAdd()
{
   if (!Parent::onAdd())
      return false;
   const char* const name = isServerObject() ? "PropServer" : "PropClient";
   TakeSharedName(this, name);
   scriptOnAdd();
   return true;
}

void ICmpProp::onRemove()
{
   CallScript("onRemove", S32(getId()));
   Parent::onRemove();
}

void ICmpProp::Update(F32 dt, const Move* move)
{
   (void)move;
   // Both pending flags survive until the component is attached, since the scripts are given the
   // owner's id.
   if (!IsAttached())
      return;
   if (initializePending) {
      // Cleared before the call, so a script that leads back into Update does not run this twice.
      initializePending = false;
      CallScript("onInitialize", ScriptIds().CStr());
   }
   if (addPending) {
      addPending = false;
      CallScript("onAdd", ScriptIds().CStr());
   }
   if (dt > 0.0f)
      CallScript("onUpdate", ScriptIds().CStr());
}

void ICmpProp::SetPool(S32 pool, S32 amount)
{
   if (pool < 0 || pool >= PoolCount)
      return;
   // The size is stored beside the remainder because Take divides the size, not what is left, so
   // each collection stays equal.
   pools[pool] = poolSizes[pool] = amount;
   if (isServerObject())
      setMaskBits(PoolMask(pool));
}

void ICmpProp::ReportTaken(S32 pool, S32 amount)
{
   // No range check here: Take and TakeAmount have already refused a pool outside kPoolText.
   setMaskBits(PoolMask(pool));
   char text[48];
   dSprintf(text, sizeof(text), kPoolText[pool], amount);
   Con::executef("SendProductionToClient", S32(GetOwner()), text);
}

S32 ICmpProp::Take(S32 pool)
{
   const ICmpPropData* data = GetPropData();
   if (!data || pool < 0 || pool >= PoolCount)
      return 0;
   S32 taken = 0;
   // Without a usable count or time the whole pool goes at once, as with a pick-up prop whose
   // collectTime is 0; this also keeps the division below away from zero.
   if (data->collectCount <= kEpsilon || data->collectTime <= kEpsilon) {
      taken = pools[pool];
      pools[pool] = 0;
   } else {
      // A size of 10 with collectCount 4 gives a share of 2.5: the calls take 2, 3, 2 and 3, the
      // half units adding up in fractions.
      const F32 share = F32(poolSizes[pool]) / data->collectCount;
      taken = S32(share);
      fractions[pool] += share - F32(taken);
      // With size 10 and count 3 the three thirds sum to just under 1; the epsilon still lets the
      // third call take 4, after 3 and 3.
      if (fractions[pool] + kEpsilon >= 1.0f) {
         fractions[pool] -= 1.0f;
         taken++;
      }
      pools[pool] -= taken;
   }
   if (taken != 0 && isServerObject())
      ReportTaken(pool, taken);
   return taken;
}

F32 ICmpProp::TakeAmount(S32 code, F32 amount)
{
   // Codes 1 to 4 are gold, wood, water and food; happiness has no code, and an unknown one leaves
   // the amount wholly uncovered.
   if (code < 1 || code > 4)
      return amount;
   const S32 pool = code - 1;
   if (pools[pool] == 0 && fractions[pool] == 0.0f)
      return amount;
   // Asking 5.5 of a pool of 3 with fraction 0.5 empties both and returns 2; asking 2.5 of a pool
   // of 10 leaves 7 and 0.5.
   const F32 available = F32(pools[pool]) + fractions[pool];
   F32 uncovered = 0.0f;
   if (amount > available) {
      pools[pool] = 0;
      fractions[pool] = 0.0f;
      uncovered = amount - available;
   } else {
      const F32 rest = available - amount;
      pools[pool] = S32(rest);
      fractions[pool] = rest - F32(pools[pool]);
   }
   const ICmpPropData* data = GetPropData();
   if (isServerObject() && data && data->collectCount > 0.0f)
      ReportTaken(pool, S32(uncovered + kEpsilon));
   return uncovered;
}

void ICmpProp::EmptyPools()
{
   for (S32 i = 0; i < PoolCount; i++) {
      pools[i] = 0;
      fractions[i] = 0.0f;
      setMaskBits(PoolMask(i));
   }
}

bool ICmpProp::IsEmpty() const
{
   // Whole units decide: a pool of 0 with a fraction of 0.5 counts as empty.
   for (S32 i = 0; i < PoolCount; i++)
      if (pools[i] != 0)
         return false;
   return true;
}

bool ICmpProp::IsJobProp() const
{
   return !IsEmpty() && CCmpPropData::IsJobProp(GetPropData());
}

bool ICmpProp::IsPickUpProp() const
{
   return !IsEmpty() && CCmpPropData::IsPickUpProp(GetPropData());
}

U32 ICmpProp::packUpdate(NetConnection* conn, U32 mask, BitStream* stream)
{
   const U32 retained = Parent::packUpdate(conn, mask, stream);
   // Fractions stay out of the update. The order of flags and values must match unpackUpdate.
   for (S32 i = 0; i < PoolCount; i++)
      if (stream->writeFlag(mask & PoolMask(i))) {
         stream->write(pools[i]);
         stream->write(poolSizes[i]);
      }
   return retained;
}

void ICmpProp::unpackUpdate(NetConnection* conn, BitStream* stream)
{
   Parent::unpackUpdate(conn, stream);
   for (S32 i = 0; i < PoolCount; i++)
      if (stream->readFlag()) {
         stream->read(&pools[i]);
         stream->read(&poolSizes[i]);
      }
}

bool ICmpProp::SaveToFile(FileStream& stream)
{
   // Sizes, pools, fractions: LoadFromFile reads them back in this order.
   for (const S32 size : poolSizes)
      stream.WriteInt(size);
   for (const S32 pool : pools)
      stream.WriteInt(pool);
   for (const F32 fraction : fractions)
      stream.WriteFloat(fraction);
   CallScript("SaveToFile");
   return !stream.HasFailed();
}

bool ICmpProp::LoadFromFile(FileStream& stream)
{
   if (stream.BytesLeft() < kRecordSize)
      return false;
   // Read into locals first, so a stream that fails midway leaves the component as it was.
   S32 sizes[PoolCount], left[PoolCount];
   F32 carried[PoolCount];
   for (S32& size : sizes)
      size = stream.ReadInt();
   for (S32& pool : left)
      pool = stream.ReadInt();
   for (F32& fraction : carried)
      fraction = stream.ReadFloat();
   if (stream.HasFailed())
      return false;
   for (S32 i = 0; i < PoolCount; i++) {
      poolSizes[i] = sizes[i];
      pools[i] = left[i];
      fractions[i] = carried[i];
      setMaskBits(PoolMask(i));
   }
   CallScript("LoadFromFile");
   return true;
}

IComponent* CCmpProp::CreateMe(IDataComponentData* data)
{
   return CreateRegisteredComponent<CCmpProp>(data);
}

S32 CCmpProp::DestroyMe(IComponent* component)
{
   return DestroyComponentOfKind(component, CID_PROP);
}

void CCmpProp::RegisterComponent(ObjectMan& manager)
{
   manager.RegisterInterfaceWithComponent(IID_PROP, CID_PROP);
   manager.RegisterComponentType(CID_PROP, &CCmpProp::CreateMe, &CCmpProp::DestroyMe, "Prop");
}

} // namespace KVG
