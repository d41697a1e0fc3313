/*
 * Owns the three grids and converts between world positions and their cells. A world point has the
 * last known terrain origin taken off, is truncated, and is then divided by a cell size derived
 * from the block's square size; the way back multiplies and looks up the height. The block is
 * found by name through one cached lookup, and without it the queries fall back to zeros, a
 * default square size or the last origin. Grids can be created and destroyed one by one, while
 * ResizeGrids gives them the 1 : 2 : 4 ratio per axis that the cell-to-cell conversions rely on.
 */
#include "engine/terrain/hw2terrcommon.h"

#include <cmath>
#include <memory>

#include "engine/sim/simBase.h"
#include "engine/sim/simObjectPtr.h"
#include "engine/terrain/terrainBlock.h"

namespace hw2terr {

namespace {

// The block named "Terrain"; empties itself when the block goes.
SimObjectPtr<TerrainBlock> gTerrain;
// The last terrain position seen, used when there is no terrain.
Point3F gOrigin(0.0f, 0.0f, 0.0f);

std::unique_ptr<terGrid> gTerGrid;
std::unique_ptr<objGrid> gObjGrid;
std::unique_ptr<detGrid> gDetGrid;

// The grids never cover more than the block's squares.
constexpr U32 kMaxSquares = TerrainFile::BlockSize;

const Point3F& RefreshOrigin()
{
   if (TerrainBlock* block = FindTerrainBlock())
      gOrigin = block->getPosition();
   return gOrigin;
}

F32 HeightAtLocal(F32 lx, F32 ly)
{
   TerrainBlock* block = FindTerrainBlock();
   F32 h = 0.0f;
   if (!block || !block->getHeight(Point2F(lx, ly), &h))
      return 0.0f;
   return h;
}

S32 SquareSize()
{
   TerrainBlock* block = FindTerrainBlock();
   return block ? block->getSquareSize() : 4;
}

// A cell is at least one unit wide, so that small squares do not divide by zero.
S32 AtLeastOne(S32 size)
{
   return size > 0 ? size : 1;
}

// Truncation toward zero, held inside the 32-bit range (NaN gives 0).
S32 Truncate(F32 v)
{
   if (!(v == v))
      return 0;
   // 2147483520 is the largest float below 2^31; converting anything above it to S32 would be
   // undefined, so the value saturates here.
   if (v >= 2147483520.0f)
      return S32_MAX;
   if (v <= -2147483648.0f)
      return S32_MIN;
   return S32(v);
}

// With cell size 2, local 7.9 truncates to 7 and gives cell 3, while -2.5 truncates to -2 and
// gives cell -1. The size must not be zero, which the cell size functions ensure.
Point2I LocalToCell(F32 x, F32 y, S32 size)
{
   const Point3F local = WorldToTerrainLocal(x, y);
   return Point2I(Truncate(local.x) / size, Truncate(local.y) / size);
}

Point3F CellToWorld(S32 cx, S32 cy, S32 size)
{
   return TerrainLocalToWorld(F32(S64(cx) * size), F32(S64(cy) * size));
}

U32 Clamp(U32 v)
{
   return v < kMaxSquares ? v : kMaxSquares;
}

} // namespace

//------------------------------------------------------------------------------------------
// The terrain

TerrainBlock* FindTerrainBlock()
{
   if (TerrainBlock* cached = gTerrain.getObject())
      return cached;
   // Only a hit is cached; while no block exists each call searches again, so a terrain made later
   // is found.
   TerrainBlock* block = Sim::findObject<TerrainBlock>("Terrain");
   if (block)
      gTerrain = block;
   return block;
}

WorldRect GetTerrainWorldRect()
{
   WorldRect rect;
   TerrainBlock* block = FindTerrainBlock();
   if (!block)
      return rect;
   const Point3F origin = block->getPosition();
   const Point2I size = GetTerrainMapSize();
   const F32 square = F32(block->getSquareSize());
   rect.x0 = origin.x;
   rect.y0 = origin.y;
   rect.x1 = origin.x + square * F32(size.x);
   rect.y1 = origin.y + square * F32(size.y);
   return rect;
}

GridRectangle GetObjectGridRect()
{
   return gObjGrid ? gObjGrid->bounds : GridRectangle();
}

GridRectangle GetFootprintGridRect()
{
   return gDetGrid ? gDetGrid->bounds : GridRectangle();
}

F32 GetTerrainHeight(F32 x, F32 y)
{
   return WorldToTerrainLocal(x, y).z;
}

F32 GetBorderRadius()
{
   TerrainBlock* block = FindTerrainBlock();
   return block ? block->mBorderRadius : 0.0f;
}

F32 GetPortraitRadius()
{
   TerrainBlock* block = FindTerrainBlock();
   return block ? block->mPortraitRadius : 0.0f;
}

Point2I GetTerrainMapSize()
{
   TerrainBlock* block = FindTerrainBlock();
   const TerrainFile* file = block ? block->getFile() : nullptr;
   if (!file)
      return Point2I(0, 0);
   return Point2I(file->mapSizeX, file->mapSizeY);
}

S32 GetTerrainCellSize()
{
   return AtLeastOne(SquareSize());
}

S32 GetObjectCellSize()
{
   // A square size of 8 gives 4 here and 2 for footprint cells; a square size of 1 shifts to 0 and
   // is raised to 1.
   return AtLeastOne(SquareSize() >> 1);
}

S32 GetFootprintCellSize()
{
   return AtLeastOne(SquareSize() >> 2);
}

//------------------------------------------------------------------------------------------
// Conversions

Point3F WorldToTerrainLocal(F32 x, F32 y)
{
   const Point3F& origin = RefreshOrigin();
   const F32 lx = x - origin.x;
   const F32 ly = y - origin.y;
   return Point3F(lx, ly, HeightAtLocal(lx, ly));
}

Point3F TerrainLocalToWorld(F32 lx, F32 ly)
{
   const Point3F& origin = RefreshOrigin();
   return Point3F(lx + origin.x, ly + origin.y, HeightAtLocal(lx, ly));
}

Point2I WorldToTerrainCell(F32 x, F32 y)
{
   return LocalToCell(x, y, GetTerrainCellSize());
}

Point2I WorldToObjectCell(F32 x, F32 y)
{
   return LocalToCell(x, y, GetObjectCellSize());
}

Point2I WorldToFootprintCell(F32 x, F32 y)
{
   return LocalToCell(x, y, GetFootprintCellSize());
}

Point3F TerrainCellToWorld(S32 cx, S32 cy)
{
   return CellToWorld(cx, cy, GetTerrainCellSize());
}

Point3F ObjectCellToWorld(S32 cx, S32 cy)
{
   return CellToWorld(cx, cy, GetObjectCellSize());
}

Point3F FootprintCellToWorld(S32 cx, S32 cy)
{
   return CellToWorld(cx, cy, GetFootprintCellSize());
}

// Shifts as unsigned: cell 7 gives 1, but -1 gives 1073741823, so a negative cell lands far
// outside the grid instead of next to it.
Point2I FootprintCellToTerrainCell(S32 cx, S32 cy)
{
   return Point2I(S32(U32(cx) >> 2), S32(U32(cy) >> 2));
}

Point2I FootprintCellToObjectCell(S32 cx, S32 cy)
{
   return Point2I(S32(U32(cx) >> 1), S32(U32(cy) >> 1));
}

Point2I ObjectCellToTerrainCell(S32 cx, S32 cy)
{
   // Clears the low bit, adds one and shifts, which rounds down for both signs: 5 goes through 4
   // and 5 to 2, and -1 through -2 and -1 to -1.
   auto half = [](S32 v) { return S32((S64(v & ~1) + 1) >> 1); };
   return Point2I(half(cx), half(cy));
}

std::array<Point2I, 4> ObjectCellToFootprintCells(S32 cx, S32 cy)
{
   const S32 x = S32(U32(cx) << 1);
   const S32 y = S32(U32(cy) << 1);
   return {Point2I(x, y), Point2I(x + 1, y), Point2I(x, y + 1), Point2I(x + 1, y + 1)};
}

std::array<Point2I, 16> TerrainCellToFootprintCells(S32 cx, S32 cy)
{
   std::array<Point2I, 16> out;
   // Terrain to object cells is the same doubling as object to footprint cells, so one helper
   // serves twice. Cell (1, 0) starts with object cell (2, 0), which gives (4, 0), (5, 0), (4, 1)
   // and (5, 1).
   const std::array<Point2I, 4> objectCells = ObjectCellToFootprintCells(cx, cy);
   for (size_t i = 0; i < objectCells.size(); i++) {
      const std::array<Point2I, 4> fine = ObjectCellToFootprintCells(objectCells[i].x, objectCells[i].y);
      for (size_t j = 0; j < fine.size(); j++)
         out[i * 4 + j] = fine[j];
   }
   return out;
}

//------------------------------------------------------------------------------------------
// The grids

terGrid* GetTerrainGrid()
{
   return gTerGrid.get();
}
objGrid* GetObjectGrid()
{
   return gObjGrid.get();
}
detGrid* GetDetailGrid()
{
   return gDetGrid.get();
}

void CreateTerrainGrid(U32 w, U32 h)
{
   // The old grid is freed before the new one is allocated, so the two never take memory together.
   // Pointers obtained from GetTerrainGrid earlier are stale afterwards.
   gTerGrid.reset();
   gTerGrid = std::make_unique<terGrid>(w, h);
}

void CreateObjectGrid(U32 w, U32 h)
{
   gObjGrid.reset();
   gObjGrid = std::make_unique<objGrid>(w, h);
}

void CreateDetailGrid(U32 w, U32 h)
{
   gDetGrid.reset();
   gDetGrid = std::make_unique<detGrid>(w, h);
}

void DestroyTerrainGrid()
{
   gTerGrid.reset();
}
void DestroyObjectGrid()
{
   gObjGrid.reset();
}
void DestroyDetailGrid()
{
   gDetGrid.reset();
}

void ResizeGrids(U32 w, U32 h)
{
   w = Clamp(w);
   h = Clamp(h);
   // The footprint grid decides: without it all three are made afresh and tiles left in the others
   // are lost. With it, existing grid objects stay in place, so pointers to them survive, but
   // references to their tiles do not.
   if (gDetGrid) {
      gDetGrid->Resize(4 * w, 4 * h, true);
      // A grid deleted on its own is made again rather than left missing.
      if (gObjGrid)
         gObjGrid->Resize(2 * w, 2 * h, true);
      else
         CreateObjectGrid(2 * w, 2 * h);
      if (gTerGrid)
         gTerGrid->Resize(w, h, true);
      else
         CreateTerrainGrid(w, h);
      return;
   }
   CreateDetailGrid(4 * w, 4 * h);
   CreateObjectGrid(2 * w, 2 * h);
   CreateTerrainGrid(w, h);
}

void ResetAllGrids()
{
   if (gTerGrid)
      gTerGrid->Reset();
   ResetObjectAndFootprintGrids();
}

// Fog, object ids and footprint entries go with the tiles; the land pathing layer is not touched
// here.
void ResetObjectAndFootprintGrids()
{
   if (gDetGrid)
      gDetGrid->Reset();
   if (gObjGrid)
      gObjGrid->Reset();
}

GridRectangle FootprintSquareWindow(F32 x, F32 y, S32 offset)
{
   const Point2I c = WorldToFootprintCell(x, y);
   // Footprint cell (10, 10) with offset -2 gives [8, 12) on both axes; cell (1, 1) would give
   // [-1, 3), which is cut to [0, 3).
   GridRectangle window(c.x + offset, c.y + offset, c.x + offset + 4, c.y + offset + 4);
   window.ClampTo(GetFootprintGridRect());
   return window;
}

S32 GetObjectTileFog(S32 x, S32 y)
{
   if (!gObjGrid || !gObjGrid->Contains(x, y))
      return 0;
   return gObjGrid->GetTile(U32(x), U32(y)).fog;
}

void SetObjectTileFog(S32 x, S32 y, S32 state)
{
   if (gObjGrid && gObjGrid->Contains(x, y))
      gObjGrid->GetTile(U32(x), U32(y)).fog = state;
}

F32 GetDetailTileValue(U32 x, U32 y)
{
   if (!gDetGrid || x >= gDetGrid->width || y >= gDetGrid->height)
      return 0.0f;
   return gDetGrid->GetTile(x, y).value;
}

} // namespace hw2terr
