// The AI component's action queue: where a new action goes, what it throws out, and which
// actions PerformAction refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Game/Utilities/exception.h"
#include "tests/Game/Components/aiComponentTestSupport.h"

namespace {

using aiCmpTest::AIComponentTest;
using Names = std::vector<std::string>;

// Contains looks for a whole printed line, and the tests use it to tell whether a running action's
// exit script ran. Each test queues actions on a fresh settler, ticks it where a state must have
// entered its node, and compares the queue's names from front to back. Lines printed by the setup
// have to be taken before the step under test, or they would be mistaken for its output.
bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
   return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A lower number is more urgent and stands nearer the front. An entry that is not retained leaves
// when another action comes in, even a less urgent one: with n5 queued, n9 leaves only n9. A
// retained entry stays and is at most pushed back: with r5 queued, n5 gives n5, r5, because n5
// goes in front of its equals, while q5 gives r5, q5.
TEST_F(AIComponentTest, NewActionsFindTheirPlaceByPriority)
{
   // Definitions: r5, s5 (5, retained, behind equals); r2, r7 (retained, in front of equals);
   // n5, n3, n8, n9 (not retained, in front of equals); q5 (5, not retained, behind equals).
   const struct
   {
      Names before;
      const char* added;
      Names after;
      bool runningEnded; // the front action's state was ended
   } cases[] = {
      {{"r5"}, "q5", {"r5", "q5"}, false},
      {{"r5"}, "n5", {"n5", "r5"}, true},
      {{"r2", "r7"}, "n5", {"r2", "n5", "r7"}, false},
      {{"n5"}, "n9", {"n9"}, true},
      {{"r5", "s5", "r7"}, "q5", {"r5", "s5", "q5", "r7"}, false},
      {{"r5", "s5"}, "q5", {"r5", "s5", "q5"}, false},
      {{"r5", "r7"}, "r2", {"r2", "r5", "r7"}, true},
      {{"r5", "s5"}, "n5", {"n5", "r5", "s5"}, true},
      {{"r2", "s5"}, "n5", {"r2", "n5", "s5"}, false},
      {{"r2", "r7"}, "n9", {"r2", "r7", "n9"}, false},
      {{"r2", "n8"}, "r7", {"r2", "r7"}, false},
      {{"n8"}, "r5", {"r5"}, true},
   };
   int index = 0;
   for (const auto& c : cases) {
      const std::string name = "Queued" + std::to_string(index++);
      KVG::CCmpAI* const ai = MakeSettler(name.c_str());
      ASSERT_NE(ai, nullptr);
      // The names are performed in the listed order and must build exactly that queue, so an
      // action that is not retained can only come last in this list.
      for (const std::string& action : c.before)
         ASSERT_TRUE(ai->PerformAction(action.c_str(), nullptr)) << action;
      EXPECT_EQ(QueueNames(*ai), c.before) << "setting up " << c.added;
      Tick(ai); // the front action's state enters its node
      // Drops what entering the node printed, so that the check below sees only the output of the
      // added action.
      Take();
      EXPECT_TRUE(ai->PerformAction(c.added, nullptr));
      EXPECT_EQ(QueueNames(*ai), c.after) << c.added;
      // The exit runs only when the front entry is displaced or thrown out. With r2, n8 queued, r7
      // throws out n8, but r2 goes on running and nothing is ended.
      EXPECT_EQ(Contains(Take(), "exit Step"), c.runningEnded) << c.added;
   }
}

TEST_F(AIComponentTest, AnInterruptedActionStartsAgainFromItsFirstNode)
{
   KVG::CCmpAI* const ai = MakeSettler("Interrupted");
   ai->PerformAction("r5", nullptr);
   Tick(ai);
   KVG::AIState* const state = ai->GetActionState("m_r5");
   // A stored number makes the reset visible: the count has to fall back to 0 once n5 takes the
   // front.
   state->SetNumber(0, 2.0f);
   // n5 equals r5 in priority but goes in front of it. r5 is retained and stays queued, so its
   // state must be reset now for it to begin at its first node when its turn comes again.
   ai->PerformAction("n5", nullptr);
   EXPECT_TRUE(state->GetTracker().GetRestart());
   EXPECT_EQ(state->GetNumberCount(), 0) << "its state was reset";
}

TEST_F(AIComponentTest, TheSameTargetTwiceKeepsOneEntry)
{
   KVG::CCmpAI* const ai = MakeSettler("Twice");
   KVG::AIParams at;
   at.target = S32(Owner(ai)->getId());
   ASSERT_TRUE(ai->PerformAction("r5", &at));
   // The second call reports success although it adds nothing. Without the check for duplicates
   // the queue would hold r5 twice, since r5 is retained.
   ASSERT_TRUE(ai->PerformAction("r5", &at));
   EXPECT_EQ(QueueNames(*ai), (Names{"r5"}));
   EXPECT_TRUE(ai->IsDuplicateAction(ai->GetQueue().front()));

   // Without a target nothing is a duplicate: the second throws the first out.
   KVG::CCmpAI* const other = MakeSettler("Untargeted");
   other->PerformAction("n5", nullptr);
   Tick(other);
   Take();
   // The names alone cannot tell a skipped duplicate from a replacement, as both leave one n5. The
   // exit line shows that the first was ended and replaced.
   other->PerformAction("n5", nullptr);
   EXPECT_EQ(QueueNames(*other), (Names{"n5"}));
   EXPECT_TRUE(Contains(Take(), "exit Step"));
}

TEST_F(AIComponentTest, ParametersTravelWithTheAction)
{
   KVG::CCmpAI* const ai = MakeSettler("WithParams");
   KVG::AIParams params;
   params.x = 4.5f;
   params.y = -2.0f;
   params.target = 77;
   params.hasParams = false; // performing with parameters sets it
   ai->PerformAction("walk", &params);
   ASSERT_NE(ai->GetParams(), nullptr);
   EXPECT_TRUE(ai->GetParams()->hasParams);
   EXPECT_EQ(ai->GetParams()->x, 4.5f);
   EXPECT_EQ(ai->GetParams()->y, -2.0f);
   EXPECT_EQ(ai->GetParams()->target, 77);
   // Changes the target of the action already at the front; nothing is queued again.
   ai->SetParamsTarget(5);
   EXPECT_EQ(ai->GetParams()->target, 5);

   ai->PopAllActions();
   // Null parameters are accepted: the entry still has a parameter block, with hasParams false and
   // the target 0.
   ai->PerformAction("walk", nullptr);
   EXPECT_FALSE(ai->GetParams()->hasParams);
   EXPECT_EQ(ai->GetParams()->target, 0);
}

// Ignoring commands refuses even on an empty queue. The other two switches matter only while
// something is queued: with n5 (5) in front, n3 is refused as more urgent, whereas q5 (5) and n8
// (8) pass, and a tool action is refused only behind another action.
TEST_F(AIComponentTest, PerformActionRefusals)
{
   enum Setup
   {
      Plain,
      IgnoreCommands,
      IgnoreHigher,
      ToolsDisabled
   };
   const struct
   {
      const char* what;
      Setup setup;
      bool runningFirst; // "n5" (priority 5) is queued first
      const char* action;
      bool accepted;
   } cases[] = {
      {"unknown action", Plain, false, "dance", false},
      {"ignoring commands", IgnoreCommands, false, "walk", false},
      {"ignoring commands, queue busy", IgnoreCommands, true, "n3", false},
      {"more urgent while ignoring higher priorities", IgnoreHigher, true, "n3", false},
      {"as urgent while ignoring higher priorities", IgnoreHigher, true, "q5", true},
      {"less urgent while ignoring higher priorities", IgnoreHigher, true, "n8", true},
      {"more urgent, empty queue", IgnoreHigher, false, "n3", true},
      {"tool action while tools are disabled", ToolsDisabled, true, "tool", false},
      {"tool action, empty queue", ToolsDisabled, false, "tool", true},
      {"other action while tools are disabled", ToolsDisabled, true, "n8", true},
   };
   int index = 0;
   for (const auto& c : cases) {
      KVG::CCmpAI* const ai = MakeSettler(("Refusing" + std::to_string(index++)).c_str());
      if (c.runningFirst) {
         ASSERT_TRUE(ai->PerformAction("n5", nullptr));
      }
      // The switches are set after n5 is queued, because ignoring commands would have refused n5
      // as well.
      ai->SetIgnoreCommands(c.setup == IgnoreCommands);
      ai->SetIgnoreHigherPriorityActions(c.setup == IgnoreHigher);
      ai->SetToolActionsDisabled(c.setup == ToolsDisabled);
      const S32 before = ai->GetQueueLength();
      EXPECT_EQ(ai->PerformAction(c.action, nullptr), c.accepted) << c.what;
      // This works as a test of acceptance because no case performs the action that was queued
      // first.
      EXPECT_EQ(ai->HasQueuedAction(c.action), c.accepted) << c.what;
      // The length is compared for refusals only. An accepted action may throw out n5, which is
      // not retained, and leave the length at 1.
      if (!c.accepted) {
         EXPECT_EQ(ai->GetQueueLength(), before) << c.what;
      }
   }
}

TEST_F(AIComponentTest, AnEmptyActionNameIsAnError)
{
   KVG::CCmpAI* const ai = MakeSettler("Nameless");
   try {
      ai->PerformAction("", nullptr);
      FAIL() << "no error";
   } catch (KVG::Exception* failure) {
      EXPECT_EQ(failure->GetMessage(), "Invalid action name was given. The string's length is zero.");
      EXPECT_EQ(failure->GetFunction(), "KVG::CCmpAI::PerformAction");
      EXPECT_EQ(failure->GetCode(), 1);
      delete failure;
   }
}

TEST_F(AIComponentTest, AnActionWithoutDefinitionIsDroppedOrPassedOver)
{
   KVG::CCmpAI* const ai = MakeSettler("Undefined");
   ASSERT_TRUE(ai->AddAvailableAction("undefined", "other_monitor_sm"));
   EXPECT_FALSE(ai->AddAvailableAction("again", "other_monitor_sm")) << "one state per machine";
   // On an empty queue it goes in, and the next tick drops it.
   ASSERT_TRUE(ai->PerformAction("undefined", nullptr));
   EXPECT_EQ(QueueNames(*ai), (Names{"undefined"}));
   Tick(ai);
   EXPECT_EQ(ai->GetQueueLength(), 0);
   // Behind another action it is dropped at once.
   ai->PerformAction("r5", nullptr);
   // True does not prove that the action is in the queue: here it is accepted and dropped within
   // the same call.
   EXPECT_TRUE(ai->PerformAction("undefined", nullptr));
   EXPECT_EQ(QueueNames(*ai), (Names{"r5"}));
}

TEST_F(AIComponentTest, PoppingActions)
{
   KVG::CCmpAI* const ai = MakeSettler("Popping");
   ai->PerformAction("r2", nullptr);
   ai->PerformAction("r5", nullptr);
   ai->PerformAction("r7", nullptr);
   EXPECT_EQ(ai->GetSecondActionName(), "r5");
   EXPECT_TRUE(ai->HasQueuedAction("R7"));
   EXPECT_EQ(ai->GetCurrentActionName(), "r2");
   // The tick lets r2 enter its node, which clears its restart flag; only then can the check below
   // show that popping leaves the state alone.
   Tick(ai);
   Take();
   ai->PopFrontAction();
   EXPECT_EQ(QueueNames(*ai), (Names{"r5", "r7"}));
   EXPECT_FALSE(ai->GetActionState("m_r2")->GetTracker().GetRestart()) << "neither ended nor reset";
   // r5 has to be in its node before everything is popped, otherwise the missing exit line would
   // prove nothing.
   Tick(ai);
   Take();
   // Unlike popping the front action, this resets the running state, though it too runs no exit
   // script.
   ai->PopAllActions();
   EXPECT_EQ(ai->GetQueueLength(), 0);
   EXPECT_TRUE(Take().empty()) << "no exit runs";
   EXPECT_TRUE(ai->GetActionState("m_r5")->GetTracker().GetRestart());
   EXPECT_EQ(ai->GetSecondActionName(), "");
   EXPECT_EQ(ai->GetCurrentActionName(), "");
}

} // namespace
