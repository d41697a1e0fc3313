// The path search: routes on drawn grids, optimal costs, smoothing and the long routes.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "Game/AI/Pathing/AI_PathingGrid.h"
#include "pathingTestSupport.h"
#include "referenceSearch.h"

using KVG::AIPathingGrid;
using PathingTest::CellOf;
using PathingTest::Centre;
using PathingTest::Draw;

namespace {

// Runs FindPath on drawn, hand-built and random grids and checks the waypoints it returns. Small
// grids are compared with routes written out by hand, larger ones with the cost of a uniform-cost
// search or with the exact cells of a reference search. FindPath takes points in cell units and
// fills the route, the options and the same-region flag by reference. The route leaves out the
// start cell, so code that walks it has to supply the start itself. The random engines have fixed
// seeds, so a failing round and query can be run again.
struct RouteCase
{
   const char* what;
   std::vector<std::string> rows;
   Point2I start;
   Point2I goal;
   // Bits that add up: 1 allows cutting corners, 2 merges straight runs, 4 shortens by line of
   // sight and 8 ignores blocked cells. The common value 6 is therefore 2 + 4, full smoothing
   // without corner cutting.
   S32 options;
   // True does not mean that the goal was reached: a route to a substitute cell counts as found,
   // even when the substitute is the start and the route is empty.
   bool found;
   // False in the rows whose route ends at a substitute. It is not compared when found is false.
   bool sameRegion;
   std::vector<Point2I> cells; // the waypoints' cells
};

} // namespace

TEST(PathSearch, RoutesOnDrawnGrids)
{
   // Rows are drawn from the top with '#' for blocked, and points are {column, row}. In "..#.."
   // the goal (4,0) is open but cut off by the wall, so the route ends at (1,0), the last cell
   // before it. In ".#" over "..", option 0 steps through (0,1) because the diagonal would touch
   // the blocked (1,0), while option 1 goes straight to (1,1).
   const std::vector<RouteCase> cases = {
      {"open, merged to one straight run", {"......"}, {0, 0}, {5, 0}, 6, true, true, {{5, 0}}},
      {"open diagonal, merged", {"....", "....", "...."}, {0, 0}, {2, 2}, 6, true, true, {{2, 2}}},
      {"same cell", {"..."}, {1, 0}, {1, 0}, 6, true, true, {}},
      {"wall with a gap, unsmoothed",
       {".#.", ".#.", "..."},
       {0, 0},
       {2, 0},
       0,
       true,
       true,
       {{0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}}},
      {"corner refused without cutting", {".#", ".."}, {0, 0}, {1, 1}, 0, true, true, {{0, 1}, {1, 1}}},
      {"corner cut with option 1", {".#", ".."}, {0, 0}, {1, 1}, 1, true, true, {{1, 1}}},
      {"two blocked sides refused even cutting: the start is the substitute",
       {".#", "#."},
       {0, 0},
       {1, 1},
       1,
       true,
       false,
       {}},
      {"blocked goal: substitute on the line back",
       {"....#"},
       {0, 0},
       {4, 0},
       0,
       true,
       false,
       {{1, 0}, {2, 0}, {3, 0}}},
      {"other region: substitute", {"..#.."}, {0, 0}, {4, 0}, 0, true, false, {{1, 0}}},
      {"blocked start in another region: no substitute", {"#.."}, {0, 0}, {2, 0}, 0, false, false, {}},
      {"around a block",
       {"...", ".#.", "###"},
       {0, 1},
       {2, 1},
       0,
       true,
       true,
       {{0, 0}, {1, 0}, {2, 0}, {2, 1}}},
      {"ignore blocked goes through it",
       {"...", ".#.", "###"},
       {0, 1},
       {2, 1},
       8,
       true,
       true,
       {{1, 1}, {2, 1}}},
   };
   for (const RouteCase& c : cases) {
      AIPathingGrid grid("land");
      Draw(grid, c.rows);
      grid.LabelAllRegions();
      // The placeholder point tells the two outcomes apart: a successful search has to replace it,
      // even with an empty route, and a failed one has to leave it in the list.
      std::deque<Point2F> route = {Point2F(99.0f, 99.0f)};
      // FindPath takes the options by reference and can switch bits on, so it gets a copy and the
      // const table stays as written.
      S32 options = c.options;
      bool sameRegion = false;
      const bool found =
         grid.FindPath(Centre(c.start.x, c.start.y), Centre(c.goal.x, c.goal.y), route, options, sameRegion);
      EXPECT_EQ(found, c.found) << c.what;
      if (!found) {
         EXPECT_EQ(route.size(), 1u) << c.what << ": a failed search keeps the list";
         continue;
      }
      EXPECT_EQ(sameRegion, c.sameRegion) << c.what;
      std::vector<Point2I> cells;
      for (const Point2F& p : route) {
         cells.push_back(CellOf(p));
         EXPECT_EQ(p.x - std::floor(p.x), 0.5f) << c.what << ": waypoints at cell centres";
      }
      EXPECT_EQ(cells, c.cells) << c.what;
   }
}

TEST(PathSearch, LineOfSightNeverShortcutsAcrossABlockedCellEvenIgnoringThem)
{
   // (1,0) is expensive, so the search goes round it below; the straight shortcut back to
   // the start would cross it.
   for (const bool blocked : {true, false}) {
      AIPathingGrid grid("land");
      Draw(grid, {".#.", "..."});
      grid.SetCellBlocked(1, 0, blocked);
      grid.SetCellCost(1, 0, 63.0f);
      std::deque<Point2F> route;
      S32 options = 4 | 8;
      bool sameRegion = false;
      ASSERT_TRUE(grid.FindPath(Centre(0, 0), Centre(2, 0), route, options, sameRegion));
      // The call started with 4 | 8 = 12, which lacks bit 2, so the bit can only come from the
      // search writing back.
      EXPECT_EQ(options & 2, 2) << "line of sight turns on the straight-run merge";
      std::vector<Point2I> cells;
      for (const Point2F& p : route)
         cells.push_back(CellOf(p));
      // Line of sight looks at blocking and not at cost. With (1,0) open the shortcut runs through
      // it in spite of its cost of 63, leaving only the goal. With it blocked the waypoint (1,1)
      // stays, although bit 8 lets the search itself enter blocked cells.
      if (blocked)
         EXPECT_EQ(cells, (std::vector<Point2I>{{1, 1}, {2, 0}}));
      else
         EXPECT_EQ(cells, (std::vector<Point2I>{{2, 0}}));
   }
}

TEST(PathSearch, CorridorMergesToTheGoalCentre)
{
   AIPathingGrid grid("land");
   grid.Resize(10, 1);
   std::deque<Point2F> route;
   S32 options = 6;
   bool sameRegion = false;
   ASSERT_TRUE(grid.FindPath(Point2F(0.2f, 0.3f), Point2F(9.9f, 0.7f), route, options, sameRegion));
   ASSERT_EQ(route.size(), 1u);
   // The end points lie in cells (0,0) and (9,0). The waypoint is the centre of the goal's cell,
   // not the requested (9.9, 0.7).
   EXPECT_EQ(route.front(), Point2F(9.5f, 0.5f));
}

TEST(PathSearch, PointsOffTheGridAreClampedToItsEdge)
{
   AIPathingGrid grid("land");
   grid.Resize(5, 5);
   std::deque<Point2F> route;
   S32 options = 0;
   bool sameRegion = false;
   ASSERT_TRUE(grid.FindPath(Point2F(-20.0f, -3.0f), Point2F(40.0f, 2.5f), route, options, sameRegion));
   // Column 40 is pulled back to 4, the last of five, while row 2 is already inside and stays.
   EXPECT_EQ(CellOf(route.back()), Point2I(4, 2));
}

TEST(PathSearch, LongRoutesAreHandedOutWhole)
{
   AIPathingGrid grid("land");
   grid.Resize(700, 1);
   std::deque<Point2F> route;
   S32 options = 0;
   bool sameRegion = false;
   ASSERT_TRUE(grid.FindPath(Centre(0, 0), Centre(699, 0), route, options, sameRegion));
   // Option 0 merges nothing, so each of the 700 cells except the start is its own waypoint.
   ASSERT_EQ(route.size(), 699u);
   EXPECT_EQ(CellOf(route.front()), Point2I(1, 0));
   EXPECT_EQ(CellOf(route.back()), Point2I(699, 0));
}

TEST(PathSearch, CostsBeyondSixteenBitsOnAWindingExpensiveMaze)
{
   // Horizontal corridors joined at alternating ends, every cell of cost 63: the route
   // walks nearly all 500 x 250 open cells, far past 65535.
   AIPathingGrid grid("land");
   grid.Resize(500, 500);
   for (S32 r = 0; r < 500; r++)
      for (S32 c = 0; c < 500; c++) {
         grid.SetCellCost(c, r, 63.0f);
         if (r % 2 == 1) {
            // The odd rows are walls with one gap, on alternating sides: row 1 gives 0 % 2 == 0
            // and opens at column 499, row 3 gives 1 % 2 and opens at column 0. Each corridor must
            // thus be walked from end to end.
            const bool gapRight = (r / 2) % 2 == 0;
            grid.SetCellBlocked(c, r, gapRight ? c != 499 : c != 0);
         }
      }
   grid.LabelAllRegions();
   std::deque<Point2F> route;
   S32 options = 0;
   bool sameRegion = false;
   // Row 497 has its gap on the right, so row 498 is entered there and the goal at column 0 is its
   // far end. That makes 250 corridors of 500 cells, about 125,000 steps.
   ASSERT_TRUE(grid.FindPath(Centre(0, 0), Centre(0, 498), route, options, sameRegion));
   EXPECT_TRUE(sameRegion);
   const S64 cost = PathingTest::RouteCost(grid, Point2I(0, 0), route);
   EXPECT_GT(cost, 65535);
   EXPECT_EQ(cost, PathingTest::UniformCost(grid, Point2I(0, 0), Point2I(0, 498), false));
}

TEST(PathSearch, RouteCostsMatchAUniformCostSearchOnRandomGrids)
{
   std::mt19937 random(29);
   S32 compared = 0;
   for (S32 round = 0; round < 20; round++) {
      AIPathingGrid grid("land");
      const S32 size = 40;
      grid.Resize(size, size);
      std::bernoulli_distribution blocked(0.3);
      // Zero is a valid cost here, so the comparison also covers steps onto cells that add no cost
      // of their own.
      std::uniform_int_distribution<S32> cost(0, 12);
      for (S32 r = 0; r < size; r++)
         for (S32 c = 0; c < size; c++) {
            grid.SetCellBlocked(c, r, blocked(random));
            grid.SetCellCost(c, r, F32(cost(random)));
         }
      grid.LabelAllRegions();
      std::uniform_int_distribution<S32> cell(0, size - 1);
      for (S32 q = 0; q < 50; q++) {
         const Point2I start(cell(random), cell(random));
         const Point2I goal(cell(random), cell(random));
         // Odd queries may cut corners. The uniform-cost search gets the same flag, since its
         // optimum is only comparable under the same movement rule.
         const bool cut = (q % 2) == 1;
         std::deque<Point2F> route;
         S32 options = cut ? 1 : 0;
         bool sameRegion = false;
         const bool found =
            grid.FindPath(Centre(start.x, start.y), Centre(goal.x, goal.y), route, options, sameRegion);
         if (!found)
            continue;
         // Substitute goals: the route must be optimal to where it ends.
         const Point2I end = route.empty() ? start : CellOf(route.back());
         if (!sameRegion) {
            EXPECT_NE(end, goal);
         }
         // Queries from a blocked start are left out of the cost comparison, but only after the
         // substitute check above has run.
         if (grid.IsCellBlocked(start.x, start.y))
            continue;
         EXPECT_EQ(PathingTest::RouteCost(grid, start, route),
                   PathingTest::UniformCost(grid, start, end, cut))
            << "round " << round << " query " << q;
         compared++;
      }
   }
   // There are 20 x 50 = 1000 queries. This floor keeps the test from passing merely because
   // nearly all of them were skipped.
   EXPECT_GT(compared, 500);
}

TEST(PathSearch, SmoothedRoutesNeverCrossABlockedCell)
{
   std::mt19937 random(7);
   for (S32 round = 0; round < 20; round++) {
      AIPathingGrid grid("land");
      const S32 size = 40;
      grid.Resize(size, size);
      std::bernoulli_distribution blocked(0.25);
      for (S32 r = 0; r < size; r++)
         for (S32 c = 0; c < size; c++)
            grid.SetCellBlocked(c, r, blocked(random));
      grid.LabelAllRegions();
      std::uniform_int_distribution<S32> cell(0, size - 1);
      for (S32 q = 0; q < 20; q++) {
         const Point2I start(cell(random), cell(random));
         const Point2I goal(cell(random), cell(random));
         // A route from a blocked start would have its first sample in the middle of a blocked
         // cell and fail without any smoothing error.
         if (grid.IsCellBlocked(start.x, start.y))
            continue;
         std::deque<Point2F> route;
         S32 options = 6;
         bool sameRegion = false;
         if (!grid.FindPath(Centre(start.x, start.y), Centre(goal.x, goal.y), route, options, sameRegion))
            continue;
         Point2F from = Centre(start.x, start.y);
         for (const Point2F& to : route) {
            // The longest straight segment on a 40 by 40 grid is about 55 cells, so 200 steps put
            // the samples less than 0.3 apart. The inner square tested below is 0.6 wide, so a
            // segment through the middle of a cell cannot step over it.
            const S32 steps = 200;
            for (S32 i = 0; i <= steps; i++) {
               const F32 t = F32(i) / F32(steps);
               const Point2F p(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
               // Grazing a blocked cell's corner is allowed; passing through its middle is not.
               const F32 fx = p.x - std::floor(p.x);
               const F32 fy = p.y - std::floor(p.y);
               const bool deep = fx > 0.2f && fx < 0.8f && fy > 0.2f && fy < 0.8f;
               EXPECT_FALSE(deep && grid.IsCellBlocked(S32(p.x), S32(p.y)))
                  << "round " << round << " query " << q << " at " << p.x << "," << p.y;
            }
            from = to;
         }
      }
   }
}

TEST(PathSearch, RoutesAreThoseOfThePlainListWalkStepForStep)
{
   // Equal-f nodes land where the walk along the open list puts them, so the fast search must
   // give the very same cells, not only the same cost. One grid serves every query, as in play.
   std::mt19937 random(121);
   const S32 optionSets[] = {0, 1, 2, 4, 6, 7, 8, 9, 14};
   S32 compared = 0;
   for (S32 round = 0; round < 12; round++) {
      AIPathingGrid grid("land");
      // The widths run through 30, 40, 50 and 60 with 7 rows fewer, so the grids are never square
      // and swapped columns and rows would show.
      const S32 size = 30 + 10 * (round % 4);
      grid.Resize(U32(size), U32(size - 7));
      std::bernoulli_distribution blocked(0.05 * (round % 6));
      // Every third round gives all cells the cost 0, which produces many equal-f nodes, the case
      // where the order of the open list decides the route.
      std::uniform_int_distribution<S32> cost(0, round % 3 == 0 ? 0 : 63);
      for (S32 r = 0; r < size - 7; r++)
         for (S32 c = 0; c < size; c++) {
            // The middle column is a wall with openings at rows 4, 13, 22 and so on, which funnels
            // routes between the halves. An opening can still be closed by the random draw, so
            // some goals are cut off.
            grid.SetCellBlocked(c, r, blocked(random) || (c == size / 2 && r % 9 != 4));
            grid.SetCellCost(c, r, F32(cost(random)));
         }
      grid.LabelAllRegions();
      std::uniform_int_distribution<S32> column(0, size - 1);
      std::uniform_int_distribution<S32> row(0, size - 8);
      for (S32 q = 0; q < 60; q++) {
         const Point2I start(column(random), row(random));
         const Point2I goal(column(random), row(random));
         const S32 options = optionSets[size_t(q) % std::size(optionSets)];
         const PathingTest::ReferenceResult expected =
            PathingTest::ReferenceRoute(grid, start, goal, options);
         std::deque<Point2F> route;
         // The reference receives the options as chosen. The search gets its own copy, because it
         // may add the merge bit to it.
         S32 searchOptions = options;
         bool sameRegion = false;
         const bool found =
            grid.FindPath(Centre(start.x, start.y), Centre(goal.x, goal.y), route, searchOptions, sameRegion);
         ASSERT_EQ(found, expected.found) << "round " << round << " query " << q;
         if (!found)
            continue;
         EXPECT_EQ(sameRegion, expected.sameRegion) << "round " << round << " query " << q;
         std::vector<Point2I> cells;
         for (const Point2F& p : route)
            cells.push_back(CellOf(p));
         EXPECT_EQ(cells, expected.cells) << "round " << round << " query " << q << " options " << options;
         compared++;
      }
   }
   // At most 12 x 60 = 720 queries can count, so more than two thirds of them must find a route.
   EXPECT_GT(compared, 500);
}
