#pragma once
// The path search written the plain way, for comparing routes: the open list is walked node by
// node to its insertion place, the nodes are zeroed for every search, and nothing is cached.
// Slow, but its routes are the ones the fast search must give, step for step.

#include <vector>

#include "Game/AI/Pathing/AI_PathingGrid.h"

namespace PathingTest {

struct ReferenceResult
{
   bool found = false;
   bool sameRegion = false;
   std::vector<Point2I> cells; // the waypoints' cells, after the start
};

// The grid's regions must be labelled.
ReferenceResult ReferenceRoute(const KVG::AIPathingGrid& grid, Point2I start, Point2I goal, S32 options);

} // namespace PathingTest
