// The grid's path search: A* over the cost bytes with eight neighbours (10 straight, 14
// diagonal, plus the target's cost) and an unscaled Manhattan estimate, then smoothing of
// straight runs and by line of sight. An unreachable goal moves to the first cell of the
// start's region on the line back toward the start.
//
// Nothing is allocated while searching: the nodes live in the grid's array and the open
// list is threaded through them. Instead of zeroing the arrays before each search, a node
// whose stamp is not the search's counts as zero. The search runs on the padded copy of the
// cost bytes, whose outer ring is outside: one read per neighbour tells blocked, outside and
// cost at once, and the eight answers become a bit mask that the diagonal rule works on.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

#include "Game/AI/Pathing/AI_PathingGrid.h"
#include "engine/terrain/hw2terrcommon.h"

namespace KVG {

namespace {

// Directions 0-7 run clockwise from (0, -1).
constexpr S32 kStepColumn[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr S32 kStepRow[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
constexpr U32 kStepCost[8] = {10, 14, 10, 14, 10, 14, 10, 14};
// Even directions are straight; a diagonal's side cells are the directions on either side.
constexpr U32 kStraight = 0x55;
constexpr U32 kDiagonal = 0xAA;

U32 RotateLeft8(U32 bits)
{
   return ((bits << 1) | (bits >> 7)) & 0xFFu;
}

U32 RotateRight8(U32 bits)
{
   return ((bits >> 1) | (bits << 7)) & 0xFFu;
}

} // namespace

void AIPathingGrid::ResetNodes()
{
   if (++searchStamp >= (1u << 30)) {
      std::fill(nodes.begin(), nodes.end(), SearchNode{});
      searchStamp = 1;
   }
   resultNode = kNone;
   openFront = openBack = insertHint = kNone;
   openCount = 0;
   std::fill(std::begin(bucketFirst), std::end(bucketFirst), kNone);
   std::fill(std::begin(bucketLast), std::end(bucketLast), kNone);
}

Point2F AIPathingGrid::ToCellUnits(const Point2F& world) const
{
   const hw2terr::WorldRect terrain = hw2terr::GetTerrainWorldRect();
   const F32 x = std::clamp((world.x - terrain.x0) / cellSizeX, 0.0f, F32(width));
   const F32 y = std::clamp((world.y - terrain.y0) / cellSizeY, 0.0f, F32(height));
   return Point2F(x, y);
}

bool AIPathingGrid::FindSubstitute(S32 startIndex, S32& goalIndex) const
{
   if (startIndex == goalIndex)
      return false;
   const S32 startColumn = ColumnOf(startIndex);
   const S32 startRow = RowOf(startIndex);
   S32 column = ColumnOf(goalIndex);
   S32 row = RowOf(goalIndex);
   const S32 dx = startColumn - column;
   const S32 dy = startRow - row;
   const bool longX = std::abs(dx) >= std::abs(dy);
   const S32 longLength = longX ? std::abs(dx) : std::abs(dy);
   const S32 shortLength = longX ? std::abs(dy) : std::abs(dx);
   const S32 stepX = dx < 0 ? -1 : 1;
   const S32 stepY = dy < 0 ? -1 : 1;
   const S32 startRegion = regions[size_t(startIndex)];
   S32 error = 2 * shortLength - longLength;
   for (S32 i = 0; i < longLength; i++) {
      if (longX)
         column += stepX;
      else
         row += stepY;
      if (error >= 0) {
         if (longX)
            row += stepY;
         else
            column += stepX;
         error += 2 * shortLength - 2 * longLength;
      } else {
         error += 2 * shortLength;
      }
      if (Contains(column, row)) {
         const S32 index = IndexOf(column, row);
         if (!IsBlockedAt(index) && regions[size_t(index)] == startRegion) {
            goalIndex = index;
            return true;
         }
      }
   }
   return false;
}

void AIPathingGrid::Unlink(S32 node)
{
   NodeLinks& links = nodeLinks[size_t(node)];
   const U32 slot = F(node) % kRing;
   const bool isFront = links.prev == node;
   const bool isBack = links.next == node;
   if (bucketFirst[slot] == node && bucketLast[slot] == node)
      bucketFirst[slot] = bucketLast[slot] = kNone;
   else if (bucketFirst[slot] == node)
      bucketFirst[slot] = links.next;
   else if (bucketLast[slot] == node)
      bucketLast[slot] = links.prev;
   if (isFront && isBack) {
      openFront = openBack = kNone;
   } else if (isFront) {
      openFront = links.next;
      nodeLinks[size_t(links.next)].prev = links.next;
   } else if (isBack) {
      openBack = links.prev;
      nodeLinks[size_t(links.prev)].next = links.prev;
   } else {
      nodeLinks[size_t(links.prev)].next = links.next;
      nodeLinks[size_t(links.next)].prev = links.prev;
   }
   links.prev = links.next = node;
   nodes[size_t(node)].mark = searchStamp << 2;
   openCount--;
   if (insertHint == node)
      insertHint = kNone;
}

// Unlink for the front node, the one taken every step: it heads its f run.
void AIPathingGrid::PopFront()
{
   const S32 node = openFront;
   NodeLinks& links = nodeLinks[size_t(node)];
   const U32 slot = F(node) % kRing;
   if (bucketLast[slot] == node)
      bucketFirst[slot] = bucketLast[slot] = kNone;
   else
      bucketFirst[slot] = links.next;
   if (links.next == node) {
      openFront = openBack = kNone;
   } else {
      openFront = links.next;
      nodeLinks[size_t(links.next)].prev = links.next;
   }
   links.prev = links.next = node;
   nodes[size_t(node)].mark = searchStamp << 2;
   openCount--;
   if (insertHint == node)
      insertHint = kNone;
}

void AIPathingGrid::LinkBefore(S32 node, S32 at)
{
   NodeLinks& links = nodeLinks[size_t(node)];
   NodeLinks& after = nodeLinks[size_t(at)];
   if (after.prev == at) {
      openFront = node;
      links.prev = node;
   } else {
      links.prev = after.prev;
      nodeLinks[size_t(after.prev)].next = node;
   }
   links.next = at;
   after.prev = node;
}

void AIPathingGrid::LinkAfter(S32 node, S32 at)
{
   NodeLinks& links = nodeLinks[size_t(node)];
   NodeLinks& before = nodeLinks[size_t(at)];
   if (before.next == at) {
      openBack = node;
      links.next = node;
   } else {
      links.next = before.next;
      nodeLinks[size_t(before.next)].prev = node;
   }
   links.prev = at;
   before.next = node;
}

S32 AIPathingGrid::FirstAtLeast(U32 t) const
{
   for (U32 f = t;; f++)
      if (bucketFirst[f % kRing] != kNone)
         return bucketFirst[f % kRing];
}

S32 AIPathingGrid::LastAtMost(U32 t) const
{
   for (U32 f = t;; f--)
      if (bucketLast[f % kRing] != kNone)
         return bucketLast[f % kRing];
}

void AIPathingGrid::InsertOpen(S32 node, S32 parent, U32 g, U32 h)
{
   if (Flags(node) & kOpen)
      Unlink(node);
   const U32 t = g + h;
   SearchNode& entry = nodes[size_t(node)];
   entry.g = g;
   entry.f = t;
   entry.parent = parent;
   entry.mark = (searchStamp << 2) | kOpen;

   // Where the list's walks would stop: after the node's f run (walking back from the back,
   // or from a hint above t), before the first node of f >= t (walking on from the front or a
   // hint below t), or right after a hint of the same f.
   NodeLinks& links = nodeLinks[size_t(node)];
   if (openFront == kNone) {
      links.prev = links.next = node;
      openFront = openBack = node;
   } else if (t >= F(openBack)) {
      LinkAfter(node, openBack);
   } else if (F(openFront) >= t) {
      LinkBefore(node, openFront);
   } else if (insertHint != kNone) {
      const U32 hintF = F(insertHint);
      if (hintF < t)
         LinkBefore(node, FirstAtLeast(t));
      else if (hintF == t)
         LinkAfter(node, insertHint);
      else
         LinkAfter(node, LastAtMost(t));
   } else if (t - F(openFront) < F(openBack) - t) {
      LinkBefore(node, FirstAtLeast(t));
   } else {
      LinkAfter(node, LastAtMost(t));
   }

   const U32 slot = t % kRing;
   if (bucketFirst[slot] == kNone) {
      bucketFirst[slot] = bucketLast[slot] = node;
   } else {
      if (links.next == bucketFirst[slot] && links.next != node)
         bucketFirst[slot] = node;
      if (links.prev == bucketLast[slot] && links.prev != node)
         bucketLast[slot] = node;
   }
   insertHint = node;
   openCount++;
}

bool AIPathingGrid::Search(S32 start, S32 goal, S32 options)
{
   const S32 rowStep = S32(stride);
   const S32 offsets[8] = {-rowStep, 1 - rowStep, 1, 1 + rowStep, rowStep, rowStep - 1, -1, -1 - rowStep};
   // Blocked cells refuse unless ignored; the outer ring always does.
   const U8 mask = (options & kIgnoreBlocked) ? kOutsideBit : U8(kOutsideBit | kBlockedBit);
   const bool cutCorners = (options & kCutCorners) != 0;
   const U8* const bytes = paddedBytes.data();
   const S32 goalColumn = goal % rowStep;
   const S32 goalRow = goal / rowStep;
   auto estimate = [&](S32 column, S32 row) {
      return U32(std::abs(column - goalColumn) + std::abs(row - goalRow));
   };
   InsertOpen(start, start, 10u + U32(bytes[start] & kCostBits), estimate(start % rowStep, start / rowStep));
   while (openFront != kNone) {
      const S32 current = openFront;
      PopFront();
      nodesExpanded++;
      if (current == goal) {
         nodes[size_t(current)].mark = (searchStamp << 2) | kClosed;
         if (options & kMergeStraightRuns)
            MergeStraightRuns(goal, start);
         if (options & kLineOfSight)
            SmoothLineOfSight(goal, start);
         resultNode = current;
         return true;
      }
      // All eight neighbours are read before any is inserted (an insertion changes no other
      // neighbour's g or flags), so their loads overlap instead of waiting one by one.
      const U32 g = nodes[size_t(current)].g;
      U32 newG[8];
      U32 open = 0;
      U32 better = 0;
      for (S32 d = 0; d < 8; d++) {
         const U8 byte = bytes[current + offsets[d]];
         newG[d] = g + kStepCost[d] + U32(byte & kCostBits);
         open |= U32((byte & mask) == 0) << d;
         // Reached before in this search: taken again only for a g no worse.
         const SearchNode& node = nodes[size_t(current + offsets[d])];
         const bool seen = (node.mark >> 2) == searchStamp && (node.mark & (kOpen | kClosed)) != 0;
         better |= U32(!seen || node.g >= newG[d]) << d;
      }
      const U32 before = RotateLeft8(open);
      const U32 after = RotateRight8(open);
      const U32 sides = cutCorners ? (before | after) : (before & after);
      U32 accepted = open & (kStraight | (sides & kDiagonal)) & better;
      const S32 column = current % rowStep;
      const S32 row = current / rowStep;
      while (accepted != 0) {
         const S32 d = std::countr_zero(accepted);
         accepted &= accepted - 1;
         InsertOpen(current + offsets[d], current, newG[d],
                    estimate(column + kStepColumn[d], row + kStepRow[d]));
      }
      nodes[size_t(current)].mark = (searchStamp << 2) | kClosed;
      nodeLinks[size_t(current)].next = current;
   }
   return false;
}

void AIPathingGrid::MergeStraightRuns(S32 goal, S32 start)
{
   S32 anchor = goal;
   S32 current = anchor;
   bool straight = true;
   bool diagonal = true;
   while (current != start) {
      const S32 p = nodes[size_t(current)].parent;
      const S32 pc = PaddedColumn(p);
      const S32 pr = PaddedRow(p);
      const S32 ac = PaddedColumn(anchor);
      const S32 ar = PaddedRow(anchor);
      if (straight && (pc == ac || pr == ar)) {
         diagonal = false;
         nodes[size_t(anchor)].parent = p;
         current = p;
      } else if (diagonal && std::abs(pc - ac) == std::abs(pr - ar)) {
         straight = false;
         nodes[size_t(anchor)].parent = p;
         current = p;
      } else {
         anchor = current;
         straight = diagonal = true;
      }
   }
}

void AIPathingGrid::SmoothLineOfSight(S32 goal, S32 start)
{
   S32 anchor = goal;
   if (anchor == start)
      return;
   S32 probe = nodes[size_t(anchor)].parent;
   while (probe != start) {
      probe = nodes[size_t(probe)].parent;
      if (LineClear(F32(PaddedColumn(anchor)) + 0.5f, F32(PaddedRow(anchor)) + 0.5f,
                    F32(PaddedColumn(probe)) + 0.5f, F32(PaddedRow(probe)) + 0.5f))
         nodes[size_t(anchor)].parent = probe;
      else
         anchor = nodes[size_t(anchor)].parent;
   }
}

bool AIPathingGrid::LineClear(F32 ax, F32 ay, F32 bx, F32 by) const
{
   const F32 mx = (ax + bx) * 0.5f;
   const F32 my = (ay + by) * 0.5f;
   if (IsCellBlocked(S32(mx), S32(my)))
      return false;
   if (std::fabs(bx - ax) < 0.25f && std::fabs(by - ay) < 0.25f)
      return true;
   return LineClear(ax, ay, mx, my) && LineClear(mx, my, bx, by);
}

void AIPathingGrid::BuildRoute(std::deque<Point2F>& waypoints)
{
   routeScratch.clear();
   if (resultNode != kNone) {
      S32 index = resultNode;
      while (true) {
         routeScratch.push_back(index);
         const S32 parent = nodes[size_t(index)].parent;
         if (parent == index)
            break;
         index = parent;
      }
   }
   waypoints.clear();
   const hw2terr::WorldRect terrain = hw2terr::GetTerrainWorldRect();
   // Collected goal first; the start (last) is where the object already stands.
   for (size_t i = routeScratch.size(); i-- > 1;) {
      const S32 cell = routeScratch[i - 1];
      waypoints.push_back(Point2F((F32(PaddedColumn(cell)) + 0.5f) * cellSizeX + terrain.x0,
                                  (F32(PaddedRow(cell)) + 0.5f) * cellSizeY + terrain.y0));
   }
}

bool AIPathingGrid::FindPath(const Point2F& start, const Point2F& goal, std::deque<Point2F>& waypoints,
                             S32& options, bool& sameRegion)
{
   if (cellCount == 0)
      return false;
   auto cellOf = [this](const Point2F& cellUnits) {
      const S32 c = std::clamp(S32(std::floor(cellUnits.x)), 0, S32(width) - 1);
      const S32 r = std::clamp(S32(std::floor(cellUnits.y)), 0, S32(height) - 1);
      return IndexOf(c, r);
   };
   const S32 startIndex = cellOf(ToCellUnits(start));
   S32 goalIndex = cellOf(ToCellUnits(goal));

   sameRegion = true;
   if (regions[size_t(startIndex)] != regions[size_t(goalIndex)]) {
      sameRegion = false;
      if (!FindSubstitute(startIndex, goalIndex))
         return false;
   }

   if (options & kLineOfSight)
      options |= kMergeStraightRuns;
   ResetNodes();
   if (!Search(PaddedOf(startIndex), PaddedOf(goalIndex), options)) {
      S32 substitute = goalIndex;
      if (!FindSubstitute(startIndex, substitute))
         return false;
   }
   BuildRoute(waypoints);
   return true;
}

} // namespace KVG
