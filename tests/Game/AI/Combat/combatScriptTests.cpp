// The script functions of threats and combat: each one's fixed answer for names that are no AI
// or object, and what each does for real ones, the attack loops driving the combat manager.

#include <gtest/gtest.h>

#include <string>

#include "Game/AI/Reactionary/AI_StimulusList.h"
#include "Game/Components/com_ccmpaidata.h"
#include "engine/console/console.h"
#include "tests/Game/AI/Combat/combatTestSupport.h"

namespace {

using combatTest::CombatTest;

// Adds to the combat fixture what the script functions work on: a lookout datablock that sees 10
// units far, AI components for units, and a stimulus list that the functions reach without being
// handed it.
class CombatScriptTest : public CombatTest
{
protected:
   void SetUp() override
   {
      CombatTest::SetUp();
      Con::evaluate("datablock KVGameObjData(LookoutData) { healthMax = 100; sightRange = 10; };");
   }
   // An AI component on the unit, cloned from the settler template.
   KVG::CCmpAI* AIOn(KVG::KVGameObj* unit)
   {
      KVG::IComponent* const made = manager->CreateComponent(Sim::findObject<KVG::CCmpAIData>("SettlerAI"));
      if (!made || !unit || !manager->AddComponentToObject(unit->getId(), made))
         return nullptr;
      return dynamic_cast<KVG::CCmpAI*>(made);
   }
   // The value goes through $result and comes back as text, so the tests compare strings. A
   // function that returns nothing gives an empty one, as StartAttackLoop does.
   static std::string Call(const std::string& expression)
   {
      Con::evaluate(("$result = " + expression + ";").c_str());
      return Con::getVariable("$result");
   }
   static std::string Id(const SimObject* object) { return std::to_string(object ? object->getId() : 0); }

   KVG::AIStimulusList stimuli;
};

// Unknown names get an answer instead of an error. IsAlive gives 1 where the other queries give 0,
// so a script cannot use it to tell a missing object from a living one.
TEST_F(CombatScriptTest, TheFixedAnswersForNamesThatAreNoAIOrObject)
{
   KVG::KVGameObj* const target = Unit("Target", 2, 1.0f, 0.0f);
   const std::string t = Id(target);
   // A plain object: neither an AI component nor a game object.
   Con::evaluate("new ScriptObject(Plain);");
   const struct
   {
      std::string call;
      std::string answer;
   } cases[] = {
      {"ThreatExists(\"Nobody\")", "0"},
      {"ThreatExists(Plain)", "0"},
      {"GetStimulus(\"Nobody\")", "0"},
      {"IsAttackable(\"Nobody\")", "0"},
      {"IsAttackable(\"Nobody\", 1)", "0"},
      {"IsAttackable(Plain, 1)", "0"},
      {"TargetIsVisible(\"Nobody\", " + t + ")", "0"},
      {"TargetIsVisible(Plain, " + t + ")", "0"},
      {"IsWithinAttackRange(\"Nobody\", " + t + ")", "0"},
      {"IsUnderAttack(\"Nobody\")", "0"},
      {"IsAttacking(\"Nobody\", " + t + ")", "0"},
      {"IsAttacking(" + t + ", \"Nobody\")", "0"},
      {"IsAlive(\"Nobody\")", "1"},
      {"IsAlive(Plain)", "1"},
      {"StartAttackLoop(\"Nobody\", " + t + ")", ""},
      {"EndAttackLoop(\"Nobody\", 1)", ""},
   };
   for (const auto& c : cases)
      EXPECT_EQ(Call(c.call), c.answer) << c.call;
   // A start only waits in the queue, so without an update the check for no battles would pass
   // even if one had been accepted.
   combat.Update(0.1f);
   EXPECT_TRUE(combat.GetBattles().empty()) << "a loop of nobody starts no battle";
}

TEST_F(CombatScriptTest, StimuliFromScript)
{
   KVG::KVGameObj* const wolf = Unit("Howler", 2, 4.0f, 4.0f);
   stimuli.Add(KVG::AIStimulus("other", 0, 1.0f, 0.0f, 0.0f, true));
   const std::size_t threats = stimuli.GetStimuli().size();
   EXPECT_EQ(Call("GetNumStimuli()"), std::to_string(threats));
   Call("CreateStimulus(\"smoke\", 7.5, 1, 2, 0, 1)");
   // The arguments are name, radius, x, y, source and static flag. This stimulus is made at (0, 0)
   // but has the wolf as its source.
   Call("CreateStimulus(\"howl\", 3, 0, 0, " + Id(wolf) + ", 0)");
   EXPECT_EQ(Call("GetNumStimuli()"), std::to_string(threats + 2));
   const KVG::AIStimulus& smoke = stimuli.GetStimuli()[threats];
   EXPECT_STREQ(smoke.name.CStr(), "smoke");
   EXPECT_EQ(smoke.radius, 7.5f);
   EXPECT_EQ(smoke.x, 1.0f);
   EXPECT_EQ(smoke.y, 2.0f);
   EXPECT_TRUE(smoke.isStatic);
   const KVG::AIStimulus& howl = stimuli.GetStimuli()[threats + 1];
   EXPECT_EQ(howl.source, wolf->getId());
   EXPECT_FALSE(howl.isStatic);
   // An update moves a stimulus that is not static to its source: howl goes from x 0 to the wolf's
   // 4.
   stimuli.Update(0.1f);
   EXPECT_EQ(stimuli.GetStimuli()[threats + 1].x, 4.0f);

   // No current stimulus is ever chosen, so an AI reacts to none.
   KVG::CCmpAI* const ai = AIOn(wolf);
   ASSERT_NE(ai, nullptr);
   EXPECT_EQ(Call("ThreatExists(" + Id(ai) + ")"), "0");
   EXPECT_EQ(Call("GetStimulus(" + Id(ai) + ")"), "0");
}

// Both ranges include their limit. Near is √(36 + 64) = 10 away and is seen at a sight range of
// 10. High is √85 ≈ 9.2 away on the ground but √110 ≈ 10.5 with its height, and is not seen.
TEST_F(CombatScriptTest, SightRangeAttackRangeAndTheAttackableFlag)
{
   Con::evaluate(
      "new KVGameObj(Lookout) { dataBlock = LookoutData; position = \"0 0 0\"; teamNumber = 1; };");
   KVG::KVGameObj* const lookout = Sim::findObject<KVG::KVGameObj>("Lookout");
   KVG::CCmpAI* const eyes = AIOn(lookout);
   ASSERT_NE(eyes, nullptr);
   KVG::KVGameObj* const near = Bystander("Near", 6.0f, 8.0f); // 10 away
   KVG::KVGameObj* const high = Bystander("High", 6.0f, 7.0f);
   high->setPosition(Point3F(6.0f, 7.0f, 5.0f)); // within 10 on the ground, not in 3-D
   const std::string e = Id(eyes);
   EXPECT_EQ(Call("TargetIsVisible(" + e + ", " + Id(near) + ")"), "1");
   EXPECT_EQ(Call("TargetIsVisible(" + e + ", " + Id(high) + ")"), "0");
   EXPECT_EQ(Call("TargetIsVisible(" + e + ", \"Nobody\")"), "0");
   KVG::KVGameObj* const blind = Unit("Blind", 1, 0.0f, 0.0f); // sight range 0
   KVG::CCmpAI* const blindAI = AIOn(blind);
   EXPECT_EQ(Call("TargetIsVisible(" + Id(blindAI) + ", " + Id(blind) + ")"), "0")
      << "a sight range of 0 sees nothing";

   // The weapon's range (10 × 1) from where the pathing stands; no combat component or no
   // pathing: false.
   EXPECT_EQ(Call("IsWithinAttackRange(" + Id(blindAI) + ", " + Id(near) + ")"), "0") << "no pathing";
   blindAI->SetPathing(new aiCmpTest::TestPathing);
   blindAI->GetPathing()->SetPosition(Point2F(0.0f, 0.0f));
   EXPECT_EQ(Call("IsWithinAttackRange(" + Id(blindAI) + ", " + Id(near) + ")"), "1");
   // One unit further back the distance is √(49 + 64) ≈ 10.6, over the range of 10. The unit
   // itself has not moved, so the answer comes from the pathing's position.
   blindAI->GetPathing()->SetPosition(Point2F(-1.0f, 0.0f));
   EXPECT_EQ(Call("IsWithinAttackRange(" + Id(blindAI) + ", " + Id(near) + ")"), "0");
   eyes->SetPathing(new aiCmpTest::TestPathing);
   EXPECT_EQ(Call("IsWithinAttackRange(" + e + ", " + Id(near) + ")"), "0") << "no combat component";

   EXPECT_EQ(Call("IsAttackable(" + Id(blind) + ")"), "1");
   // The second argument sets the flag and the call returns the new value. The call after it,
   // without that argument, shows that the flag was kept.
   EXPECT_EQ(Call("IsAttackable(" + Id(blind) + ", false)"), "0");
   EXPECT_EQ(Call("IsAttackable(" + Id(blind) + ")"), "0");
   EXPECT_EQ(Call("IsAttackable(" + Id(near) + ", 1)"), "0") << "no combat component";
}

// A start waits for the next update while an end sent between updates works at once. The update of
// half a second is shorter than the weapon's interval, so the thief's health changes only where
// the test sets it.
TEST_F(CombatScriptTest, AttackLoopsFromScriptDriveTheCombatManager)
{
   KVG::KVGameObj* const guard = Unit("Guard", 1, 0.0f, 0.0f);
   KVG::KVGameObj* const thief = Unit("Thief", 2, 1.0f, 0.0f);
   const std::string g = Id(guard);
   const std::string t = Id(thief);
   Call("StartAttackLoop(" + g + ", " + t + ")");
   EXPECT_EQ(Call("IsUnderAttack(" + t + ")"), "0") << "the start waits in the manager's queue";
   combat.Update(0.5f);
   EXPECT_EQ(Call("IsUnderAttack(" + t + ")"), "1");
   EXPECT_EQ(Call("IsAttacking(" + g + ", " + t + ")"), "1");
   EXPECT_EQ(Call("IsAttacking(" + t + ", " + g + ")"), "0");
   EXPECT_EQ(Call("IsAlive(" + t + ")"), "1");
   thief->SetHealth(0.0f);
   EXPECT_EQ(Call("IsAlive(" + t + ")"), "0");
   thief->SetHealth(50.0f);
   Heard();
   Call("EndAttackLoop(" + g + ", 1)");
   EXPECT_EQ(Call("IsUnderAttack(" + t + ")"), "0") << "the end is handled at once";
   EXPECT_EQ(Heard(), "combat_defeat mission");
}

// Ending a loop on the spot could destroy the battle whose Update is still running, so an end that
// arrives during an update is queued and handled by the next one.
TEST_F(CombatScriptTest, AnEndHandedInWhileTheManagerUpdatesWaitsForItsNextUpdate)
{
   KVG::KVGameObj* const a = Unit("Hunter", 1, 0.0f, 0.0f);
   KVG::KVGameObj* const b = Unit("Prey", 2, 1.0f, 0.0f);
   Start(a, b);
   combat.Update(0.1f);
   ASSERT_EQ(combat.GetBattles().size(), 1u);
   // The sound interval is 0 by default, so the timer expires on each update and a chance of 100
   // makes the next one play the gunshot for certain.
   combat.GetBattles()[0]->gunsoundChance = 100.0f;
   // The gunshot's sound script ends the loop in the middle of the battle's update.
   Con::evaluate(
      ("function playSFXSound(%clip) { if (%clip $= \"bang\") EndAttackLoop(" + Id(a) + ", 0); }").c_str());
   combat.Update(0.1f);
   EXPECT_EQ(combat.GetBattles().size(), 1u) << "the battle outlives the update it was ended in";
   EXPECT_EQ(combat.GetQueuedCount(), 1u);
   // Silences the script so that it sends no further end. SetUp evaluates the recording version
   // again for the next test.
   Con::evaluate("function playSFXSound(%clip) {}");
   combat.Update(0.1f);
   EXPECT_TRUE(combat.GetBattles().empty());
}

} // namespace
