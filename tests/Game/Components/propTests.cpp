/*
 * Checks how a prop component hands out its resource pools, runs its script callbacks, saves
 * itself and looks up work items. Each test attaches a prop to a fresh game object through the
 * component manager and then drives it directly or through the console. The script functions echo
 * their calls into a log kept by the base fixture. The fixture's own Take() returns that log and
 * empties it, so each check sees what happened since the one before; it is not the prop's Take(),
 * which draws from a pool.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Components/com_ccmpprop.h"
#include "engine/console/console.h"
#include "engine/sim/simBase.h"
#include "src/kvFileStream.h"
#include "tests/Game/Components/buildingTestSupport.h"

namespace {

// The tree is collected in three goes, the stone has no collect time and is picked up whole, and
// the bush carries two work items, one of them restricted to a gender.
const char* const kPropScripts = R"(
datablock CCmpPropData(TestTree) { collectTime = 6; collectCount = 3; };
datablock CCmpPropData(TestStone) { collectTime = 0; collectCount = 2; };
datablock CCmpPropData(TestBush) { collectCount = 2; workItem = "basket 2 female"; workItem = "sickle 1"; };
function SendProductionToClient(%owner, %text) { echoCall("SendProductionToClient", %text); }
function PropServer::onInitialize(%this, %ids) { echoCall("onInitialize"); }
function PropServer::onAdd(%this, %ids) { echoCall("onAdd"); }
function PropServer::onUpdate(%this, %ids) { echoCall("onUpdate"); }
)";

class PropTest : public buildingTest::BuildingTest
{
protected:
   void SetUp() override
   {
      BuildingTest::SetUp();
      KVG::CCmpProp::RegisterComponent(*manager);
      Con::evaluate(kPropScripts);
      lines().clear();
   }

   // Each call creates a new owner, so props in one test share no state. A failure is recorded
   // with EXPECT and answered with null, since the ASSERT macros cannot be used in a function that
   // returns a value. The log is cleared last, so creation leaves no lines for the test.
   KVG::CCmpProp* MakeProp(const char* kind)
   {
      const SimObjectId owner = SimObjectId(
         std::stoi(Eval("return new KVGameObj() { dataBlock = TestHouseObj; teamNumber = 0; };")));
      KVG::IComponent* made = manager->CreateComponent(Sim::findObject<KVG::IDataComponentData>(kind));
      EXPECT_NE(made, nullptr);
      if (!made || !manager->AddComponentToObject(owner, made))
         return nullptr;
      lines().clear();
      return dynamic_cast<KVG::CCmpProp*>(made);
   }
};

TEST_F(PropTest, CollectionsShareThePoolAndTheFractionsAddUp)
{
   KVG::CCmpProp* tree = MakeProp("TestTree");
   ASSERT_NE(tree, nullptr);
   EXPECT_TRUE(manager->IsProp(tree->GetOwner()));
   // With a collectCount of 3 each go is worth 10 / 3 = 3.33. The first two hand out 3 and keep
   // the remainder, and the third hands out 4, so nothing of the 10 is lost to rounding.
   tree->SetPool(KVG::ICmpProp::PoolWood, 10);
   EXPECT_TRUE(tree->IsJobProp());
   std::vector<S32> taken;
   for (S32 i = 0; i < 3; i++)
      taken.push_back(tree->Take(KVG::ICmpProp::PoolWood));
   EXPECT_EQ(taken, (std::vector<S32>{3, 3, 4}));
   EXPECT_TRUE(tree->IsEmpty());
   EXPECT_FALSE(tree->IsJobProp());
   EXPECT_EQ(Take(),
             (std::vector<std::string>{"SendProductionToClient 3 wood", "SendProductionToClient 3 wood",
                                       "SendProductionToClient 4 wood"}));
   // An empty pool gives nothing and reports nothing.
   EXPECT_EQ(tree->Take(KVG::ICmpProp::PoolGold), 0);
   EXPECT_TRUE(Take().empty());

   KVG::CCmpProp* stone = MakeProp("TestStone");
   ASSERT_NE(stone, nullptr);
   // Without a collect time one Take empties the pool: the full 7 comes out although collectCount
   // is 2.
   stone->SetPool(KVG::ICmpProp::PoolGold, 7);
   EXPECT_TRUE(stone->IsPickUpProp());
   EXPECT_EQ(stone->Take(KVG::ICmpProp::PoolGold), 7);
   EXPECT_TRUE(stone->IsEmpty());

   // A pool lowered below its size by its field can go negative and is then not empty.
   tree->SetPool(KVG::ICmpProp::PoolFood, 3);
   // The field changes the pool but not its size. The share stays 3 / 3 = 1 a go, so two goes take
   // the pool from 1 to -1.
   Eval("%p = " + std::to_string(tree->getId()) + "; %p.poolFood = 1;");
   tree->Take(KVG::ICmpProp::PoolFood);
   tree->Take(KVG::ICmpProp::PoolFood);
   EXPECT_EQ(tree->GetPool(KVG::ICmpProp::PoolFood), -1);
   EXPECT_FALSE(tree->IsEmpty());
}

TEST_F(PropTest, TakeAmountCoversWhatThePoolHolds)
{
   struct Case
   {
      F32 amount;
      F32 uncovered;
      S32 pool;
      F32 fraction;
   };
   // The pool starts at 2. Asking for 2.5 drains it and leaves 0.5 uncovered. Asking for 1.5
   // breaks into the second unit, so the pool shows 0 and the unused half is kept as the fraction.
   const Case cases[] = {{2.5f, 0.5f, 0, 0.0f}, {1.5f, 0.0f, 0, 0.5f}, {2.0f, 0.0f, 0, 0.0f}};
   for (const Case& c : cases) {
      KVG::CCmpProp* tree = MakeProp("TestTree");
      ASSERT_NE(tree, nullptr);
      tree->SetPool(KVG::ICmpProp::PoolWood, 2);
      EXPECT_FLOAT_EQ(tree->TakeAmount(2, c.amount), c.uncovered) << c.amount;
      EXPECT_EQ(tree->GetPool(KVG::ICmpProp::PoolWood), c.pool) << c.amount;
      EXPECT_FLOAT_EQ(tree->GetPoolFraction(KVG::ICmpProp::PoolWood), c.fraction) << c.amount;
   }
   KVG::CCmpProp* empty = MakeProp("TestTree");
   ASSERT_NE(empty, nullptr);
   // A pool with nothing in it covers nothing, so the whole amount comes back.
   EXPECT_FLOAT_EQ(empty->TakeAmount(1, 3.0f), 3.0f);
   EXPECT_FLOAT_EQ(empty->TakeAmount(6, 3.0f), 3.0f);
   empty->SetPool(KVG::ICmpProp::PoolWater, 4);
   empty->EmptyPools();
   EXPECT_TRUE(empty->IsEmpty());
   // Emptying clears what is left but not the size the pool was set to.
   EXPECT_EQ(empty->GetPoolSize(KVG::ICmpProp::PoolWater), 4);
}

TEST_F(PropTest, FirstUpdateRunsAllThreeScripts)
{
   KVG::CCmpProp* tree = MakeProp("TestTree");
   ASSERT_NE(tree, nullptr);
   // The first update initializes and adds before it updates, in that order; later ones run the
   // update script alone.
   tree->Update(0.1f, nullptr);
   EXPECT_EQ(Take(), (std::vector<std::string>{"onInitialize", "onAdd", "onUpdate"}));
   tree->Update(0.1f, nullptr);
   EXPECT_EQ(Take(), std::vector<std::string>{"onUpdate"});
}

TEST_F(PropTest, SavedRecordRoundTripsAndAShortOneIsRefused)
{
   KVG::CCmpProp* tree = MakeProp("TestTree");
   ASSERT_NE(tree, nullptr);
   tree->SetPool(KVG::ICmpProp::PoolWood, 10);
   tree->SetPool(KVG::ICmpProp::PoolHappiness, 5);
   // Leaves 7 of 10 and a remainder of one third, so the record has to carry the fraction as well
   // as the whole units.
   tree->Take(KVG::ICmpProp::PoolWood);
   const std::string path = dir.path() + "/prop.sav";
   {
      KVG::FileStream out(KVG::String(path.c_str()), false);
      ASSERT_TRUE(tree->SaveToFile(out));
      ASSERT_TRUE(out.Close());
   }
   KVG::CCmpProp* loaded = MakeProp("TestTree");
   ASSERT_NE(loaded, nullptr);
   {
      KVG::FileStream in(KVG::String(path.c_str()), true);
      ASSERT_TRUE(loaded->LoadFromFile(in));
   }
   EXPECT_EQ(loaded->GetPool(KVG::ICmpProp::PoolWood), 7);
   EXPECT_EQ(loaded->GetPoolSize(KVG::ICmpProp::PoolWood), 10);
   EXPECT_NEAR(loaded->GetPoolFraction(KVG::ICmpProp::PoolWood), 1.0f / 3.0f, 1e-5f);
   EXPECT_EQ(loaded->GetPool(KVG::ICmpProp::PoolHappiness), 5);

   const std::string shortPath = dir.path() + "/short.sav";
   {
      KVG::FileStream out(KVG::String(shortPath.c_str()), false);
      // Ten ints are fewer than a record needs. The load has to notice this before it stores
      // anything, or the zeros would replace the 7 wood checked below.
      for (S32 i = 0; i < 10; i++)
         out.WriteInt(0);
      ASSERT_TRUE(out.Close());
   }
   KVG::FileStream in(KVG::String(shortPath.c_str()), true);
   EXPECT_FALSE(loaded->LoadFromFile(in));
   EXPECT_EQ(loaded->GetPool(KVG::ICmpProp::PoolWood), 7);
}

TEST_F(PropTest, WorkItemsAreFoundByGender)
{
   KVG::CCmpProp* bush = MakeProp("TestBush");
   ASSERT_NE(bush, nullptr);
   const std::string b = std::to_string(bush->getId());
   // The index counts just the items that suit the gender. Gender 0 accepts both items and 2
   // matches "female". Gender 1 skips the basket, so the sickle, which names no gender, becomes
   // index 0 and index 1 is out of range. A miss gives an empty name and mount 0.
   const struct
   {
      S32 index, gender;
      const char* name;
      const char* mount;
   } cases[] = {
      {0, 0, "basket", "2"}, {1, 0, "sickle", "1"}, {0, 2, "basket", "2"}, {0, 1, "sickle", "1"},
      {1, 1, "", "0"},       {2, 0, "", "0"},       {-1, 0, "", "0"},
   };
   for (const auto& c : cases) {
      const std::string args = std::to_string(c.index) + ", " + std::to_string(c.gender);
      EXPECT_EQ(Eval("return " + b + ".getWorkItem(" + args + ");"), c.name) << args;
      EXPECT_EQ(Eval("return " + b + ".getWorkItemMount(" + args + ");"), c.mount) << args;
   }
   // A prop without items answers empty.
   KVG::CCmpProp* tree = MakeProp("TestTree");
   ASSERT_NE(tree, nullptr);
   EXPECT_EQ(Eval("return " + std::to_string(tree->getId()) + ".getWorkItem(0, 0);"), "");
}

} // namespace
