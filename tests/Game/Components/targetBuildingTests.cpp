#include <gtest/gtest.h>

#include <string>

#include "Game/Components/com_ccmpprop.h"
#include "Game/Components/com_ccmptargetbuilding.h"
#include "engine/console/console.h"
#include "engine/sim/simBase.h"
#include "tests/Game/Components/buildingTestSupport.h"

namespace {

const char* const kTargetScripts = R"(
datablock KVGameObjData(TestOakObj) {};
datablock CCmpPropData(TestOakProp) { collectTime = 3; collectCount = 3; };
datablock CCmpTargetBuildingData(TestHut) { employeeMax = 2; targetRadius = 8; addTargetDatablock = "TestOakObj"; };
function KVGameObj::onDestroy(%this) { echoCall("onDestroy", %this.getId()); }
)";

class TargetBuildingTest : public buildingTest::BuildingTest
{
protected:
   void SetUp() override
   {
      BuildingTest::SetUp();
      KVG::CCmpProp::RegisterComponent(*manager);
      Con::evaluate(kTargetScripts);
      lines().clear();
   }

   // A new oak game object with a prop component; its prop.
   KVG::CCmpProp* MakeOak()
   {
      const SimObjectId owner =
         SimObjectId(std::stoi(Eval("return new KVGameObj() { dataBlock = TestOakObj; };")));
      KVG::IComponent* made =
         manager->CreateComponent(Sim::findObject<KVG::IDataComponentData>("TestOakProp"));
      if (!made || !manager->AddComponentToObject(owner, made))
         return nullptr;
      lines().clear();
      return dynamic_cast<KVG::CCmpProp*>(made);
   }
};

TEST_F(TargetBuildingTest, TargetKindsComeFromTheDatablock)
{
   const KVG::CCmpTargetBuildingData* hut = Sim::findObject<KVG::CCmpTargetBuildingData>("TestHut");
   ASSERT_NE(hut, nullptr);
   ASSERT_EQ(hut->targetDatablocks.size(), 1u);
   EXPECT_FLOAT_EQ(hut->targetRadius, 8.0f);
   Eval("TestHut.addTargetDatablock = \"NoSuchTree\";");
   EXPECT_TRUE(printed("Could not load a tree datablock-- datablock not found"));
   EXPECT_EQ(hut->targetDatablocks.size(), 1u);
}

TEST_F(TargetBuildingTest, OnlyAPropOfATargetKindWithResourcesIsValid)
{
   const KVG::CCmpTargetBuildingData* hut = Sim::findObject<KVG::CCmpTargetBuildingData>("TestHut");
   KVG::CCmpProp* oak = MakeOak();
   ASSERT_TRUE(hut && oak);
   KVG::KVGameObj* oakObject = KVG::GameObjectFromId(oak->GetOwner());
   EXPECT_FALSE(KVG::CCmpTargetBuilding::IsValidTarget(hut, oakObject));
   EXPECT_EQ(Take(), std::vector<std::string>{"onDestroy " + std::to_string(oakObject->getId())});

   oak->SetPool(KVG::ICmpProp::PoolWood, 3);
   EXPECT_TRUE(KVG::CCmpTargetBuilding::IsValidTarget(hut, oakObject));
   EXPECT_TRUE(Take().empty());

   // Another kind, or an oak without a prop, is not a target.
   KVG::KVGameObj* house = KVG::GameObjectFromId(
      SimObjectId(std::stoi(Eval("return new KVGameObj() { dataBlock = TestHouseObj; };"))));
   KVG::KVGameObj* bare = KVG::GameObjectFromId(
      SimObjectId(std::stoi(Eval("return new KVGameObj() { dataBlock = TestOakObj; };"))));
   EXPECT_FALSE(KVG::CCmpTargetBuilding::IsValidTarget(hut, house));
   EXPECT_FALSE(KVG::CCmpTargetBuilding::IsValidTarget(hut, bare));
   EXPECT_TRUE(Take().empty());
}

} // namespace
