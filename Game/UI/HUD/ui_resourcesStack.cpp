/*
 * Holds the server's one resource object together with a process-wide stack of earlier amounts and
 * the housing settings. Push records the current amounts and sets new ones; Pop takes the newest
 * record and puts the old amounts back, adding what was gained or spent meanwhile where the push
 * asked for it. The server object must exist first, which Initialize sees to. Clients get only its
 * ghost index and turn that into a pointer once the ghost has arrived. Stack objects share all of
 * this through statics, and the last server-side one to go deletes the resource object.
 */
#include "Game/UI/HUD/ui_resourcesStack.h"

#include "Game/UI/HUD/ui_resources.h"
#include "engine/console/console.h"
#include "engine/console/typeValidators.h"
#include "engine/core/bitStream.h"
#include "engine/core/memory.h"
#include "engine/net/gameConnection.h"
#include "engine/net/netConnection.h"
#include "engine/sim/simObjectPtr.h"
#include "src/kvFileStream.h"

namespace KVG {

namespace {

// Both clear when their object goes, whoever deletes it. Made on first use and never
// destroyed, so that a stack object made or deleted during static start-up or shut-down
// still finds them.
SimObjectPtr<KVResource>& ServerResource()
{
   static SimObjectPtr<KVResource>* pointer = new SimObjectPtr<KVResource>;
   return *pointer;
}

SimObjectPtr<KVResource>& ClientResource()
{
   static SimObjectPtr<KVResource>* pointer = new SimObjectPtr<KVResource>;
   return *pointer;
}
// The client resource's ghost index while its ghost has not arrived.
S32 gPendingClientIndex = -1;

// The smallest on-file size of one pushed state and of one housing node.
constexpr S32 kStateRecordBytes = 7 * 4 + 4 + 8 * 4 + 4;
// A node is two 4-byte floats. A state is seven amounts, a float, eight amounts and a float: 28 +
// 4 + 32 + 4 = 68 bytes. Both sizes must follow SaveToFile when a field is added, since
// LoadFromFile tests its counts against them.
constexpr S32 kHousingNodeBytes = 2 * 4;

// Moves what a script field wrote into the process-wide housing settings.
class HousingValidator : public TypeValidator
{
public:
   explicit HousingValidator(bool node) : node(node) {}
   void validateType(SimObject*, void* typePtr) override
   {
      // The pointer leads to the stack object's scratch member, which is only a landing place; the
      // values that matter are the statics set below. A node needs exactly two numbers, and any
      // other count is ignored.
      const Vector<F32>& values = *static_cast<Vector<F32>*>(typePtr);
      if (node) {
         if (values.size() == 2)
            KVResourceStack::AddHousingNode(values[0], values[1]);
      } else if (!values.empty())
         KVResourceStack::SetMinHousingHappiness(values[0]);
   }

private:
   bool node;
};

// Both fields write the same scratch member, so each needs its own validator to tell a node from
// the minimum. They live at file scope because the field table keeps their addresses.
HousingValidator gNodeValidator(true);
HousingValidator gMinimumValidator(false);

// Does nothing when there is no resource object, so callers need not test first.
void DeleteServerResource()
{
   if (KVResource* resource = ServerResource())
      resource->deleteObject();
   ServerResource() = nullptr;
}

// An after value: the amount now when it is kept, else -1.
S64 AfterValue(const KVResourceStack::PushValue& argument, const KVResourceCap* cap)
{
   // Must run after the new amounts are set, because it reads the cap as it stands then.
   return argument.keep ? cap->GetCount() : -1;
}

// What to restore: the old amount plus what was earned or spent while the state was pushed.
// Only -1, what push writes, means "not kept"; a kept negative amount still carries over.
S64 RestoredValue(S64 before, S64 after, S64 now)
{
   // With 1000 gold before, 200 pushed and kept, and 350 now, the result is 1000 + (350 - 200) =
   // 1150. Not kept, it is 1000.
   return after == -1 ? before : before + (now - after);
}

// The caps and the slider by name.
struct ResourceParts
{
   // The pointers are taken unchecked, so Push and Pop test HasAllObjects before building this.
   explicit ResourceParts(const KVResource& resource)
      : experience(resource.GetCap(RES_EXPERIENCE)), gold(resource.GetCap(RES_GOLD)),
        wood(resource.GetCap(RES_WOOD)), water(resource.GetCap(RES_WATER)), food(resource.GetCap(RES_FOOD)),
        people(resource.GetCap(RES_PEOPLE)), happiness(resource.GetHappiness())
   {
   }
   KVResourceCap *experience, *gold, *wood, *water, *food, *people;
   KVResourceSlider* happiness;
};

void WriteS64(FileStream& stream, S64 value)
{
   // Only four bytes are written. LoadFromFile widens them with their sign, so a stored -1 still
   // means "not kept" after loading.
   stream.WriteInt(S32(value));
}

} // namespace

IMPLEMENT_CO_NETOBJECT(KVResourceStack);

// Counts live server-side stack objects, not pushed states.
S32 KVResourceStack::stackCount = 0;
// The newest state is at the front.
Vector<KVResourceStack::StateRecord> KVResourceStack::savedStates;
// Pairs of happiness and time. GetHouseTime walks neighbouring pairs and nothing sorts them, so
// they must be added in rising order of happiness.
Vector<std::pair<F32, F32>> KVResourceStack::housingNodes;
F32 KVResourceStack::minHousingHappiness = 0.0f;

KVResourceStack::KVResourceStack()
{
   mNetFlags |= Ghostable | ScopeAlways;
   // A ghost is marked as one before this runs: only server-side stacks count.
   if (!isGhost()) {
      // Remembered per object, so that the destructor takes off only what this constructor added.
      counted = true;
      stackCount++;
   }
}

KVResourceStack::~KVResourceStack()
{
   if (!counted)
      return;
   // The comparison sees the count before the decrement, so 1 means this was the last counted
   // stack.
   if (stackCount-- == 1)
      DeleteServerResource();
}

void KVResourceStack::initPersistFields()
{
   Parent::initPersistFields();
   // Each assignment in script appends one node, so repeating the field builds up the list.
   addFieldV("addHousingNode", TypeF32Vector, Offset(scratch, KVResourceStack), &gNodeValidator,
             "\"happiness time\": appends a housing node");
   addFieldV("minHousingHappiness", TypeF32Vector, Offset(scratch, KVResourceStack), &gMinimumValidator,
             "the least happiness at which people are housed");
}

void KVResourceStack::AddHousingNode(F32 happiness, F32 time)
{
   housingNodes.push_back(std::make_pair(happiness, time));
}

void KVResourceStack::ClearProcessState()
{
   // stackCount is left alone: it follows live objects, whose destructors will still subtract from
   // it.
   savedStates.clear();
   housingNodes.clear();
   minHousingHappiness = 0.0f;
}

KVResource* KVResourceStack::GetServerResource()
{
   return ServerResource();
}

KVResource* KVResourceStack::GetClientResource()
{
   // The index may reach the client before the ghost it names. Each call tries again until the
   // ghost resolves, then keeps the pointer and drops the index.
   if (!ClientResource() && gPendingClientIndex >= 0)
      if (NetConnection* connection = GameConnection::getServerGameConnection())
         if (KVResource* resource =
                dynamic_cast<KVResource*>(connection->resolveGhost(gPendingClientIndex))) {
            ClientResource() = resource;
            gPendingClientIndex = -1;
         }
   return ClientResource();
}

KVResource* KVResourceStack::GetResource() const
{
   return isGhost() ? GetClientResource() : GetServerResource();
}

U32 KVResourceStack::packUpdate(NetConnection* conn, U32 mask, BitStream* stream)
{
   const U32 retained = Parent::packUpdate(conn, mask, stream);
   if (!stream->writeFlag((mask & ResourceMask) != 0))
      return retained;
   KVResource* resource = ServerResource();
   // -1 means there is no resource object or this connection has no ghost of it yet.
   const S32 index = resource && conn ? conn->getGhostIndex(resource) : -1;
   if (!stream->writeFlag(index != -1))
      return retained | ResourceMask;
   stream->writeInt(index, 32);
   return retained;
}

void KVResourceStack::unpackUpdate(NetConnection* conn, BitStream* stream)
{
   Parent::unpackUpdate(conn, stream);
   // The second flag is in the stream only when the first was true, and the short circuit keeps
   // the reads in step with packUpdate.
   if (!stream->readFlag() || !stream->readFlag())
      return;
   const S32 index = stream->readInt(32);
   if (stream->hasError())
      return;
   ClientResource() = conn ? dynamic_cast<KVResource*>(conn->resolveGhost(index)) : nullptr;
   // A ghost that is not there yet leaves its index waiting for GetClientResource.
   gPendingClientIndex = ClientResource() ? -1 : index;
}

void KVResourceStack::Initialize()
{
   if (isGhost())
      return;
   // The old object goes first, so a failed registration below leaves the server with none.
   DeleteServerResource();
   KVResource* resource = hwNew KVResource;
   resource->setDataBlock(getDataBlock());
   if (!resource->registerObject()) {
      // It was never registered, so it is deleted directly and not through deleteObject.
      delete resource;
      return;
   }
   ServerResource() = resource;
   resource->InitResources();
   // Marks the new object's ghost index to be sent to every client.
   setMaskBits(ResourceMask);
}

void KVResourceStack::Destroy()
{
   if (!isGhost())
      DeleteServerResource();
}

void KVResourceStack::Push(const PushArgs& args)
{
   if (isGhost())
      return;
   KVResource* resource = ServerResource();
   if (!resource || !resource->HasAllObjects()) {
      Con::errorf("The resource stack needs to be initialized before push is called.");
      return;
   }
   const ResourceParts parts(*resource);

   StateRecord record;
   // Push changes only the people limit, but the maximum and count are recorded too, so Pop can
   // undo changes made in the meantime.
   record.peopleMaxBefore = parts.people->GetMax();
   record.peopleBefore = parts.people->GetCount();
   record.foodMaxBefore = parts.food->GetMax();
   record.waterMaxBefore = parts.water->GetMax();
   // The maxima are set before the counts because SetCount clamps to them: food 600 with a new
   // maximum of 800 would be cut to 500 if an old maximum of 500 still held.
   if (args.foodMax >= 0)
      parts.food->SetMax(args.foodMax);
   if (args.waterMax >= 0)
      parts.water->SetMax(args.waterMax);

   // Ties each cap to its argument and to the record field that receives its old count, so that
   // one loop serves all five.
   const std::pair<KVResourceCap*, std::pair<const PushValue*, S64*>> counts[] = {
      {parts.experience, {&args.experience, &record.experienceBefore}},
      {parts.gold, {&args.gold, &record.goldBefore}},
      {parts.wood, {&args.wood, &record.woodBefore}},
      {parts.food, {&args.food, &record.foodBefore}},
      {parts.water, {&args.water, &record.waterBefore}},
   };
   for (const auto& entry : counts) {
      *entry.second.second = entry.first->GetCount();
      // Zero is a real value and empties the cap; only a negative one skips it.
      if (entry.second.first->value >= 0)
         entry.first->SetCount(entry.second.first->value);
   }

   record.peopleLimitBefore = parts.people->GetLimit();
   if (args.peopleLimit >= 0)
      parts.people->SetLimit(args.peopleLimit);
   record.happinessBefore = parts.happiness->GetCount();
   if (args.happiness.value >= 0.0f)
      parts.happiness->SetCount(args.happiness.value);

   // Read last, so that they hold what the caps really stored. If 5000 gold was clamped to 3000,
   // the record says 3000 and Pop does not take the missing 2000 for spending.
   record.experienceAfter = AfterValue(args.experience, parts.experience);
   record.goldAfter = AfterValue(args.gold, parts.gold);
   record.woodAfter = AfterValue(args.wood, parts.wood);
   record.foodAfter = AfterValue(args.food, parts.food);
   record.waterAfter = AfterValue(args.water, parts.water);
   record.happinessAfter = args.happiness.keep ? parts.happiness->GetCount() : -1.0f;
   savedStates.push_front(record);
}

void KVResourceStack::Pop()
{
   if (isGhost())
      return;
   KVResource* resource = ServerResource();
   if (!resource || !resource->HasAllObjects()) {
      Con::errorf("The resource stack needs to be initialized before pop is called.");
      return;
   }
   if (savedStates.empty()) {
      Con::errorf("There are no resources in the stack-- pop resource stack aborted.");
      return;
   }
   // A copy, which stays on the stack until everything is restored.
   const StateRecord record = savedStates.first();
   const ResourceParts parts(*resource);

   // All results are worked out before the first setter runs, so no setter can disturb the counts
   // they are based on.
   const S64 experienceValue =
      RestoredValue(record.experienceBefore, record.experienceAfter, parts.experience->GetCount());
   const S64 goldValue = RestoredValue(record.goldBefore, record.goldAfter, parts.gold->GetCount());
   const S64 woodValue = RestoredValue(record.woodBefore, record.woodAfter, parts.wood->GetCount());
   const S64 foodValue = RestoredValue(record.foodBefore, record.foodAfter, parts.food->GetCount());
   const S64 waterValue = RestoredValue(record.waterBefore, record.waterAfter, parts.water->GetCount());
   // With 60 before, 40 after the push and 55 now, happiness returns to 60 + (55 - 40) = 75.
   const F32 happinessValue =
      record.happinessAfter == -1.0f
         ? record.happinessBefore
         : record.happinessBefore + (parts.happiness->GetCount() - record.happinessAfter);

   parts.food->SetMax(record.foodMaxBefore);
   parts.water->SetMax(record.waterMaxBefore);
   parts.people->SetMax(record.peopleMaxBefore);
   parts.experience->SetCountRaw(experienceValue);
   parts.gold->SetCountRaw(goldValue);
   parts.wood->SetCountRaw(woodValue);
   parts.food->SetCountRaw(foodValue);
   parts.water->SetCountRaw(waterValue);
   // People have no after value: the recorded count comes back and changes since the push are
   // dropped.
   parts.people->SetCountRaw(record.peopleBefore);
   parts.people->SetLimit(record.peopleLimitBefore);
   parts.happiness->SetCount(happinessValue);
   savedStates.pop_front();
}

bool KVResourceStack::CanHouse() const
{
   const KVResource* resource = GetResource();
   const KVResourceSlider* happiness = resource ? resource->GetHappiness() : nullptr;
   // Happiness equal to the minimum is enough. Without a slider nobody is housed.
   return happiness && minHousingHappiness <= happiness->GetCount();
}

F32 KVResourceStack::GetHouseTime() const
{
   const KVResource* resource = GetResource();
   const KVResourceSlider* happiness = resource ? resource->GetHappiness() : nullptr;
   if (!happiness || housingNodes.empty())
      return -1.0f;
   const F32 h = happiness->GetCount();
   if (h < minHousingHappiness)
      return -1.0f;
   // Below the first node the time stays flat at that node's value.
   if (h <= housingNodes[0].first)
      return housingNodes[0].second;
   for (U32 k = 1; k < housingNodes.size(); k++) {
      const std::pair<F32, F32>& low = housingNodes[k - 1];
      const std::pair<F32, F32>& high = housingNodes[k];
      // Each stretch leaves out its lower end and includes its upper one, so a happiness exactly
      // on a node gives that node's time.
      if (h > low.first && h <= high.first) {
         const F32 span = high.first - low.first;
         const F32 t = span != 0.0f ? (h - low.first) / span : 1.0f;
         // Straight line between the two nodes: with (20, 60) and (40, 30), happiness 25 gives t =
         // 0.25 and a time of 60 - 7.5 = 52.5.
         return low.second + t * (high.second - low.second);
      }
   }
   // Above the last node the time stays at that node's value.
   return housingNodes.last().second;
}

bool KVResourceStack::SaveToFile(FileStream& stream)
{
   KVResource* resource = ServerResource();
   if (!resource || !resource->SaveToFile(stream))
      return false;
   stream.WriteInt(S32(savedStates.size()));
   // Written newest first; LoadFromFile appends in reading order, so the stack comes back in the
   // same order.
   for (const StateRecord& record : savedStates) {
      for (const S64 value :
           {record.experienceBefore, record.goldBefore, record.woodBefore, record.foodBefore,
            record.waterBefore, record.peopleBefore, record.peopleLimitBefore})
         WriteS64(stream, value);
      stream.WriteFloat(record.happinessBefore);
      for (const S64 value :
           {record.foodMaxBefore, record.waterMaxBefore, record.peopleMaxBefore, record.experienceAfter,
            record.goldAfter, record.woodAfter, record.foodAfter, record.waterAfter})
         WriteS64(stream, value);
      stream.WriteFloat(record.happinessAfter);
   }
   stream.WriteInt(S32(housingNodes.size()));
   for (const std::pair<F32, F32>& node : housingNodes) {
      stream.WriteFloat(node.first);
      stream.WriteFloat(node.second);
   }
   stream.WriteFloat(minHousingHappiness);
   stream.WriteInt(stackCount);
   stream.WriteMarker();
   return true;
}

bool KVResourceStack::LoadFromFile(FileStream& stream, bool apply)
{
   KVResource* resource = ServerResource();
   if (!resource || !resource->LoadFromFile(stream, apply))
      return false;
   // The states, nodes and minimum are read into locals, so a failure from here on leaves the live
   // ones untouched.
   const S32 recordCount = stream.ReadInt();
   // Tested before the loop, so that a damaged count does not drive the reading.
   if (!stream.CountFits(recordCount, kStateRecordBytes))
      return false;
   Vector<StateRecord> records;
   for (S32 i = 0; i < recordCount; i++) {
      StateRecord record;
      for (S64* field : {&record.experienceBefore, &record.goldBefore, &record.woodBefore, &record.foodBefore,
                         &record.waterBefore, &record.peopleBefore, &record.peopleLimitBefore})
         *field = stream.ReadInt();
      record.happinessBefore = stream.ReadFloat();
      for (S64* field :
           {&record.foodMaxBefore, &record.waterMaxBefore, &record.peopleMaxBefore, &record.experienceAfter,
            &record.goldAfter, &record.woodAfter, &record.foodAfter, &record.waterAfter})
         *field = stream.ReadInt();
      record.happinessAfter = stream.ReadFloat();
      records.push_back(record);
   }
   const S32 nodeCount = stream.ReadInt();
   if (!stream.CountFits(nodeCount, kHousingNodeBytes))
      return false;
   Vector<std::pair<F32, F32>> nodes;
   for (S32 i = 0; i < nodeCount; i++) {
      // Read in a statement of its own, because the order in which two reads inside one call's
      // arguments run is not fixed.
      const F32 happiness = stream.ReadFloat();
      nodes.push_back(std::make_pair(happiness, stream.ReadFloat()));
   }
   const F32 loadedMinimum = stream.ReadFloat();
   // The saved number of stack objects says nothing about the live ones: read and dropped.
   stream.ReadInt();
   // The marker must follow the last field; a mismatch means the reading went out of step with the
   // writing.
   if (!stream.CheckMarker())
      return false;
   if (apply) {
      savedStates = records;
      housingNodes = nodes;
      minHousingHappiness = loadedMinimum;
   }
   return true;
}

} // namespace KVG
