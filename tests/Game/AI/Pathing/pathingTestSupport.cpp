/*
 * Builds grids from text and measures them without calling the pathing search. UniformCost and
 * Connected each search a grid from scratch, while RouteCost prices a route it is given.
 * UniformCost and RouteCost share StepCost, so their results can be compared directly. Both
 * searches index their own arrays with any neighbour not reported as blocked, so they depend on
 * IsCellBlocked returning true outside the grid.
 */
#include "pathingTestSupport.h"

#include <cmath>
#include <cstdlib>
#include <queue>
#include <utility>

namespace PathingTest {

// There must be at least one row, since the first sets the width. A digit is written as its value,
// so '7' gives cost 7; for other characters the cost stays as Resize left it.
void Draw(KVG::AIPathingGrid& grid, const std::vector<std::string>& rows)
{
   grid.Resize(U32(rows[0].size()), U32(rows.size()));
   for (size_t r = 0; r < rows.size(); r++)
      for (size_t c = 0; c < rows[r].size(); c++) {
         const char ch = rows[r][c];
         grid.SetCellBlocked(S32(c), S32(r), ch == '#');
         if (ch >= '1' && ch <= '9')
            grid.SetCellCost(S32(c), S32(r), F32(ch - '0'));
      }
}

Point2F Centre(S32 column, S32 row)
{
   return Point2F(F32(column) + 0.5f, F32(row) + 0.5f);
}

Point2I CellOf(const Point2F& world)
{
   return Point2I(S32(std::floor(world.x)), S32(std::floor(world.y)));
}

namespace {

bool StepAllowed(const KVG::AIPathingGrid& grid, Point2I from, S32 dc, S32 dr, bool cutCorners)
{
   const Point2I to(from.x + dc, from.y + dr);
   if (grid.IsCellBlocked(to.x, to.y))
      return false;
   if (dc != 0 && dr != 0) {
      // A step from (2, 2) to (3, 3) passes (2, 3) and (3, 2). With one of them blocked it is
      // allowed only with cutCorners; with both blocked it is refused either way.
      const bool a = grid.IsCellBlocked(from.x, to.y);
      const bool b = grid.IsCellBlocked(to.x, from.y);
      if (cutCorners ? (a && b) : (a || b))
         return false;
   }
   return true;
}

S64 StepCost(const KVG::AIPathingGrid& grid, Point2I to, bool diagonal)
{
   // Only the cell stepped into is charged, so the start's own cost is not counted: a diagonal
   // step into a cell of cost 3 is 17.
   return (diagonal ? 14 : 10) + S64(grid.GetCellCost(to.x, to.y));
}

} // namespace

S64 UniformCost(const KVG::AIPathingGrid& grid, Point2I start, Point2I goal, bool cutCorners)
{
   const S32 w = S32(grid.GetWidth());
   const S32 h = S32(grid.GetHeight());
   std::vector<S64> best(size_t(w) * size_t(h), -1);
   using Entry = std::pair<S64, S32>;
   std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
   best[size_t(start.y * w + start.x)] = 0;
   open.push({0, start.y * w + start.x});
   while (!open.empty()) {
      const auto [cost, index] = open.top();
      open.pop();
      // A cell is pushed again when a cheaper way to it turns up, and its older, dearer entry
      // stays in the queue until it is skipped here.
      if (cost != best[size_t(index)])
         continue;
      const Point2I at(index % w, index / w);
      if (at == goal)
         return cost;
      for (S32 dc = -1; dc <= 1; dc++)
         for (S32 dr = -1; dr <= 1; dr++) {
            if ((dc == 0 && dr == 0) || !StepAllowed(grid, at, dc, dr, cutCorners))
               continue;
            const Point2I to(at.x + dc, at.y + dr);
            const S64 next = cost + StepCost(grid, to, dc != 0 && dr != 0);
            S64& known = best[size_t(to.y * w + to.x)];
            if (known < 0 || next < known) {
               known = next;
               open.push({next, to.y * w + to.x});
            }
         }
   }
   return -1;
}

S64 RouteCost(const KVG::AIPathingGrid& grid, Point2I start, const std::deque<Point2F>& route)
{
   S64 total = 0;
   Point2I at = start;
   for (const Point2F& point : route) {
      const Point2I to = CellOf(point);
      const S32 dc = to.x - at.x;
      const S32 dr = to.y - at.y;
      // Waypoints must lie in neighbouring cells, so a route with longer runs merged into one
      // waypoint gives -1, and so does a repeated cell.
      if (std::abs(dc) > 1 || std::abs(dr) > 1 || (dc == 0 && dr == 0))
         return -1;
      total += StepCost(grid, to, dc != 0 && dr != 0);
      at = to;
   }
   return total;
}

bool Connected(const KVG::AIPathingGrid& grid, Point2I a, Point2I b)
{
   const S32 w = S32(grid.GetWidth());
   std::vector<bool> seen(size_t(w) * grid.GetHeight(), false);
   std::queue<Point2I> todo;
   if (grid.IsCellBlocked(a.x, a.y) || grid.IsCellBlocked(b.x, b.y))
      return false;
   todo.push(a);
   seen[size_t(a.y * w + a.x)] = true;
   while (!todo.empty()) {
      const Point2I at = todo.front();
      todo.pop();
      if (at == b)
         return true;
      const Point2I next[4] = {Point2I(at.x + 1, at.y), Point2I(at.x - 1, at.y), Point2I(at.x, at.y + 1),
                               Point2I(at.x, at.y - 1)};
      for (const Point2I& n : next)
         if (!grid.IsCellBlocked(n.x, n.y) && !seen[size_t(n.y * w + n.x)]) {
            // Marked when queued, not when taken out, so a cell enters the queue once.
            seen[size_t(n.y * w + n.x)] = true;
            todo.push(n);
         }
   }
   return false;
}

} // namespace PathingTest
