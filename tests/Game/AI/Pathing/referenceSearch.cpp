/*
 * Works out a route on a grid with a self-contained A* search and returns it as a list of cells.
 * Run compares the region labels of start and goal, moves a goal in another region to a
 * substitute, searches, and reads the route back along the parent links. Merging and line-of-sight
 * smoothing rewrite those links before they are read. Search state is not reset after a run, so
 * ReferenceRoute builds a new Search for each call.
 */
#include "referenceSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace PathingTest {

namespace {

constexpr S32 kNone = -1;
constexpr S32 kCutCorners = 1;
constexpr S32 kMergeStraightRuns = 2;
constexpr S32 kLineOfSight = 4;
constexpr S32 kIgnoreBlocked = 8;

// Nodes refer to one another by index into the nodes array, which has one node for each cell. prev
// and next link the open list; parent leads back toward the start. With open and closed both false
// the cell has not been reached and its g means nothing.
struct Node
{
   S32 prev = kNone;
   S32 next = kNone;
   S32 parent = kNone;
   U32 g = 0;
   U32 h = 0;
   bool open = false;
   bool closed = false;
};

class Search
{
public:
   explicit Search(const KVG::AIPathingGrid& g)
      : grid(g), width(S32(g.GetWidth())), height(S32(g.GetHeight())), nodes(size_t(width) * size_t(height))
   {
   }

   ReferenceResult Run(Point2I start, Point2I goal, S32 options)
   {
      ReferenceResult result;
      result.sameRegion = true;
      if (grid.GetRegion(start.x, start.y) != grid.GetRegion(goal.x, goal.y)) {
         result.sameRegion = false;
         if (!Substitute(start, goal))
            return result;
      }
      if (options & kLineOfSight)
         options |= kMergeStraightRuns;
      S32 end = kNone;
      if (!Astar(Index(start), Index(goal), options, end)) {
         // A search that fails within one region still counts as found if the line toward the
         // start holds a usable cell. end is still kNone then, so the result has no cells.
         Point2I substitute = goal;
         if (!Substitute(start, substitute))
            return result;
      }
      result.found = true;
      std::vector<S32> chain;
      for (S32 at = end; at != kNone;) {
         chain.push_back(at);
         if (nodes[size_t(at)].parent == at)
            break;
         at = nodes[size_t(at)].parent;
      }
      // The chain runs from goal to start, so it is read backwards and the start is left out:
      // {goal, m, start} becomes m, goal.
      for (size_t i = chain.size(); i-- > 1;)
         result.cells.push_back(Cell(chain[i - 1]));
      return result;
   }

private:
   S32 Index(Point2I c) const { return c.y * width + c.x; }
   Point2I Cell(S32 i) const { return Point2I(i % width, i / width); }
   U8 Byte(S32 column, S32 row) const
   {
      const U8 cost = U8(grid.GetCellCost(column, row));
      return U8(cost | (grid.IsCellBlocked(column, row) ? 0x80 : 0));
   }
   U32 F(S32 i) const { return nodes[size_t(i)].g + nodes[size_t(i)].h; }

   // Walks a Bresenham line from the goal toward the start and takes the first open cell in the
   // start's region. From goal (0, 0) to start (4, 2) it tries (1, 1), (2, 1), (3, 2), (4, 2). The
   // goal itself is not tried; the start is, as the last cell.
   bool Substitute(Point2I start, Point2I& goal) const
   {
      if (start == goal)
         return false;
      const S32 dx = start.x - goal.x;
      const S32 dy = start.y - goal.y;
      const bool longX = std::abs(dx) >= std::abs(dy);
      const S32 longLength = longX ? std::abs(dx) : std::abs(dy);
      const S32 shortLength = longX ? std::abs(dy) : std::abs(dx);
      S32 error = 2 * shortLength - longLength;
      Point2I at = goal;
      const S32 region = grid.GetRegion(start.x, start.y);
      for (S32 i = 0; i < longLength; i++) {
         (longX ? at.x : at.y) += (longX ? dx : dy) < 0 ? -1 : 1;
         if (error >= 0) {
            (longX ? at.y : at.x) += (longX ? dy : dx) < 0 ? -1 : 1;
            error += 2 * shortLength - 2 * longLength;
         } else {
            error += 2 * shortLength;
         }
         if (!grid.IsCellBlocked(at.x, at.y) && grid.GetRegion(at.x, at.y) == region) {
            goal = at;
            return true;
         }
      }
      return false;
   }

   void Unlink(S32 i)
   {
      Node& n = nodes[size_t(i)];
      if (n.prev == kNone)
         front = n.next;
      else
         nodes[size_t(n.prev)].next = n.next;
      if (n.next == kNone)
         back = n.prev;
      else
         nodes[size_t(n.next)].prev = n.prev;
      n.prev = n.next = kNone;
      n.open = false;
      if (hint == i)
         hint = kNone;
   }

   void LinkBefore(S32 i, S32 at)
   {
      Node& n = nodes[size_t(i)];
      n.prev = nodes[size_t(at)].prev;
      n.next = at;
      if (n.prev == kNone)
         front = i;
      else
         nodes[size_t(n.prev)].next = i;
      nodes[size_t(at)].prev = i;
   }

   void LinkAfter(S32 i, S32 at)
   {
      Node& n = nodes[size_t(i)];
      n.next = nodes[size_t(at)].next;
      n.prev = at;
      if (n.next == kNone)
         back = i;
      else
         nodes[size_t(n.next)].prev = i;
      nodes[size_t(at)].next = i;
   }

   // There is no test for the end of the list: Insert calls this only when the back node's total
   // is above t, and WalkBackward only when the front node's is below it.
   S32 WalkForward(S32 from, U32 t) const
   {
      while (F(from) < t)
         from = nodes[size_t(from)].next;
      return from;
   }

   S32 WalkBackward(S32 from, U32 t) const
   {
      while (F(from) > t)
         from = nodes[size_t(from)].prev;
      return from;
   }

   // Keeps the open list sorted by F, lowest at the front. Where a node lands among equal totals
   // depends on the branch taken, and that order can decide which of several equally cheap routes
   // comes out.
   void Insert(S32 i, S32 parent, U32 g, Point2I goal)
   {
      if (nodes[size_t(i)].open)
         Unlink(i);
      Node& n = nodes[size_t(i)];
      const Point2I c = Cell(i);
      n.g = g;
      // Counted in cells while a step costs at least 10, so it cannot exceed the true remaining
      // cost: 3 columns and 4 rows give 7, against 52 for three diagonal steps and one straight
      // one.
      n.h = U32(std::abs(c.x - goal.x) + std::abs(c.y - goal.y));
      n.parent = parent;
      n.open = true;
      n.closed = false;
      const U32 t = g + n.h;
      if (front == kNone) {
         front = back = i;
      } else if (t >= F(back)) {
         LinkAfter(i, back);
      } else if (F(front) >= t) {
         LinkBefore(i, front);
      } else if (hint != kNone) {
         if (F(hint) < t)
            LinkBefore(i, WalkForward(hint, t));
         else
            LinkAfter(i, WalkBackward(hint, t));
      } else if (t - F(front) < F(back) - t) {
         LinkBefore(i, WalkForward(front, t));
      } else {
         LinkAfter(i, WalkBackward(back, t));
      }
      hint = i;
   }

   bool Accept(S32 from, S32 dc, S32 dr, S32 options, U32& g) const
   {
      const Point2I c = Cell(from);
      const Point2I to(c.x + dc, c.y + dr);
      if (to.x < 0 || to.y < 0 || to.x >= width || to.y >= height)
         return false;
      const U8 mask = (options & kIgnoreBlocked) ? 0 : 0x80;
      if (Byte(to.x, to.y) & mask)
         return false;
      const bool diagonal = dc != 0 && dr != 0;
      if (diagonal) {
         const bool a = (Byte(c.x, to.y) & mask) != 0;
         const bool b = (Byte(to.x, c.y) & mask) != 0;
         if ((options & kCutCorners) ? (a && b) : (a || b))
            return false;
      }
      g = nodes[size_t(from)].g + (diagonal ? 14u : 10u) + U32(Byte(to.x, to.y) & 0x3F);
      const Node& n = nodes[size_t(Index(to))];
      if (!n.open && !n.closed)
         return true;
      // An equal cost is accepted too, so a later parent replaces an earlier one, and a closed
      // node can be opened again.
      return n.g >= g;
   }

   bool Astar(S32 start, S32 goal, S32 options, S32& end)
   {
      static constexpr S32 kColumn[8] = {0, 1, 1, 1, 0, -1, -1, -1};
      static constexpr S32 kRow[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
      const Point2I goalCell = Cell(goal);
      // The start is its own parent, which ends the walk back in Run. Its g begins at 10 plus its
      // own cost; that amount is part of every total, so no comparison changes.
      Insert(start, start, 10u + U32(Byte(Cell(start).x, Cell(start).y) & 0x3F), goalCell);
      while (front != kNone) {
         const S32 current = front;
         Unlink(current);
         if (current == goal) {
            nodes[size_t(current)].closed = true;
            if (options & kMergeStraightRuns)
               MergeRuns(goal, start);
            if (options & kLineOfSight)
               LineOfSight(goal, start);
            end = current;
            return true;
         }
         for (S32 d = 0; d < 8; d++) {
            U32 g = 0;
            if (Accept(current, kColumn[d], kRow[d], options, g))
               Insert(current + kRow[d] * width + kColumn[d], current, g, goalCell);
         }
         nodes[size_t(current)].closed = true;
      }
      return false;
   }

   // The route (5, 0), (4, 0), (3, 0), (2, 1), (1, 2), goal first, becomes (5, 0), (3, 0), (1, 2).
   // The first step from an anchor settles whether the run is straight or diagonal, and a parent
   // that does not fit makes the current cell the new anchor.
   void MergeRuns(S32 goal, S32 start)
   {
      S32 anchor = goal;
      S32 current = anchor;
      bool straight = true;
      bool diagonal = true;
      while (current != start) {
         const S32 p = nodes[size_t(current)].parent;
         const Point2I pc = Cell(p);
         const Point2I ac = Cell(anchor);
         if (straight && (pc.x == ac.x || pc.y == ac.y)) {
            diagonal = false;
            nodes[size_t(anchor)].parent = p;
            current = p;
         } else if (diagonal && std::abs(pc.x - ac.x) == std::abs(pc.y - ac.y)) {
            straight = false;
            nodes[size_t(anchor)].parent = p;
            current = p;
         } else {
            anchor = current;
            straight = diagonal = true;
         }
      }
   }

   // Tests the midpoint, then both halves in the same way, until a piece is under 0.25 on both
   // axes. The end points themselves are not tested.
   bool Clear(F32 ax, F32 ay, F32 bx, F32 by) const
   {
      const F32 mx = (ax + bx) * 0.5f;
      const F32 my = (ay + by) * 0.5f;
      if (grid.IsCellBlocked(S32(mx), S32(my)))
         return false;
      if (std::fabs(bx - ax) < 0.25f && std::fabs(by - ay) < 0.25f)
         return true;
      return Clear(ax, ay, mx, my) && Clear(mx, my, bx, by);
   }

   void LineOfSight(S32 goal, S32 start)
   {
      S32 anchor = goal;
      if (anchor == start)
         return;
      S32 probe = nodes[size_t(anchor)].parent;
      while (probe != start) {
         // At this point probe is the parent of anchor. After a blocked line the anchor moves on
         // to its own parent, whose parent is the new probe, so the rule holds again without
         // resetting probe.
         probe = nodes[size_t(probe)].parent;
         const Point2I a = Cell(anchor);
         const Point2I p = Cell(probe);
         if (Clear(F32(a.x) + 0.5f, F32(a.y) + 0.5f, F32(p.x) + 0.5f, F32(p.y) + 0.5f))
            nodes[size_t(anchor)].parent = probe;
         else
            anchor = nodes[size_t(anchor)].parent;
      }
   }

   const KVG::AIPathingGrid& grid;
   S32 width;
   S32 height;
   std::vector<Node> nodes;
   S32 front = kNone;
   S32 back = kNone;
   S32 hint = kNone;
};

} // namespace

ReferenceResult ReferenceRoute(const KVG::AIPathingGrid& grid, Point2I start, Point2I goal, S32 options)
{
   return Search(grid).Run(start, goal, options);
}

} // namespace PathingTest
