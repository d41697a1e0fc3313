#pragma once
// The game's terrain, object and footprint grids.

namespace hw2terr {

// Each deletes one grid and clears its pointer; nothing while the grid does not exist.
void DestroyTerrainGrid();
void DestroyObjectGrid();
void DestroyDetailGrid();

} // namespace hw2terr
