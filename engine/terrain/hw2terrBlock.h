#pragma once
// The game's changes to the terrain block: its fields, the fixed map origin, the grids built
// when the terrain file attaches, the map size applied from the network, the ring of border
// pieces around the playable circle, and the cliff and water objects of the editor tools.

#include "engine/core/types.h"

class TerrainBlock;
class SceneObject;

namespace hw2terr {

// Where the map starts: (-128 x squareSize, -128 x squareSize, 0).
void PlaceTerrainOrigin(TerrainBlock* block);
// The map size of the terrain file into the block, and on the server the grids made anew.
void AttachTerrainFile(TerrainBlock* block);
// A new map size: the mission area and the file follow, the grids keep their overlapping
// tiles, and cliffs and water left outside the mission area are deleted.
void ApplyMapSize(TerrainBlock* block, S32 mapSizeX, S32 mapSizeY);

// The terrain file's grid map again, with each square's zones (after edits).
void RebuildGridMap(TerrainBlock* block);

// round(borderRadius / borderDiff x 2pi) pieces on the circle around the map's centre
// (borderDiff 0 counts as 1); a count that did not change, or a negative one, leaves the ring.
void BuildBorderRing(TerrainBlock* block);
// Random rotations when borderRandomRotate is set, else 360 / n x (i + 1) degrees.
void SetBorderRotations(TerrainBlock* block);
// The border piece datablock named by borderDatablock, looked up again.
void FindBorderDatablock(TerrainBlock* block);

// A cliff piece (0..79) on grid square (x, y), named and put into "CliffGroup"; null for
// other pieces or when it cannot be registered.
SceneObject* AddTSCliff(TerrainBlock* block, S32 x, S32 y, S32 piece, const char* name);
// Shallow water for kind 1, deep for any other, on grid point (x, y) at height + waterDepth,
// named and put into "WaterGroup"; null when it cannot be registered.
SceneObject* AddWater(TerrainBlock* block, S32 x, S32 y, F32 height, S32 kind, const char* name, bool mark);
// The shape file of a cliff piece ("" for pieces outside 0..79), its turn about z in degrees
// and the corner of the square whose height it stands on.
const char* CliffPieceShape(S32 piece);
F32 CliffPieceRotation(S32 piece);
void CliffPieceHeightCorner(S32 piece, S32 x, S32 y, S32* cornerX, S32* cornerY);

} // namespace hw2terr
