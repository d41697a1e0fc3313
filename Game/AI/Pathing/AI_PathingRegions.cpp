// Region labels of the pathing grid: the full labelling, flood fills, merging and splitting
// a region, and relabelling a changed rectangle from the ids around it.

#include <algorithm>

#include "Game/AI/Pathing/AI_PathingGrid.h"
#include "Game/World/ObjectSystem/os_objectman.h"

namespace KVG {

// Gives each cell a region id so that reachability can be tested by comparing two numbers. Id -1
// means unlabelled, 0 is blocked land joined to the map edge, and higher ids come from
// regionCounter. LabelAllRegions must run first, because RelabelRegion and LabelRegionsInRect do
// nothing until it has set the flag. For a changed rectangle, CollectAroundArea finds the regions
// touching an unlabelled area and Flood spreads the chosen id.
S32 AIPathingGrid::GetRegion(S32 column, S32 row) const
{
   return Contains(column, row) ? regions[size_t(IndexOf(column, row))] : -1;
}

// Compares labels only, so two unlabelled cells on the grid also count as the same region.
bool AIPathingGrid::IsSameRegion(const Point2F& worldA, const Point2F& worldB) const
{
   const Point2I a = WorldToCell(worldA);
   const Point2I b = WorldToCell(worldB);
   if (!Contains(a.x, a.y) || !Contains(b.x, b.y))
      return false;
   return GetRegion(a.x, a.y) == GetRegion(b.x, b.y);
}

// Leaves regionsLabelled set, unlike ClearRegions, so that LabelRegionsInRect can fill the gap
// afterwards.
void AIPathingGrid::InvalidateRegions(const RectI& rect)
{
   for (S32 r = rect.point.y; r < rect.point.y + rect.extent.y; r++)
      for (S32 c = rect.point.x; c < rect.point.x + rect.extent.x; c++)
         if (Contains(c, r))
            regions[size_t(IndexOf(c, r))] = -1;
}

void AIPathingGrid::ClearRegions()
{
   if (!regionsLabelled)
      return;
   regionsLabelled = false;
   std::fill(regions.begin(), regions.end(), -1);
}

// Spreads newId breadth first from index to 4-connected cells that hold the old id and have the
// given blocked state. The start cell itself is not checked against that state.
void AIPathingGrid::Flood(S32 index, S32 newId, bool blockedState)
{
   const S32 oldId = regions[size_t(index)];
   // Without this return, relabelled cells would still match the old id and join the list again
   // and again, past its end.
   if (oldId == newId)
      return;
   regions[size_t(index)] = newId;
   // Every cell joins the list once (it takes the new id as it joins), so the list never
   // holds more than the grid's cells.
   size_t head = 0;
   size_t tail = 0;
   fifo[tail++] = index;
   const S32 w = S32(width);
   while (head < tail) {
      const S32 cell = fifo[head++];
      const S32 column = ColumnOf(cell);
      const S32 row = RowOf(cell);
      // Edges are tested by row and column, since index + 1 in the last column would wrap to the
      // next row.
      const S32 next[4] = {row > 0 ? cell - w : -1, row + 1 < S32(height) ? cell + w : -1,
                           column > 0 ? cell - 1 : -1, column + 1 < w ? cell + 1 : -1};
      for (const S32 n : next)
         if (n >= 0 && regions[size_t(n)] == oldId && IsBlockedAt(n) == blockedState) {
            regions[size_t(n)] = newId;
            fifo[tail++] = n;
         }
   }
}

void AIPathingGrid::LabelAllRegions()
{
   if (cellCount == 0 || regionsLabelled)
      return;
   regionsLabelled = true;
   // Blocked land touching the map edge is one region, 0.
   auto floodEdge = [this](S32 c, S32 r) {
      const S32 index = IndexOf(c, r);
      if (regions[size_t(index)] == -1 && IsBlockedAt(index))
         Flood(index, 0, true);
   };
   // Edge land is flooded before the general pass, which would otherwise give it ordinary ids.
   for (S32 c = 0; c < S32(width); c++) {
      floodEdge(c, 0);
      floodEdge(c, S32(height) - 1);
   }
   for (S32 r = 1; r < S32(height) - 1; r++) {
      floodEdge(0, r);
      floodEdge(S32(width) - 1, r);
   }
   regionCounter = 0;
   // Every cell still at -1 starts a new region. The blocked state passed to Flood keeps open and
   // blocked cells apart while both are still unlabelled.
   for (S32 c = 0; c < S32(width); c++)
      for (S32 r = 0; r < S32(height); r++) {
         const S32 index = IndexOf(c, r);
         if (regions[size_t(index)] == -1)
            Flood(index, ++regionCounter, IsBlockedAt(index));
      }
}

// Merging gives cellB's region the id of cellA's; splitting gives cellB's side a fresh id. With
// both cells in region 3 and the counter at 7, a split relabels cellB's side 8. The flood spreads
// over open cells only, so the cells that cut the region must be blocked before a split.
void AIPathingGrid::RelabelRegion(const Point2I& cellA, const Point2I& cellB, S32 mode)
{
   if (!regionsLabelled || !Contains(cellA.x, cellA.y) || !Contains(cellB.x, cellB.y))
      return;
   const S32 a = IndexOf(cellA.x, cellA.y);
   const S32 b = IndexOf(cellB.x, cellB.y);
   if (mode == kMerge) {
      if (regions[size_t(a)] != regions[size_t(b)])
         Flood(b, regions[size_t(a)], false);
   } else if (mode == kSplit) {
      if (regions[size_t(a)] == regions[size_t(b)])
         Flood(b, ++regionCounter, false);
   }
}

// Walks the outline around the unlabelled area that starts at startIndex, on the cells of
// the other blocked state and on the one-cell margin around the rectangle, and lists the
// ids of the same-state cells met on the way (the regions the area touches).
S32 AIPathingGrid::CollectAroundArea(S32 startIndex, const RectI& rect, std::vector<S32>& ids,
                                     std::vector<S32>& cells)
{
   ids.clear();
   cells.clear();
   const bool state = IsBlockedAt(startIndex);
   const S32 x0 = rect.point.x - 1;
   const S32 y0 = rect.point.y - 1;
   // A rectangle at (10, 10) of 3 x 2 cells grows to columns 9 to 13 and rows 9 to 12.
   const S32 x1 = rect.point.x + rect.extent.x; // inclusive far edge of the grown rectangle
   const S32 y1 = rect.point.y + rect.extent.y;
   auto inGrown = [&](S32 c, S32 r) { return c >= x0 && c <= x1 && r >= y0 && r <= y1; };
   auto onMargin = [&](S32 c, S32 r) { return c == x0 || c == x1 || r == y0 || r == y1; };
   auto blockedAt = [&](S32 c, S32 r) { return IsCellBlocked(c, r); };

   S32 column = ColumnOf(startIndex);
   S32 row = RowOf(startIndex);
   // Climbs from the start to the first cell of the other state or the margin row, a cell the
   // outline walk may stand on.
   do
      row--;
   while (row >= rect.point.y && blockedAt(column, row) == state);

   // Headings are 0 down, 1 right, 2 up, 3 left, with rows growing downwards.
   static constexpr S32 kStepColumn[4] = {0, 1, 0, -1};
   static constexpr S32 kStepRow[4] = {1, 0, -1, 0};
   S32 heading = 2;
   S32 lastMet = -1;
   auto visit = [&](S32 c, S32 r) {
      const S32 id = GetRegion(c, r);
      if (id == -1)
         return;
      if (blockedAt(c, r) == state) {
         const bool listed = std::find(ids.begin(), ids.end(), id) != ids.end();
         // A run of cells with one id is listed once, but the id is listed again if met after a
         // gap, as that stretch may need its own flood.
         if (!(listed && id == lastMet)) {
            ids.push_back(id);
            cells.push_back(IndexOf(c, r));
         }
         lastMet = id;
      } else {
         lastMet = -1;
      }
   };

   const S32 firstColumn = column;
   const S32 firstRow = row;
   // An outline that never closes (a shape the walk cannot go round) still ends.
   const S64 maxSteps = 4 * S64(rect.extent.x + 2) * S64(rect.extent.y + 2);
   visit(column, row);
   for (S64 step = 0; step < maxSteps; step++) {
      bool moved = false;
      // Tries a right turn, then straight on, then left, which keeps the area on the walker's
      // right. Heading up (2), that is right (1), up (2), left (3).
      for (const S32 turn : {3, 0, 1}) {
         const S32 d = (heading + turn) & 3;
         const S32 c = column + kStepColumn[d];
         const S32 r = row + kStepRow[d];
         if (inGrown(c, r) && (onMargin(c, r) || blockedAt(c, r) != state)) {
            column = c;
            row = r;
            heading = d;
            moved = true;
            break;
         }
      }
      // A dead end: turn round and step back.
      if (!moved) {
         heading = (heading + 2) & 3;
         column += kStepColumn[heading];
         row += kStepRow[heading];
      }
      if (column == firstColumn && row == firstRow)
         break;
      visit(column, row);
   }
   // The walk is a loop, so a run that spans its starting point appears at both ends: ids 3, 5, 3
   // become 3, 5.
   if (ids.size() > 1 && ids.back() == ids.front()) {
      ids.pop_back();
      cells.pop_back();
   }
   return S32(ids.size());
}

void AIPathingGrid::LabelRegionsInRect(const RectI& rect, bool merge)
{
   if (!regionsLabelled)
      return;
   std::vector<S32> ids;
   std::vector<S32> cells;
   for (S32 r = rect.point.y; r < rect.point.y + rect.extent.y; r++)
      for (S32 c = rect.point.x; c < rect.point.x + rect.extent.x; c++) {
         // Cells already labelled by a flood from an earlier cell of this scan are skipped.
         if (!Contains(c, r) || regions[size_t(IndexOf(c, r))] != -1)
            continue;
         const S32 start = IndexOf(c, r);
         const bool state = IsBlockedAt(start);
         const S32 found = CollectAroundArea(start, rect, ids, cells);
         // No same-state region touches the area, so it becomes a new one.
         if (found == 0) {
            Flood(start, ++regionCounter, state);
         } else if (found == 1 || !merge) {
            // The area takes the first id met, then the other stretches are flooded to that id
            // too. Flood returns at once for those that already have it.
            Flood(start, ids[0], state);
            for (size_t i = 1; i < cells.size(); i++)
               Flood(cells[i], ids[0], IsBlockedAt(cells[i]));
         } else {
            // Stamps the whole rectangle, whatever each cell's blocked state, so the rest of the
            // scan finds nothing unlabelled. With ids 3 and 5 around it, region 5 is then flooded
            // to 3.
            for (S32 rr = rect.point.y; rr < rect.point.y + rect.extent.y; rr++)
               for (S32 cc = rect.point.x; cc < rect.point.x + rect.extent.x; cc++)
                  if (Contains(cc, rr))
                     regions[size_t(IndexOf(cc, rr))] = ids[0];
            for (size_t i = 1; i < cells.size(); i++)
               if (ids[i] != ids[0])
                  Flood(cells[i], ids[0], IsBlockedAt(cells[i]));
         }
      }
   // Sent once the labels are final, with the rectangle in cells, even if no label changed.
   if (ObjectMan* manager = ObjectMan::GetInstance())
      manager->NotifyAIPathingChanged(
         RectF(F32(rect.point.x), F32(rect.point.y), F32(rect.extent.x), F32(rect.extent.y)));
}

} // namespace KVG
