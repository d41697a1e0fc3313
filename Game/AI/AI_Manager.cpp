// The AI manager: start-up, lookups, work lists and the tick.

#include "Game/AI/AI_Manager.h"

#include <algorithm>
#include <memory>

#include "Game/AI/AI_ManagerDisasters.h"
#include "Game/AI/Pathing/AI_Pathing.h"
#include "Game/AI/Pathing/AI_PathingGrids.h"
#include "Game/AI/State/AI_Structures.h"
#include "Game/Components/com_ccmpai.h"
#include "Game/Message/ms_gameobjmsg.h"
#include "Game/Message/ms_msgtypes.h"
#include "Game/Utilities/exception.h"
#include "Game/Utilities/guard.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/console/console.h"
#include "engine/core/random.h"
#include "src/xmlNode.h"
#include "src/xmlSettings.h"

namespace KVG {

namespace {

// Holds the AI's work lists and works through them once per tick. Template switches and removals
// are only queued when asked for; Update carries them out in a fixed order, along with the
// simulation AI, path requests, flocks and disaster hooks. Queued objects are kept by id and
// looked up again at the point of use, so one that has gone meanwhile is found missing. The
// vocabulary loaded by Init supplies the templates that CloneComponent and ApplyPendingClones
// copy.
const char* const kFile = "AI_Manager";

} // namespace

ICmpAI* AIComponentOf(SimObjectId objectId)
{
   const ObjectMan* const manager = ObjectMan::GetInstance();
   // Null covers an id of 0, a missing object manager and a component of another type, so callers
   // need a single test.
   return manager && objectId ? dynamic_cast<ICmpAI*>(manager->QueryInterface(objectId, CID_AI)) : nullptr;
}

AIPathing* AIPathingOf(SimObjectId objectId)
{
   ICmpAI* const ai = AIComponentOf(objectId);
   return ai ? dynamic_cast<AIPathing*>(ai->GetPathing()) : nullptr;
}

// The vocabulary is the manager's: one set of tables.
AIVocabulary& AIVocabulary::Shared()
{
   return AIMan::Shared();
}

AIMan::AIMan() = default;

AIMan::~AIMan()
{
   Destroy();
}

AIMan& AIMan::Shared()
{
   // Built on the first call, so it does not depend on the order in which other statics are
   // constructed.
   static AIMan manager;
   return manager;
}

//------------------------------------------------------------------------------------------
// Start-up and shutdown

void AIMan::Init()
{
   WithContext("KVG::AIMan::Init", kFile, [&] {
      const XMLSettings* const settings = XMLSettings::GetInstance();
      const XMLNode* const block = settings ? settings->FindNode("ai_manager") : nullptr;
      // Only the loading depends on the block; the registration after it runs on each call.
      if (block && !IsLoaded())
         LoadFromXML(block);
      RegisterForMsgs();
   });
}

void AIMan::LoadFromXML(const XMLNode* node)
{
   // The vocabulary has to come first, because "simobj" names a template that CloneComponent looks
   // up in it.
   AIVocabulary::LoadFromXML(node);
   WithContext("KVG::AIMan::LoadFromXML", kFile, [&] {
      if (const XMLNode* const interval = node->FindChild("happy_interval"))
         happinessInterval = interval->GetFloat();
      if (const XMLNode* const simobj = node->FindChild("simobj")) {
         // This also sets the pointer to null, so if CloneComponent throws, no deleted simulation
         // is left behind it.
         DeleteSimulation();
         simulation = CloneComponent(simobj->GetValueString());
         simulation->StartSimulation();
      }
      if (const XMLNode* const runsim = node->FindChild("runsim"))
         runSimulation = runsim->GetBool();
   });
}

void AIMan::ClearAll()
{
   Clear();
}

// The destructor runs this again after a shutdown; with empty lists and a null simulation the
// second run changes nothing.
void AIMan::Destroy()
{
   flocks.clear();
   pendingRemovals.clear();
   disasters.clear();
   pendingClones.clear();
   DeleteSimulation();
}

void AIMan::DeleteSimulation()
{
   delete simulation;
   simulation = nullptr;
}

//------------------------------------------------------------------------------------------
// Lookups

AIPathingGrid* AIMan::GetPathingGrid(const String& name) const
{
   return AIPathingGrids::Shared().Find(name.CStr());
}

CCmpAI* AIMan::CloneComponent(const String& name)
{
   static const char* const kFunction = "KVG::AIMan::CloneComponent";
   CCmpAI* const source = GetComponent(name);
   if (!source)
      throw Exception::Create(kFunction, kFile, __LINE__,
                              (String("pCmpFrom was NULL. Apparently '") + name + "' doesn't exit.").CStr(),
                              kLookupFailed);
   // The clone is built as a plain CCmpAI whatever the template is, so a template of another type
   // is refused instead of being copied in part.
   if (source->GetAIType() != 0)
      throw Exception::Create(
         kFunction, kFile, __LINE__,
         (String("Overloaded operator == was not implemented for AI type '") + name + "'").CStr(),
         kNotImplemented);
   // The unique_ptr frees the clone if CopyFrom throws; release then hands ownership to the
   // caller.
   auto clone = std::make_unique<CCmpAI>();
   WithContext(kFunction, kFile, [&] { clone->CopyFrom(*source); });
   return clone.release();
}

bool AIMan::HasPendingClone(SimObjectId objectId, const char* definition) const
{
   for (const PendingClone& entry : pendingClones)
      if (entry.objectId == objectId && entry.definition == (definition ? definition : ""))
         return true;
   return false;
}

SimObjectId AIMan::FindBanditAttackOf(SimObjectId objectId) const
{
   // GetBandit answers 0 for a bandit whose object is gone, so without this test an id of 0 would
   // match such an entry.
   if (!objectId)
      return 0;
   IAIDisasters& known = IAIDisasters::Get();
   for (const SimObjectId attack : disasters) {
      if (known.GetLiveKind(attack) != IAIDisasters::kBanditAttack)
         continue;
      for (S32 i = 0; i < known.GetBanditCount(attack); ++i)
         if (known.GetBandit(attack, i) == objectId)
            return attack;
   }
   return 0;
}

//------------------------------------------------------------------------------------------
// Work lists

void AIMan::AddPendingClone(SimObjectId objectId, const char* definition)
{
   if (definition && *definition)
      pendingClones.push_back({objectId, definition});
}

void AIMan::RemoveObjectFromPlay(SimObjectId objectId)
{
   pendingRemovals.push_back(S32(objectId));
}

AI_Flock* AIMan::CreateFlock()
{
   // The cap is also the number of ids to draw from, 0 to 9999. Below it at least one id is
   // unused, so the drawing loop can find one.
   if (S32(flocks.size()) >= kMaxFlocks)
      return nullptr;
   S32 id;
   do
      id = dRand() % kMaxFlocks;
   while (std::any_of(flocks.begin(), flocks.end(), [&](const AI_Flock& f) { return f.GetId() == id; }));
   flocks.emplace_back(id);
   return &flocks.back();
}

void AIMan::AddDisaster(SimObjectId disasterId)
{
   if (!disasterId || !IAIDisasters::Get().IsDisaster(disasterId))
      return;
   disasters.push_back(disasterId);
   ChooseBanditTarget(disasterId);
}

void AIMan::SimAI_MoveOrder(F32 x, F32 y)
{
   if (!simulation)
      return;
   WithContext("KVG::AIMan::SimAI_MoveOrder", kFile, [&] {
      AIParams params;
      params.x = x;
      params.y = y;
      simulation->PerformAction("cmd_move", &params);
   });
}

void AIMan::ResizePathingGrids(S32 sizeX, S32 sizeY)
{
   static const char* const kFunction = "KVG::AIMan::ResizePathingGrids";
   // Both sizes are tested while still signed and before a grid is touched: cast to U32, a -1
   // would become 4294967295.
   if (sizeX < 1)
      throw Exception::Create(kFunction, kFile, __LINE__,
                              (String("sizeX = ") + sizeX + ", an invalid size for the pathing grid.").CStr(),
                              kInvalidArgument);
   if (sizeY < 1)
      throw Exception::Create(kFunction, kFile, __LINE__,
                              (String("sizeY = ") + sizeY + ", an invalid size for the pathing grid.").CStr(),
                              kInvalidArgument);
   AIPathingGrids::Shared().ResizeAll(U32(sizeX), U32(sizeY));
}

//------------------------------------------------------------------------------------------
// The tick

void AIMan::Update(F32 seconds)
{
   // This runs even in a step of no time; everything after the test below waits until time passes.
   ProcessQueue();
   if (seconds <= 0.0f)
      return;
   WithContext("KVG::AIMan::Update", kFile, [&] {
      // The flag is false until the settings' "runsim" turns it on. Until then the simulation AI
      // gets no updates, though SimAI_MoveOrder still reaches it.
      if (runSimulation && simulation)
         simulation->Update(seconds, nullptr);
      ApplyPendingClones();
      ServePathRequests();
      ApplyRemovals();
      DissolveArrivedFlock();
      UpdateDisasters();
      happinessTimer += seconds;
      if (happinessTimer >= happinessInterval) {
         // The excess is dropped, not carried over: with an interval of 10 and ticks of 3 seconds
         // the sound plays at 12 and again at 24.
         happinessTimer = 0.0f;
         Con::executef("playHappinessSound");
      }
   });
}

void AIMan::ApplyPendingClones()
{
   // Taken out first: a switch may queue another, which waits for the next update.
   const std::vector<PendingClone> work = std::move(pendingClones);
   // A moved-from vector is valid but its content is unspecified; clearing makes sure it starts
   // empty.
   pendingClones.clear();
   for (const PendingClone& entry : work) {
      CCmpAI* const ai = dynamic_cast<CCmpAI*>(AIComponentOf(entry.objectId));
      const CCmpAI* const source = entry.definition.IsEmpty() ? nullptr : GetComponent(entry.definition);
      // An entry whose object lost its AI or whose template is unknown is dropped quietly, where
      // CloneComponent would throw.
      if (ai && source)
         ai->CopyKeepingQueue(*source);
   }
}

void AIMan::ServePathRequests()
{
   const AIPathingGrids& grids = AIPathingGrids::Shared();
   for (S32 i = 0; i < grids.GetCount(); ++i)
      if (AIPathingGrid* const grid = grids.GetAt(i); grid && !grid->GetRequestQueue().empty())
         grid->ServeRequests();
}

void AIMan::ApplyRemovals()
{
   // Taken out first, as for the switches: an onDestroy script can call RemoveObjectFromPlay,
   // which would otherwise grow the list being walked.
   const std::vector<S32> work = std::move(pendingRemovals);
   pendingRemovals.clear();
   for (const S32 id : work) {
      SimObject* const object = Sim::findObject(SimObjectId(id));
      // A game object is left to its script's onDestroy; any other object is deleted directly.
      if (KVGameObj* const gameObject = dynamic_cast<KVGameObj*>(object))
         Con::executef(gameObject, "onDestroy");
      else if (object)
         object->deleteObject();
      // Looked up afresh by id, because the script or the deletion above may have destroyed the
      // object and its pointer must not be used again.
      if (AIPathing* const pathing = AIPathingOf(SimObjectId(id)))
         pathing->RemoveFromTile();
   }
}

void AIMan::DissolveArrivedFlock()
{
   // Only the front flock is tested, so at most one dissolves per tick and an arrived flock behind
   // a moving one waits.
   if (flocks.empty() || !flocks.front().HasArrived())
      return;
   // This sets the members' flock ids back to -1; erasing alone would leave their pathings naming
   // a flock that no longer exists.
   flocks.front().RemoveAllMembers();
   flocks.erase(flocks.begin());
}

void AIMan::UpdateDisasters()
{
   IAIDisasters& known = IAIDisasters::Get();
   // Script may hand the AI another disaster meanwhile; it waits for the next tick.
   const std::vector<SimObjectId> work = disasters;
   for (const SimObjectId id : work) {
      // Asked anew for each id, since an earlier hook may have ended this disaster; it then
      // answers -1 and gets no hook.
      const S32 kind = known.GetLiveKind(id);
      if (kind == IAIDisasters::kBanditAttack)
         Con::executef("AIMan_UpdateBanditDisaster", S32(id));
      else if (kind == IAIDisasters::kAnimalAttack)
         Con::executef("AIMan_UpdateAnimalDisaster", S32(id));
   }
}

//------------------------------------------------------------------------------------------
// Messages

void AIMan::RegisterForMsgs()
{
   KVMsgRouter::Get().RegisterHandler(this, MSG_KVGOBJSELECT);
}

void AIMan::HandleMsg(KVMsg* message)
{
   // The cast gives null for a null message as well as for one of another class.
   const KVGameObjSelectMsg* const select = dynamic_cast<const KVGameObjSelectMsg*>(message);
   if (!select || select->GetMsgType() != MSG_KVGOBJSELECT)
      return;
   for (U32 i = 0; i < select->GetObjectCount(); ++i)
      if (KVGameObj* const object = select->GetObjectAt(i))
         Con::executef(object, "onSelect");
}

} // namespace KVG
