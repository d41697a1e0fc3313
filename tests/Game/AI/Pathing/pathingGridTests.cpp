// The pathing grid's cells, occupants, request queue and regions.

#include <gtest/gtest.h>

#include <random>

#include "Game/AI/Pathing/AI_PathingGrid.h"
#include "Game/AI/Pathing/AI_PathingGrids.h"
#include "pathingTestSupport.h"

using KVG::AIPathingGrid;
using PathingTest::Draw;

// Checks the cells, occupants, request queue and regions of AIPathingGrid, and the AIPathingGrids
// collection that creates, resizes and finds grids by name. A region id of -1 means unlabelled, 0
// is shared by blocked areas that touch the edge, and other areas get positive ids. The region
// tests set the cells first, label the whole grid once, and then repair the ids around each change
// with the invalidate, rectangle and two-cell calls. Connectivity is checked against a separate
// helper, so the ids are not judged by the code that made them.
TEST(PathingGrid, ResizedCellsAreOpenWithCostOneAndNoRegion)
{
   AIPathingGrid grid("land");
   // A width of zero is accepted, and the same grid must still take a proper size afterwards.
   grid.Resize(0, 5);
   EXPECT_EQ(grid.GetWidth(), 0u);
   grid.Resize(4, 3);
   for (S32 c = 0; c < 4; c++)
      for (S32 r = 0; r < 3; r++) {
         EXPECT_FALSE(grid.IsCellBlocked(c, r));
         EXPECT_EQ(grid.GetCellCost(c, r), 1.0f);
         EXPECT_EQ(grid.GetRegion(c, r), -1);
      }
}

TEST(PathingGrid, CellsOutsideAreBlockedWithoutCostAndIgnoreWrites)
{
   AIPathingGrid grid("land");
   grid.Resize(4, 3);
   // One cell just beyond each of the four sides, so an off-by-one in any single bound shows.
   for (const Point2I cell : {Point2I(-1, 0), Point2I(4, 0), Point2I(0, -1), Point2I(0, 3)}) {
      EXPECT_TRUE(grid.IsCellBlocked(cell.x, cell.y));
      // Outside cells report cost 0, which sets them apart from the cost of 1 that a fresh cell
      // inside has.
      EXPECT_EQ(grid.GetCellCost(cell.x, cell.y), 0.0f);
      grid.SetCellBlocked(cell.x, cell.y, false);
      EXPECT_FALSE(grid.AddOccupant(cell.x, cell.y, 7));
      EXPECT_FALSE(grid.HasOccupants(cell.x, cell.y));
      EXPECT_TRUE(grid.OccupantsAround(cell.x, cell.y).empty());
   }
}

TEST(PathingGrid, CostKeepsTheLowSixBitsAndLeavesTheBlockedBit)
{
   AIPathingGrid grid("land");
   grid.Resize(2, 2);
   grid.SetCellBlocked(1, 1, true);
   // The fraction is dropped first, giving 70, and 70 - 64 = 6 is what the low six bits hold. The
   // blocked state must survive this, since both are kept for the same cell.
   grid.SetCellCost(1, 1, 70.9f);
   EXPECT_EQ(grid.GetCellCost(1, 1), 6.0f);
   EXPECT_TRUE(grid.IsCellBlocked(1, 1));
   // The largest cost that fits in six bits; 64 would come back as 0.
   grid.SetCellCost(0, 0, 63.0f);
   EXPECT_EQ(grid.GetCellCost(0, 0), 63.0f);
   EXPECT_FALSE(grid.IsCellBlocked(0, 0));
}

TEST(PathingGrid, OnlyAChangeOfTheBlockedBitDropsTheRegion)
{
   AIPathingGrid grid("land");
   Draw(grid, {"....", ".#..", "...."});
   grid.LabelAllRegions();
   const S32 lake = grid.GetRegion(1, 1);
   // The cell is blocked already, so this write changes nothing and the id stays. The next write
   // flips the state and drops it to -1.
   grid.SetCellBlocked(1, 1, true);
   EXPECT_EQ(grid.GetRegion(1, 1), lake);
   grid.SetCellBlocked(1, 1, false);
   EXPECT_EQ(grid.GetRegion(1, 1), -1);
}

TEST(PathingGrid, AddOccupantMovesTheIdOutOfTheEightNeighboursOnly)
{
   AIPathingGrid grid("land");
   grid.Resize(6, 6);
   // Id 0 is refused as an occupant, even in a cell inside the grid.
   EXPECT_FALSE(grid.AddOccupant(2, 2, 0));
   grid.AddOccupant(1, 1, 5);
   grid.AddOccupant(4, 2, 5);
   grid.AddOccupant(2, 2, 9);
   // Cell (1,1) touches (2,2) diagonally, so id 5 leaves it. Cell (4,2) is two columns away and
   // keeps its entry, so one id can stand in several distant cells.
   EXPECT_TRUE(grid.AddOccupant(2, 2, 5));
   EXPECT_FALSE(grid.HasOccupant(1, 1, 5));
   EXPECT_TRUE(grid.HasOccupant(4, 2, 5));
   // Adding the id again to the same cell must not list it twice: the expected list holds a single
   // 5, after the 9 that came first.
   grid.AddOccupant(2, 2, 5);
   EXPECT_EQ(grid.OccupantsAround(2, 2), (std::vector<S32>{9, 5}));
   // The result does not tell whether the id was present: id 77 was never added, yet removing it
   // from a cell inside the grid returns true.
   EXPECT_TRUE(grid.RemoveOccupant(3, 3, 77));
   EXPECT_TRUE(grid.RemoveOccupant(2, 2, 9));
   EXPECT_FALSE(grid.HasOccupant(2, 2, 9));
   EXPECT_FALSE(grid.HasOccupant(2, 2, 0));
}

TEST(PathingGrid, OccupantListsComeRowsOuterInRectsAndColumnsOuterAround)
{
   AIPathingGrid grid("land");
   grid.Resize(5, 5);
   grid.AddOccupant(0, 1, 1); // column 0, row 1
   grid.AddOccupant(2, 0, 2); // column 2, row 0
   std::vector<S32> inRect;
   // Both corners are inclusive and the part off the grid is skipped. Row 0 is read first and
   // gives id 2, then row 1 gives id 1.
   grid.OccupantsInRect(Point2I(-3, -3), Point2I(2, 1), &inRect);
   EXPECT_EQ(inRect, (std::vector<S32>{2, 1}));
   // A null list is accepted, so a caller may pass no place for the result.
   grid.OccupantsInRect(Point2I(0, 0), Point2I(2, 2), nullptr);
   AIPathingGrid other("land");
   other.Resize(5, 5);
   other.AddOccupant(0, 1, 1);
   other.AddOccupant(1, 0, 2);
   // Columns are outermost here: column 0 gives id 1 and then column 1 gives id 2. Reading by rows
   // would return them the other way round.
   EXPECT_EQ(other.OccupantsAround(0, 0), (std::vector<S32>{1, 2}));
}

TEST(PathingGrid, RequestQueueKeepsOrderAndRemovesTheFirstOrEveryOccurrence)
{
   AIPathingGrid grid("land");
   // The queue accepts repeated ids. From 4, 5, 4, 6, 4, RemoveRequest takes only the leading 4,
   // and RemoveAllRequests then takes the two left.
   for (const S32 id : {4, 5, 4, 6, 4})
      grid.QueueRequest(id);
   grid.RemoveRequest(4);
   EXPECT_EQ(grid.GetRequestQueue(), (std::vector<S32>{5, 4, 6, 4}));
   grid.RemoveAllRequests(4);
   EXPECT_EQ(grid.GetRequestQueue(), (std::vector<S32>{5, 6}));
   EXPECT_EQ(grid.GetRequestsPerTick(), 1);
}

TEST(PathingGrids, ResizeKeepsTheOverlapAndCellSizes)
{
   KVG::AIPathingGrids grids;
   AIPathingGrid& land = grids.Create("land");
   EXPECT_EQ(land.GetWidth(), 500u);
   land.SetCellBlocked(3, 4, true);
   land.SetCellCost(5, 5, 9.0f);
   land.SetCellSizeX(2.0f);
   // A negative cell size is ignored, so the 2.0 set before it is what must survive the resize.
   land.SetCellSizeX(-1.0f);
   grids.ResizeAll(10, 8);
   // The grid is looked up by name again, so the checks do not rely on the earlier reference still
   // being valid after ResizeAll.
   AIPathingGrid* resized = grids.Find("land");
   ASSERT_NE(resized, nullptr);
   EXPECT_EQ(resized->GetWidth(), 10u);
   EXPECT_EQ(resized->GetHeight(), 8u);
   EXPECT_TRUE(resized->IsCellBlocked(3, 4));
   EXPECT_EQ(resized->GetCellCost(5, 5), 9.0f);
   EXPECT_EQ(resized->GetCellSizeX(), 2.0f);
   EXPECT_EQ(grids.Find("water"), nullptr);
}

//------------------------------------------------------------------------------------------
// Regions

TEST(PathingRegions, EdgeBlockedAreasShareRegionZeroAndALakeHasItsOwn)
{
   AIPathingGrid grid("land");
   // Three separate blocked areas touch the edge, at the top left, top right and bottom right, and
   // share id 0 without being connected. The 2 by 2 block at columns 4 and 5 is enclosed by open
   // cells and so gets its own id.
   Draw(grid, {"##......#", "#...##...", "....##...", ".........", "........#"});
   grid.LabelAllRegions();
   EXPECT_EQ(grid.GetRegion(0, 0), 0);
   EXPECT_EQ(grid.GetRegion(8, 0), 0);
   EXPECT_EQ(grid.GetRegion(8, 4), 0);
   const S32 lake = grid.GetRegion(4, 1);
   EXPECT_GT(lake, 0);
   EXPECT_EQ(grid.GetRegion(5, 2), lake);
   const S32 open = grid.GetRegion(2, 0);
   EXPECT_GT(open, 0);
   EXPECT_NE(open, lake);
   EXPECT_EQ(grid.GetRegion(8, 3), open);
   EXPECT_TRUE(grid.IsSameRegion(PathingTest::Centre(2, 0), PathingTest::Centre(7, 4)));
   EXPECT_FALSE(grid.IsSameRegion(PathingTest::Centre(2, 0), PathingTest::Centre(4, 1)));
   EXPECT_FALSE(grid.IsSameRegion(PathingTest::Centre(2, 0), Point2F(-1.0f, 0.5f)));
}

TEST(PathingRegions, LabellingRunsOnceUntilCleared)
{
   AIPathingGrid grid("land");
   Draw(grid, {"..#..", "..#..", "..#.."});
   grid.LabelAllRegions();
   const S32 left = grid.GetRegion(0, 0);
   EXPECT_NE(left, grid.GetRegion(4, 0));
   // With labels in place a second call must not renumber anything; ClearRegions is what allows a
   // full labelling again.
   grid.LabelAllRegions();
   EXPECT_EQ(grid.GetRegion(0, 0), left);
   grid.ClearRegions();
   EXPECT_FALSE(grid.AreRegionsLabelled());
   EXPECT_EQ(grid.GetRegion(0, 0), -1);
   // While cleared, the incremental relabelling does nothing.
   grid.LabelRegionsInRect(RectI(0, 0, 5, 3), true);
   grid.RelabelRegion(Point2I(0, 0), Point2I(4, 0), AIPathingGrid::kMerge);
   EXPECT_EQ(grid.GetRegion(4, 0), -1);
}

TEST(PathingRegions, MergeAndSplitOfTwoCells)
{
   AIPathingGrid grid("land");
   Draw(grid, {"..#..", "..#..", "..#.."});
   grid.LabelAllRegions();
   grid.RelabelRegion(Point2I(0, 0), Point2I(4, 2), AIPathingGrid::kMerge);
   EXPECT_EQ(grid.GetRegion(4, 0), grid.GetRegion(0, 0));
   EXPECT_EQ(grid.GetRegion(2, 1), 0);
   const S32 counter = grid.GetRegionCounter();
   // The split spreads a fresh id, the counter plus one, from the second cell over its side. The
   // first cell's side keeps the merged id.
   grid.RelabelRegion(Point2I(0, 0), Point2I(4, 2), AIPathingGrid::kSplit);
   EXPECT_EQ(grid.GetRegionCounter(), counter + 1);
   EXPECT_EQ(grid.GetRegion(4, 0), counter + 1);
   EXPECT_NE(grid.GetRegion(0, 0), counter + 1);
   // A mode that is neither merge nor split leaves the ids alone.
   grid.RelabelRegion(Point2I(0, 0), Point2I(4, 2), 5);
   EXPECT_EQ(grid.GetRegion(4, 0), counter + 1);
}

namespace {

// Open cells share a region exactly when open cells connect them.
void ExpectRegionsMatchConnectivity(const AIPathingGrid& grid, std::mt19937& random)
{
   std::uniform_int_distribution<S32> column(0, S32(grid.GetWidth()) - 1);
   std::uniform_int_distribution<S32> row(0, S32(grid.GetHeight()) - 1);
   for (S32 i = 0; i < 300; i++) {
      const Point2I a(column(random), row(random));
      const Point2I b(column(random), row(random));
      // Blocked cells are skipped because the rule does not hold for them: two unconnected areas
      // at the edge both carry region 0.
      if (grid.IsCellBlocked(a.x, a.y) || grid.IsCellBlocked(b.x, b.y))
         continue;
      EXPECT_NE(grid.GetRegion(a.x, a.y), -1);
      // Comparing the two answers for equality catches both errors, one id across separate areas
      // and two ids within one area.
      EXPECT_EQ(grid.GetRegion(a.x, a.y) == grid.GetRegion(b.x, b.y), PathingTest::Connected(grid, a, b))
         << "cells " << a.x << "," << a.y << " and " << b.x << "," << b.y;
   }
}

} // namespace

TEST(PathingRegions, AWallBuiltAcrossSplitsTheLandAndRemovingItJoinsItAgain)
{
   AIPathingGrid grid("land");
   grid.Resize(30, 20);
   grid.LabelAllRegions();
   // The wall covers columns 14 and 15 over the full height, so cells 13 and 16 used below are the
   // open neighbours on either side.
   const RectI wall(14, 0, 2, 20);
   // Placement: block the footprint, relabel it with merge, then split the two sides.
   for (S32 r = 0; r < 20; r++)
      for (S32 c = 14; c < 16; c++)
         grid.SetCellBlocked(c, r, true);
   grid.LabelRegionsInRect(wall, true);
   // The whole grid had one id before the wall, so the side holding the second cell needs a new
   // one. Blocking has to come first, or the new id could spread through the wall's place.
   grid.RelabelRegion(Point2I(13, 10), Point2I(16, 10), AIPathingGrid::kSplit);
   EXPECT_NE(grid.GetRegion(0, 0), grid.GetRegion(29, 19));
   EXPECT_EQ(grid.GetRegion(0, 0), grid.GetRegion(13, 19));
   EXPECT_EQ(grid.GetRegion(16, 0), grid.GetRegion(29, 19));
   std::mt19937 random(3);
   ExpectRegionsMatchConnectivity(grid, random);

   // Removal: open the footprint, invalidate it, merge the sides, relabel with merge.
   for (S32 r = 0; r < 20; r++)
      for (S32 c = 14; c < 16; c++)
         grid.SetCellBlocked(c, r, false);
   grid.InvalidateRegions(wall);
   // Joining the sides before the footprint is labelled means the opened cells meet a single id on
   // both sides.
   grid.RelabelRegion(Point2I(13, 10), Point2I(16, 10), AIPathingGrid::kMerge);
   grid.LabelRegionsInRect(wall, true);
   EXPECT_EQ(grid.GetRegion(0, 0), grid.GetRegion(29, 19));
   EXPECT_EQ(grid.GetRegion(14, 5), grid.GetRegion(0, 0));
   ExpectRegionsMatchConnectivity(grid, random);
}

TEST(PathingRegions, TerrainChangesRelabelledInPlaceJoinTheRegionsAround)
{
   AIPathingGrid grid("land");
   Draw(grid, {"..........", "..........", "...####...", "...####...", ".........."});
   grid.LabelAllRegions();
   const S32 open = grid.GetRegion(0, 0);
   // A pond filled in: the cells open up and take the region around them.
   const RectI pond(3, 2, 4, 2);
   for (S32 r = 2; r < 4; r++)
      for (S32 c = 3; c < 7; c++)
         grid.SetCellBlocked(c, r, false);
   // One region surrounds the whole pond, so no merging is needed for the cells to take its id.
   grid.LabelRegionsInRect(pond, false);
   for (S32 r = 2; r < 4; r++)
      for (S32 c = 3; c < 7; c++)
         EXPECT_EQ(grid.GetRegion(c, r), open) << c << "," << r;
}

TEST(PathingRegions, RelabellingRandomRectanglesAlwaysEnds)
{
   std::mt19937 random(11);
   for (S32 round = 0; round < 40; round++) {
      AIPathingGrid grid("land");
      grid.Resize(24, 24);
      std::bernoulli_distribution blocked(0.35);
      for (S32 r = 0; r < 24; r++)
         for (S32 c = 0; c < 24; c++)
            grid.SetCellBlocked(c, r, blocked(random));
      grid.LabelAllRegions();
      // Rectangles can begin at -2 and reach past row and column 23, so clipping at the edges is
      // exercised too.
      std::uniform_int_distribution<S32> corner(-2, 20);
      std::uniform_int_distribution<S32> size(1, 8);
      const RectI rect(corner(random), corner(random), size(random), size(random));
      for (S32 r = rect.point.y; r < rect.point.y + rect.extent.y; r++)
         for (S32 c = rect.point.x; c < rect.point.x + rect.extent.x; c++)
            grid.SetCellBlocked(c, r, blocked(random));
      // A redrawn cell that happens to keep its state also keeps its old id, which may no longer
      // fit its neighbours. Invalidating the rectangle clears those as well.
      grid.InvalidateRegions(rect);
      grid.LabelRegionsInRect(rect, (round & 1) != 0);
      // The test asks only that the labelling returns and leaves no cell at -1. It does not
      // compare the ids with real connectivity.
      for (S32 r = 0; r < 24; r++)
         for (S32 c = 0; c < 24; c++)
            EXPECT_NE(grid.GetRegion(c, r), -1);
   }
}

TEST(PathingGrids, TheGridsAnswerThePlacementOnceMadeAndTheStandInAfterwards)
{
   KVG::AIPathingGrids& shared = KVG::AIPathingGrids::Shared();
   // The collection is shared by the whole process, so grids left by another test are removed
   // before this one makes its own.
   shared.Clear();
   AIPathingGrid& land = shared.Create("land");
   land.SetCellBlocked(7, 8, true);
   EXPECT_EQ(KVG::IAIPathingService::Get().GetPathingGrid("land"), &land);
   EXPECT_TRUE(KVG::IAIPathingService::Get().IsBlocked(7, 8));
   // The placement's relabelling form: mode 0 relabels without merging.
   land.LabelAllRegions();
   land.SetCellBlocked(7, 8, false);
   // Calling through the interface reaches the form with five numbers, while the tests above use
   // the grid's own RectI form.
   KVG::IAIPathingGrid& asPlaced = land;
   asPlaced.LabelRegionsInRect(7, 8, 1, 1, 0);
   EXPECT_EQ(land.GetRegion(7, 8), land.GetRegion(0, 0));
   EXPECT_TRUE(
      KVG::IAIPathingService::Get().PathConnected(PathingTest::Centre(7, 8), PathingTest::Centre(0, 0)));
   shared.Clear();
   EXPECT_NE(KVG::IAIPathingService::Get().GetPathingGrid("land"), &land);
}
