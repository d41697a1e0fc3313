#pragma once
// The three grids laid over the terrain block: the terrain grid (one tile per square), the
// object grid (2 x 2 cells per square) and the footprint ("detail") grid (4 x 4 cells per
// square). Tiles are row-major: tile (x, y) at x + y * width.

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/mPoint.h"
#include "engine/core/types.h"

namespace KVG {
class FileStream;
}

namespace hw2terr {

// Placement codes of the footprint grid's tiles: blocked, two restricted placement classes, and
// free from TileFree up.
enum TileCode : S32
{
   TileBlocked = 0,
   TileRestricted1 = 1,
   TileRestricted2 = 2,
   TileFree = 3,
};

// Cells [x0, x1) x [y0, y1) with a cursor for walking them row by row.
class GridRectangle
{
public:
   typedef Point2I (*CellConversion)(F32 x, F32 y);

   GridRectangle() = default;
   GridRectangle(S32 ax0, S32 ay0, S32 ax1, S32 ay1) : x0(ax0), y0(ay0), x1(ax1), y1(ay1) {}
   virtual ~GridRectangle() = default;

   void Set(const Point2I& p0, const Point2I& p1);
   // The cells of the square around centre with half side r, through convert (one of the
   // world-to-cell conversions), each corner clamped into the closed ranges of clamp.
   void SetFromCircle(const Point2F& centre, F32 r, CellConversion convert, const GridRectangle& clamp);
   // Each corner into the closed ranges of clamp.
   void ClampTo(const GridRectangle& clamp);
   void Begin();
   // The next cell, x fastest; false once every row is done.
   bool Next(Point2I& out);

   S32 x0 = 0, y0 = 0, x1 = 0, y1 = 0;
   S32 cx = 0, cy = 0;
};

struct terTile
{
   S32 value = -1; // terrain texture painted under the square by placement; -1 none
};

struct objTile
{
   char name[256] = {};
   S32 fog = 0;          // 2 once the cell has been fully revealed
   std::vector<S32> ids; // objects whose footprint covers part of the cell, no duplicates
};

struct detailTile
{
   detailTile() = default;
   // Copies value, code, the cliff and water-code bytes and the entries; not the scan mark
   // nor the water byte, which belong to the cell where they were set.
   detailTile(const detailTile& o);
   detailTile& operator=(const detailTile& o);

   std::vector<std::pair<S32, S32>> entries; // (object id, footprint cell code), newest first
   S32 code = TileFree;                      // a TileCode
   F32 value = 1.0f;                         // step cost for land pathing; 0 blocked
   U8 scanMark = 0;
   U8 cliff = 0;
   U8 waterCode = 0;
   U8 water = 0;
};

template <typename T> class Grid
{
public:
   Grid() = default;
   Grid(U32 w, U32 h) { Resize(w, h, false); }
   Grid(const Grid&) = delete;
   Grid& operator=(const Grid&) = delete;
   virtual ~Grid() = default;

   // No bounds check: x < width, y < height.
   virtual T& GetTile(U32 x, U32 y) { return tiles[size_t(x) + size_t(y) * width]; }
   const T& GetTile(U32 x, U32 y) const { return tiles[size_t(x) + size_t(y) * width]; }
   bool Contains(S32 x, S32 y) const { return x >= 0 && y >= 0 && U32(x) < width && U32(y) < height; }

   // New default tiles of w x h; with keep the overlapping tiles are copied over.
   void Resize(U32 w, U32 h, bool keep)
   {
      std::unique_ptr<T[]> fresh(new T[size_t(w) * size_t(h)]);
      if (keep && tiles) {
         const U32 cw = w < width ? w : width;
         const U32 ch = h < height ? h : height;
         for (U32 y = 0; y < ch; y++)
            for (U32 x = 0; x < cw; x++)
               fresh[size_t(x) + size_t(y) * w] = tiles[size_t(x) + size_t(y) * width];
      }
      tiles = std::move(fresh);
      width = w;
      height = h;
      bounds.x1 = S32(w);
      bounds.y1 = S32(h);
   }
   // Every tile to its default.
   void Reset()
   {
      const size_t n = size_t(width) * size_t(height);
      // Rebuilt rather than assigned: a tile's assignment leaves some bytes alone.
      for (size_t i = 0; i < n; i++) {
         std::destroy_at(&tiles[i]);
         std::construct_at(&tiles[i]);
      }
   }
   size_t GetTileCount() const { return size_t(width) * size_t(height); }

   std::unique_ptr<T[]> tiles;
   U32 width = 0;
   U32 height = 0;
   GridRectangle bounds; // (0, 0, width, height)
};

// Calls f with each tile of the rectangle, row by row; the rectangle lies inside the grid.
template <typename T, typename F> void ForEachTile(Grid<T>& grid, GridRectangle rect, F f)
{
   rect.Begin();
   Point2I cell;
   while (rect.Next(cell))
      f(grid.GetTile(U32(cell.x), U32(cell.y)));
}

class terGrid : public Grid<terTile>
{
public:
   using Grid::Grid;
   // The terrain grid's section of a saved game: width, height, then the tiles (int32 each).
   bool Save(KVG::FileStream& stream);
   // Refuses (false, the grid unchanged) a size other than this grid's or a section shorter
   // than its tiles. Otherwise false without the terrain block "Terrain", or when the local
   // client has no terrain ghost of it.
   bool Load(KVG::FileStream& stream);
};

class objGrid : public Grid<objTile>
{
public:
   using Grid::Grid;
};

class detGrid : public Grid<detailTile>
{
public:
   using Grid::Grid;
};

} // namespace hw2terr
