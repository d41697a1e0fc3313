// The combat manager: damage and armour tick by tick, a battle from its first shot to its end
// message, battles joined by place, the voices and gunshots, the queries, and the section of a
// saved game.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Message/ms_combatmsgs.h"
#include "engine/core/random.h"
#include "src/kvFileStream.h"
#include "src/xmlSettings.h"
#include "tests/Game/AI/Combat/combatTestSupport.h"
#include "tests/Game/AI/liveSavedIds.h"
#include "tests/Game/Utilities/settingsText.h"
#include "tests/support/scopedService.h"

namespace {

using combatTest::CombatTest;
using combatTest::Weapon;

// The tests treat rateOfFire as the seconds between shots, so a larger value fires less often:
// Gun(0.5f, 10) has a shot ready after half a second, Gun(100, 1) after 100.
Weapon Gun(F32 rateOfFire, F32 strength, F32 accuracy = 1.0f)
{
   Weapon w;
   w.rateOfFire = rateOfFire;
   w.strength = strength;
   w.accuracy = accuracy;
   return w;
}

Weapon Armour(F32 armour, F32 armourMod = 1.0f)
{
   Weapon w;
   w.armour = armour;
   w.armourMod = armourMod;
   return w;
}

// Each row runs one fight on the shared manager and checks the defender's health after every tick.
// A hit costs strength times strengthMod, less armour times armourMod, and never less than 0. The
// scaled row gives 10 × 3 − 5 × 2 = 20, so 80 are left. With two attackers against armour 3 the
// armour counts for each of them, 7 + 4 = 11, which leaves 89.
TEST_F(CombatTest, DamageAndArmourTickByTick)
{
   Weapon modded = Gun(1.0f, 10.0f);
   modded.strengthMod = 3.0f;
   Weapon slow = Gun(1.0f, 10.0f);
   // rofMod stretches the interval to 1 × 2 = 2 seconds, so ticks of one second fire on the second
   // tick and not on the first or third.
   slow.rofMod = 2.0f;
   const struct
   {
      const char* name;
      std::vector<Weapon> attackers;
      Weapon defender;
      std::vector<F32> ticks;
      std::vector<F32> health; // after each tick
   } cases[] = {
      {"one hit", {Gun(1, 10)}, Armour(0), {1.0f}, {90}},
      {"armour takes off each hit", {Gun(1, 10)}, Armour(4), {1.0f, 1.0f}, {94, 88}},
      {"armour above the damage never heals", {Gun(1, 10)}, Armour(15), {1.0f, 1.0f}, {100, 100}},
      {"armour scaled", {modded}, Armour(5, 2), {1.0f}, {80}},
      {"a miss", {Gun(1, 10, -1)}, Armour(0), {1.0f, 1.0f}, {100, 100}},
      {"one shot a tick, the rest carries over",
       {Gun(0.5f, 10)},
       Armour(0),
       {2.0f, 0.1f, 0.1f},
       {90, 80, 70}},
      {"the interval builds up", {slow}, Armour(0), {1.0f, 1.0f, 1.0f}, {100, 90, 90}},
      {"every attacker fires", {Gun(1, 10), Gun(1, 7)}, Armour(3), {1.0f}, {89}},
      {"health stops at 0", {Gun(1, 70)}, Armour(0), {1.0f, 1.0f}, {30, 0}},
   };
   for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      // The row's index goes into the names because the units of earlier rows still exist and Unit
      // looks its object up by name: row 0 makes T0D and T0A0.
      const std::string prefix = std::string("T") + std::to_string(&c - cases);
      KVG::KVGameObj* const defender = Unit((prefix + "D").c_str(), 2, 0.0f, 0.0f, c.defender);
      std::vector<KVG::KVGameObj*> attackers;
      for (std::size_t i = 0; i < c.attackers.size(); ++i)
         attackers.push_back(Unit((prefix + "A" + std::to_string(i)).c_str(), 1, 1.0f, 0.0f, c.attackers[i]));
      for (KVG::KVGameObj* attacker : attackers)
         Start(attacker, defender);
      combat.Update(0.0f);
      EXPECT_EQ(combat.GetBattles().size(), 0u) << "the messages wait while the game is paused";
      for (std::size_t t = 0; t < c.ticks.size(); ++t) {
         // The first tick with time in it both handles the queued starts and counts in full for
         // the new attackers, which is why a single tick of 1.0 already fires. In the carry-over
         // row 2.0 allows one shot of the four due and leaves 1.5, enough for a shot on each 0.1
         // tick after it.
         combat.Update(c.ticks[t]);
         EXPECT_FLOAT_EQ(defender->GetHealth(), c.health[t]) << "tick " << t;
      }
      // Ending every loop closes the battle before the next row. Otherwise the next fight, which
      // stands in the same place, could join it.
      for (KVG::KVGameObj* attacker : attackers)
         End(attacker, false);
      combat.Update(0.03f);
      EXPECT_TRUE(combat.GetBattles().empty());
   }
}

// Follows one battle of two against two. The squared distances between the units are at most 20,
// within the default threatRadius of 25, so the four starts share a battle. Osric, Edith and Black
// are attacked and count as defenders; Grey only attacks.
TEST_F(CombatTest, ABattleFromTheFirstShotToItsEnd)
{
   KVG::KVGameObj* const osric = Unit("Osric", 1, 0.0f, 0.0f, Gun(1, 30));
   KVG::KVGameObj* const edith = Unit("Edith", 1, 2.0f, 0.0f, Gun(1, 30));
   KVG::KVGameObj* const black = Unit("Black", 2, 4.0f, 0.0f, Gun(1, 5));
   KVG::KVGameObj* const grey = Unit("Grey", 2, 4.0f, 2.0f, Gun(1, 5));
   Heard();
   Start(black, osric);
   Start(grey, edith);
   Start(osric, black);
   Start(edith, black);
   combat.Update(0.5f);
   EXPECT_EQ(Heard(), "MusicCombat combat_start") << "one battle: they all stand in its area";
   ASSERT_EQ(combat.GetBattles().size(), 1u);
   EXPECT_EQ(combat.GetBattles()[0]->defenders.size(), 3u);
   EXPECT_TRUE(combat.IsUnderAttack(osric->getId()));
   EXPECT_TRUE(combat.IsUnderAttack(black->getId()));
   EXPECT_FALSE(combat.IsUnderAttack(grey->getId()));
   EXPECT_TRUE(combat.IsAttacking(edith->getId(), black->getId()));
   EXPECT_FALSE(combat.IsAttacking(black->getId(), edith->getId()));
   EXPECT_EQ(combat.GetTarget(grey->getId()), edith->getId());
   EXPECT_EQ(combat.GetTarget(edith->getId()), black->getId());
   EXPECT_EQ(combat.GetTarget(9999), 0u);
   const SimObjectId attacker = combat.GetRandomAttacker(black->getId());
   EXPECT_TRUE(attacker == osric->getId() || attacker == edith->getId());
   EXPECT_EQ(combat.GetRandomAttacker(grey->getId()), 0u);

   combat.Update(0.5f); // everyone fires once
   EXPECT_FLOAT_EQ(black->GetHealth(), 40.0f);
   EXPECT_FLOAT_EQ(osric->GetHealth(), 95.0f);
   combat.Update(1.0f); // Black falls and leaves the battle
   EXPECT_FLOAT_EQ(black->GetHealth(), 0.0f);
   EXPECT_FALSE(combat.IsUnderAttack(black->getId()));
   EXPECT_EQ(combat.GetTarget(osric->getId()), 0u);

   // The fallen bandit's loop ends; Grey still fires at Edith.
   End(black, true);
   EXPECT_EQ(combat.GetBattles().size(), 1u);
   Start(osric, grey);
   Start(edith, grey);
   // Two rounds of 60 bring Grey down. The battle lives through the third because his own attack
   // on Edith goes on until his loop ends.
   combat.Update(1.0f);
   combat.Update(1.0f);
   combat.Update(1.0f);
   EXPECT_FLOAT_EQ(grey->GetHealth(), 0.0f);
   Heard();
   const U32 posted = KVG::KVMsgRouter::Get().GetDeferredCount();
   // Grey is of team 2, and the battle's last loop ending on that side gives victory. In the next
   // test the last loop belongs to team 1 and gives defeat.
   End(grey, true);
   EXPECT_TRUE(combat.GetBattles().empty());
   EXPECT_EQ(Heard(), "combat_victory mission");
   EXPECT_EQ(KVG::KVMsgRouter::Get().GetDeferredCount(), posted + 1)
      << "the battle's end goes to the other side";
   EXPECT_FALSE(combat.IsUnderAttack(edith->getId()));
}

// Without the flag the battle still closes and the mission music returns; only the defeat sound is
// left out. The Heard before an End throws away the sounds of the start.
TEST_F(CombatTest, ThePlayersLastLoopEndingPlaysDefeatAndOnlyWithTheFlag)
{
   KVG::KVGameObj* const settler = Unit("Settler", 1, 0.0f, 0.0f);
   KVG::KVGameObj* const wolf = Unit("Wolf", 0, 1.0f, 0.0f);
   Start(settler, wolf);
   combat.Update(0.1f);
   Heard();
   End(settler, true);
   EXPECT_EQ(Heard(), "combat_defeat mission");
   Start(settler, wolf);
   combat.Update(0.1f);
   Heard();
   End(settler, false);
   EXPECT_EQ(Heard(), "mission");
   End(settler, true);
   EXPECT_EQ(Heard(), "") << "no battle: nothing to end";
}

// With a threatRadius of 4, C is 0.25 + 2.25 = 2.5 from B in squared distance, inside the area,
// and 4.5 from A, outside. The starts are sent one at a time with an update after each, because
// the battle a fight joins depends on the ones already there.
TEST_F(CombatTest, FightsJoinTheBattleWhoseAreaTheyStandIn)
{
   Weapon small;
   small.threatRadius = 4.0f; // compared with the squared distance: 2 units across
   KVG::KVGameObj* const a = Unit("A", 1, 0.0f, 0.0f, small);
   KVG::KVGameObj* const b = Unit("B", 2, 1.0f, 0.0f, small);
   KVG::KVGameObj* const c = Unit("C", 1, 1.5f, 1.5f, small);   // near B
   KVG::KVGameObj* const d = Unit("D", 2, 50.0f, 50.0f, small); // far away
   KVG::KVGameObj* const e = Unit("E", 1, 80.0f, 80.0f, small); // far from every area
   KVG::KVGameObj* const far = Bystander("Far", 81.0f, 80.0f);  // no combat component
   Heard();
   Start(a, b);
   combat.Update(0.01f);
   Start(c, b); // the target defends already
   combat.Update(0.01f);
   ASSERT_EQ(combat.GetBattles().size(), 1u);
   EXPECT_EQ(combat.GetBattles()[0]->FindDefender(b->getId())->attackers.size(), 2u);
   Start(c, d); // only the attacker stands in the battle's area: d defends there
   combat.Update(0.01f);
   ASSERT_EQ(combat.GetBattles().size(), 1u);
   EXPECT_NE(combat.GetBattles()[0]->FindDefender(d->getId()), nullptr);
   Start(e, far); // neither in an area: a battle of its own
   combat.Update(0.01f);
   ASSERT_EQ(combat.GetBattles().size(), 2u);
   EXPECT_EQ(Heard(), "MusicCombat combat_start combat_start");
   // A defender without combat component holds no area, whatever its attacker's.
   EXPECT_FALSE(combat.GetBattles()[1]->ContainsPoint(Point2F(80.0f, 80.0f)));
   // From B this point is 1 + 3.61 = 4.61, beyond 4, but from the attacker A it is 3.61, so
   // attackers widen the area too. The next point is 4.41 from A and 5.41 from B and lies outside.
   EXPECT_TRUE(combat.GetBattles()[0]->ContainsPoint(Point2F(0.0f, 1.9f)));
   EXPECT_FALSE(combat.GetBattles()[0]->ContainsPoint(Point2F(0.0f, -2.1f)));

   // A missing id or a removed object starts nothing.
   const std::size_t before = combat.GetBattles().size();
   Start(nullptr, a);
   Start(a, nullptr);
   combat.Update(0.01f);
   EXPECT_EQ(combat.GetBattles().size(), before);
}

// Drives battles directly, without the manager, so the start sound is heard but no combat music.
// The rateOfFire of 100 keeps damage out of the way: in the 100 seconds simulated below the weapon
// fires at most once, for 1 health.
TEST_F(CombatTest, VoicesAndGunshotsFollowTheirIntervalAndChance)
{
   KVG::KVGameObj* const a = Unit("Shooter", 1, 0.0f, 0.0f, Gun(100, 1));
   KVG::KVGameObj* const b = Unit("Target", 2, 1.0f, 0.0f, Gun(100, 1));
   Heard();
   KVG::CombatSettings never;
   KVG::Combat_Battle quiet(never);
   EXPECT_EQ(Heard(), "combat_start");
   quiet.AddCombat(a->getId(), b->getId());
   for (int i = 0; i < 20; i++)
      quiet.Update(0.1f);
   EXPECT_EQ(Heard(), "") << "a chance of 0 never plays, though the timers expire every tick";

   KVG::CombatSettings always;
   always.gunsoundInterval = 1.0f;
   always.gunsoundChance = 100.0f;
   KVG::Combat_Battle loud(always);
   loud.AddCombat(a->getId(), b->getId());
   Heard();
   // A fixed seed gives the same random ricochets on each run, so the bounds of 5 and 40 cannot
   // fail now and then.
   dSrand(7);
   int shots = 0;
   int ricochets = 0;
   for (int i = 0; i < 200; i++) {
      // Steps of 0.5 against an interval of 1 let the timer expire on every second step: 200 steps
      // give 100 expiries, and at a chance of 100 each of them is one bang.
      loud.Update(0.5f);
      const std::string heard = Heard();
      shots += heard.find("bang") != std::string::npos;
      ricochets += heard.find("zing") != std::string::npos;
   }
   EXPECT_EQ(shots, 100) << "every expiry of a chance of 100 plays";
   EXPECT_GT(ricochets, 5);
   EXPECT_LT(ricochets, 40);
   EXPECT_FLOAT_EQ(loud.clock, 0.0f) << "whole periods are taken off the clock";
}

using aiTest::LiveSavedIds;

// Saves a battle, loads it into a second manager and then feeds damaged copies to a third one that
// already has a battle. A refused load must leave that battle in place.
TEST_F(CombatTest, TheSectionRoundTripsAndADamagedOneIsRefused)
{
   LiveSavedIds saved;
   hwtest::ScopedService<KVG::ISavedGame> restore(&saved);
   KVG::KVGameObj* const a = Unit("Saver", 1, 0.0f, 0.0f, Gun(2, 10));
   KVG::KVGameObj* const b = Unit("Saved", 2, 1.0f, 0.0f, Gun(2, 10));
   KVG::KVGameObj* const c = Unit("Gone", 2, 1.0f, 1.0f, Gun(2, 10));
   saved.objects = {a, b};
   Start(a, b);
   Start(b, a);
   Start(c, a);
   // Less than the two-second interval, so no shot takes time off the accumulators and 0.75 can be
   // looked for after loading.
   combat.Update(0.75f);
   combat.GetBattles()[0]->name = "Mill Road";
   {
      KVG::FileStream out("combat.sav", false);
      ASSERT_TRUE(combat.Save(out));
      ASSERT_TRUE(out.Close());
   }

   KVG::CombatMan loaded;
   Heard();
   {
      KVG::FileStream in("combat.sav", true);
      ASSERT_TRUE(loaded.Load(in));
   }
   EXPECT_EQ(Heard(), "combat_start") << "a loaded battle starts again";
   ASSERT_EQ(loaded.GetBattles().size(), 1u);
   const KVG::Combat_Battle& battle = *loaded.GetBattles()[0];
   EXPECT_STREQ(battle.name.CStr(), "Mill Road");
   EXPECT_STREQ(battle.location.CStr(), "Battle Location");
   EXPECT_FLOAT_EQ(battle.clock, 0.75f);
   EXPECT_EQ(battle.voiceTimer, 0.0f);
   ASSERT_EQ(battle.defenders.size(), 2u);
   const KVG::Combat_Defender* const onA = battle.FindDefender(a->getId());
   ASSERT_NE(onA, nullptr);
   ASSERT_EQ(onA->attackers.size(), 2u);
   EXPECT_EQ(onA->attackers[0]->attackerId, b->getId());
   EXPECT_FLOAT_EQ(onA->attackers[0]->timeAccumulator, 0.75f);
   EXPECT_EQ(onA->attackers[1]->attackerId, 0u) << "an object the saved game does not hold gives 0";
   EXPECT_TRUE(loaded.IsAttacking(a->getId(), b->getId()));

   // Cut short anywhere, a wrong marker or a count the file cannot hold: refused, the battles
   // as they were.
   const std::string whole = dir.readFile("combat.sav");
   KVG::CombatMan target;
   KVG::KVGameObj* const x = Unit("X", 1, 90.0f, 90.0f);
   KVG::KVGameObj* const y = Unit("Y", 2, 91.0f, 90.0f);
   target.Init();
   Start(x, y);
   target.Update(0.1f);
   ASSERT_EQ(target.GetBattles().size(), 1u);
   // ASSERT_EQ returns from the lambda only. It keeps the next line from indexing an empty list,
   // and the loops below still go on with the next damaged copy.
   auto refused = [&](const std::string& bytes, const std::string& what) {
      dir.writeFile("bad.sav", bytes);
      KVG::FileStream in("bad.sav", true);
      EXPECT_FALSE(target.Load(in)) << what;
      ASSERT_EQ(target.GetBattles().size(), 1u) << what;
      EXPECT_NE(target.GetBattles()[0]->FindDefender(y->getId()), nullptr) << what;
   };
   for (std::size_t cut = 0; cut < whole.size(); ++cut)
      refused(whole.substr(0, cut), "cut at " + std::to_string(cut));
   std::string marker = whole;
   marker[marker.size() - 1] ^= 0x01;
   refused(marker, "marker");
   for (const std::size_t at : {std::size_t(0), std::size_t(4), std::size_t(8)}) {
      std::string count = whole;
      // Read as a little-endian S32 these bytes are 2147483647, a positive count far beyond the
      // file's size, so a check for negative counts alone would not catch it.
      count.replace(at, 4, hwtest::Bytes({0xff, 0xff, 0xff, 0x7f}));
      refused(count, "count at " + std::to_string(at));
   }
   target.Destroy();
}

} // namespace

namespace {

TEST_F(CombatTest, AttackersTestNeitherRangeNorTheirOwnHealth)
{
   KVG::KVGameObj* const target = Unit("Near", 2, 0.0f, 0.0f);
   KVG::KVGameObj* const sniper = Unit("Sniper", 1, 1.0f, 0.0f, Gun(1, 10));
   Start(sniper, target);
   combat.Update(0.01f);
   sniper->setPosition(Point3F(900.0f, 900.0f, 0.0f));
   sniper->SetHealth(0.0f);
   combat.Update(1.0f);
   EXPECT_FLOAT_EQ(target->GetHealth(), 90.0f)
      << "a fallen attacker far away still fires until its loop ends";
   // A defender that is gone loses its attackers and leaves the battle.
   target->deleteObject();
   combat.Update(1.0f);
   EXPECT_TRUE(combat.GetBattles().empty());
}

TEST_F(CombatTest, InitReadsTheSoundSettingsThatArePresentAndDestroyLetsGo)
{
   KVG::CombatMan fresh;
   {
      hwtest::RecordingHandler handler;
      // Init is not handed the settings: it finds the XMLSettings object that is alive at the
      // time, so each block makes one and drops it before the next.
      KVG::XMLSettings xml{&handler, nullptr};
      xml.AddTopElement(hwtest::ParseSettings(
                           "<ai_manager><combat voice_interval=\"3\" gunsound_chance=\"40\"/></ai_manager>")
                           .release());
      fresh.Init();
   }
   EXPECT_EQ(fresh.GetSettings().voiceInterval, 3.0f);
   EXPECT_EQ(fresh.GetSettings().voiceChance, 0.0f);
   EXPECT_EQ(fresh.GetSettings().gunsoundInterval, 0.0f);
   EXPECT_EQ(fresh.GetSettings().gunsoundChance, 40.0f);
   {
      hwtest::RecordingHandler handler;
      KVG::XMLSettings xml{&handler, nullptr};
      // Here the value is a child element and not an attribute as above; Init reads both forms.
      xml.AddTopElement(
         hwtest::ParseSettings("<ai_manager><combat><voice_chance>5</voice_chance></combat></ai_manager>")
            .release());
      fresh.Init();
   }
   EXPECT_EQ(fresh.GetSettings().voiceInterval, 3.0f) << "a missing key keeps the value";
   EXPECT_EQ(fresh.GetSettings().voiceChance, 5.0f);
   EXPECT_EQ(fresh.GetSettings().gunsoundChance, 40.0f);
   KVG::Combat_Battle battle(fresh.GetSettings());
   EXPECT_EQ(battle.voiceInterval, 3.0f);
   EXPECT_EQ(battle.gunsoundChance, 40.0f);

   for (const S32 type : {KVG::MSG_COMBAT_START, KVG::MSG_COMBAT_END, KVG::MSG_BATTLE_END})
      EXPECT_TRUE(KVG::KVMsgRouter::Get().IsHandlerRegistered(&fresh, type)) << type;
   KVG::KVGameObj* const a = Unit("Left", 1, 0.0f, 0.0f);
   KVG::KVGameObj* const b = Unit("Right", 2, 1.0f, 0.0f);
   Start(a, b);
   fresh.Update(0.1f);
   ASSERT_EQ(fresh.GetBattles().size(), 1u);
   fresh.Destroy();
   EXPECT_TRUE(fresh.GetBattles().empty());
   EXPECT_FALSE(KVG::KVMsgRouter::Get().IsHandlerRegistered(&fresh, KVG::MSG_COMBAT_START));
   Start(a, b);
   EXPECT_EQ(fresh.GetQueuedCount(), 0u) << "no longer listening";
}

} // namespace
