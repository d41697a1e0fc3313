// The grid's path search: A* over the cost bytes with eight neighbours (10 straight, 14
// diagonal, plus the target's cost) and an unscaled Manhattan estimate, then smoothing of
// straight runs and by line of sight. An unreachable goal moves to the first cell of the
// start's region on the line back toward the start.
//
// Nothing is allocated while searching: the nodes live in the grid's array and the open
// list is threaded through them. Instead of zeroing the arrays before each search, a node
// whose stamp is not the search's counts as zero.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Game/AI/Pathing/AI_PathingGrid.h"
#include "engine/terrain/hw2terrcommon.h"

namespace KVG {

namespace {

constexpr S32 kStepColumn[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr S32 kStepRow[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

} // namespace

void AIPathingGrid::Touch(S32 index)
{
   NodeMark& mark = nodeMarks[size_t(index)];
   if ((mark.mark >> 2) != searchStamp) {
      mark = NodeMark{0, searchStamp << 2};
      nodeLinks[size_t(index)] = NodeLinks{0, 0, 0, 0};
   }
}

void AIPathingGrid::ResetNodes()
{
   if (++searchStamp >= (1u << 30)) {
      std::fill(nodeMarks.begin(), nodeMarks.end(), NodeMark{});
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

void AIPathingGrid::Unlink(S32 index)
{
   NodeLinks& node = nodeLinks[size_t(index)];
   const U32 f = F(index);
   const U32 slot = f % kRing;
   const bool isFront = node.prev == index;
   const bool isBack = node.next == index;
   if (bucketFirst[slot] == index && bucketLast[slot] == index)
      bucketFirst[slot] = bucketLast[slot] = kNone;
   else if (bucketFirst[slot] == index)
      bucketFirst[slot] = node.next;
   else if (bucketLast[slot] == index)
      bucketLast[slot] = node.prev;
   if (isFront && isBack) {
      openFront = openBack = kNone;
   } else if (isFront) {
      openFront = node.next;
      nodeLinks[size_t(node.next)].prev = node.next;
   } else if (isBack) {
      openBack = node.prev;
      nodeLinks[size_t(node.prev)].next = node.prev;
   } else {
      nodeLinks[size_t(node.prev)].next = node.next;
      nodeLinks[size_t(node.next)].prev = node.prev;
   }
   node.prev = node.next = index;
   SetFlags(index, U8(Flags(index) & ~kOpen));
   openCount--;
   if (insertHint == index)
      insertHint = kNone;
}

void AIPathingGrid::LinkBefore(S32 index, S32 at)
{
   NodeLinks& node = nodeLinks[size_t(index)];
   NodeLinks& after = nodeLinks[size_t(at)];
   if (after.prev == at) {
      openFront = index;
      node.prev = index;
   } else {
      node.prev = after.prev;
      nodeLinks[size_t(after.prev)].next = index;
   }
   node.next = at;
   after.prev = index;
}

void AIPathingGrid::LinkAfter(S32 index, S32 at)
{
   NodeLinks& node = nodeLinks[size_t(index)];
   NodeLinks& before = nodeLinks[size_t(at)];
   if (before.next == at) {
      openBack = index;
      node.next = index;
   } else {
      node.next = before.next;
      nodeLinks[size_t(before.next)].prev = index;
   }
   node.prev = at;
   before.next = index;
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

void AIPathingGrid::InsertOpen(S32 index, S32 column, S32 row, S32 parent, U32 g)
{
   Touch(index);
   if (Flags(index) & kOpen)
      Unlink(index);
   NodeLinks& node = nodeLinks[size_t(index)];
   nodeMarks[size_t(index)].g = g;
   node.h = U32(std::abs(column - goalColumn) + std::abs(row - goalRow));
   node.parent = parent;
   SetFlags(index, kOpen);
   const U32 t = g + node.h;

   // Where the list's walks would stop: after the node's f run (walking back from the back,
   // or from a hint above t), before the first node of f >= t (walking on from the front or a
   // hint below t), or right after a hint of the same f.
   if (openFront == kNone) {
      node.prev = node.next = index;
      openFront = openBack = index;
   } else if (t >= F(openBack)) {
      LinkAfter(index, openBack);
   } else if (F(openFront) >= t) {
      LinkBefore(index, openFront);
   } else if (insertHint != kNone) {
      const U32 hintF = F(insertHint);
      if (hintF < t)
         LinkBefore(index, FirstAtLeast(t));
      else if (hintF == t)
         LinkAfter(index, insertHint);
      else
         LinkAfter(index, LastAtMost(t));
   } else if (t - F(openFront) < F(openBack) - t) {
      LinkBefore(index, FirstAtLeast(t));
   } else {
      LinkAfter(index, LastAtMost(t));
   }

   const U32 slot = t % kRing;
   if (bucketFirst[slot] == kNone) {
      bucketFirst[slot] = bucketLast[slot] = index;
   } else {
      if (node.next == bucketFirst[slot] && node.next != index)
         bucketFirst[slot] = index;
      if (node.prev == bucketLast[slot] && node.prev != index)
         bucketLast[slot] = index;
   }
   insertHint = index;
   openCount++;
}

bool AIPathingGrid::AcceptStep(S32 from, S32 column, S32 row, S32 direction, S32 options, U32& newG)
{
   const S32 dc = kStepColumn[direction];
   const S32 dr = kStepRow[direction];
   const S32 tc = column + dc;
   const S32 tr = row + dr;
   if (tc < 0 || tr < 0 || tc >= S32(width) || tr >= S32(height))
      return false;
   const U8 mask = (options & kIgnoreBlocked) ? U8(0) : kBlockedBit;
   const S32 rowStep = dr * S32(width);
   const S32 target = from + rowStep + dc;
   const U8 byte = costBytes[size_t(target)];
   if (byte & mask)
      return false;
   const bool diagonal = dc != 0 && dr != 0;
   if (diagonal) {
      const bool sideA = (costBytes[size_t(from + rowStep)] & mask) != 0;
      const bool sideB = (costBytes[size_t(from + dc)] & mask) != 0;
      if ((options & kCutCorners) ? (sideA && sideB) : (sideA || sideB))
         return false;
   }
   newG = nodeMarks[size_t(from)].g + (diagonal ? 14u : 10u) + U32(byte & kCostBits);
   const NodeMark& node = nodeMarks[size_t(target)];
   if ((node.mark >> 2) != searchStamp || (node.mark & (kOpen | kClosed)) == 0)
      return true;
   return node.g >= newG;
}

bool AIPathingGrid::Search(S32 startIndex, S32 goalIndex, S32 options)
{
   goalColumn = ColumnOf(goalIndex);
   goalRow = RowOf(goalIndex);
   InsertOpen(startIndex, ColumnOf(startIndex), RowOf(startIndex), startIndex,
              10u + U32(costBytes[size_t(startIndex)] & kCostBits));
   while (openFront != kNone) {
      const S32 current = openFront;
      Unlink(current);
      nodesExpanded++;
      if (current == goalIndex) {
         SetFlags(current, U8(Flags(current) | kClosed));
         nodeLinks[size_t(current)].next = current;
         if (options & kMergeStraightRuns)
            MergeStraightRuns(goalIndex, startIndex);
         if (options & kLineOfSight)
            SmoothLineOfSight(goalIndex, startIndex);
         resultNode = current;
         return true;
      }
      const S32 column = ColumnOf(current);
      const S32 row = RowOf(current);
      for (S32 d = 0; d < 8; d++) {
         U32 newG = 0;
         if (!AcceptStep(current, column, row, d, options, newG))
            continue;
         const S32 tc = column + kStepColumn[d];
         const S32 tr = row + kStepRow[d];
         const S32 target = current + kStepRow[d] * S32(width) + kStepColumn[d];
         Touch(target);
         SetFlags(target, U8(Flags(target) & ~kClosed));
         InsertOpen(target, tc, tr, current, newG);
      }
      SetFlags(current, U8(Flags(current) | kClosed));
      nodeLinks[size_t(current)].next = current;
   }
   return false;
}

void AIPathingGrid::MergeStraightRuns(S32 goalIndex, S32 startIndex)
{
   S32 anchor = goalIndex;
   S32 current = anchor;
   bool straight = true;
   bool diagonal = true;
   while (current != startIndex) {
      const S32 p = nodeLinks[size_t(current)].parent;
      const S32 pc = ColumnOf(p);
      const S32 pr = RowOf(p);
      const S32 ac = ColumnOf(anchor);
      const S32 ar = RowOf(anchor);
      if (straight && (pc == ac || pr == ar)) {
         diagonal = false;
         nodeLinks[size_t(anchor)].parent = p;
         current = p;
      } else if (diagonal && std::abs(pc - ac) == std::abs(pr - ar)) {
         straight = false;
         nodeLinks[size_t(anchor)].parent = p;
         current = p;
      } else {
         anchor = current;
         straight = diagonal = true;
      }
   }
}

void AIPathingGrid::SmoothLineOfSight(S32 goalIndex, S32 startIndex)
{
   S32 anchor = goalIndex;
   if (anchor == startIndex)
      return;
   S32 probe = nodeLinks[size_t(anchor)].parent;
   while (probe != startIndex) {
      probe = nodeLinks[size_t(probe)].parent;
      if (LineClear(F32(ColumnOf(anchor)) + 0.5f, F32(RowOf(anchor)) + 0.5f, F32(ColumnOf(probe)) + 0.5f,
                    F32(RowOf(probe)) + 0.5f))
         nodeLinks[size_t(anchor)].parent = probe;
      else
         anchor = nodeLinks[size_t(anchor)].parent;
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
         const S32 parent = nodeLinks[size_t(index)].parent;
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
      waypoints.push_back(Point2F((F32(ColumnOf(cell)) + 0.5f) * cellSizeX + terrain.x0,
                                  (F32(RowOf(cell)) + 0.5f) * cellSizeY + terrain.y0));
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
   if (!Search(startIndex, goalIndex, options)) {
      S32 substitute = goalIndex;
      if (!FindSubstitute(startIndex, substitute))
         return false;
   }
   BuildRoute(waypoints);
   return true;
}

} // namespace KVG
