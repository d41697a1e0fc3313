/*
 * Keeps six capped amounts and a happiness slider on the server and mirrors them on clients.
 * InitResources builds the objects from the datablock; packUpdate then sends their ghost ids, and
 * a client turns the ids into pointers as the ghosts turn up, in unpackUpdate or later in the
 * getters. The happiness factor is multiplied into the caps' production rates, so happinessState
 * has to tell which factor they contain. The experience totals are static and so shared by all
 * KVResource objects in the process.
 */
#include "Game/UI/HUD/ui_resources.h"

#include "Game/Utilities/exception.h"
#include "Game/Utilities/exceptionHandler.h"
#include "engine/console/console.h"
#include "engine/console/typeValidators.h"
#include "engine/core/bitStream.h"
#include "engine/core/memory.h"
#include "engine/core/stringFunctions.h"
#include "engine/game/gameConstants.h"
#include "engine/net/gameConnection.h"
#include "engine/net/netConnection.h"
#include "src/kvFileStream.h"

namespace KVG {

namespace {

// Each assignment of addPopulationHappiness appends a node.
class PopulationValidator : public TypeValidator
{
public:
   void validateType(SimObject* object, void* typePtr) override
   {
      if (KVResourceData* data = dynamic_cast<KVResourceData*>(object))
         data->AddPopulationNode(*static_cast<StringTableEntry*>(typePtr));
   }
};

PopulationValidator gPopulationValidator;

// Indexed by ResourceIndex, so the order must match that enum. The names also form the script
// fields, as in goldCount, goldMin and goldMax.
constexpr const char* kCapNames[RES_CAP_COUNT] = {"experience", "gold", "wood", "water", "food", "people"};

} // namespace

//------------------------------------------------------------------------------------------
// Datablock

IMPLEMENT_CO_DATABLOCK(KVResourceData);

KVResourceData::KVResourceData() : happinessLowRate(-50.0f, 0.8f), happinessHighRate(200.0f, 1.2f)
{
   // Water, food and people start without room until buildings give some.
   caps[RES_WATER].max = 0;
   caps[RES_FOOD].max = 0;
   caps[RES_PEOPLE].max = 0;
}

void KVResourceData::initPersistFields()
{
   Parent::initPersistFields();
   for (S32 i = 0; i < RES_CAP_COUNT; i++) {
      const String base(kCapNames[i]);
      // The field table keeps the names: intern them.
      addField(StringTable->insert((base + "Count").CStr()), TypeS64,
               Offset(caps[0].count, KVResourceData) + i * sizeof(CapValues));
      addField(StringTable->insert((base + "Min").CStr()), TypeS64,
               Offset(caps[0].min, KVResourceData) + i * sizeof(CapValues));
      addField(StringTable->insert((base + "Max").CStr()), TypeS64,
               Offset(caps[0].max, KVResourceData) + i * sizeof(CapValues));
   }
   addField("peopleLimit", TypeS64, Offset(peopleLimit, KVResourceData));
   addField("happinessCount", TypeF32, Offset(happinessCount, KVResourceData));
   addField("happinessLowRate", TypePoint2F, Offset(happinessLowRate, KVResourceData),
            "(threshold, rate): at or below the threshold production rates are multiplied by the rate");
   addField("happinessHighRate", TypePoint2F, Offset(happinessHighRate, KVResourceData),
            "(threshold, rate): at or above the threshold production rates are multiplied by the rate");
   addField("produceHappiness", TypeF32Vector, Offset(produceHappiness, KVResourceData));
   addFieldV("addPopulationHappiness", TypeString, Offset(addPopulationHappiness, KVResourceData),
             &gPopulationValidator, "\"population happiness\": appends a population happiness node");
}

// unpackData must read in the same order: count, max and min for each cap, with the people limit
// straight after the people cap. The happiness thresholds and the population nodes are not written
// here.
void KVResourceData::packData(BitStream* stream)
{
   Parent::packData(stream);
   for (const CapValues& cap : caps) {
      stream->write(cap.count);
      stream->write(cap.max);
      stream->write(cap.min);
      if (&cap == &caps[RES_PEOPLE])
         stream->write(peopleLimit);
   }
   stream->write(happinessCount);
}

void KVResourceData::unpackData(BitStream* stream)
{
   Parent::unpackData(stream);
   for (CapValues& cap : caps) {
      stream->read(&cap.count);
      stream->read(&cap.max);
      stream->read(&cap.min);
      if (&cap == &caps[RES_PEOPLE])
         stream->read(&peopleLimit);
   }
   stream->read(&happinessCount);
}

// Nodes stay in the order of assignment and are not sorted, so they must be given by rising
// population. One number is enough: "50" adds the node (50, 0), while null or empty text adds
// nothing.
void KVResourceData::AddPopulationNode(const char* text)
{
   F32 population = 0.0f;
   F32 happiness = 0.0f;
   if (dSscanf(text ? text : "", "%g %g", &population, &happiness) >= 1)
      populationNodes.push_back(std::make_pair(population, happiness));
}

F32 KVResourceData::GetProduceHappiness(S32 index) const
{
   return index >= 0 && index < S32(produceHappiness.size()) ? produceHappiness[index] : 0.0f;
}

// Stops at the first node above p, which works only for nodes in rising order. For nodes at 10, 20
// and 40 a p of 20 gives 2, because an equal population counts as reached.
S32 KVResourceData::NodesAtOrBelow(F32 p) const
{
   S32 n = 0;
   while (n < S32(populationNodes.size()) && populationNodes[n].first <= p)
      n++;
   return n;
}

F32 KVResourceData::GetTotalPopulationHappiness(F32 population) const
{
   const S32 passed = NodesAtOrBelow(population);
   return passed > 0 ? populationNodes[passed - 1].second : 0.0f;
}

// With the nodes (10, 5), (20, 8) and (40, 2), going from 5 to 15 gives 5 and going from 25 to 15
// gives -(8 - 5) = -3. Movement between two nodes changes nothing.
F32 KVResourceData::GetPopulationHappiness(F32 from, F32 to) const
{
   const S32 i = NodesAtOrBelow(from);
   const S32 j = NodesAtOrBelow(to);
   if (i == j)
      return 0.0f;
   // One node is crossed: the lowest one.
   const S32 crossed = i < j ? i : j;
   const F32 below = crossed > 0 ? populationNodes[crossed - 1].second : 0.0f;
   const F32 step = populationNodes[crossed].second - below;
   return i < j ? step : -step;
}

//------------------------------------------------------------------------------------------
// The resources object

IMPLEMENT_CO_NETOBJECT(KVResource);

F32 KVResource::lastExperience = 0.0f;
F32 KVResource::totalExperienceGained = 0.0f;

KVResource::KVResource()
{
   mNetFlags |= Ghostable | ScopeAlways;
   setTypeMask(getType() | ResourceObjectType);
   for (S32& index : pendingGhosts)
      index = -1;
}

// After onRemove the handles are already null; this covers an object destroyed without it. A
// client's handles point at ghosts it does not own, so only the server deletes.
KVResource::~KVResource()
{
   if (isServerObject())
      DeleteObjects();
}

void KVResource::ResetExperience()
{
   lastExperience = 0.0f;
   totalExperienceGained = 0.0f;
}

void KVResource::DeleteObjects()
{
   for (SimObjectPtr<KVResourceCap>& cap : caps) {
      if (KVResourceCap* object = cap)
         object->deleteObject();
      cap = nullptr;
   }
   if (KVResourceSlider* object = happiness)
      object->deleteObject();
   happiness = nullptr;
}

void KVResource::onRemove()
{
   if (isServerObject())
      DeleteObjects();
   Parent::onRemove();
}

KVResourceData* KVResource::GetResourceData() const
{
   return dynamic_cast<KVResourceData*>(getDataBlock());
}

// Called from the getters, which is why it is const and the fields it fills are mutable. An index
// waits in pendingGhosts until its ghost exists and is then set to -1, so it is not looked up
// again. The last index belongs to the slider.
void KVResource::ResolvePending() const
{
   NetConnection* connection = GameConnection::getServerGameConnection();
   for (S32 i = 0; i <= RES_CAP_COUNT; i++) {
      if (pendingGhosts[i] < 0 || !connection)
         continue;
      NetObject* ghost = connection->resolveGhost(pendingGhosts[i]);
      if (!ghost)
         continue;
      if (i < RES_CAP_COUNT)
         caps[i] = dynamic_cast<KVResourceCap*>(ghost);
      else
         happiness = dynamic_cast<KVResourceSlider*>(ghost);
      pendingGhosts[i] = -1;
   }
}

KVResourceCap* KVResource::GetCap(S32 index) const
{
   if (index < 0 || index >= RES_CAP_COUNT)
      return nullptr;
   if (isGhost())
      ResolvePending();
   return caps[index];
}

KVResourceSlider* KVResource::GetHappiness() const
{
   if (isGhost())
      ResolvePending();
   return happiness;
}

bool KVResource::HasAllObjects() const
{
   for (S32 i = 0; i < RES_CAP_COUNT; i++)
      if (!GetCap(i))
         return false;
   return GetHappiness() != nullptr;
}

void KVResource::InitResources()
{
   if (!isServerObject())
      return;
   // Done before the datablock is checked, so a call without a datablock leaves no caps at all
   // instead of the old ones.
   DeleteObjects();
   KVResourceData* data = GetResourceData();
   if (!data) {
      Con::errorf("Resource datablock missing: cannot initialize resources.");
      return;
   }
   for (SimObjectPtr<KVResourceCap>& cap : caps)
      cap = hwNewNothrow KVResourceCap;
   happiness = hwNewNothrow KVResourceSlider;
   if (!HasAllObjects()) {
      for (SimObjectPtr<KVResourceCap>& cap : caps) {
         // These objects were never registered, so they are deleted directly and not through
         // deleteObject.
         delete static_cast<KVResourceCap*>(cap);
         cap = nullptr;
      }
      delete static_cast<KVResourceSlider*>(happiness);
      happiness = nullptr;
      Con::errorf("Memory allocation failure: resources could not be allocated.");
      return;
   }
   for (S32 i = 0; i < RES_CAP_COUNT; i++) {
      const KVResourceData::CapValues& values = data->caps[i];
      // Only people takes its limit from the datablock.
      caps[i]->SetAmounts(values.count, values.min, values.max,
                          i == RES_PEOPLE ? data->peopleLimit : kResourceBound);
   }
   happiness->SetCount(data->happinessCount);
   for (SimObjectPtr<KVResourceCap>& cap : caps)
      cap->registerObject();
   happiness->registerObject();
   setMaskBits(ObjectsMask);
}

// Writes one flag for whether the objects changed and, if so, a second for whether their ids
// follow. The loop ends at the first object without a ghost on this connection; the returned
// ObjectsMask then makes the connection try again.
U32 KVResource::packUpdate(NetConnection* conn, U32 mask, BitStream* stream)
{
   U32 retained = Parent::packUpdate(conn, mask, stream);
   if (!stream->writeFlag((mask & ObjectsMask) != 0))
      return retained;
   S32 indices[RES_CAP_COUNT + 1];
   bool all = conn != nullptr;
   for (S32 i = 0; i <= RES_CAP_COUNT && all; i++) {
      NetObject* object = i < RES_CAP_COUNT ? static_cast<NetObject*>(caps[i]) : happiness;
      indices[i] = object ? conn->getGhostIndex(object) : -1;
      all = indices[i] != -1;
   }
   // Until every object has its ghost, the ids go out with a later update.
   if (!stream->writeFlag(all))
      return retained | ObjectsMask;
   for (const S32 index : indices)
      stream->writeInt(index, 32);
   return retained;
}

void KVResource::unpackUpdate(NetConnection* conn, BitStream* stream)
{
   Parent::unpackUpdate(conn, stream);
   // The second flag is in the stream only when the first is set, so the short circuit is needed
   // to stay in step with packUpdate.
   if (!stream->readFlag() || !stream->readFlag())
      return;
   for (S32& index : pendingGhosts)
      index = stream->readInt(32);
   if (stream->hasError())
      return;
   for (S32 i = 0; i <= RES_CAP_COUNT; i++) {
      // Ghosts that are here already are linked now; for the others the handle becomes null and
      // the id stays pending for ResolvePending.
      NetObject* ghost = conn ? conn->resolveGhost(pendingGhosts[i]) : nullptr;
      if (i < RES_CAP_COUNT)
         caps[i] = dynamic_cast<KVResourceCap*>(ghost);
      else
         happiness = dynamic_cast<KVResourceSlider*>(ghost);
      if (ghost)
         pendingGhosts[i] = -1;
   }
}

// For counts of 100, 150, 120 and 140, starting from a last value of 100, the total grows by 50, 0
// and 20.
void KVResource::advanceTime(F32 dt)
{
   (void)dt;
   if (!isServerObject() || !caps[RES_EXPERIENCE])
      return;
   const F32 experience = F32(caps[RES_EXPERIENCE]->GetCount());
   // Spending lowers the count but never the total gained.
   if (experience > lastExperience)
      totalExperienceGained += experience - lastExperience;
   // Also stored after a fall, so that the next gain is measured from the lower count. A second
   // call in the same frame finds no difference and adds nothing.
   lastExperience = experience;
}

void KVResource::UpdateHappinessRates()
{
   const KVResourceData* data = GetResourceData();
   if (!data || !happiness || !caps[RES_GOLD] || !caps[RES_WOOD] || !caps[RES_WATER] || !caps[RES_FOOD])
      return;
   const F32 h = happiness->GetCount();
   const Point2F low = data->happinessLowRate;
   const Point2F high = data->happinessHighRate;
   F32 factor = 1.0f;
   if (h <= low.x) {
      if (happinessState == HAPPINESS_LOW)
         return;
      factor = happinessState == HAPPINESS_HIGH ? low.y / high.y : low.y;
      happinessState = HAPPINESS_LOW;
   } else if (h >= high.x) {
      if (happinessState == HAPPINESS_HIGH)
         return;
      factor = happinessState == HAPPINESS_LOW ? high.y / low.y : high.y;
      happinessState = HAPPINESS_HIGH;
   } else {
      if (happinessState == HAPPINESS_NORMAL)
         return;
      factor = 1.0f / (happinessState == HAPPINESS_HIGH ? high.y : low.y);
      happinessState = HAPPINESS_NORMAL;
   }
   for (const S32 i : {RES_GOLD, RES_WOOD, RES_FOOD, RES_WATER})
      caps[i]->SetProductionRate(caps[i]->GetProductionRate() * factor, false);
}

void KVResource::ClearHappinessRates()
{
   const KVResourceData* data = GetResourceData();
   if (happinessState == HAPPINESS_NORMAL || !data)
      return;
   const F32 rate = happinessState == HAPPINESS_HIGH ? data->happinessHighRate.y : data->happinessLowRate.y;
   for (const S32 i : {RES_GOLD, RES_WOOD, RES_FOOD, RES_WATER})
      if (KVResourceCap* cap = caps[i])
         cap->SetProductionRate(cap->GetProductionRate() / rate, false);
   happinessState = HAPPINESS_NORMAL;
}

bool KVResource::SaveToFile(FileStream& stream)
{
   if (!HasAllObjects())
      return false;
   stream.WriteFloat(lastExperience);
   stream.WriteFloat(totalExperienceGained);
   for (SimObjectPtr<KVResourceCap>& cap : caps)
      cap->SaveToFile(stream);
   happiness->SaveToFile(stream);
   // The saved production rates already contain the happiness factor, so the state has to go with
   // them; otherwise a later change would undo the wrong factor.
   stream.WriteInt(happinessState);
   stream.WriteMarker();
   return true;
}

// Reads the whole record into locals first, so a wrong marker leaves the object as it was. Without
// apply it only checks the record and moves the stream past it.
bool KVResource::LoadFromFile(FileStream& stream, bool apply)
{
   if (!HasAllObjects())
      return false;
   const F32 loadedLast = stream.ReadFloat();
   const F32 loadedTotal = stream.ReadFloat();
   KVResourceCap::Record capRecords[RES_CAP_COUNT];
   for (KVResourceCap::Record& record : capRecords)
      record = KVResourceCap::ReadRecord(stream);
   const KVResourceSlider::Record sliderRecord = KVResourceSlider::ReadRecord(stream);
   const S32 loadedState = stream.ReadInt();
   if (!stream.CheckMarker())
      return false;
   if (!apply)
      return true;
   lastExperience = loadedLast;
   totalExperienceGained = loadedTotal;
   for (S32 i = 0; i < RES_CAP_COUNT; i++)
      caps[i]->ApplyRecord(capRecords[i]);
   happiness->ApplyRecord(sliderRecord);
   happinessState = loadedState;
   setMaskBits(0xFFFFFFFF);
   return true;
}

} // namespace KVG
