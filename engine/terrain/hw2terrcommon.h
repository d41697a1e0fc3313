#pragma once
// The game's grids over the terrain block "Terrain": the grid singletons, the conversions
// between world space and the three cell spaces, the terrain's height, bounds and radii.
//
// Cell sizes come from the block's integer squareSize: squareSize (terrain cell),
// squareSize >> 1 (object cell) and squareSize >> 2 (footprint cell). World to cell: the
// point less the terrain origin, truncated toward zero, divided (toward zero) by the cell
// size, never clamped; so local coordinates in (-size, 0) land in cell 0. Cell to world: the
// cell's low corner on the terrain surface. Without a terrain the last origin seen is used
// (zero before any) and heights are 0.

#include <array>

#include "engine/core/mPoint.h"
#include "engine/core/types.h"
#include "engine/terrain/hw2terrFootprint.h"
#include "engine/terrain/hw2terrGrid.h"

class TerrainBlock;

namespace hw2terr {

struct WorldRect
{
   F32 x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
};

//--- the terrain
// The TerrainBlock named "Terrain", or null; cached until that block is deleted.
TerrainBlock* FindTerrainBlock();
// origin .. origin + squareSize x map size; all zero without terrain.
WorldRect GetTerrainWorldRect();
// The grid's bounds, or a zero rectangle without the grid.
GridRectangle GetObjectGridRect();
GridRectangle GetFootprintGridRect();
F32 GetTerrainHeight(F32 x, F32 y);
// The block's "borderRadius" and "portraitRadius"; 0 without terrain.
F32 GetBorderRadius();
F32 GetPortraitRadius();
// The map size in squares the grids follow (from the terrain data); (0, 0) without terrain.
Point2I GetTerrainMapSize();
// Cell sizes in world units from the block's squareSize (4 without terrain).
S32 GetTerrainCellSize();
S32 GetObjectCellSize();
S32 GetFootprintCellSize();

//--- conversions
Point3F WorldToTerrainLocal(F32 x, F32 y);
Point3F TerrainLocalToWorld(F32 lx, F32 ly);
Point2I WorldToTerrainCell(F32 x, F32 y);
Point2I WorldToObjectCell(F32 x, F32 y);
Point2I WorldToFootprintCell(F32 x, F32 y);
Point3F TerrainCellToWorld(S32 cx, S32 cy);
Point3F ObjectCellToWorld(S32 cx, S32 cy);
Point3F FootprintCellToWorld(S32 cx, S32 cy);
Point2I FootprintCellToTerrainCell(S32 cx, S32 cy);
Point2I FootprintCellToObjectCell(S32 cx, S32 cy);
Point2I ObjectCellToTerrainCell(S32 cx, S32 cy);
// (2cx, 2cy), (2cx+1, 2cy), (2cx, 2cy+1), (2cx+1, 2cy+1).
std::array<Point2I, 4> ObjectCellToFootprintCells(S32 cx, S32 cy);
// The four footprint cells of each of the terrain cell's four object cells, in that order.
std::array<Point2I, 16> TerrainCellToFootprintCells(S32 cx, S32 cy);

//--- the grids (null until a terrain attaches)
terGrid* GetTerrainGrid();
objGrid* GetObjectGrid();
detGrid* GetDetailGrid();
// Each replaces its grid by a fresh one of the given size.
void CreateTerrainGrid(U32 w, U32 h);
void CreateObjectGrid(U32 w, U32 h);
void CreateDetailGrid(U32 w, U32 h);
// Each deletes one grid and clears its pointer; nothing while the grid does not exist.
void DestroyTerrainGrid();
void DestroyObjectGrid();
void DestroyDetailGrid();
// w x h squares: terrain grid w x h, object grid 2w x 2h, footprint grid 4w x 4h, keeping
// the overlapping tiles when the grids exist.
void ResizeGrids(U32 w, U32 h);
// Every tile of the three grids to its default (terrain tiles -1); the grids must exist.
void ResetAllGrids();
// The footprint and object grids to their defaults, each only when it exists.
void ResetObjectAndFootprintGrids();

// The one square of 4 x 4 footprint cells starting offset cells from the footprint cell of
// world (x, y) on both axes, clamped to the footprint grid (empty without it).
GridRectangle FootprintSquareWindow(F32 x, F32 y, S32 offset);

// 0 without object grid or outside it.
S32 GetObjectTileFog(S32 x, S32 y);
void SetObjectTileFog(S32 x, S32 y, S32 state);
// 0 without footprint grid or outside it.
F32 GetDetailTileValue(U32 x, U32 y);

} // namespace hw2terr
