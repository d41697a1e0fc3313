// The pathing grid's cells: size, cost bytes, occupants and the request queue.

#include "Game/AI/Pathing/AI_PathingGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/terrain/hw2terrcommon.h"

namespace KVG {

// Stores the cells in row order and keeps two copies of each cost byte: the plain one for queries
// and a padded one for the search. Setters reach both through WriteByte, so the copies agree. A
// change of blocked state also drops the cell's region id until it is labelled again. Occupant
// lists and the request queue hold plain object ids, and id 0 is refused as an occupant.
AIPathingGrid::AIPathingGrid(const String& gridName) : name(gridName) {}

void AIPathingGrid::Resize(U32 newWidth, U32 newHeight)
{
   // A zero dimension leaves the former size and contents in place.
   if (newWidth < 1 || newHeight < 1)
      return;
   width = newWidth;
   height = newHeight;
   cellCount = width * height;
   // New cells are open with an extra cost of 1.
   costBytes.assign(cellCount, 1);
   // The ring adds a cell on every side: a 500 x 500 grid has a stride of 502 and 252004 padded
   // bytes, and cell (0, 0) lies at padded index 503.
   stride = width + 2;
   const size_t paddedCount = size_t(stride) * (height + 2);
   // Everything starts as outside and blocked, then the rows below open the inner cells, which
   // leaves just the ring closed.
   paddedBytes.assign(paddedCount, U8(kOutsideBit | kBlockedBit));
   for (U32 r = 0; r < height; r++)
      std::fill_n(paddedBytes.begin() + PaddedOf(0, S32(r)), width, U8(1));
   nodes.assign(paddedCount, SearchNode{});
   nodeLinks.assign(paddedCount, NodeLinks{});
   searchStamp = 0;
   resultNode = kNone;
   regions.assign(cellCount, -1);
   occupants.assign(cellCount, std::vector<S32>());
   // Flood indexes this list without growing it, so it needs room for every cell.
   fifo.assign(cellCount, 0);
   routeScratch.clear();
   routeScratch.reserve(cellCount);
}

void AIPathingGrid::SetCellSizeX(F32 size)
{
   // WorldToCell divides by the cell size, so zero, negative and NaN sizes are ignored.
   if (size > 0.0f)
      cellSizeX = size;
}

void AIPathingGrid::SetCellSizeY(F32 size)
{
   if (size > 0.0f)
      cellSizeY = size;
}

bool AIPathingGrid::IsCellBlocked(S32 column, S32 row) const
{
   // Outside counts as blocked; the outline walk in CollectAroundArea relies on this at the map
   // edge.
   return !Contains(column, row) || IsBlockedAt(IndexOf(column, row));
}

F32 AIPathingGrid::GetCellCost(S32 column, S32 row) const
{
   return Contains(column, row) ? F32(costBytes[size_t(IndexOf(column, row))] & kCostBits) : 0.0f;
}

void AIPathingGrid::SetCellCost(S32 column, S32 row, F32 cost)
{
   if (!Contains(column, row))
      return;
   const S32 index = IndexOf(column, row);
   const U8 byte = costBytes[size_t(index)];
   // Only the low six bits are replaced, so the blocked bit survives. The fraction is dropped and
   // the value wraps past 63: 2.7 is stored as 2, and 70 as 6.
   WriteByte(index, U8((byte & ~kCostBits) | (S32(cost) & kCostBits)));
}

void AIPathingGrid::SetCellBlocked(S32 column, S32 row, bool blocked)
{
   if (!Contains(column, row))
      return;
   const S32 index = IndexOf(column, row);
   const U8 byte = costBytes[size_t(index)];
   // An unchanged state returns early so that the cell keeps its region id.
   if (((byte & kBlockedBit) != 0) == blocked)
      return;
   WriteByte(index, blocked ? U8(byte | kBlockedBit) : U8(byte & ~kBlockedBit));
   regions[size_t(index)] = -1;
}

void AIPathingGrid::WriteByte(S32 index, U8 byte)
{
   costBytes[size_t(index)] = byte;
   paddedBytes[size_t(PaddedOf(index))] = byte;
}

Point2I AIPathingGrid::WorldToCell(const Point2F& world) const
{
   const hw2terr::WorldRect terrain = hw2terr::GetTerrainWorldRect();
   // Floor keeps points just below the low corner off the grid: an offset of -0.5 gives cell -1,
   // where a plain cast would give 0.
   return Point2I(S32(std::floor((world.x - terrain.x0) / cellSizeX)),
                  S32(std::floor((world.y - terrain.y0) / cellSizeY)));
}

//------------------------------------------------------------------------------------------
// Occupants

bool AIPathingGrid::HasOccupants(S32 column, S32 row) const
{
   return Contains(column, row) && !occupants[size_t(IndexOf(column, row))].empty();
}

bool AIPathingGrid::HasOccupant(S32 column, S32 row, S32 id) const
{
   if (!Contains(column, row) || id == 0)
      return false;
   const std::vector<S32>& list = occupants[size_t(IndexOf(column, row))];
   return std::find(list.begin(), list.end(), id) != list.end();
}

bool AIPathingGrid::AddOccupant(S32 column, S32 row, S32 id)
{
   if (!Contains(column, row) || id == 0)
      return false;
   // Clearing the eight neighbours first keeps an object that moves one cell from being listed in
   // both. A longer jump is not covered, so the caller must remove the old entry itself.
   for (S32 dc = -1; dc <= 1; dc++)
      for (S32 dr = -1; dr <= 1; dr++)
         if ((dc != 0 || dr != 0) && Contains(column + dc, row + dr))
            RemoveOccupant(column + dc, row + dr, id);
   if (!HasOccupant(column, row, id))
      occupants[size_t(IndexOf(column, row))].push_back(id);
   return true;
}

bool AIPathingGrid::RemoveOccupant(S32 column, S32 row, S32 id)
{
   if (!Contains(column, row) || id == 0)
      return false;
   std::vector<S32>& list = occupants[size_t(IndexOf(column, row))];
   const auto found = std::find(list.begin(), list.end(), id);
   if (found != list.end())
      list.erase(found);
   // True means the cell and id were valid, not that the id was listed.
   return true;
}

std::vector<S32> AIPathingGrid::OccupantsAround(S32 column, S32 row) const
{
   std::vector<S32> ids;
   if (!Contains(column, row))
      return ids;
   // The centre cell is included, and the result is a copy, so callers may edit the lists while
   // walking it.
   for (S32 c = column - 1; c <= column + 1; c++)
      for (S32 r = row - 1; r <= row + 1; r++)
         if (Contains(c, r)) {
            const std::vector<S32>& list = occupants[size_t(IndexOf(c, r))];
            ids.insert(ids.end(), list.begin(), list.end());
         }
   return ids;
}

void AIPathingGrid::OccupantsInRect(const Point2I& minCell, const Point2I& maxCell,
                                    std::vector<S32>* out) const
{
   if (!out || cellCount == 0)
      return;
   // Clamping lets the rectangle overhang the grid; one wholly outside or with swapped corners
   // adds nothing.
   const S32 c0 = std::max(minCell.x, 0);
   const S32 r0 = std::max(minCell.y, 0);
   const S32 c1 = std::min(maxCell.x, S32(width) - 1);
   const S32 r1 = std::min(maxCell.y, S32(height) - 1);
   for (S32 r = r0; r <= r1; r++)
      for (S32 c = c0; c <= c1; c++) {
         const std::vector<S32>& list = occupants[size_t(IndexOf(c, r))];
         out->insert(out->end(), list.begin(), list.end());
      }
}

//------------------------------------------------------------------------------------------
// Request queue

void AIPathingGrid::QueueRequest(S32 id)
{
   requestQueue.push_back(id);
}

void AIPathingGrid::RemoveRequest(S32 id)
{
   // Removes just the oldest entry of the id; the queue may hold the same id more than once.
   const auto found = std::find(requestQueue.begin(), requestQueue.end(), id);
   if (found != requestQueue.end())
      requestQueue.erase(found);
}

void AIPathingGrid::RemoveAllRequests(S32 id)
{
   requestQueue.erase(std::remove(requestQueue.begin(), requestQueue.end(), id), requestQueue.end());
}

} // namespace KVG
