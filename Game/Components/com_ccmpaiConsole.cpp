// Script access to an AI component: its action queue, its switches, its reaction, what the
// combat manager knows of its owner, and the allies and enemies around it.

#include "Game/AI/AI_IManager.h"
#include "Game/AI/AI_Script.h"
#include "Game/AI/Combat/AI_ICombatManager.h"
#include "Game/AI/Pathing/AI_Pathing.h"
#include "Game/Components/com_ccmpai.h"
#include "Game/Utilities/guard.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"

using KVG::CCmpAI;
using KVG::AIScript::Neighbour;

namespace {

// A text result that lives until the script's next console call.
const char* ReturnText(const KVG::String& text)
{
   // The String passed in is often a temporary that dies when the calling method returns, so its
   // text is copied. The size bounds the copy: a text of 600 characters comes back as its first
   // 511 and the closing NUL.
   char* const buffer = Con::getReturnBuffer(512);
   dSprintf(buffer, 512, "%s", text.CStr());
   return buffer;
}

SimObjectId OwnerOrGiven(const CCmpAI* object, S32 argc, const char** argv)
{
   // The count includes the method's name and the object itself, so one script argument makes argc
   // 3 and sits in argv[2]. It has to be a numeric id: a name is not looked up here, as
   // performAction does for its target.
   return argc == 3 ? SimObjectId(dAtoi(argv[2])) : object->GetOwner();
}

SimObjectId Neighbourhood(CCmpAI* object, Neighbour query, const char* method)
{
   // An error inside the search is reported and answered with 0, the same value as for nobody
   // found. The yes/no methods below therefore turn it into false, and the id methods into "none".
   return KVG::Guarded(method, __FILE__, SimObjectId(0),
                       [&] { return KVG::AIScript::FindNeighbour(*object, query); });
}

} // namespace

//--- movement

ConsoleMethod(CCmpAI, pathingDistanceToLocation, F32, 4, 4,
              "ai.pathingDistanceToLocation(x, y) is the length of the path to the point as the pathing "
              "measures it; -1 without pathing or path.")
{
   // The guard's fallback is -1 as well, so a script cannot tell an error from a missing path.
   return KVG::Guarded("CCmpAI::pathingDistanceToLocation", __FILE__, -1.0f,
                       [&] { return object->PathingDistanceTo(F32(dAtof(argv[2])), F32(dAtof(argv[3]))); });
}

ConsoleMethod(CCmpAI, isCrowded, bool, 2, 2,
              "ai.isCrowded() is true when the settler stands still with waypoints left.")
{
   const KVG::AIPathing* const pathing = KVG::AIScript::PathingOf(*object);
   // The null test comes first because the AI may have no pathing. Standing still is not enough: a
   // settler who has arrived has no waypoints left and is not crowded.
   return pathing && !object->IsFollowingPath() && !pathing->GetWaypoints().empty();
}

ConsoleMethod(CCmpAI, isDrunk, bool, 2, 2,
              "ai.isDrunk() is true when the AI is, or is about to become, the definition com_drunk.")
{
   // The second test covers the time in which the change to com_drunk is requested but not yet
   // carried out, while the component still carries its old definition name.
   return object->GetDefinitionName() == "com_drunk" ||
          KVG::IAIMan::Get().HasPendingClone(object->GetOwner(), "com_drunk");
}

//--- switches

ConsoleMethod(CCmpAI, haltActions, void, 2, 2, "ai.haltActions() freezes actions, reaction and behaviour.")
{
   // Just a flag changes here: the queue and the reaction stay as they are, so there is something
   // to resume when the flag is cleared.
   object->SetHalted(true);
}

ConsoleMethod(CCmpAI, unhaltActions, void, 2, 2, "ai.unhaltActions() lets them run again from their start.")
{
   object->SetHalted(false);
}

ConsoleMethod(CCmpAI, ignoreCommands, void, 3, 3, "ai.ignoreCommands(bool) refuses every action while set.")
{
   object->SetIgnoreCommands(dAtob(argv[2]));
}

ConsoleMethod(
   CCmpAI, ignoreHigherPriorityActions, void, 3, 3,
   "ai.ignoreHigherPriorityActions(bool) refuses actions more urgent than the running one while set.")
{
   object->SetIgnoreHigherPriorityActions(dAtob(argv[2]));
}

ConsoleMethod(CCmpAI, enableMonitors, void, 2, 2, "ai.enableMonitors() lets the monitors run.")
{
   // Monitors have their own switch, which starts out on and is independent of the halt flag.
   // Unhalting an AI does not turn disabled monitors back on.
   object->SetMonitorsEnabled(true);
}

ConsoleMethod(CCmpAI, disableMonitors, void, 2, 2, "ai.disableMonitors() stops the monitors.")
{
   object->SetMonitorsEnabled(false);
}

ConsoleMethod(CCmpAI, endingCurrentState, bool, 2, 2,
              "ai.endingCurrentState() is true while the AI itself ends its current state.")
{
   // The flag is raised while a state's node exits run, so script called from such an exit can ask
   // here whether the AI itself is ending the state.
   return object->IsEndingState();
}

ConsoleMethod(CCmpAI, disableToolActions, void, 2, 2, "ai.disableToolActions() refuses tool actions.")
{
   // Unlike the halt, ignore and monitor switches, this one is also known to the client ghost.
   object->SetToolActionsDisabled(true);
}

ConsoleMethod(CCmpAI, enableToolActions, void, 2, 2, "ai.enableToolActions() accepts tool actions again.")
{
   object->SetToolActionsDisabled(false);
}

ConsoleMethod(CCmpAI, toolActionsDisabled, bool, 2, 2,
              "ai.toolActionsDisabled() is true while they are refused.")
{
   return object->GetToolActionsDisabled();
}

//--- reactions

ConsoleMethod(CCmpAI, startReaction, bool, 4, 4,
              "ai.startReaction(name, level) runs the reaction's state for the level; false without one.")
{
   return KVG::Guarded("CCmpAI::startReaction", __FILE__, false,
                       [&] { return object->StartReaction(argv[2], F32(dAtof(argv[3]))); });
}

ConsoleMethod(CCmpAI, stopReaction, void, 2, 2,
              "ai.stopReaction() ends the reaction; the front action starts over.")
{
   // StopReaction's bool result is dropped, so the script does not learn whether a reaction was
   // running.
   KVG::RunGuarded("CCmpAI::stopReaction", __FILE__, [&] { object->StopReaction(); });
}

ConsoleMethod(CCmpAI, isReacting, bool, 2, 2, "ai.isReacting() is true while a reaction runs.")
{
   return object->IsReacting();
}

//--- the action queue

ConsoleMethod(CCmpAI, performAction, bool, 3, 5,
              "ai.performAction(name [, target] or [, x, y]) queues the action, with the target "
              "object's place or the point as its parameters; false when it is refused.")
{
   KVG::AIParams params;
   // Stays null for a call with just a name, which tells PerformAction that there are no
   // parameters, as opposed to parameters left at their defaults.
   const KVG::AIParams* given = nullptr;
   if (argc == 4) {
      // findObject takes an id or a name, but what it finds can be any engine object. The second
      // lookup, by id, narrows it to a game object; when either step fails, the call returns false
      // before anything is queued.
      SimObject* const found = Sim::findObject(argv[3]);
      const KVG::KVGameObj* const target = found ? KVG::GameObjectFromId(found->getId()) : nullptr;
      if (!target)
         return false;
      // The position is the target's place at the moment of the call, with the height dropped. The
      // id is stored next to it, so both the point and the object travel with the action.
      const Point3F position = target->getPosition();
      params.x = position.x;
      params.y = position.y;
      params.target = S32(target->getId());
      given = &params;
   } else if (argc == 5) {
      // With performAction("name", 10, 20), argc is 5 and the point is (10, 20). The target keeps
      // its default, since no object is involved.
      params.x = F32(dAtof(argv[3]));
      params.y = F32(dAtof(argv[4]));
      given = &params;
   }
   return KVG::Guarded("CCmpAI::performAction", __FILE__, false,
                       [&] { return object->PerformAction(argv[2], given); });
}

ConsoleMethod(CCmpAI, getActionCount, S32, 2, 2, "ai.getActionCount() is the number of queued actions.")
{
   // The count includes the front action, even when it is already running: one running and one
   // waiting give 2. numActionsQueued returns the same number.
   return object->GetQueueLength();
}

ConsoleMethod(CCmpAI, numActionsQueued, S32, 2, 2, "ai.numActionsQueued() is the number of queued actions.")
{
   return object->GetQueueLength();
}

ConsoleMethod(CCmpAI, getCurrAction, const char*, 2, 2,
              "ai.getCurrAction() is the front action's name; empty for an empty queue.")
{
   return ReturnText(object->GetCurrentActionName());
}

ConsoleMethod(CCmpAI, getNextAction, const char*, 2, 2,
              "ai.getNextAction() is the second queued action's name; empty with fewer than two.")
{
   return ReturnText(object->GetSecondActionName());
}

ConsoleMethod(CCmpAI, hasAction, bool, 2, 3,
              "ai.hasAction([name]) is true when the queue holds an action of the name (any letter case), "
              "or any action without a name.")
{
   // The choice depends on the argument count, not on its text: hasAction("") still searches for
   // an action with an empty name, while hasAction() tests for a queue that is not empty.
   return argc == 3 ? object->HasQueuedAction(argv[2]) : object->GetQueueLength() > 0;
}

ConsoleMethod(CCmpAI, popAllActions, void, 2, 2, "ai.popAllActions() empties the queue; no exit runs.")
{
   KVG::RunGuarded("CCmpAI::popAllActions", __FILE__, [&] { object->PopAllActions(); });
}

//--- combat

ConsoleMethod(CCmpAI, getDefenderOf, S32, 2, 3,
              "ai.getDefenderOf([object]) is the defender the owner (or the object) fires at; 0 for none.")
{
   return S32(KVG::ICombatMan::Get().GetTarget(OwnerOrGiven(object, argc, argv)));
}

ConsoleMethod(CCmpAI, getAttackerOf, S32, 2, 3,
              "ai.getAttackerOf([object]) is a random attacker of the owner (or the object); 0 for none.")
{
   // The pick is random, so two calls in a row may name different attackers. A script that needs
   // the same one twice has to keep the id.
   return S32(KVG::ICombatMan::Get().GetRandomAttacker(OwnerOrGiven(object, argc, argv)));
}

ConsoleMethod(CCmpAI, isUnderAttack, bool, 2, 2, "ai.isUnderAttack() is true while the owner is attacked.")
{
   return KVG::ICombatMan::Get().IsUnderAttack(object->GetOwner());
}

ConsoleMethod(CCmpAI, isAttacking, bool, 2, 2,
              "ai.isAttacking() is true while the front action is \"attack\".")
{
   // Decided by the front action's name alone; the combat manager, which isUnderAttack asks, is
   // not consulted.
   return object->GetCurrentActionName() == "attack";
}

ConsoleMethod(CCmpAI, isDead, bool, 2, 2, "ai.isDead() is true when the owner's health is gone.")
{
   const KVG::KVGameObj* const owner = KVG::AIScript::OwnerOf(*object);
   // An AI without an owner counts as not dead. Health of exactly 0 is dead, 0.5 is not.
   return owner && owner->GetHealth() <= 0.0f;
}

//--- the neighbourhood

ConsoleMethod(CCmpAI, allyIsAttacking, bool, 2, 2,
              "ai.allyIsAttacking() is true when an ally in sight attacks.")
{
   // This and getAttackingAlly each run the search anew, so the ally may be gone between the two
   // calls. Calling the getter once and testing its result for 0 avoids that gap and the second
   // search; the same holds for the pairs below.
   return Neighbourhood(object, Neighbour::AttackingAlly, "CCmpAI::allyIsAttacking") != 0;
}

ConsoleMethod(CCmpAI, getAttackingAlly, S32, 2, 2, "ai.getAttackingAlly() is that ally's id; 0 for none.")
{
   return S32(Neighbourhood(object, Neighbour::AttackingAlly, "CCmpAI::getAttackingAlly"));
}

ConsoleMethod(CCmpAI, allyIsUnderAttack, bool, 2, 2,
              "ai.allyIsUnderAttack() is true when an ally in sight is attacked.")
{
   return Neighbourhood(object, Neighbour::AllyUnderAttack, "CCmpAI::allyIsUnderAttack") != 0;
}

ConsoleMethod(CCmpAI, getAllyUnderAttack, S32, 2, 2, "ai.getAllyUnderAttack() is that ally's id; 0 for none.")
{
   return S32(Neighbourhood(object, Neighbour::AllyUnderAttack, "CCmpAI::getAllyUnderAttack"));
}

ConsoleMethod(CCmpAI, enemyIsThreat, bool, 2, 2,
              "ai.enemyIsThreat() is true when a live fighting enemy is within the threat radius.")
{
   return Neighbourhood(object, Neighbour::ThreatEnemy, "CCmpAI::enemyIsThreat") != 0;
}

ConsoleMethod(CCmpAI, getThreatEnemy, S32, 2, 2, "ai.getThreatEnemy() is that enemy's id; 0 for none.")
{
   return S32(Neighbourhood(object, Neighbour::ThreatEnemy, "CCmpAI::getThreatEnemy"));
}

ConsoleMethod(CCmpAI, canSeeEnemy, bool, 2, 2,
              "ai.canSeeEnemy() is true when a live fighting enemy is in sight.")
{
   return Neighbourhood(object, Neighbour::VisibleEnemy, "CCmpAI::canSeeEnemy") != 0;
}

ConsoleMethod(CCmpAI, getSeenEnemy, S32, 2, 2,
              "ai.getSeenEnemy() is the id of a fighting enemy in sight, dead or alive; 0 for none.")
{
   // This query is wider than the one behind canSeeEnemy, as it also accepts dead enemies. With
   // just a dead fighter in sight, canSeeEnemy is false while this returns the fighter's id.
   return S32(Neighbourhood(object, Neighbour::AnyEnemyInSight, "CCmpAI::getSeenEnemy"));
}
