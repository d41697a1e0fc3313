// The AI component's record in a saved game: a round trip keeps the queue, the states'
// places, the behaviour, the monitors and the switches; a damaged record is refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Components/com_ccmpaidata.h"
#include "src/kvFileStream.h"
#include "tests/Game/Components/aiComponentTestSupport.h"

namespace {

using aiCmpTest::AIComponentTest;
using aiCmpTest::TestPathing;
using Names = std::vector<std::string>;

// The tests write one settler's record to a file and read it into another, then compare what the
// second holds with what was set on the first. Save returns true only if both the record and the
// closing of the file succeed, and it closes the file even when writing the record failed. Both
// sides need a pathing object before the call, because its data is part of the record and a
// component without one refuses to save or load.
class AISaveTest : public AIComponentTest
{
protected:
   bool Save(KVG::CCmpAI* ai, const char* file = "ai.sav")
   {
      KVG::FileStream out(file, false);
      const bool saved = ai->SaveToFile(out);
      return out.Close() && saved;
   }
   bool Load(KVG::CCmpAI* ai, const char* file = "ai.sav")
   {
      KVG::FileStream in(file, true);
      return ai->LoadFromFile(in);
   }
};

TEST_F(AISaveTest, ABusySettlerRoundTrips)
{
   KVG::CCmpAI* const saved = MakeSettler("Saved");
   saved->SetPathing(new TestPathing(42));
   KVG::AIParams at;
   at.x = 3.0f;
   at.y = 4.0f;
   saved->PerformAction("r7", nullptr);
   // The work action goes in front of r7, so it is the one that runs and whose parameters
   // GetParams returns.
   saved->PerformAction("work", &at);
   // The queued exit takes the machine out of Go, and the second node, index 1, is the place the
   // record has to keep.
   SetExit("Go", "0");
   Tick(saved, 2); // work stands in Chop
   saved->GetActionState("work_sm")->SetNumber(2, 1.25f);
   saved->GetMonitors()[0].SetText("seen", "bandit");
   saved->SetIgnoreCommands(true);
   saved->SetHalted(true);
   ASSERT_TRUE(Save(saved));

   KVG::CCmpAI* const loaded = MakeSettler("Loaded");
   // The mark differs from the saved one, so 42 can only have come from the file.
   loaded->SetPathing(new TestPathing(0));
   ASSERT_TRUE(Load(loaded));
   EXPECT_EQ(QueueNames(*loaded), (Names{"work", "r7"}));
   EXPECT_TRUE(loaded->GetParams()->hasParams);
   EXPECT_EQ(loaded->GetParams()->x, 3.0f);
   EXPECT_EQ(loaded->GetParams()->y, 4.0f);
   const KVG::AIState* const work = loaded->GetActionState("work_sm");
   EXPECT_EQ(work->GetTracker().GetStateIndex(), 1);
   EXPECT_EQ(work->GetNumber(2), 1.25f);
   KVG::String seen;
   EXPECT_TRUE(loaded->GetMonitors()[0].GetText("seen", seen));
   EXPECT_EQ(seen, "bandit");
   EXPECT_EQ(static_cast<TestPathing*>(loaded->GetPathing())->mark, 42);
   EXPECT_TRUE(loaded->GetIgnoreCommands());
   EXPECT_TRUE(loaded->IsHalted());
   // Halting and the monitors are separate switches: one was changed, the other must come back as
   // it was.
   EXPECT_TRUE(loaded->GetMonitorsEnabled());
   EXPECT_EQ(loaded->GetAvailableActions().size(), saved->GetAvailableActions().size());
}

TEST_F(AISaveTest, AnIdleSettlerKeepsItsBehaviourMonitorsAndFlags)
{
   KVG::CCmpAI* const saved = MakeSettler("Idle");
   saved->SetPathing(new TestPathing(1));
   SetExit("Idle", "0");
   Tick(saved); // the idle behaviour moves on to Step; the monitor runs
   saved->SetMonitorsEnabled(false);
   ASSERT_NE(saved->GetCurrentBehaviour(), nullptr);
   ASSERT_TRUE(Save(saved));

   KVG::CCmpAI* const loaded = MakeSettler("Resumed");
   loaded->SetPathing(new TestPathing(0));
   ASSERT_TRUE(Load(loaded));
   // Each component has its own behaviour objects, so the current one is compared by its index and
   // not by its pointer.
   EXPECT_EQ(loaded->GetBehaviours().IndexOf(loaded->GetCurrentBehaviour()), 0);
   EXPECT_EQ(loaded->GetCurrentBehaviour()->GetTracker().GetStateIndex(), 1);
   EXPECT_FALSE(loaded->GetMonitors()[0].GetTracker().GetRestart());
   EXPECT_EQ(loaded->GetMonitorIndex(), saved->GetMonitorIndex());
   EXPECT_FALSE(loaded->GetMonitorsEnabled());
   EXPECT_EQ(loaded->GetQueueLength(), 0);
}

TEST_F(AISaveTest, WithoutPathingNothingIsSavedOrLoaded)
{
   KVG::CCmpAI* const ai = MakeSettler("Pathless");
   EXPECT_FALSE(Save(ai));
   KVG::CCmpAI* const with = MakeSettler("WithPathing");
   with->SetPathing(new TestPathing(5));
   // The good record gets its own file, so the refusal below is due to the missing pathing and not
   // to the failed save before it.
   ASSERT_TRUE(Save(with, "with.sav"));
   EXPECT_FALSE(Load(ai, "with.sav"));
}

TEST_F(AISaveTest, ADamagedRecordIsRefused)
{
   KVG::CCmpAI* const saved = MakeSettler("Original");
   saved->SetPathing(new TestPathing(9));
   saved->PerformAction("r7", nullptr);
   saved->PerformAction("work", nullptr);
   Tick(saved);
   ASSERT_TRUE(Save(saved));
   const std::string whole = dir.readFile("ai.sav");
   ASSERT_GT(whole.size(), 40u);

   KVG::CCmpAI* const target = MakeSettler("Target");
   target->SetPathing(new TestPathing(0));
   // Tries each shorter length from 0 bytes to one less than the whole. The same target takes all
   // these failed loads and must still accept the good record at the end.
   for (std::size_t cut = 0; cut < whole.size(); ++cut) {
      dir.writeFile("cut.sav", whole.substr(0, cut));
      EXPECT_FALSE(Load(target, "cut.sav")) << "cut at " << cut;
   }

   // A queue count the file cannot hold fails at once.
   std::string huge = whole;
   // 7 + 1 + 1 + 4 = 13, so bytes 13 to 16 are overwritten. The offset follows the layout of the
   // record and has to change with it.
   const std::size_t countAt = std::string("settler").size() + 1 + 1 + 4;
   huge.replace(countAt, 4, hwtest::Bytes({0xff, 0xff, 0xff, 0x7f}));
   dir.writeFile("huge.sav", huge);
   EXPECT_FALSE(Load(target, "huge.sav"));

   // Another definition's name.
   std::string stranger = whole;
   // The name opens the record, and the replacement also has seven letters, so everything behind
   // it keeps its place and only the name is wrong.
   stranger.replace(0, 7, "unknown");
   dir.writeFile("stranger.sav", stranger);
   EXPECT_FALSE(Load(target, "stranger.sav"));

   ASSERT_TRUE(Load(target, "ai.sav")) << "the good record still loads";
   EXPECT_EQ(QueueNames(*target), (Names{"work", "r7"}));
}

TEST_F(AISaveTest, LoadingAnotherDefinitionTakesItsTemplate)
{
   Con::evaluate("new KVGameObj(Hand) { dataBlock = AITestSettlerData; teamNumber = 1; };");
   KVG::IComponent* const made = manager->CreateComponent(Sim::findObject<KVG::CCmpAIData>("WorkerAI"));
   auto* const worker = dynamic_cast<KVG::CCmpAI*>(made);
   ASSERT_NE(worker, nullptr);
   // Shows that the worker starts out different from a settler, so the later checks can tell whose
   // definition it holds.
   EXPECT_EQ(QueueNames(*worker), (Names{"eat"})) << "the template's initial action";
   ASSERT_TRUE(manager->AddComponentToObject(Sim::findObject("Hand")->getId(), made));

   KVG::CCmpAI* const saved = MakeSettler("Settler");
   saved->SetPathing(new TestPathing(3));
   saved->PerformAction("eat", nullptr);
   ASSERT_TRUE(Save(saved));
   // The worker's template has no pathing: it cannot take the record.
   EXPECT_FALSE(Load(worker));
   EXPECT_EQ(worker->GetDefinitionName(), "settler") << "the settler's definition was taken";
   EXPECT_EQ(worker->GetMonitors().size(), 1u);
}

} // namespace
