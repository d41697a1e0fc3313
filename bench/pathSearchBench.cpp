// Path searches on the 500 x 500 land grid: 1,000 random queries on an open map with scattered
// obstacles and on a maze-like map of walls with gaps, and one query across the open map.
// Reports queries and expanded nodes per second.

#include <benchmark/benchmark.h>

#include <deque>
#include <random>
#include <vector>

#include "Game/AI/Pathing/AI_PathingGrid.h"

namespace pathSearchBench {

// Side of the square map in cells. A cell is one unit wide, so a coordinate in 0 to 500 becomes
// its cell by dropping the fraction: 2.5 lies in cell 2.
constexpr S32 kSize = 500;

struct Query
{
   Point2F start, goal;
};

// Draws each cell on its own and overwrites both its blocked flag and its cost, a whole number
// from 0 to 4. Cells set by hand must therefore be set after this runs.
void Scatter(KVG::AIPathingGrid& grid, std::mt19937& random, F64 share)
{
   std::bernoulli_distribution blocked(share);
   std::uniform_int_distribution<S32> cost(0, 4);
   for (S32 r = 0; r < kSize; r++)
      for (S32 c = 0; c < kSize; c++) {
         grid.SetCellBlocked(c, r, blocked(random));
         grid.SetCellCost(c, r, F32(cost(random)));
      }
}

// Walls every 10 cells both ways, each with a few gaps, over scattered obstacles.
void Maze(KVG::AIPathingGrid& grid, std::mt19937& random)
{
   Scatter(grid, random, 0.1);
   std::uniform_int_distribution<S32> gap(0, 9);
   for (S32 line = 5; line < kSize; line += 10)
      for (S32 block = 0; block < kSize; block += 10) {
         const S32 openAt = block + gap(random);
         for (S32 i = block; i < block + 10 && i < kSize; i++) {
            if (i == openAt)
               continue;
            grid.SetCellBlocked(i, line, true);
            grid.SetCellBlocked(line, i, true);
         }
      }
}

std::vector<Query> RandomQueries(const KVG::AIPathingGrid& grid, std::mt19937& random)
{
   std::uniform_real_distribution<F32> coordinate(0.0f, F32(kSize));
   std::vector<Query> queries;
   // Pairs with a blocked end are thrown away and drawn again until 1,000 remain. The two ends are
   // not checked for being connected, so a query may have no route.
   while (queries.size() < 1000) {
      const Point2F a(coordinate(random), coordinate(random));
      const Point2F b(coordinate(random), coordinate(random));
      if (!grid.IsCellBlocked(S32(a.x), S32(a.y)) && !grid.IsCellBlocked(S32(b.x), S32(b.y)))
         queries.push_back({a, b});
   }
   return queries;
}

void RunQueries(benchmark::State& state, KVG::AIPathingGrid& grid, const std::vector<Query>& queries)
{
   std::deque<Point2F> route;
   // The baseline keeps expansions counted before the timed loop out of the rate.
   const U64 nodesBefore = grid.GetNodesExpanded();
   S64 searches = 0;
   for (auto _ : state)
      for (const Query& query : queries) {
         // Set afresh for each query, so nothing a search may write here reaches the next one.
         S32 options = 6;
         bool sameRegion = false;
         benchmark::DoNotOptimize(grid.FindPath(query.start, query.goal, route, options, sameRegion));
         searches++;
      }
   state.counters["queries/s"] = benchmark::Counter(F64(searches), benchmark::Counter::kIsRate);
   state.counters["nodes/s"] =
      benchmark::Counter(F64(grid.GetNodesExpanded() - nodesBefore), benchmark::Counter::kIsRate);
}

void OpenMap(benchmark::State& state)
{
   std::mt19937 random(1);
   KVG::AIPathingGrid grid("land");
   grid.Resize(kSize, kSize);
   Scatter(grid, random, 0.15);
   grid.LabelAllRegions();
   RunQueries(state, grid, RandomQueries(grid, random));
}
BENCHMARK(OpenMap)->Unit(benchmark::kMillisecond);

void MazeMap(benchmark::State& state)
{
   std::mt19937 random(2);
   KVG::AIPathingGrid grid("land");
   grid.Resize(kSize, kSize);
   Maze(grid, random);
   grid.LabelAllRegions();
   RunQueries(state, grid, RandomQueries(grid, random));
}
BENCHMARK(MazeMap)->Unit(benchmark::kMillisecond);

void AcrossOpenMap(benchmark::State& state)
{
   std::mt19937 random(1);
   KVG::AIPathingGrid grid("land");
   grid.Resize(kSize, kSize);
   Scatter(grid, random, 0.15);
   // The scatter may have blocked either end of the query, so both are opened. This comes before
   // the labelling, which has to see the final cells.
   grid.SetCellBlocked(2, 2, false);
   grid.SetCellBlocked(497, 497, false);
   grid.LabelAllRegions();
   RunQueries(state, grid, {{Point2F(2.5f, 2.5f), Point2F(497.5f, 497.5f)}});
}
BENCHMARK(AcrossOpenMap)->Unit(benchmark::kMicrosecond);

} // namespace pathSearchBench
