/*
 * Resolves fighting tick by tick: a battle advances its timers, lets its defenders collect the
 * shots of their attackers, takes the damage off their health and then sweeps out the finished
 * ones. Units are held as object ids and looked up again at each use, so a record may outlive its
 * unit and simply finds nothing. What carries over between ticks is the attackers' built-up fire
 * time and the battle's timers. Update walks the same lists that AddCombat and RemoveAttacker
 * change, so those two must not run in the middle of it; CombatMan queues messages for that
 * reason.
 */
#include "Game/AI/Combat/AI_CombatBattle.h"

#include <algorithm>

#include "Game/Components/com_icmpcombat.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/ObjectSystem/os_componentids.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/console/console.h"
#include "engine/core/random.h"

namespace KVG {

namespace {

// The object's component implementing the combat interface, or null.
ICmpCombat* CombatInterfaceOf(SimObjectId object)
{
   // Id 0 stands for no object and is answered without asking the manager.
   const ObjectMan* const manager = ObjectMan::GetInstance();
   return manager && object ? dynamic_cast<ICmpCombat*>(manager->FindInterface(object, IID_COMBAT)) : nullptr;
}

// The object's combat component, or null.
ICmpCombat* CombatComponentOf(SimObjectId object)
{
   const ObjectMan* const manager = ObjectMan::GetInstance();
   return manager && object ? dynamic_cast<ICmpCombat*>(manager->QueryInterface(object, CID_COMBAT))
                            : nullptr;
}

// Within the radius of the object's place; the radius itself is compared with the squared
// distance. Nothing without a combat interface, a radius or a live object.
bool ThreatAreaContains(SimObjectId object, const Point2F& point)
{
   const ICmpCombat* const combat = CombatInterfaceOf(object);
   const KVGameObj* const body = GameObjectFromId(object);
   if (!combat || !body || combat->threatRadius <= 0.0f)
      return false;
   const Point3F at = body->getPosition();
   const F32 dx = at.x - point.x;
   const F32 dy = at.y - point.y;
   return dx * dx + dy * dy <= combat->threatRadius;
}

// The maker's list pick: the only item without a draw, else the item at
// (int)(rand() / 32768 * count).
template <typename T> T* PickRandom(const std::vector<std::unique_ptr<T>>& items)
{
   if (items.empty())
      return nullptr;
   if (items.size() == 1)
      return items.front().get();
   // With 3 items a draw of 20000 gives 20000 / 32768 * 3 = 1.83, so index 1. A draw of 32768 or
   // more would give 3 or higher, which the min below brings back to the last index, 2.
   const std::size_t index = std::size_t(dRand() / 32768.0 * double(items.size()));
   return items[std::min(index, items.size() - 1)].get();
}

} // namespace

//------------------------------------------------------------------------------------------
F32 Combat_Attacker::Attack(F32 dt)
{
   // A tick without time neither builds up fire time nor uses a random number.
   if (dt == 0.0f)
      return 0.0f;
   timeAccumulator += dt;
   const ICmpCombat* const combat = CombatInterfaceOf(attackerId);
   if (!combat)
      return 0.0f;
   const F32 interval = combat->rateOfFire * combat->rofMod;
   if (interval > timeAccumulator)
      return 0.0f;
   // Just one interval is paid per call and the surplus stays. With an interval of 0.5 and 1.2
   // built up, this tick fires one shot and keeps 0.7, which is enough for another shot on the
   // next tick.
   timeAccumulator -= interval;
   // The interval is already paid, so a miss costs as much time as a hit. With an accuracy of 0.5
   // and a modifier of 1.5, rolls up to 0.75 hit.
   const F32 roll = gRandGen.randF(0.0f, 1.0f);
   if (roll <= combat->weaponAccuracy * combat->weaponAccuracyMod)
      return combat->weaponStrength * combat->weaponStrengthMod;
   return 0.0f;
}

bool Combat_Attacker::ContainsPoint(const Point2F& point) const
{
   return ThreatAreaContains(attackerId, point);
}

//------------------------------------------------------------------------------------------
void Combat_Defender::Update(F32 dt)
{
   if (dt == 0.0f)
      return;
   const ICmpCombat* const combat = CombatComponentOf(defenderId);
   const F32 armour = combat ? combat->armorRating * combat->armorMod : 0.0f;
   KVGameObj* const body = GameObjectFromId(defenderId);
   // With its object gone the defender lets go of its attackers, and IsDead() is true as well, so
   // the battle removes it in the same Update.
   if (!body) {
      attackers.clear();
      return;
   }
   // The hits are summed and applied once after the loop, so an attacker late in the list still
   // fires when earlier hits would already use up the health.
   F32 total = 0.0f;
   for (const std::unique_ptr<Combat_Attacker>& attacker : attackers) {
      const F32 damage = attacker->Attack(dt);
      // Armour counts against each hit, not against the sum: hits of 10 and 4 on armour 6 give 4 +
      // 0 = 4, where the sum would give 8. The max keeps a weak hit from turning negative and
      // healing the defender through AddHealth(-total).
      if (damage > 0.0f)
         total += std::max(0.0f, damage - armour);
   }
   body->AddHealth(-total);
}

bool Combat_Defender::IsDead() const
{
   // A missing object counts as dead, so its record does not linger in the battle.
   const KVGameObj* const body = GameObjectFromId(defenderId);
   return !body || body->GetHealth() <= 0.0f;
}

bool Combat_Defender::HasAttacker(SimObjectId attacker) const
{
   return std::any_of(
      attackers.begin(), attackers.end(),
      [attacker](const std::unique_ptr<Combat_Attacker>& a) { return a->attackerId == attacker; });
}

void Combat_Defender::AddAttacker(SimObjectId attacker)
{
   // A second record of the same attacker would fire on its own timer and double the damage. A new
   // record starts with no time built up, so its first shot comes after a full interval.
   if (!HasAttacker(attacker))
      attackers.push_back(std::make_unique<Combat_Attacker>(attacker));
}

void Combat_Defender::RemoveAttacker(SimObjectId attacker)
{
   attackers.erase(std::remove_if(attackers.begin(), attackers.end(),
                                  [attacker](const std::unique_ptr<Combat_Attacker>& a) {
                                     return a->attackerId == attacker;
                                  }),
                   attackers.end());
}

SimObjectId Combat_Defender::GetRandomAttacker() const
{
   const Combat_Attacker* const picked = PickRandom(attackers);
   return picked ? picked->attackerId : 0;
}

bool Combat_Defender::ContainsPoint(const Point2F& point) const
{
   const ICmpCombat* const combat = CombatInterfaceOf(defenderId);
   // The defender's own radius is required first: without one, the attackers' areas are not looked
   // at either.
   if (!combat || combat->threatRadius <= 0.0f)
      return false;
   if (ThreatAreaContains(defenderId, point))
      return true;
   return std::any_of(
      attackers.begin(), attackers.end(),
      [&point](const std::unique_ptr<Combat_Attacker>& a) { return a->ContainsPoint(point); });
}

//------------------------------------------------------------------------------------------
Combat_Battle::Combat_Battle(const CombatSettings& settings)
   : voiceInterval(settings.voiceInterval), voiceChance(settings.voiceChance),
     gunsoundInterval(settings.gunsoundInterval), gunsoundChance(settings.gunsoundChance)
{
   Con::executef("playSFXSound", "combat_start");
}

void Combat_Battle::Update(F32 dt)
{
   if (dt == 0.0f)
      return;
   clock += dt;
   voiceTimer += dt;
   if (voiceTimer >= voiceInterval) {
      // The timer starts again from 0 and drops any surplus, so a long tick gives one chance to
      // speak, not several. The gunshot timer works the same way.
      voiceTimer = 0.0f;
      // Turns a draw from 0 to 1 into a percentage from 1 to 100. A chance of 0 is therefore never
      // met and a chance of 100 is met by any draw.
      if (gRandGen.randF() * 99.0f + 1.0f <= voiceChance)
         PlayVoice();
   }
   gunsoundTimer += dt;
   if (gunsoundTimer >= gunsoundInterval) {
      gunsoundTimer = 0.0f;
      if (gRandGen.randF() * 99.0f + 1.0f <= gunsoundChance)
         PlayGunshot();
   }
   // All defenders are updated before any is removed. Of two units firing at each other, both get
   // their shots in the tick in which one of them dies.
   for (const std::unique_ptr<Combat_Defender>& defender : defenders)
      defender->Update(dt);
   defenders.erase(std::remove_if(defenders.begin(), defenders.end(),
                                  [](const std::unique_ptr<Combat_Defender>& d) {
                                     return d->IsDead() || !d->HasAttackers();
                                  }),
                   defenders.end());
   // CombatMan copies the name after this Update, so the end message of a battle that finishes
   // here carries the default name. One that ends through HandleEndCombat keeps the name it had.
   if (IsOver()) {
      name = kDefaultName;
      location = kDefaultLocation;
      size = kDefaultSize;
   } else if (clockPeriod <= clock) {
      // The clock wraps and keeps the remainder: with a period of 1, a clock of 1.25 becomes 0.25.
      // At most one period comes off per tick.
      clock -= clockPeriod;
   }
}

bool Combat_Battle::IsOver() const
{
   // Also true for a battle with no defenders at all, so a battle must get its first pair before
   // anyone asks.
   return std::none_of(defenders.begin(), defenders.end(),
                       [](const std::unique_ptr<Combat_Defender>& d) { return d->HasAttackers(); });
}

bool Combat_Battle::ContainsPoint(const Point2F& point) const
{
   return std::any_of(
      defenders.begin(), defenders.end(),
      [&point](const std::unique_ptr<Combat_Defender>& d) { return d->ContainsPoint(point); });
}

void Combat_Battle::AddCombat(SimObjectId attacker, SimObjectId target)
{
   if (Combat_Defender* const defender = FindDefender(target)) {
      defender->AddAttacker(attacker);
      return;
   }
   auto defender = std::make_unique<Combat_Defender>(target);
   // The attacker goes in before the next Update, which would sweep out a defender without one.
   defender->AddAttacker(attacker);
   defenders.push_back(std::move(defender));
}

void Combat_Battle::RemoveAttacker(SimObjectId attacker)
{
   // A defender left without attackers stays in the list until the next Update, but IsOver() no
   // longer counts it.
   for (const std::unique_ptr<Combat_Defender>& defender : defenders)
      defender->RemoveAttacker(attacker);
}

Combat_Defender* Combat_Battle::FindDefender(SimObjectId defender) const
{
   for (const std::unique_ptr<Combat_Defender>& d : defenders)
      if (d->defenderId == defender)
         return d.get();
   return nullptr;
}

Combat_Defender* Combat_Battle::FindDefenderAttackedBy(SimObjectId attacker) const
{
   // AddCombat does not take an attacker off its earlier targets, so it can stand under several
   // defenders; the one earliest in the list is given.
   for (const std::unique_ptr<Combat_Defender>& d : defenders)
      if (d->HasAttacker(attacker))
         return d.get();
   return nullptr;
}

SimObjectId Combat_Battle::ChooseSpeaker() const
{
   const Combat_Defender* const defender = PickRandom(defenders);
   if (!defender)
      return 0;
   // The lowest bit of the draw decides. A defender whose attackers have all left gives 0 on the
   // attacker's side, and then nothing is heard.
   return (gRandGen.randI() & 1) ? defender->defenderId : defender->GetRandomAttacker();
}

void Combat_Battle::PlayVoice() const
{
   if (KVGameObj* const speaker = GameObjectFromId(ChooseSpeaker()))
      speaker->PlayVocal("COM");
}

void Combat_Battle::PlayGunshot() const
{
   // With no one to speak the id is 0, which the lookup turns into null.
   ICmpCombat* const combat = CombatComponentOf(ChooseSpeaker());
   if (!combat)
      return;
   combat->PlaySound("gunshot");
   // One draw in five adds a ricochet on top of the gunshot.
   if (dRand() % 5 == 0)
      combat->PlaySound("ricochet");
}

} // namespace KVG
