// The pathing stand-in's land grid: blocked cells, costs, occupants and regions, and the
// refusal without a land grid.

#include <gtest/gtest.h>

#include "Game/AI/Pathing/AI_IPathing.h"
#include "Game/Utilities/exception.h"

namespace {

using KVG::AIStandInPathing;
using KVG::StandInPathingGrid;

// Checks the land grid that stands in for the pathing service, from the failure without a grid to
// region ids after walls change. The tests build the grid through the AIStandInPathing singleton
// and read it back directly or through IAIPathingService, and both must reach the same object.
// Since that instance outlives a test, TearDown destroys its grid; otherwise the test that expects
// no grid would depend on run order.
class StandInPathingTest : public ::testing::Test
{
protected:
   void TearDown() override { AIStandInPathing::Instance().DestroyLandGrid(); }
};

TEST_F(StandInPathingTest, WithoutALandGridTheQuestionsFail)
{
   KVG::IAIPathingService& pathing = KVG::IAIPathingService::Get();
   EXPECT_EQ(pathing.GetPathingGrid("land"), nullptr);
   try {
      // The failure arrives as a pointer to an exception, so the handler catches a pointer and
      // deletes it once the message is compared.
      pathing.IsBlocked(0, 0);
      ADD_FAILURE() << "no failure";
   } catch (KVG::Exception* e) {
      EXPECT_STREQ(e->GetMessage().CStr(), "land is an invalid pathing grid! Cannot find path.");
      delete e;
   }
}

TEST_F(StandInPathingTest, CellsOutsideAreBlockedAndIgnoreWrites)
{
   StandInPathingGrid& grid = AIStandInPathing::Instance().BuildLandGrid(8, 4);
   EXPECT_EQ(KVG::IAIPathingService::Get().GetPathingGrid("land"), &grid);
   EXPECT_EQ(KVG::IAIPathingService::Get().GetPathingGrid("water"), nullptr);
   EXPECT_TRUE(grid.IsCellBlocked(-1, 0));
   EXPECT_TRUE(grid.IsCellBlocked(8, 0));
   grid.SetCellBlocked(9, 9, false);
   EXPECT_FALSE(grid.IsCellBlocked(7, 3));
   // Costs are read back as whole numbers: 2.5 is cut to 2.
   grid.SetCellCost(2, 2, 2.5f);
   EXPECT_EQ(grid.GetCellCost(2, 2), 2);
   grid.AddOccupant(1, 1, 4100);
   EXPECT_FALSE(grid.RemoveOccupant(1, 1, 0));
   EXPECT_FALSE(grid.RemoveOccupant(20, 1, 4100));
   EXPECT_TRUE(grid.RemoveOccupant(1, 1, 4100));
   EXPECT_TRUE(grid.GetOccupants(1, 1).empty());
}

TEST_F(StandInPathingTest, RegionsFollowWallsAndRelabelling)
{
   StandInPathingGrid& grid = AIStandInPathing::Instance().BuildLandGrid(9, 3);
   // Nothing is labelled before the grid has regions.
   grid.LabelRegionsInRect(0, 0, 9, 3, 0);
   EXPECT_EQ(grid.GetRegion(0, 0), -1);
   for (S32 y = 0; y < 3; y++)
      grid.SetCellBlocked(4, y, true);
   grid.LabelAllRegions();
   EXPECT_NE(grid.GetRegion(0, 0), grid.GetRegion(8, 0));
   EXPECT_EQ(grid.GetRegion(4, 1), -1);
   EXPECT_FALSE(grid.Connected(Point2I(0, 0), Point2I(8, 2)));

   // Opening the wall drops the cell's region; labelling it joins it to a neighbour's.
   grid.SetCellBlocked(4, 1, false);
   EXPECT_EQ(grid.GetRegion(4, 1), -1);
   // The cell lies between two regions and mode 0 is not asked to merge them, so either
   // neighbour's id is accepted.
   grid.LabelRegionsInRect(4, 1, 1, 1, 0);
   EXPECT_TRUE(grid.GetRegion(4, 1) == grid.GetRegion(0, 0) || grid.GetRegion(4, 1) == grid.GetRegion(8, 0));
   EXPECT_TRUE(grid.Connected(Point2I(0, 0), Point2I(8, 2)));
   grid.RelabelRegion(Point2I(0, 0), Point2I(8, 0), true);
   EXPECT_EQ(grid.GetRegion(8, 0), grid.GetRegion(0, 0));
   // Parting gives b's region a new id.
   grid.SetCellBlocked(4, 1, true);
   grid.RelabelRegion(Point2I(0, 0), Point2I(8, 0), false);
   EXPECT_NE(grid.GetRegion(8, 0), grid.GetRegion(0, 0));
   EXPECT_EQ(grid.GetRegion(8, 2), grid.GetRegion(8, 0));
   // The rectangle starts at column 7 and runs past the 9 by 3 grid. Column 8 loses its ids while
   // column 6 keeps them.
   grid.InvalidateRegions(7, 0, 5, 5);
   EXPECT_EQ(grid.GetRegion(8, 2), -1);
   EXPECT_EQ(grid.GetRegion(6, 2), grid.GetRegion(5, 0));
}

} // namespace
