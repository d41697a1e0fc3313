#pragma once
// Grids drawn as text for the pathing tests ('#' blocked, '.' open, '1'-'9' open with that
// cost), and a plain uniform-cost search over the path search's step rule.

#include <deque>
#include <string>
#include <vector>

#include "Game/AI/Pathing/AI_PathingGrid.h"

namespace PathingTest {

// Rows top (row 0) to bottom; every row as wide as the first.
void Draw(KVG::AIPathingGrid& grid, const std::vector<std::string>& rows);
// The world point at the centre of a cell (the terrain origin is 0 without terrain).
Point2F Centre(S32 column, S32 row);
Point2I CellOf(const Point2F& world);
// The cheapest cost from start to goal with the search's steps (10 straight, 14 diagonal,
// plus the target's cost; diagonals need both side cells open, or one with corner cutting);
// -1 when unreachable.
S64 UniformCost(const KVG::AIPathingGrid& grid, Point2I start, Point2I goal, bool cutCorners);
// The cost of walking the route cell by cell from the start (each waypoint one step on).
S64 RouteCost(const KVG::AIPathingGrid& grid, Point2I start, const std::deque<Point2F>& route);
// Whether open cells connect the two, stepping up, down, left and right.
bool Connected(const KVG::AIPathingGrid& grid, Point2I a, Point2I b);

} // namespace PathingTest
