// The AI's orders: the move and attack handlers on a command record, and the AICmd_* script
// functions, each refusing a wrong target.

#include <gtest/gtest.h>

#include <cmath>

#include "Game/AI/Commands/AI_Commands.h"
#include "Game/Components/com_ccmpbuilding.h"
#include "Game/Components/com_ccmpcombat.h"
#include "Game/World/Command/cs_cmdconstants.h"
#include "Game/World/Command/cs_cmdstatedata.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "Game/World/Object/go_linkobject.h"
#include "engine/console/console.h"
#include "tests/Game/AI/aiManagerSupport.h"

namespace {

// Gives each test one command record and one selection list. The tests of the handlers fill the
// record, while the script tests pass the list by its name, Group.
class CommandTest : public aiManTest::ManagerTest
{
protected:
   void SetUp() override
   {
      ManagerTest::SetUp();
      KVG::CCmpCombat::RegisterComponent(*manager);
      // aicmd_tar on the datablock names the action that a target asks for in place of a plain
      // move. The combat component sets no values and is there only to make its owner able to
      // fight.
      Con::evaluate("datablock CCmpCombatData(CommandTestCombat) {};"
                    "datablock KVGameObjData(InnData) { aicmd_tar = \"employ\"; };"
                    "new KVGameObjList(Group);");
      group = Sim::findObject<KVG::KVGameObjList>("Group");
   }

   KVG::CCmpAI* Soldier(const char* name, F32 x, F32 y, S32 team = 1)
   {
      // The combat component is all that sets a soldier apart from a plain settler, and the attack
      // handler looks for it in attackers and targets alike.
      KVG::CCmpAI* const ai = Settler(name, x, y, team);
      manager->AddComponentToObject(
         ai->GetOwner(),
         manager->CreateComponent(Sim::findObject<KVG::IDataComponentData>("CommandTestCombat")));
      return ai;
   }
   void Select(std::initializer_list<KVG::CCmpAI*> ais)
   {
      // Settlers are added by the id of the game object that owns the AI component, not by the
      // component's id.
      for (KVG::CCmpAI* ai : ais)
         group->AddId(S32(ai->GetOwner()));
      record.SetSelection(group);
   }
   bool Eval(const std::string& call)
   {
      // Only the text 1 counts as true, so an empty answer from a function that gives up is false.
      Con::evaluate(("$r = " + call + ";").c_str());
      return std::string(Con::getVariable("$r")) == "1";
   }

   KVG::CmdStateData record;
   KVG::KVGameObjList* group = nullptr;
};

// A single settler goes to the exact point, with no formation offset. Target 0 marks an order to a
// place and not to an object.
TEST_F(CommandTest, OneSettlerMovesToTheLocationItself)
{
   KVG::CCmpAI* const ai = Settler("Mover", 5.5f, 5.5f);
   Select({ai});
   record.SetCommand(KVG::CSC_MOVE);
   const Point3F point(20.25f, 30.5f, 1.0f);
   record.SetLocTarget(&point);
   EXPECT_TRUE(KVG::AICmd_Move(&record, nullptr));
   const KVG::CCmpAI_Action* const move = Queued(ai, "move");
   ASSERT_NE(move, nullptr);
   EXPECT_EQ(move->params.x, 20.25f);
   EXPECT_EQ(move->params.y, 30.5f);
   EXPECT_EQ(move->params.target, 0);
}

// The three stand at x 9, 10 and 11 with their middle at 10. Each keeps its offset of −1, 0 or 1
// from the middle, and the outer two move out by a further √3, which gives about 27.27, 30 and
// 32.73 around the point.
TEST_F(CommandTest, AGroupSentToAPointSpreadsInFormation)
{
   KVG::CCmpAI* const a = Settler("RowW", 9.0f, 5.0f);
   KVG::CCmpAI* const b = Settler("RowM", 10.0f, 5.0f);
   KVG::CCmpAI* const c = Settler("RowE", 11.0f, 5.0f);
   Select({a, b, c});
   record.SetCommand(KVG::CSC_MOVE);
   const Point3F point(30.0f, 30.0f, 0.0f);
   record.SetLocTarget(&point);
   ASSERT_TRUE(KVG::AICmd_Move(&record, nullptr));
   EXPECT_NEAR(Queued(a, "move")->params.x, 30.0f - 1.0f - std::sqrt(3.0f), 1e-4f);
   EXPECT_NEAR(Queued(b, "move")->params.x, 30.0f, 1e-4f);
   EXPECT_NEAR(Queued(c, "move")->params.x, 31.0f + std::sqrt(3.0f), 1e-4f);
}

TEST_F(CommandTest, ATargetsOwnActionGoesToEverySelectedSettler)
{
   KVG::CCmpAI* const a = Settler("Guest1", 5.5f, 5.5f);
   KVG::CCmpAI* const b = Settler("Guest2", 5.5f, 5.5f);
   Con::evaluate("new KVGameObj(Inn) { dataBlock = InnData; position = \"12 14 0\"; };");
   KVG::KVGameObj* const inn = Sim::findObject<KVG::KVGameObj>("Inn");
   Select({a, b});
   record.SetCommand(KVG::CSC_MOVE);
   record.SetObjTarget(inn);
   ASSERT_TRUE(KVG::AICmd_Move(&record, nullptr));
   for (KVG::CCmpAI* const ai : {a, b}) {
      const KVG::CCmpAI_Action* const employ = Queued(ai, "employ");
      ASSERT_NE(employ, nullptr);
      EXPECT_EQ(employ->params.x, 12.0f) << "no formation";
      EXPECT_EQ(employ->params.y, 14.0f);
      EXPECT_EQ(employ->params.target, S32(inn->getId()));
      EXPECT_EQ(Queued(ai, "move"), nullptr);
   }
}

TEST_F(CommandTest, TheHandlersRefuseWrongRecords)
{
   for (bool (*handler)(KVG::CmdStateData*, NetConnection*) : {&KVG::AICmd_Move, &KVG::AICmd_Attack}) {
      try {
         handler(nullptr, nullptr);
         ADD_FAILURE() << "no error";
      } catch (KVG::Exception* failure) {
         // Both handlers give the same text, and they throw a pointer, so the catch has to delete
         // it.
         EXPECT_EQ(failure->GetInnerMessage(), "Move Command Data is NULL.");
         delete failure;
      }
   }
   record.SetCommand(KVG::CSC_ATTACK);
   EXPECT_FALSE(KVG::AICmd_Move(&record, nullptr)) << "another command";
   record.SetCommand(KVG::CSC_MOVE);
   EXPECT_FALSE(KVG::AICmd_Move(&record, nullptr)) << "no target";
   EXPECT_FALSE(KVG::AICmd_Attack(&record, nullptr)) << "another command";
}

// The order succeeds although it reaches only one of three: Turncoat shares team 2 with the
// target, and Farmer has no combat component. Those who are skipped get no attack in their queue.
TEST_F(CommandTest, AnAttackSkipsTheTargetsTeamAndThoseWhoCannotFight)
{
   KVG::CCmpAI* const soldier = Soldier("Soldier", 5.5f, 5.5f, 1);
   KVG::CCmpAI* const friendOfTarget = Soldier("Turncoat", 6.5f, 5.5f, 2);
   KVG::CCmpAI* const farmer = Settler("Farmer", 7.5f, 5.5f, 1);
   KVG::CCmpAI* const bandit = Soldier("Bandit", 20.5f, 20.5f, 2);
   Select({soldier, friendOfTarget, farmer});
   record.SetCommand(KVG::CSC_ATTACK);
   record.SetObjTarget(Owner(bandit));
   EXPECT_TRUE(KVG::AICmd_Attack(&record, nullptr));
   const KVG::CCmpAI_Action* const attack = Queued(soldier, "attack");
   ASSERT_NE(attack, nullptr);
   EXPECT_EQ(attack->params.target, S32(bandit->GetOwner()));
   EXPECT_EQ(attack->params.x, 20.5f);
   EXPECT_EQ(Queued(friendOfTarget, "attack"), nullptr);
   EXPECT_EQ(Queued(farmer, "attack"), nullptr);
}

// Each target fails on a point of its own: Nobody could fight but is of team −1, Peasant is a
// character without a combat component, Statue has canDamage 0, and the last is no object at all.
TEST_F(CommandTest, AnAttackRefusesTargetsThatCannotBeFought)
{
   KVG::CCmpAI* const soldier = Soldier("Guard", 5.5f, 5.5f, 1);
   KVG::CCmpAI* const nobody = Soldier("Nobody", 9.5f, 5.5f, -1);
   KVG::CCmpAI* const peasant = Settler("Peasant", 9.5f, 7.5f, 2);
   manager->AddComponentToObject(peasant->GetOwner(), "Character");
   Con::evaluate("new KVGameObj(Statue) { dataBlock = AITestSettlerData; teamNumber = 2; canDamage = 0; };");
   Select({soldier});
   record.SetCommand(KVG::CSC_ATTACK);
   // The cast gives the null pointer the same type as the other entries, without which the braced
   // list has no single type to deduce.
   for (KVG::KVGameObj* const target :
        {Owner(nobody), Owner(peasant), Sim::findObject<KVG::KVGameObj>("Statue"),
         static_cast<KVG::KVGameObj*>(nullptr)}) {
      record.SetObjTarget(target);
      EXPECT_FALSE(KVG::AICmd_Attack(&record, nullptr)) << (target ? target->getName() : "none");
   }
   EXPECT_EQ(Queued(soldier, "attack"), nullptr);
}

TEST_F(CommandTest, EveryScriptOrderRefusesAWrongTarget)
{
   KVG::CCmpAI* const ai = Settler("Worker", 5.5f, 5.5f);
   // Group is not empty, so calls with it are refused for their target and not for want of
   // settlers.
   group->AddId(S32(ai->GetOwner()));
   Con::evaluate("new KVGameObjList(Empty);");
   // Worker is no building: it has no door point.
   const char* const refused[] = {
      "AICmd_Build(Worker, Group)",
      "AICmd_Build(NoSuch, Group)",
      "AICmd_Build(Worker, Empty)",
      "AICmd_Repair(Worker, Group)",
      "AICmd_Repair(NoSuch, Group)",
      "AICmd_FightFire(Worker, Group)",
      "AICmd_FightFire(NoSuch, Group)",
      "AICmd_Employ(0, Group)",
      "AICmd_Employ(Worker, Empty)",
      "AICmd_Employ(Worker, Group)",
      "AICmd_QuitJob(0)",
      "AICmd_QuitJob(NoSuch)",
      "AICmd_Pickup(0, Group)",
      "AICmd_Pickup(NoSuch, Group)",
      "AICmd_Pickup(Worker, Empty)",
      "AICmd_Dynamite(0, 1, 2)",
      "AICmd_Dynamite(NoSuch, 1, 2)",
      "AICmd_ReformDrunk(0, Worker)",
      "AICmd_ReformDrunk(Worker, NoSuch)",
   };
   for (const char* call : refused)
      EXPECT_FALSE(Eval(call)) << call;
   // A false answer is not enough: a refused order must also leave no action behind.
   EXPECT_TRUE(ai->GetQueue().empty());
}

TEST_F(CommandTest, ScriptOrdersReachTheirSettlers)
{
   KVG::CCmpAI* const drunk = Settler("Drunk", 5.5f, 5.5f);
   KVG::CCmpAI* const sheriff = Settler("Sheriff", 8.5f, 6.5f);
   EXPECT_TRUE(Eval("AICmd_QuitJob(Drunk)"));
   EXPECT_NE(Queued(drunk, "quitjob"), nullptr);
   EXPECT_TRUE(Eval("AICmd_Dynamite(Sheriff, 3, 4)"));
   EXPECT_EQ(Queued(sheriff, "dynamite")->params.x, 3.0f);
   // One call queues two actions that point at each other: the sheriff gets reformdrunk with the
   // drunk as target and the drunk's position, and the drunk gets reformself with the sheriff as
   // target.
   EXPECT_TRUE(Eval("AICmd_ReformDrunk(Drunk, Sheriff)"));
   EXPECT_EQ(Queued(sheriff, "reformdrunk")->params.target, S32(drunk->GetOwner()));
   EXPECT_EQ(Queued(sheriff, "reformdrunk")->params.x, 5.5f);
   EXPECT_EQ(Queued(drunk, "reformself")->params.target, S32(sheriff->GetOwner()));
   // The list is filled only now, as pickup is the one order in this test that takes it. The first
   // argument is what gets picked up.
   group->AddId(S32(sheriff->GetOwner()));
   EXPECT_TRUE(Eval("AICmd_Pickup(Drunk, Group)"));
   EXPECT_EQ(Queued(sheriff, "pickup")->params.target, S32(drunk->GetOwner()));
}

TEST_F(CommandTest, BuildingOrdersGoToTheDoor)
{
   KVG::CCmpBuilding::RegisterComponent(*manager);
   // The door is relative to the building: (0, −2) from (20, 20) gives the (20, 18) expected
   // below. UpdateObjectToPlace is defined here so that the id it is handed can be read back from
   // $placed.
   Con::evaluate("datablock CCmpBuildingData(CommandTestHut) { door = \"0 -2 0\"; };"
                 "datablock KVGameObjData(CommandTestHutObj) { addCmpData = \"CommandTestHut\"; };"
                 "new KVGameObj(Hut) { dataBlock = CommandTestHutObj; position = \"20 20 0\"; };"
                 "$placed = 0; function UpdateObjectToPlace(%id) { $placed = %id; }");
   KVG::CCmpAI* const builder = Settler("Builder", 5.5f, 5.5f);
   KVG::CCmpAI* const helper = Settler("Helper", 6.5f, 5.5f);
   group->AddId(S32(builder->GetOwner()));
   group->AddId(S32(helper->GetOwner()));
   const S32 hut = S32(Sim::findObject("Hut")->getId());
   for (const char* order : {"build", "repair", "fightfire"}) {
      const std::string call = std::string("AICmd_") + (std::string(order) == "build"    ? "Build"
                                                        : std::string(order) == "repair" ? "Repair"
                                                                                         : "FightFire");
      ASSERT_TRUE(Eval(call + "(Hut, Group)")) << order;
      const KVG::CCmpAI_Action* const action = Queued(builder, order);
      ASSERT_NE(action, nullptr) << order;
      EXPECT_EQ(action->params.x, 20.0f) << order;
      EXPECT_EQ(action->params.y, 18.0f) << order;
      EXPECT_EQ(action->params.target, hut) << order;
      // Build and repair go to the first settler of the list, Builder, while a fire calls both.
      // Helper therefore has an action for fightfire and for neither of the others.
      EXPECT_EQ(Queued(helper, order) != nullptr, std::string(order) == "fightfire") << "the first only";
   }

   // A bridge piece ordered with a new chain: a chain like it is made and becomes the target.
   Con::evaluate(
      "datablock KVLinkObjData(CommandTestBridge) { minLinkCount = 0; maxLinkCount = 0;"
      " addCmpData = \"CommandTestHut\"; };"
      "new KVLinkObj(Bridge) { dataBlock = CommandTestBridge; position = \"30 30 0\"; adjustAngle = 0.5; };");
   const SimObjectId bridge = Sim::findObject("Bridge")->getId();
   // The hut's build order is still queued and could be taken for the new one, so the queue is
   // emptied first.
   while (!builder->GetQueue().empty())
      builder->PopFrontAction();
   // The third argument asks for a new chain. Its id reaches the test through $placed, as the call
   // itself returns only success.
   ASSERT_TRUE(Eval("AICmd_Build(Bridge, Group, 1)"));
   const S32 made = Con::getIntVariable("$placed");
   ASSERT_NE(made, 0);
   EXPECT_NE(SimObjectId(made), bridge);
   const KVG::KVLinkObj* const chain = Sim::findObject<KVG::KVLinkObj>(std::to_string(made).c_str());
   ASSERT_NE(chain, nullptr);
   EXPECT_EQ(chain->getDataBlock(), Sim::findObject("CommandTestBridge"));
   EXPECT_EQ(chain->GetAdjustAngle(), 0.5f);
   ASSERT_NE(Queued(builder, "build"), nullptr);
   EXPECT_EQ(Queued(builder, "build")->params.target, made);
   EXPECT_TRUE(Eval("AICmd_Build(Bridge, Group)")) << "without the flag the piece itself";
}

} // namespace
