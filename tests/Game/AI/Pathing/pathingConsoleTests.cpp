// The pathing grids from script: making a grid and an immediate search with its waypoints.

#include <gtest/gtest.h>

#include "Game/AI/Pathing/AI_PathingGrids.h"
#include "tests/src/scriptTestSupport.h"

namespace {

class PathingConsole : public ::testing::Test
{
protected:
   void SetUp() override { KVG::AIPathingGrids::Shared().Clear(); }
   void TearDown() override { KVG::AIPathingGrids::Shared().Clear(); }
   hwtest::ScriptConsole console;
};

} // namespace

TEST_F(PathingConsole, AGridIsMadeOnceAndNeverReplaced)
{
   EXPECT_EQ(console.Run("echo(kvgAIAddPathingGrid(\"land\"));"), "1");
   KVG::AIPathingGrid* land = KVG::AIPathingGrids::Shared().Find("land");
   ASSERT_NE(land, nullptr);
   EXPECT_EQ(land->GetWidth(), 500u);
   EXPECT_EQ(console.Run("echo(kvgAIAddPathingGrid(\"land\"));"), "0");
   EXPECT_EQ(KVG::AIPathingGrids::Shared().Find("land"), land);
   EXPECT_EQ(console.Run("echo(kvgAIAddPathingGrid(\"\"));"), "0");
}

TEST_F(PathingConsole, TheSearchGivesTheCountAndEachWaypoint)
{
   console.Run("kvgAIAddPathingGrid(\"land\");");
   KVG::AIPathingGrid& land = *KVG::AIPathingGrids::Shared().Find("land");
   // A wall across column 5 with its gap in row 9: the route passes through the gap.
   for (S32 r = 0; r < 9; r++)
      land.SetCellBlocked(5, r, true);
   land.LabelAllRegions();
   EXPECT_EQ(console.Run("echo(kvgAIFindPath(\"land\", 2.5, 2.5, 8.5, 2.5));"), "3 4.5 9.5 6.5 9.5 8.5 2.5");
   EXPECT_EQ(console.Run("echo(kvgAIFindPath(\"land\", 2.5, 2.5, 2.7, 2.1));"), "0");
}

TEST_F(PathingConsole, NoRouteAndNoGridAnswerMinusOne)
{
   console.Run("kvgAIAddPathingGrid(\"land\");");
   KVG::AIPathingGrid& land = *KVG::AIPathingGrids::Shared().Find("land");
   // A blocked start has no substitute goal.
   land.SetCellBlocked(1, 1, true);
   land.LabelAllRegions();
   EXPECT_EQ(console.Run("echo(kvgAIFindPath(\"land\", 1.5, 1.5, 40.5, 40.5));"), "-1");
   const std::string out = console.Run("echo(kvgAIFindPath(\"water\", 1.5, 1.5, 4.5, 4.5));");
   EXPECT_NE(out.find("water is an invalid pathing grid! Cannot find path."), std::string::npos) << out;
   EXPECT_EQ(out.substr(out.size() - 2), "-1");
}
