// The game's terrain, object and footprint grids. No grid is built yet, so there is nothing
// to delete.

#include "engine/terrain/hw2terr.h"

namespace hw2terr {

void DestroyTerrainGrid()
{
}

void DestroyObjectGrid()
{
}

void DestroyDetailGrid()
{
}

} // namespace hw2terr
