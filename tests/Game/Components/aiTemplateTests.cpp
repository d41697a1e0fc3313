// AI component definitions: the create callback's clone of the datablock's template and its
// failures, copying another definition into a live component, and the network part.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Components/com_ccmpaidata.h"
#include "engine/core/bitStream.h"
#include "tests/Game/Components/aiComponentTestSupport.h"

namespace {

using aiCmpTest::AIComponentTest;
using Names = std::vector<std::string>;

// The names come back in list order, so comparing the result with a literal list checks order and
// duplicates as well as membership.
std::vector<std::string> MonitorMachines(KVG::CCmpAI& ai)
{
   std::vector<std::string> names;
   for (const KVG::AIState& monitor : ai.GetMonitors()) {
      KVG::String name;
      monitor.GetMachineName(name);
      names.push_back(name.CStr());
   }
   return names;
}

TEST_F(AIComponentTest, TheCreateCallbackRefusesWhatItCannotClone)
{
   handler->SetLogDuringRuntime(true);
   // The datablock itself is valid script; what fails is the lookup of its aicmp name, since no
   // definition is called nobody.
   Con::evaluate("datablock CCmpAIData(NowhereAI) { aicmp = \"nobody\"; };");
   // The two calls fail at different steps. A null datablock yields the first message checked
   // below, and a datablock with an unknown template yields the one that quotes the missing name.
   EXPECT_EQ(KVG::CCmpAI::CreateMe(nullptr), nullptr);
   EXPECT_EQ(KVG::CCmpAI::CreateMe(Sim::findObject<KVG::CCmpAIData>("NowhereAI")), nullptr);
   const std::string log = dir.readFile("error_log.txt");
   EXPECT_NE(log.find("Cannot initialize AI Component with a supplied data block."), std::string::npos)
      << log;
   EXPECT_NE(log.find("pCmpFrom was NULL. Apparently 'nobody' doesn't exit."), std::string::npos) << log;
   EXPECT_NE(log.find("KVG::CCmpAI::CreateMe"), std::string::npos) << log;
}

TEST_F(AIComponentTest, TheCloneKeepsTheDatablocksDefinitionAndSpeed)
{
   KVG::CCmpAI* const template_ = KVG::IAIVocabulary::Get().GetComponent("settler");
   ASSERT_NE(template_, nullptr);
   // The template is changed before MakeSettler because the clone is taken when the component is
   // created. It gets 1 here while the clone is expected to show 3, so the speed check can tell
   // the datablock's value from the template's.
   template_->SetPathing(new aiCmpTest::TestPathing(1));
   KVG::CCmpAI* const ai = MakeSettler("Fast");
   ASSERT_NE(ai->GetPathing(), nullptr) << "a fresh pathing like the template's";
   EXPECT_NE(ai->GetPathing(), template_->GetPathing());
   EXPECT_EQ(static_cast<aiCmpTest::TestPathing*>(ai->GetPathing())->speed, 3.0f) << "the datablock's speed";
   EXPECT_EQ(static_cast<aiCmpTest::TestPathing*>(ai->GetPathing())->ownerId, ai->GetOwner());
   EXPECT_STREQ(ai->GetDefinitionEntry(), "settler");
}

TEST_F(AIComponentTest, CopyingAnotherDefinitionKeepsTheSharedMonitorsRunning)
{
   KVG::CCmpAI* const ai = MakeSettler("Drinker");
   ai->AddMonitor("walk_sm"); // monitors: monitor_sm, walk_sm
   // The 7 marks this particular running monitor. If CopyFrom rebuilt monitor_sm instead of
   // keeping it, the number would not be found again below.
   ai->GetMonitors()[0].SetNumber(0, 7.0f);
   ai->PerformAction("eat", nullptr);
   ai->CopyFrom(*KVG::IAIVocabulary::Get().GetComponent("drunk"));
   EXPECT_EQ(ai->GetDefinitionName(), "drunk");
   // The monitor named by both definitions keeps its place, walk_sm goes because the new
   // definition lacks it, and other_monitor_sm is added behind.
   EXPECT_EQ(MonitorMachines(*ai), (Names{"monitor_sm", "other_monitor_sm"}));
   EXPECT_EQ(ai->GetMonitors()[0].GetNumber(0), 7.0f) << "still running from where it was";
   EXPECT_EQ(ai->GetQueueLength(), 0) << "the queue empties";
   EXPECT_NE(ai->FindAvailableAction("walk"), nullptr);
   EXPECT_EQ(ai->FindAvailableAction("eat"), nullptr);
   EXPECT_EQ(ai->GetBehaviours().Count(), 0);
   EXPECT_NE(ai->GetProtest(), nullptr) << "a protest without one in the template stays";
}

TEST_F(AIComponentTest, CopyingTheSameDefinitionChangesNothing)
{
   KVG::CCmpAI* const ai = MakeSettler("Steady");
   ai->PerformAction("eat", nullptr);
   ai->CopyFrom(*KVG::IAIVocabulary::Get().GetComponent("settler"));
   // The queued action is the witness here: a full copy empties the queue, as the previous test
   // shows, so a surviving eat means that the copy was skipped.
   EXPECT_EQ(QueueNames(*ai), (Names{"eat"}));
}

TEST_F(AIComponentTest, ACopyPerformsTheTemplatesInitialAction)
{
   KVG::CCmpAI* const ai = MakeSettler("Hired");
   ai->PerformAction("walk", nullptr);
   ai->CopyFrom(*KVG::IAIVocabulary::Get().GetComponent("worker"));
   // The walk queued beforehand is gone and eat stands alone, so the initial action is queued
   // after the old queue has been emptied.
   EXPECT_EQ(QueueNames(*ai), (Names{"eat"}));
}

// The ghost of a sent update reads what the component wrote.
bool SendTo(KVG::CCmpAI& from, U32 mask, KVG::CCmpAI& to)
{
   BitStream out;
   from.packUpdate(nullptr, mask, &out);
   // The second stream reads the bytes just written, so out has to stay alive until unpackUpdate
   // is done.
   BitStream in(out.getBuffer(), out.getByteSize());
   to.unpackUpdate(nullptr, &in);
   return to.GetToolActionsDisabled();
}

TEST_F(AIComponentTest, OnlyTheToolSwitchTravels)
{
   KVG::CCmpAI* const ai = MakeSettler("Sent");
   KVG::CCmpAI ghost;
   ai->SetToolActionsDisabled(true);
   EXPECT_TRUE(SendTo(*ai, KVG::CCmpAI::ToolActionsMask, ghost));
   ai->SetToolActionsDisabled(false);
   // The source is already false here while the ghost still holds true from the first update.
   // Reading true therefore proves that a zero mask leaves the ghost's old value alone.
   EXPECT_TRUE(SendTo(*ai, 0, ghost)) << "without the mask bit nothing changes";
   EXPECT_FALSE(SendTo(*ai, KVG::CCmpAI::ToolActionsMask, ghost));
}

TEST_F(AIComponentTest, TheHotspotIndexIsAScriptField)
{
   KVG::CCmpAI* const ai = MakeSettler("Spotted");
   EXPECT_EQ(ai->GetHotspotIndex(), -1);
   // The component has no name in the script, so it is addressed by its numeric id.
   Con::evaluate((std::to_string(ai->getId()) + ".hotspotIndex = 2;").c_str());
   EXPECT_EQ(ai->GetHotspotIndex(), 2);
}

} // namespace
