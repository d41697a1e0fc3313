// The script functions by which an AI state asks about threats and fights: stimuli, whether a
// target can be seen or reached, and the attack loops that the combat manager resolves. An
// argument that names no AI component or object gives the fixed answer; nothing thrown below
// reaches the script.

#include "Game/AI/AI_Script.h"
#include "Game/AI/Combat/AI_ICombatManager.h"
#include "Game/AI/Reactionary/AI_IStimulusList.h"
#include "Game/Components/com_icmpai.h"
#include "Game/Components/com_icmpcombat.h"
#include "Game/Message/ms_combatmsgs.h"
#include "Game/Message/ms_msgsys.h"
#include "Game/Utilities/guard.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/ObjectSystem/os_componentids.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"

namespace {

using KVG::AIScript::FindAI;
using KVG::AIScript::FindObject;
using KVG::AIScript::OwnerOf;

const char* const kFile = __FILE__;

// Takes a name or an id as script passes it. An unknown one becomes 0, which the combat code
// treats as no object.
SimObjectId ObjectIdOf(const char* nameOrId)
{
   const SimObject* const found = Sim::findObject(nameOrId);
   return found ? found->getId() : 0;
}

KVG::ICmpCombat* CombatOf(SimObjectId object)
{
   const KVG::ObjectMan* const manager = KVG::ObjectMan::GetInstance();
   return manager && object ? dynamic_cast<KVG::ICmpCombat*>(manager->QueryInterface(object, KVG::CID_COMBAT))
                            : nullptr;
}

} // namespace

ConsoleFunction(ThreatExists, bool, 2, 2,
                "ThreatExists(ai) gives whether the stimulus the AI reacts to is a threat (false).")
{
   // The value before the body is the answer when something throws; here it equals the answer for
   // an argument that is no AI.
   return KVG::Guarded("ThreatExists", kFile, false, [&] {
      KVG::ICmpAI* const ai = FindAI(argv[1]);
      return ai && ai->GetStimulusName() == "threat";
   });
}

ConsoleFunction(GetStimulus, S32, 2, 2,
                "GetStimulus(ai) is the source of the stimulus the AI reacts to, while it reaches the AI "
                "and its source exists (0).")
{
   return KVG::Guarded("GetStimulus", kFile, 0, [&] {
      KVG::ICmpAI* const ai = FindAI(argv[1]);
      const S32 source = ai ? ai->GetStimulusSource() : 0;
      // The sign is tested before the cast to an object id, so a negative source is never looked
      // up. A source whose object has been deleted gives 0 too.
      return source > 0 && KVG::GameObjectFromId(SimObjectId(source)) ? source : 0;
   });
}

ConsoleFunction(CreateStimulus, void, 7, 7,
                "CreateStimulus(name, radius, x, y, source, static) adds a stimulus to the world's list; a "
                "stimulus that is not static follows its source object.")
{
   KVG::RunGuarded("CreateStimulus", kFile, [&] {
      // The constructor's order differs from the script's: the source, fifth in script, comes
      // second here, ahead of the radius and the place. Any number but 0 in the last argument
      // makes the stimulus static.
      const KVG::AIStimulus stimulus(argv[1], SimObjectId(dAtoi(argv[5])), dAtof(argv[2]), dAtof(argv[3]),
                                     dAtof(argv[4]), dAtoi(argv[6]) != 0);
      KVG::IAIStimulusList::Get().Add(stimulus);
   });
}

ConsoleFunction(GetNumStimuli, S32, 1, 1, "GetNumStimuli() is the number of stimuli in the world's list.")
{
   return KVG::Guarded("GetNumStimuli", kFile, 0, [] { return KVG::IAIStimulusList::Get().GetCount(); });
}

ConsoleFunction(IsAttackable, bool, 2, 3,
                "IsAttackable(object[, value]) gives whether the object's combat component may be attacked, "
                "after setting it when a value is given (false without one).")
{
   return KVG::Guarded("IsAttackable", kFile, false, [&] {
      KVG::ICmpCombat* const combat = CombatOf(ObjectIdOf(argv[1]));
      if (!combat)
         return false;
      // argc counts the function's own name, so 3 means that a value was given. It is set before
      // the flag is read, and the answer shows the new state.
      if (argc == 3)
         combat->SetAttackable(dAtob(argv[2]));
      return combat->IsAttackable();
   });
}

ConsoleFunction(TargetIsVisible, bool, 3, 3,
                "TargetIsVisible(ai, target) gives whether the target is within the AI's sight range "
                "(false).")
{
   return KVG::Guarded("TargetIsVisible", kFile, false, [&] {
      KVG::ICmpAI* const ai = FindAI(argv[1]);
      const KVG::KVGameObj* const owner = ai ? OwnerOf(*ai) : nullptr;
      const KVG::KVGameObj* const target = FindObject(argv[2]);
      if (!owner || !target)
         return false;
      const F32 sight = owner->GetSightRange();
      const Point3F d = target->getPosition() - owner->getPosition();
      // Compares squares to spare the root. With a sight range of 10, an offset of (6, 8, 0) gives
      // 100 and is visible, while (6, 8, 1) gives 101 and is not. Height counts, and a range of 0
      // sees nothing, not even at the same spot.
      return sight != 0.0f && d.x * d.x + d.y * d.y + d.z * d.z <= sight * sight;
   });
}

ConsoleFunction(IsWithinAttackRange, bool, 3, 3,
                "IsWithinAttackRange(ai, target) gives whether the target is within the range of the AI's "
                "weapon, measured from where its pathing stands (false).")
{
   return KVG::Guarded("IsWithinAttackRange", kFile, false, [&] {
      KVG::ICmpAI* const ai = FindAI(argv[1]);
      const KVG::ICmpCombat* const combat = ai ? CombatOf(ai->GetOwner()) : nullptr;
      const KVG::KVGameObj* const target = FindObject(argv[2]);
      // A combat component is only found through an AI, so ai is not null once combat has passed
      // the test, and asking for its pathing is valid.
      if (!combat || !target || !ai->GetPathing())
         return false;
      // A weapon range of 20 with a modifier of 1.5 reaches 30: offsets of 18 and 24 give 324 +
      // 576 = 900, exactly 30 squared, and are in range. Unlike TargetIsVisible, this ignores
      // height.
      const F32 range = combat->weaponRange * combat->weaponRangeMod;
      const Point2F from = ai->GetPathingPosition();
      const Point3F to = target->getPosition();
      const F32 dx = to.x - from.x;
      const F32 dy = to.y - from.y;
      return dx * dx + dy * dy <= range * range;
   });
}

ConsoleFunction(StartAttackLoop, void, 3, 3,
                "StartAttackLoop(attacker, target) tells the combat manager that the attacker fires at the "
                "target from its next update on.")
{
   KVG::RunGuarded("StartAttackLoop", kFile, [&] {
      KVG::CombatStartMsg* const message = new KVG::CombatStartMsg;
      // An unknown name is sent as 0 and raises no error here; CombatMan finds no place for it and
      // drops the message.
      message->SetAttacker(ObjectIdOf(argv[1]));
      message->SetTarget(ObjectIdOf(argv[2]));
      // Goes through the router, so it reaches the combat manager only after that has registered
      // for MSG_COMBAT_START.
      KVG::KVMsgRouter::Get().SendMsg(message, KVG::MRT_LOCAL);
   });
}

ConsoleFunction(EndAttackLoop, void, 3, 3,
                "EndAttackLoop(object, playSound) tells the combat manager that the object stops firing; "
                "with playSound, a battle it ends plays its victory or defeat.")
{
   KVG::RunGuarded("EndAttackLoop", kFile, [&] {
      KVG::CombatEndMsg* const message = new KVG::CombatEndMsg;
      message->SetAttacker(ObjectIdOf(argv[1]));
      message->SetPlaySound(dAtob(argv[2]));
      // This message skips the router and is handed straight to the manager, so the function holds
      // a reference of its own for the length of the call.
      message->incRef();
      struct Release
      {
         KVG::KVMsg* held;
         // Giving the reference back in a destructor covers the case where ReceiveMsg throws: the
         // guard outside would otherwise catch the exception with the reference still held.
         ~Release() { held->decRef(); }
      } release{message};
      // When CombatMan is busy, for example when script run by a battle calls this, the message is
      // queued and the attacker stays in its battles until the queue is processed.
      KVG::ICombatMan::Get().ReceiveMsg(message);
   });
}

ConsoleFunction(IsUnderAttack, bool, 2, 2,
                "IsUnderAttack(object) gives whether some battle attacks the object.")
{
   // An unknown object is asked about as id 0, which HandleStartCombat does not let into a battle.
   return KVG::Guarded("IsUnderAttack", kFile, false,
                       [&] { return KVG::ICombatMan::Get().IsUnderAttack(ObjectIdOf(argv[1])); });
}

ConsoleFunction(IsAttacking, bool, 3, 3,
                "IsAttacking(attacker, target) gives whether the attacker fires at the target in some "
                "battle.")
{
   return KVG::Guarded("IsAttacking", kFile, false, [&] {
      // Attacker and target are not interchangeable: a target that fires back has a separate
      // record, under the attacker as defender.
      return KVG::ICombatMan::Get().IsAttacking(ObjectIdOf(argv[1]), ObjectIdOf(argv[2]));
   });
}

ConsoleFunction(IsAlive, bool, 2, 2,
                "IsAlive(object) gives whether the object has health left; true for an object that does not "
                "exist.")
{
   // The fallback is true as well, so an exception and a missing object give the same answer. This
   // is the opposite of Combat_Defender::IsDead, which counts a missing object as dead; script
   // that must tell the two apart has to check that the object exists.
   return KVG::Guarded("IsAlive", kFile, true, [&] {
      const KVG::KVGameObj* const object = FindObject(argv[1]);
      return !object || object->GetHealth() > 0.0f;
   });
}
