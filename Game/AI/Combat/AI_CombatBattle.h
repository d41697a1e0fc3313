#pragma once
// The records of combat. Combat_Attacker: one unit firing at one defender, on its own rate of
// fire. Combat_Defender: one unit under fire and everyone firing at it. Combat_Battle: the
// defenders fighting in one area, with the battle's voices and gunshots.
//
// The numbers come from the units' combat components; a unit without one fires nothing, has
// no armour and occupies no area.

#include <memory>
#include <vector>

#include "engine/core/mPoint.h"
#include "engine/core/types.h"
#include "engine/sim/simBase.h"
#include "src/kvString.h"

namespace KVG {

class FileStream;

// What a new battle takes from the combat settings.
struct CombatSettings
{
   F32 voiceInterval = 0.0f;
   F32 voiceChance = 0.0f; // percent
   F32 gunsoundInterval = 0.0f;
   F32 gunsoundChance = 0.0f; // percent
};

class Combat_Attacker
{
public:
   explicit Combat_Attacker(SimObjectId attacker = 0) : attackerId(attacker) {}
   virtual ~Combat_Attacker() = default;

   // The damage of this tick: at most one shot once the fire interval has built up, a hit
   // when the roll is within the accuracy. Range, sight and the attacker's health play no part.
   F32 Attack(F32 dt);
   // Within the attacker's threat radius (compared with the squared distance).
   bool ContainsPoint(const Point2F& point) const;

   virtual bool Save(FileStream& stream) const;
   // False, with the record unchanged, when it is cut short.
   virtual bool Load(FileStream& stream);

   SimObjectId attackerId;
   F32 timeAccumulator = 0.0f;
   bool reserved = false;
};

class Combat_Defender
{
public:
   explicit Combat_Defender(SimObjectId defender = 0) : defenderId(defender) {}
   virtual ~Combat_Defender() = default;

   // Every attacker fires; the hits less the armour come off the defender's health.
   void Update(F32 dt);
   // Its object is no game object any more, or has no health left.
   bool IsDead() const;
   bool HasAttackers() const { return !attackers.empty(); }
   bool HasAttacker(SimObjectId attacker) const;
   void AddAttacker(SimObjectId attacker);
   // Drops every record of the attacker.
   void RemoveAttacker(SimObjectId attacker);
   // 0 for none.
   SimObjectId GetRandomAttacker() const;
   // Within the defender's threat radius, or within one of its attackers'; never for a
   // defender without combat component or radius.
   bool ContainsPoint(const Point2F& point) const;

   virtual bool Save(FileStream& stream) const;
   // False, with the record unchanged, for a record cut short or a count the file cannot hold.
   virtual bool Load(FileStream& stream);

   std::vector<std::unique_ptr<Combat_Attacker>> attackers;
   SimObjectId defenderId;
};

class Combat_Battle
{
public:
   static constexpr const char* kDefaultName = "Battle Name";
   static constexpr const char* kDefaultLocation = "Battle Location";
   static constexpr const char* kDefaultSize = "Battle Size";

   // Takes the settings' intervals and chances and plays "combat_start".
   explicit Combat_Battle(const CombatSettings& settings);
   virtual ~Combat_Battle() = default;

   // The clock, the voice and gunshot timers, then every defender; the dead and those no one
   // fires at any more leave.
   void Update(F32 dt);
   // No defender has an attacker.
   bool IsOver() const;
   bool ContainsPoint(const Point2F& point) const;
   // The attacker joins the target's defender, which is made when the target has none.
   void AddCombat(SimObjectId attacker, SimObjectId target);
   // Drops every record of the attacker from every defender.
   void RemoveAttacker(SimObjectId attacker);
   Combat_Defender* FindDefender(SimObjectId defender) const;
   // The first defender the attacker fires at, or null.
   Combat_Defender* FindDefenderAttackedBy(SimObjectId attacker) const;

   virtual bool Save(FileStream& stream) const;
   // False, with the record unchanged, for a record cut short or a count the file cannot hold.
   virtual bool Load(FileStream& stream);

   std::vector<std::unique_ptr<Combat_Defender>> defenders;
   F32 reserved[4] = {0.0f, 0.0f, 0.0f, 0.0f};
   F32 clockPeriod = 1.0f;
   F32 clock = 0.0f;
   F32 voiceInterval;
   F32 voiceTimer = 0.0f;
   F32 voiceChance;
   F32 gunsoundInterval;
   F32 gunsoundTimer = 0.0f;
   F32 gunsoundChance;
   String name = kDefaultName;
   String location = kDefaultLocation;
   String size = kDefaultSize;

private:
   // A random defender's object or one of its attackers, by an even chance; 0 for none.
   SimObjectId ChooseSpeaker() const;
   void PlayVoice() const;
   void PlayGunshot() const;
};

} // namespace KVG
