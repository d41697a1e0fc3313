// What scripts reach of the AI component: performAction's argument forms, and the node
// scripts' functions with their fixed answers for a name that is no AI component.

#include <gtest/gtest.h>

#include <string>

#include "tests/Game/Components/aiComponentTestSupport.h"

namespace {

using aiCmpTest::AIComponentTest;

// Eval runs one piece of script and returns its result as text, so a call's answer is compared as
// a string. The tests make a settler in C++, address it from script by its object id, and then
// check both the script's answer and the component's own queue and parameters.
std::string Eval(const std::string& text)
{
   return Con::evaluate(text.c_str());
}

TEST_F(AIComponentTest, PerformActionTakesATargetOrAPoint)
{
   KVG::CCmpAI* const ai = MakeSettler("Scripted");
   Con::evaluate("new KVGameObj(Hut) { dataBlock = AITestSettlerData; position = \"6 8 0\"; };"
                 "new ScriptObject(NotAGameObject);");
   const std::string id = std::to_string(ai->getId());

   EXPECT_EQ(Eval("return " + id + ".performAction(\"walk\", NotAGameObject);"), "0");
   EXPECT_EQ(ai->GetQueueLength(), 0);

   // A target object fills all three parameters: its position "6 8 0" gives x = 6 and y = 8, and
   // its id becomes the target.
   EXPECT_EQ(Eval("return " + id + ".performAction(\"walk\", Hut);"), "1");
   ASSERT_NE(ai->GetParams(), nullptr);
   EXPECT_TRUE(ai->GetParams()->hasParams);
   EXPECT_EQ(ai->GetParams()->x, 6.0f);
   EXPECT_EQ(ai->GetParams()->y, 8.0f);
   EXPECT_EQ(ai->GetParams()->target, S32(Sim::findObject("Hut")->getId()));
   EXPECT_EQ(Eval("return GetParameterTarget(" + id + ");"), std::to_string(ai->GetParams()->target));

   // Emptying the queue first makes GetParams read the entry of the next call, not the Hut's.
   ai->PopAllActions();
   EXPECT_EQ(Eval("return " + id + ".performAction(\"walk\", 1.5, -2);"), "1");
   EXPECT_EQ(ai->GetParams()->x, 1.5f);
   EXPECT_EQ(ai->GetParams()->y, -2.0f);
   EXPECT_EQ(ai->GetParams()->target, 0);

   ai->PopAllActions();
   EXPECT_EQ(Eval("return " + id + ".performAction(\"walk\");"), "1");
   EXPECT_FALSE(ai->GetParams()->hasParams);
   EXPECT_EQ(Eval("return " + id + ".performAction(\"\");"), "0") << "the error stays out of the script";
   EXPECT_EQ(Eval("return GetThisObject(" + id + ");"), std::to_string(ai->GetOwner()));
}

TEST_F(AIComponentTest, NodeFunctionsAnswerFixedValuesWithoutAnAI)
{
   // The missing target is -1 here, distinct from the 0 that an action performed without a target
   // holds.
   const struct
   {
      const char* call;
      const char* answer;
   } cases[] = {
      {"ReturnValue(NoSuchAI, 3)", "0"}, {"TimeInNode(NoSuchAI)", "0"},
      {"GetThisObject(NoSuchAI)", "0"},  {"GetParameterTarget(NoSuchAI)", "-1"},
      {"EndStateMachine()", "10001"},
   };
   for (const auto& c : cases)
      EXPECT_EQ(Eval(std::string("return ") + c.call + ";"), c.answer) << c.call;
}

TEST_F(AIComponentTest, TimeInNodeCountsTheNodesSeconds)
{
   KVG::CCmpAI* const ai = MakeSettler("Timed");
   ai->SetMonitorsEnabled(false);
   ai->PerformAction("eat", nullptr);
   // The first update enters the node and its 0.5 is not counted; only the second adds to the
   // time, which gives 0.25.
   ai->Update(0.5f, nullptr);
   ai->Update(0.25f, nullptr);
   EXPECT_EQ(Eval("return TimeInNode(" + std::to_string(ai->getId()) + ");"), "0.25");
}

} // namespace
