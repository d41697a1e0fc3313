// The grids' console functions.

#include <cstdio>

#include "engine/console/consoleFunctions.h"
#include "engine/terrain/hw2terrcommon.h"

ConsoleFunction(ResetGrids, void, 1, 1,
                "ResetGrids() resets every tile of the footprint and object grids; the terrain "
                "grid keeps its painted textures.")
{
   hw2terr::ResetObjectAndFootprintGrids();
}

ConsoleFunction(getWorldCenter, const char*, 1, 1,
                "getWorldCenter() gives the centre of the terrain's world rectangle as \"x y\".")
{
   const hw2terr::WorldRect rect = hw2terr::GetTerrainWorldRect();
   char* buffer = Con::getReturnBuffer(64);
   std::snprintf(buffer, 64, "%7.3f %7.3f", (rect.x0 + rect.x1) / 2.0f, (rect.y0 + rect.y1) / 2.0f);
   return buffer;
}
