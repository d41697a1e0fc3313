// Reaction sets: the state chosen by level, the "reactions" element of a definition, the copy
// into a live component, and the set's record in a saved game.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Game/AI/Reactionary/AI_Reaction.h"
#include "src/kvFileStream.h"
#include "tests/Game/AI/Reactionary/reactionTestSupport.h"
#include "tests/Game/Utilities/settingsText.h"

namespace {

using reactionTest::ReactionTest;

// Compares whole lines, so "enter Calm" does not match a longer line that contains it.
bool Has(const std::vector<std::string>& lines, const std::string& line)
{
   return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Gives an empty string both for a null state and for one whose machine has no name to give, so a
// comparison with a machine's name fails plainly in either case.
std::string MachineOf(const KVG::AIState* state)
{
   KVG::String name;
   return state && state->GetMachineName(name) ? name.CStr() : "";
}

// The rows pin down the choice: the last state whose level lies strictly below the asked one, and
// the first state if there is none. With levels 1, 5 and 10, asking for 7 gives the state of 5,
// while asking for exactly 5 still gives that of 1. Exactly 0 gives no state at all, but -3 falls
// back to the first.
TEST(ReactionLevels, TheStateChosenByLevel)
{
   KVG::Reaction reaction("fear");
   KVG::AIState* const one = reaction.AddState(1.0f, "", nullptr);
   KVG::AIState* const five = reaction.AddState(5.0f, "", nullptr);
   KVG::AIState* const ten = reaction.AddState(10.0f, "", nullptr);
   const struct
   {
      F32 level;
      const KVG::AIState* expected;
   } cases[] = {
      {7.0f, five},  {5.0f, one}, {0.5f, one},     {20.0f, ten},
      {10.0f, five}, {1.0f, one}, {0.0f, nullptr}, {-3.0f, one},
   };
   for (const auto& c : cases)
      EXPECT_EQ(reaction.FindState(c.level), c.expected) << "level " << c.level;

   // The first state's own level is never compared.
   KVG::Reaction late("late");
   // 3 lies below both 10 and 12, and the first state is still the answer.
   KVG::AIState* const first = late.AddState(10.0f, "", nullptr);
   late.AddState(12.0f, "", nullptr);
   EXPECT_EQ(late.FindState(3.0f), first);
   EXPECT_EQ(KVG::Reaction("empty").FindState(3.0f), nullptr);
}

TEST_F(ReactionTest, TheDefinitionsReactionsAreRead)
{
   const KVG::ReactionDesc& set = TemplateReactions();
   ASSERT_EQ(set.GetReactions().size(), 2u);
   const KVG::Reaction& fear = set.GetReactions().front();
   EXPECT_STREQ(fear.GetName().CStr(), "fear");
   // The action without a level and the element that is no action are left out.
   ASSERT_EQ(fear.GetStates().size(), 3u);
   auto it = fear.GetStates().begin();
   EXPECT_EQ(it->level, 1.0f);
   EXPECT_EQ(MachineOf(it->state.get()), "react1");
   ++it;
   EXPECT_EQ(it->level, 3.0f);
   // The template keeps the NULL entry as a state without a machine; dropping it is left to the
   // copy into a component.
   EXPECT_EQ(it->state->GetMachine(), nullptr) << "NULL runs no machine";
   ++it;
   EXPECT_EQ(it->level, 5.0f);
   EXPECT_EQ(MachineOf(it->state.get()), "react2");
   EXPECT_STREQ(set.GetReactions().back().GetName().CStr(), "joy");
   EXPECT_EQ(set.GetReactions().back().GetStates().size(), 0u);
   EXPECT_EQ(set.GetCurrentStimulus(), nullptr);
   EXPECT_STREQ(set.GetCurrentStimulusName().CStr(), "");

   // Another element than "reactions" changes nothing.
   KVG::ReactionDesc other;
   // The content would be a valid reaction. The root's name, "reaction" in the singular, is what
   // makes LoadFromXML pass it over.
   const auto wrong =
      hwtest::ParseSettings("<reaction><fear><action level=\"1\">react1</action></fear></reaction>");
   other.LoadFromXML(wrong.get(), nullptr);
   EXPECT_TRUE(other.GetReactions().empty());
}

TEST_F(ReactionTest, AClonedComponentGetsItsOwnStatesWithoutTheEmptyOnes)
{
   KVG::CCmpAI* const ai = MakeSettler("Fearful");
   ASSERT_NE(ai, nullptr);
   const KVG::ReactionDesc* const set = Reactions(ai);
   ASSERT_NE(set, nullptr);
   ASSERT_NE(set, &TemplateReactions());
   EXPECT_EQ(set->GetOwnerId(), ai->GetOwner());
   const KVG::Reaction& fear = set->GetReactions().front();
   // Levels 1, 3 and 5 in the template become 1 and 5 here, so a level between 3 and 5 finds the
   // state of level 1 in a clone.
   ASSERT_EQ(fear.GetStates().size(), 2u) << "the NULL state is not copied";
   EXPECT_EQ(fear.GetStates().front().level, 1.0f);
   EXPECT_EQ(fear.GetStates().back().level, 5.0f);
   for (const KVG::Reaction::Level& entry : fear.GetStates())
      EXPECT_EQ(entry.state->GetTracker().GetOwner(), ai) << "the clone's states run for the clone";
}

TEST_F(ReactionTest, StartReactionRunsTheStateOfTheLevel)
{
   KVG::CCmpAI* const ai = MakeSettler("Runner");
   ASSERT_NE(ai, nullptr);
   // The clone holds levels 1 and 5. 7 lies above 5 and picks react2, whose node prints "Panic";
   // 0.5 further down falls back to the first state, react1, whose node prints "Calm".
   EXPECT_TRUE(ai->StartReaction("fear", 7.0f));
   Tick(ai);
   std::vector<std::string> lines = Take();
   EXPECT_TRUE(Has(lines, "enter Panic") && Has(lines, "update Panic"));
   EXPECT_FALSE(Has(lines, "enter Calm"));
   EXPECT_TRUE(ai->IsReacting());
   EXPECT_TRUE(ai->StartReaction("fear", 9.0f)) << "the same state: nothing changes";
   EXPECT_TRUE(ai->StartReaction("fear", 0.5f));
   // Lines printed by the switch itself are thrown away. "enter Calm" is then expected from the
   // next tick, so StartReaction chooses the state and the tick enters it.
   Take();
   Tick(ai);
   lines = Take();
   EXPECT_TRUE(Has(lines, "enter Calm") && Has(lines, "update Calm"));
   EXPECT_FALSE(Has(lines, "update Panic"));
   // A refused start is not neutral: the fear reaction that was running has ended afterwards, as
   // IsReacting shows.
   EXPECT_FALSE(ai->StartReaction("joy", 1.0f)) << "a reaction without states";
   EXPECT_FALSE(ai->IsReacting());
   EXPECT_FALSE(ai->StartReaction("fear", 0.0f));
}

TEST_F(ReactionTest, TheSetsRecordRoundTripsAndADamagedOneIsRefused)
{
   KVG::CCmpAI* const saved = MakeSettler("Saved");
   KVG::CCmpAI* const loaded = MakeSettler("Loaded");
   ASSERT_TRUE(saved && loaded);
   KVG::ReactionDesc* const from = Reactions(saved);
   KVG::ReactionDesc* const into = Reactions(loaded);
   // 9 picks the state of level 5. The number, the node index and the time set on it are the
   // values to look for after loading.
   KVG::AIState* const panic = from->FindState("fear", 9.0f);
   panic->SetNumber(1, 2.5f);
   panic->GetTracker().SetStateIndex(0);
   panic->GetTracker().SetTimeInState(4.0f);
   {
      // The block closes the file before it is opened again for reading.
      KVG::FileStream out("set.sav", false);
      ASSERT_TRUE(from->Save(out));
      ASSERT_TRUE(out.Close());
   }
   {
      KVG::FileStream in("set.sav", true);
      ASSERT_TRUE(into->Load(in));
      // The load must use up exactly what the save wrote, or whatever follows the set in a longer
      // file would be read from the wrong place.
      EXPECT_EQ(in.BytesLeft(), 0);
   }
   const KVG::AIState* const back = into->FindState("fear", 9.0f);
   EXPECT_EQ(back->GetNumber(1), 2.5f);
   EXPECT_EQ(back->GetTracker().GetTimeInState(), 4.0f);
   EXPECT_EQ(back->GetTracker().GetOwner(), loaded) << "a state keeps running for its own component";

   const std::string whole = dir.readFile("set.sav");
   // 7 differs from the 2.5 in the record, so a refused load that had already stored part of its
   // data would show.
   into->FindState("fear", 9.0f)->SetNumber(1, 7.0f);
   // Tries each shorter length from 0 to one byte below the full size. The full length is left out
   // because it loads.
   for (std::size_t cut = 0; cut < whole.size(); ++cut) {
      dir.writeFile("cut.sav", whole.substr(0, cut));
      KVG::FileStream in("cut.sav", true);
      EXPECT_FALSE(into->Load(in)) << "cut at " << cut;
   }
   // A set of other reactions than the definition's.
   std::string wrongCount = whole;
   // The record opens with the number of reactions as four bytes, lowest first. 3 does not match
   // the two reactions, fear and joy, of the set it is loaded into.
   wrongCount.replace(0, 4, hwtest::Bytes({3, 0, 0, 0}));
   dir.writeFile("count.sav", wrongCount);
   KVG::FileStream in("count.sav", true);
   EXPECT_FALSE(into->Load(in));
   EXPECT_EQ(into->FindState("fear", 9.0f)->GetNumber(1), 7.0f) << "a refused record changes nothing";
}

} // namespace
