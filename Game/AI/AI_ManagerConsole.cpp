// Script access to the AI manager: building and destroying the AI system, disasters handed to
// the AI, action priorities, flocks, the simulation AI's move order and removals from play.
// No error crosses into script: it is reported and the fixed answer given.

#include "Game/AI/AI_Flock.h"
#include "Game/AI/AI_Manager.h"
#include "Game/AI/AI_ManagerDisasters.h"
#include "Game/AI/Combat/AI_ICombatManager.h"
#include "Game/Components/com_ccmpaiaction.h"
#include "Game/Components/com_icmpai.h"
#include "Game/Utilities/guard.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"

namespace {

// Binds script functions to the single AIMan instance, the combat manager and the disaster
// service. Object arguments are first resolved to ids or checked for their type, and one that
// names nothing suitable leaves the call without effect. Removals and flocks are only recorded
// here; the work on them is done by later calls of AIMan::Update.
const char* const kFile = "AI_ManagerConsole";

// Takes a name or an id. If no object is found, the text is read as a number, so the id of an
// object already gone still gets through; text that is no number gives 0, which AddDisaster and
// FindBanditAttackOf turn away.
SimObjectId IdArg(const char* text)
{
   const SimObject* const object = Sim::findObject(text);
   return object ? object->getId() : SimObjectId(dAtoi(text));
}

} // namespace

ConsoleFunction(kvgBuildAISystem, void, 1, 1,
                "kvgBuildAISystem() reads the AI settings \"ai_manager\" once, registers the AI manager for "
                "selection messages and builds the combat manager.")
{
   KVG::RunGuarded("kvgBuildAISystem", kFile, [] {
      KVG::AIMan::Shared().Init();
      KVG::ICombatMan::Get().Init();
   });
}

ConsoleFunction(kvgDestroyAISystem, void, 1, 1,
                "kvgDestroyAISystem() ends the game's combat and empties the AI manager's per-game lists.")
{
   KVG::RunGuarded("kvgDestroyAISystem", kFile, [] {
      // Torn down in the reverse of the build order, combat first.
      KVG::ICombatMan::Get().Destroy();
      KVG::AIMan::Shared().Destroy();
   });
}

ConsoleFunction(kvgAIManAddDisaster, void, 2, 2,
                "kvgAIManAddDisaster(disaster) hands a disaster to the AI; a bandit attack gets its targets.")
{
   KVG::RunGuarded("kvgAIManAddDisaster", kFile, [&] { KVG::AIMan::Shared().AddDisaster(IdArg(argv[1])); });
}

ConsoleFunction(kvgAIManDisasterStealGold, void, 2, 2,
                "kvgAIManDisasterStealGold(bandit) lets the bandit's attack steal gold.")
{
   KVG::RunGuarded("kvgAIManDisasterStealGold", kFile, [&] {
      // Script passes the bandit, not the disaster. An attack is found only among live ones handed
      // to the AI, and 0 means there is none.
      if (const SimObjectId attack = KVG::AIMan::Shared().FindBanditAttackOf(IdArg(argv[1])))
         KVG::IAIDisasters::Get().StealGold(attack);
   });
}

ConsoleFunction(kvgAIManDisasterStealHappiness, void, 2, 2,
                "kvgAIManDisasterStealHappiness(bandit) starts the happiness attack of the bandit's attack.")
{
   KVG::RunGuarded("kvgAIManDisasterStealHappiness", kFile, [&] {
      // The script function receives the id of the attack's datablock, not of the attack itself.
      if (const SimObjectId attack = KVG::AIMan::Shared().FindBanditAttackOf(IdArg(argv[1])))
         Con::executef("startHappinessAttack", S32(KVG::IAIDisasters::Get().GetDataBlockId(attack)));
   });
}

ConsoleFunction(kvgAIManGetActionPriority, S32, 2, 2,
                "kvgAIManGetActionPriority(action) is the action's priority (0 for an unknown one).")
{
   // An unknown action, an error and a real priority of 0 all give 0, so script cannot tell them
   // apart.
   return KVG::Guarded("kvgAIManGetActionPriority", kFile, 0, [&] {
      const KVG::AIActionDef* const action = KVG::AIMan::Shared().GetAction(argv[1]);
      return action ? action->priority : 0;
   });
}

ConsoleFunction(
   CreateFlock, void, 2, 2,
   "CreateFlock(list) makes a flock of the list's objects, which the AI keeps until all arrived.")
{
   KVG::RunGuarded("CreateFlock", kFile, [&] {
      const KVG::KVGameObjList* const list = dynamic_cast<KVG::KVGameObjList*>(Sim::findObject(argv[1]));
      // Tested before CreateFlock, so an empty list does not use up one of the limited flocks.
      if (!list || list->GetSize() == 0)
         return;
      KVG::AI_Flock* const flock = KVG::AIMan::Shared().CreateFlock();
      if (!flock)
         return;
      // The flock points into the manager's vector, so nothing in this loop may create or remove a
      // flock. AddMember leaves out objects without a pathing; if none joins, the flock counts as
      // arrived once active and goes when it reaches the front.
      for (U32 i = 0; i < list->GetSize(); ++i) {
         KVG::KVGameObj* object = nullptr;
         if (list->GetObjectAt(i, object) && object)
            flock->AddMember(S32(object->getId()));
      }
      // Only an active flock is ever dissolved.
      flock->SetActive(true);
   });
}

ConsoleFunction(SimAI_MoveOrder, S32, 3, 3, "SimAI_MoveOrder(x, y) sends the simulation AI to the point; -1.")
{
   KVG::RunGuarded("SimAI_MoveOrder", kFile,
                   [&] { KVG::AIMan::Shared().SimAI_MoveOrder(F32(dAtof(argv[1])), F32(dAtof(argv[2]))); });
   // Returned whether or not a simulation AI took the order, so it says nothing about success.
   return -1;
}

ConsoleFunction(RemoveObjectFromPlay, void, 2, 2,
                "RemoveObjectFromPlay(ai) takes the AI's object out of play at the AI's next update.")
{
   KVG::RunGuarded("RemoveObjectFromPlay", kFile, [&] {
      // Script names the AI component, but what is queued is the object that owns it.
      if (const KVG::ICmpAI* const ai = dynamic_cast<KVG::ICmpAI*>(Sim::findObject(argv[1])))
         KVG::AIMan::Shared().RemoveObjectFromPlay(ai->GetOwner());
   });
}
