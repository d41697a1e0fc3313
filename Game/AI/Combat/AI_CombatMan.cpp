/*
 * Turns combat messages into battles and runs them tick by tick. A start message puts attacker and
 * target into the first battle whose area holds either of them, or opens a new one; an end message
 * takes the attacker out of all battles. A battle without attackers goes to RecordBattle, which
 * deletes it and posts its end. The busy flag guards the battle list: a message received while the
 * list is being worked on waits in the queue for a later Update. Init must run before routed
 * messages can arrive, and its settings are copied into battles created afterwards.
 */
#include "Game/AI/Combat/AI_CombatMan.h"

#include <algorithm>

#include "Game/Message/ms_combatmsgs.h"
#include "Game/Utilities/exception.h"
#include "Game/Utilities/guard.h"
#include "Game/World/Object/go_gameobj.h"
#include "engine/console/console.h"
#include "src/kvFileStream.h"
#include "src/xmlNode.h"
#include "src/xmlSettings.h"

namespace KVG {

namespace {

const char* const kFile = __FILE__;
// Shared by RegisterForMsgs and Destroy so that both cover the same types. HandleMsg has no branch
// for MSG_BATTLE_END, so receiving one changes nothing.
const S32 kCombatTypes[] = {MSG_COMBAT_START, MSG_COMBAT_END, MSG_BATTLE_END};
// The smallest battle record: no defenders, six floats, three empty names.
constexpr S32 kMinimumBattleRecord = 4 + 6 * 4 + 3;

// Raises the flag for its lifetime and puts the old value back.
class BusyScope
{
public:
   // Keeping the old value lets scopes nest: an inner one puts back true, and the outer work stays
   // protected. The destructor also runs when an exception leaves the scope, so the manager does
   // not stay busy.
   explicit BusyScope(bool& flag) : flag(flag), old(flag) { flag = true; }
   ~BusyScope() { flag = old; }
   BusyScope(const BusyScope&) = delete;
   BusyScope& operator=(const BusyScope&) = delete;

private:
   bool& flag;
   bool old;
};

// A missing node leaves the value as it was, so the defaults of CombatSettings stand.
void ReadSetting(const XMLSettings& xml, const char* path, F32& value)
{
   if (const XMLNode* const node = xml.FindNode(path))
      value = node->GetFloat();
}

// Drops the height, since battles are grouped on the ground plane. On false, out is not written.
bool GroundPosition(SimObjectId object, Point2F& out)
{
   const KVGameObj* const body = object ? GameObjectFromId(object) : nullptr;
   if (!body)
      return false;
   const Point3F at = body->getPosition();
   out = Point2F(at.x, at.y);
   return true;
}

} // namespace

CombatMan& CombatMan::Shared()
{
   static CombatMan processManager;
   CombatMan* const current = GetInstance();
   return current ? *current : processManager;
}

//------------------------------------------------------------------------------------------
// Life

void CombatMan::Init()
{
   WithContext("KVG::CombatMan::Init", kFile, [&] {
      // Registration comes before the settings, so combat works without them. The chances then
      // stay 0, which the battle's draw of 1 to 100 never meets, and battles run without voices or
      // gunshots.
      RegisterForMsgs();
      const XMLSettings* const xml = XMLSettings::GetInstance();
      if (!xml)
         return;
      ReadSetting(*xml, "ai_manager/combat/voice_interval", settings.voiceInterval);
      ReadSetting(*xml, "ai_manager/combat/voice_chance", settings.voiceChance);
      ReadSetting(*xml, "ai_manager/combat/gunsound_interval", settings.gunsoundInterval);
      ReadSetting(*xml, "ai_manager/combat/gunsound_chance", settings.gunsoundChance);
   });
}

void CombatMan::RegisterForMsgs()
{
   WithContext("KVG::CombatMan::RegisterForMsgs", kFile, [&] {
      for (const S32 type : kCombatTypes)
         KVMsgRouter::Get().RegisterHandler(this, type);
   });
}

void CombatMan::Destroy()
{
   WithContext("KVG::CombatMan::Destroy", kFile, [&] {
      // The handlers leave the router first, so no routed message reaches the manager once its
      // battles are gone.
      for (const S32 type : kCombatTypes)
         KVMsgRouter::Get().UnregisterHandler(this, type);
      active.clear();
      archived.clear();
   });
}

//------------------------------------------------------------------------------------------
// The frame and the messages

void CombatMan::Update(F32 dt)
{
   if (dt == 0.0f)
      return;
   WithContext("KVG::CombatMan::Update", kFile, [&] {
      // Raised before the queue is processed, so a message that arrives during the queue or the
      // battles is not handled in the middle of either.
      const BusyScope scope(busy);
      ProcessQueue();
      if (active.empty())
         return;
      // RecordBattle erases from active, which would invalidate the loop below, so finished
      // battles are collected first. The plain pointers stay good while others are erased, because
      // the vector moves its unique_ptrs and not the battles.
      std::vector<Combat_Battle*> over;
      for (const std::unique_ptr<Combat_Battle>& battle : active) {
         battle->Update(dt);
         if (battle->IsOver())
            over.push_back(battle.get());
      }
      for (Combat_Battle* const battle : over)
         RecordBattle(battle);
   });
}

void CombatMan::HandleMsg(KVMsg* message)
{
   if (!message)
      return;
   if (message->GetMsgType() == MSG_COMBAT_START)
      HandleStartCombat(message);
   else if (message->GetMsgType() == MSG_COMBAT_END)
      HandleEndCombat(message);
}

void CombatMan::ReceiveMsg(KVMsg* message)
{
   if (!message)
      return;
   // Script called from a battle's sounds can send combat messages back here; queueing them keeps
   // the running loop's iterators valid.
   if (busy)
      QueueMsg(message);
   else
      HandleMsg(message);
}

void CombatMan::HandleStartCombat(KVMsg* message)
{
   const CombatStartMsg* const start = dynamic_cast<const CombatStartMsg*>(message);
   if (!start)
      return;
   const SimObjectId attacker = start->GetAttacker();
   const SimObjectId target = start->GetTarget();
   Point2F attackerAt;
   Point2F targetAt;
   // Both units need a place to be sorted into a battle. An id of 0 or one that names no game
   // object ends the message here, without a battle or music.
   if (!GroundPosition(attacker, attackerAt) || !GroundPosition(target, targetAt))
      return;
   const BusyScope scope(busy);
   // Asked before the new battle is added, so the combat music starts with the first battle only;
   // RecordBattle does the reverse after the last.
   if (active.empty())
      Con::executef("playMusic", "MusicCombat");
   // The earliest battle that holds either point takes the pair, and battles are not merged: an
   // attacker inside the second battle and a target inside the first join the first.
   for (const std::unique_ptr<Combat_Battle>& battle : active) {
      if (battle->ContainsPoint(attackerAt) || battle->ContainsPoint(targetAt)) {
         battle->AddCombat(attacker, target);
         return;
      }
   }
   // Creating a battle runs script for its opening sound, which the busy flag covers. The pair is
   // added before the battle enters the list, as one without attackers counts as over.
   auto battle = std::make_unique<Combat_Battle>(settings);
   battle->AddCombat(attacker, target);
   active.push_back(std::move(battle));
}

void CombatMan::HandleEndCombat(KVMsg* message)
{
   const CombatEndMsg* const end = dynamic_cast<const CombatEndMsg*>(message);
   if (!end || active.empty())
      return;
   WithContext("KVG::CombatMan::HandleEndCombat", kFile, [&] {
      const BusyScope scope(busy);
      const SimObjectId attacker = end->GetAttacker();
      // Collected for the same reason as in Update: recording erases from the list being walked.
      std::vector<Combat_Battle*> over;
      for (const std::unique_ptr<Combat_Battle>& battle : active) {
         battle->RemoveAttacker(attacker);
         if (!battle->IsOver())
            continue;
         over.push_back(battle.get());
         // The sound needs the request and a living game object. The side that stops firing
         // decides it: "combat_defeat" for team 1, "combat_victory" for another team. It is played
         // per battle ended.
         const KVGameObj* const body = end->GetPlaySound() ? GameObjectFromId(attacker) : nullptr;
         if (body)
            Con::executef("playSFXSound", body->GetTeam() == 1 ? "combat_defeat" : "combat_victory");
      }
      for (Combat_Battle* const battle : over)
         RecordBattle(battle);
   });
}

void CombatMan::RecordBattle(Combat_Battle* battle)
{
   if (!battle)
      throw Exception::Create("KVG::CombatMan::RecordBattle", kFile, __LINE__,
                              "NULL Battle. Cannot record it.", kInvalidArgument);
   const auto found =
      std::find_if(active.begin(), active.end(),
                   [battle](const std::unique_ptr<Combat_Battle>& b) { return b.get() == battle; });
   // A battle no longer in the list has been recorded already, so its end is not posted a second
   // time.
   if (found == active.end())
      return;
   // Copied first, because the erase deletes the battle and leaves the pointer dangling.
   const String name = battle->name;
   active.erase(found);
   if (active.empty())
      Con::executef("LoadMissionMusic");
   BattleEndMsg* const message = new BattleEndMsg;
   message->SetName(name.CStr());
   message->SetImmediate();
   KVMsgRouter::Get().PostMsg(message, MRT_NETWORK);
}

//------------------------------------------------------------------------------------------
// Queries

bool CombatMan::IsUnderAttack(SimObjectId object) const
{
   return std::any_of(active.begin(), active.end(), [object](const std::unique_ptr<Combat_Battle>& battle) {
      const Combat_Defender* const defender = battle->FindDefender(object);
      // A defender whose attackers have left stays listed until its battle's next Update, so
      // finding it is not enough.
      return defender && defender->HasAttackers();
   });
}

bool CombatMan::IsAttacking(SimObjectId attacker, SimObjectId target) const
{
   for (const std::unique_ptr<Combat_Battle>& battle : active) {
      if (!battle->FindDefender(target))
         continue;
      // Within a battle only the attacker's first defender counts, as in GetTarget: an attacker
      // listed under X and then Y is reported as attacking X.
      const Combat_Defender* const first = battle->FindDefenderAttackedBy(attacker);
      if (first && first->defenderId == target)
         return true;
   }
   return false;
}

SimObjectId CombatMan::GetRandomAttacker(SimObjectId object) const
{
   // The first battle that lists the object decides, even when its defender has no attackers left
   // and the answer is 0.
   for (const std::unique_ptr<Combat_Battle>& battle : active)
      if (const Combat_Defender* const defender = battle->FindDefender(object))
         return defender->GetRandomAttacker();
   return 0;
}

SimObjectId CombatMan::GetTarget(SimObjectId attacker) const
{
   for (const std::unique_ptr<Combat_Battle>& battle : active)
      if (const Combat_Defender* const defender = battle->FindDefenderAttackedBy(attacker))
         return defender->defenderId;
   return 0;
}

//------------------------------------------------------------------------------------------
// The saved game

bool CombatMan::Save(FileStream& stream) const
{
   bool ok = stream.WriteInt(S32(active.size())) == 4;
   // The call stands before "&& ok", so the remaining battles are still written after a failure;
   // the other way round they would be skipped.
   for (const std::unique_ptr<Combat_Battle>& battle : active)
      ok = battle->Save(stream) && ok;
   ok = stream.WriteInt(S32(archived.size())) == 4 && ok;
   for (const std::unique_ptr<Combat_Battle>& battle : archived)
      ok = battle->Save(stream) && ok;
   return stream.WriteMarker() == 4 && ok;
}

bool CombatMan::LoadBattles(FileStream& stream, const CombatSettings& settings,
                            std::vector<std::unique_ptr<Combat_Battle>>& out)
{
   const S32 count = stream.ReadInt();
   // A record takes at least 4 + 24 + 3 = 31 bytes, so a damaged count is refused here before any
   // battle is created for it.
   if (!stream.CountFits(count, kMinimumBattleRecord))
      return false;
   for (S32 i = 0; i < count; i++) {
      // The voice and gunshot settings are not part of the record, so the current ones are used. A
      // record that fails stays in out, and the caller throws the whole list away.
      out.push_back(std::make_unique<Combat_Battle>(settings));
      if (!out.back()->Load(stream))
         return false;
   }
   return true;
}

bool CombatMan::Load(FileStream& stream)
{
   // Both lists are read aside, in the order Save wrote them, so a failure at any point leaves the
   // running battles untouched.
   std::vector<std::unique_ptr<Combat_Battle>> readActive;
   std::vector<std::unique_ptr<Combat_Battle>> readArchived;
   if (!LoadBattles(stream, settings, readActive) || !LoadBattles(stream, settings, readArchived))
      return false;
   // The length is checked first so that the marker is not read past the end of the data.
   if (stream.BytesLeft() < 4 || !stream.CheckMarker())
      return false;
   // Nothing can fail from here on. The old battles end up in the local lists and are deleted on
   // return.
   active.swap(readActive);
   archived.swap(readArchived);
   return true;
}

} // namespace KVG
