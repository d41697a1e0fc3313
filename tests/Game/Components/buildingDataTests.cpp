// The building datablock: its list fields as declarations fill them, and the lookups over them.

#include <gtest/gtest.h>

#include <string>

#include "Game/Components/com_icmpbuildingdata.h"
#include "engine/console/console.h"
#include "engine/sim/simBase.h"
#include "tests/engine/console/registryFixture.h"

namespace {

// Declares building datablocks through the script console, so that the fields are filled by the
// same assignments as in a real declaration. Each test then queries the resulting object.
class BuildingDataTest : public registryTest::RegistryTest
{
protected:
   KVG::ICmpBuildingData* Declare(const std::string& name, const std::string& body)
   {
      // The statements in the body run in the order written, which matters for fields that depend
      // on an earlier one.
      Con::evaluate(("datablock CCmpBuildingData(" + name + ") {" + body + "};").c_str());
      return Sim::findObject<KVG::ICmpBuildingData>(name.c_str());
   }
};

// A level list has one entry for each number of employees from 0 to employeeMax, so employeeMax +
// 1 in all. Missing entries repeat the last value given and surplus ones are dropped: with a
// maximum of 3, "2 4" becomes 2 4 4 4, while with 0 just the 2 remains.
TEST_F(BuildingDataTest, LevelListsAreFilledToTheMaximumAtTheirAssignment)
{
   struct Case
   {
      const char* body;
      S32 levels[4];
      // Says how many of the four levels count; the zeros after that are padding and are not
      // compared.
      S32 size;
   } cases[] = {
      {"employeeMax = 3; produceWood = \"2 4\";", {2, 4, 4, 4}, 4},
      {"employeeMax = 0; produceWood = \"2 4\";", {2, 0, 0, 0}, 1},
      {"employeeMax = 2; produceWood = \"\";", {0, 0, 0, 0}, 3},
      {"employeeMax = 1; produceWood = \"7 8 9\";", {7, 8, 0, 0}, 2},
   };
   int n = 0;
   for (const Case& c : cases) {
      // A running number gives each case its own datablock name, so that no case finds the object
      // of an earlier one.
      KVG::ICmpBuildingData* data = Declare("LevelCase" + std::to_string(n++), c.body);
      ASSERT_NE(data, nullptr) << c.body;
      ASSERT_EQ(S32(data->produceWood.size()), c.size) << c.body;
      for (S32 i = 0; i < c.size; i++)
         EXPECT_EQ(data->produceWood[i], c.levels[i]) << c.body << " level " << i;
      // A list of full length is found even when its values are all zero, as with the empty
      // string.
      EXPECT_NE(data->GetProductionList(2, ""), nullptr) << c.body;
   }
}

TEST_F(BuildingDataTest, AListAssignedBeforeItsMaximumDoesNotCount)
{
   // The list is cut to the maximum known at its assignment, here still 0, so just the 5 is kept.
   // Raising employeeMax to 2 afterwards does not fill it up again.
   KVG::ICmpBuildingData* data = Declare("EarlyList", "produceWood = \"5 6\"; employeeMax = 2;");
   ASSERT_NE(data, nullptr);
   EXPECT_EQ(data->produceWood.size(), 1u);
   // One entry is held where a maximum of 2 calls for three, so the list is not offered as a
   // production list.
   EXPECT_EQ(data->GetProductionList(2, ""), nullptr);
   // Reading the short list directly still works: level 0 gives 0, and levels 1 and 2 both give
   // the single stored 5.
   EXPECT_EQ(data->ListValue(&data->produceWood, 0), 0);
   EXPECT_EQ(data->ListValue(&data->produceWood, 1), 5);
   EXPECT_EQ(data->ListValue(&data->produceWood, 2), 5);
}

TEST_F(BuildingDataTest, DamageLevelPicksTheSmallestPercentAtOrAboveTheHealth)
{
   KVG::ICmpBuildingData* data =
      Declare("Damaged", "damageData = \"25 -3 burnt\"; damageData = \"75 -1 worn\";"
                         "damageData = \"100 0 clean\";");
   ASSERT_NE(data, nullptr);
   // For a health of 50 the entry for 25 is too low, and of 75 and 100 the smaller wins, hence
   // worn.
   EXPECT_STREQ(data->GetDamageTexture(50), "worn");
   EXPECT_FLOAT_EQ(data->GetDamageHappiness(50), -1.0f);
   EXPECT_STREQ(data->GetDamageTexture(80), "clean");
   EXPECT_STREQ(data->GetDamageTexture(10), "burnt");
   // No entry reaches 101, so the lookups fall back to an empty texture and a happiness of 0.
   EXPECT_STREQ(data->GetDamageTexture(101), "");
   EXPECT_FLOAT_EQ(data->GetDamageHappiness(101), 0.0f);
}

TEST_F(BuildingDataTest, WorkItemsAreFoundByGender)
{
   KVG::ICmpBuildingData* data = Declare("Workshop", "workItem = \"basket 2 female\"; workItem = \"axe 1\";");
   ASSERT_NE(data, nullptr);
   // The index counts matching items, not positions in the list. The axe names no gender and so
   // fits everyone: it is item 0 for gender 1, where the basket is skipped, but item 1 for gender
   // 2.
   EXPECT_STREQ(data->GetWorkItemName(0, 2), "basket");
   // Gender 0 in the query does not filter, so the basket is found as well.
   EXPECT_STREQ(data->GetWorkItemName(0, 0), "basket");
   EXPECT_STREQ(data->GetWorkItemName(0, 1), "axe");
   EXPECT_EQ(data->GetWorkItemMount(0, 1), 1);
   EXPECT_STREQ(data->GetWorkItemName(1, 1), "");
   EXPECT_STREQ(data->GetWorkItemName(1, 2), "axe");
   // An index below zero gives an empty name, as one past the last match does.
   EXPECT_STREQ(data->GetWorkItemName(-1, 0), "");
}

TEST_F(BuildingDataTest, AWorkItemNameLongerThanItsBufferIsCut)
{
   const std::string longName(40, 'x');
   KVG::ICmpBuildingData* data = Declare("LongItem", "workItem = \"" + longName + " 3\";");
   ASSERT_NE(data, nullptr);
   // The buffer keeps 31 characters and leaves room for the terminating zero; the other 9 of the
   // 40 are lost.
   EXPECT_EQ(std::string(data->GetWorkItemName(0, 0)), std::string(31, 'x'));
}

TEST_F(BuildingDataTest, ProduceEntriesGatherTheirFieldsByName)
{
   // The separate fields are joined into one entry by the product name, whose case does not
   // matter: wheat, Wheat and WHEAT all reach the same entry.
   KVG::ICmpBuildingData* data =
      Declare("Farm", "employeeMax = 1; produceType = 4; addProduceDatablock = \"wheat WheatCrop\";"
                      "addProduceTime = \"Wheat 30 10 5\"; addProducePoint = \"wheat 1 2 3\";"
                      "addProducePoint = \"WHEAT 4 5 6 90\"; addProduceRates = \"wheat 3 6\";");
   ASSERT_NE(data, nullptr);
   EXPECT_STREQ(data->GetProduceDatablock("wheat"), "WheatCrop");
   EXPECT_FLOAT_EQ(data->GetProduceGrowth("wheat"), 10.0f);
   EXPECT_FLOAT_EQ(data->GetProduceFade("wheat"), 5.0f);
   ASSERT_EQ(data->GetProducePointCount("wheat"), 2);
   // The first point gives three coordinates and no angle, so it is marked for a random rotation.
   // The second supplies 90 as its fourth number, which fixes the angle and clears the mark.
   EXPECT_EQ(data->GetProducePoint("wheat", 0)->randomRotation, 1);
   EXPECT_EQ(data->GetProducePoint("wheat", 1)->randomRotation, 0);
   EXPECT_FLOAT_EQ(data->GetProducePoint("wheat", 1)->rotation, 90.0f);
   EXPECT_EQ(data->GetProducePoint("wheat", 2), nullptr);
   // The entry's rates count for the produce type only.
   EXPECT_EQ(data->GetProductionValue(4, "wheat", 1), 6);
   EXPECT_EQ(data->GetProductionList(1, "wheat"), nullptr);
   EXPECT_STREQ(data->GetProduceDatablock("corn"), "");
}

TEST_F(BuildingDataTest, PropLookupsOutsideTheListGiveDefaults)
{
   KVG::ICmpBuildingData* data = Declare("Props", "constructionProp = \"1 2 45 0.5 scaffold.dts 2\";"
                                                  "constructionProp = \"3 4 0\";");
   ASSERT_NE(data, nullptr);
   EXPECT_EQ(data->GetPropCount(false), 2);
   EXPECT_EQ(data->GetPropOffset(false, 0), KVG::String("1 2"));
   EXPECT_FLOAT_EQ(data->GetPropScale(false, 0), 0.5f);
   EXPECT_STREQ(data->GetPropFile(false, 0), "scaffold.dts");
   EXPECT_EQ(data->GetPropLevel(false, 0), 2);
   // The second prop leaves its scale out and reads 0, which differs from the 1 returned below for
   // a prop that does not exist.
   EXPECT_FLOAT_EQ(data->GetPropScale(false, 1), 0.0f);
   // These are the nearest indices on either side of the two valid ones, 0 and 1.
   for (const S32 index : {-1, 2}) {
      EXPECT_EQ(data->GetPropOffset(false, index), KVG::String("0 0"));
      EXPECT_FLOAT_EQ(data->GetPropScale(false, index), 1.0f);
      EXPECT_FLOAT_EQ(data->GetPropRotation(false, index), 0.0f);
      EXPECT_EQ(data->GetPropLevel(false, index), 0);
      EXPECT_STREQ(data->GetPropFile(false, index), "");
   }
   // The other prop list is kept apart and stays empty when construction props are added.
   EXPECT_EQ(data->GetPropCount(true), 0);
}

TEST_F(BuildingDataTest, FlagsAndHappinessLookups)
{
   KVG::ICmpBuildingData* data = Declare(
      "Flags", "flammable = false; produceSelect = \"TRUE\"; canLocate = 0; buildHappiness = \"1 2 4\";");
   ASSERT_NE(data, nullptr);
   // The flags are written as a bare word, a quoted upper-case word and a number, and all three
   // forms are understood.
   EXPECT_FALSE(data->HasFlag(KVG::ICmpBuildingData::FlagFlammable));
   EXPECT_TRUE(data->HasFlag(KVG::ICmpBuildingData::FlagProduceSelect));
   EXPECT_FALSE(data->HasFlag(KVG::ICmpBuildingData::FlagCanLocate));
   // This flag is not mentioned in the declaration, so its default shows.
   EXPECT_TRUE(data->HasFlag(KVG::ICmpBuildingData::FlagVulnerable));
   EXPECT_STREQ(Con::evaluate("return Flags.canLocate();"), "0");
   // The maximum is the sum of the entries up to and including the given index: 1 + 2 = 3 for
   // index 1. Index 10 lies past the end and adds up the whole list, 1 + 2 + 4 = 7.
   EXPECT_FLOAT_EQ(data->GetMaxBuildHappiness(1), 3.0f);
   EXPECT_FLOAT_EQ(data->GetMaxBuildHappiness(10), 7.0f);
   // A single entry past the end counts as 0, unlike the sum, which stops at the last one.
   EXPECT_FLOAT_EQ(data->GetBuildHappiness(3), 0.0f);
   EXPECT_TRUE(data->HasBuildHappiness());
   EXPECT_STREQ(data->GetComponentName(), "Building");
}

} // namespace
