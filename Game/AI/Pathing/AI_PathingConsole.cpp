// The script functions that size the pathing grids and fill the land grid from the terrain's
// footprint tiles at map start.

#include "Game/AI/Pathing/AI_PathingGrids.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/terrain/hw2terrcommon.h"
#include "engine/terrain/hw2terrext.h"

ConsoleFunction(kvgAIInitPathingGrids, void, 1, 1,
                "kvgAIInitPathingGrids() sizes every pathing grid to 500 x 500 cells.")
{
   KVG::AIPathingGrids::Shared().ResizeAll(KVG::AIPathingGrids::kDefaultSize,
                                           KVG::AIPathingGrids::kDefaultSize);
}

ConsoleFunction(kvgAIInitMapBasedSystems, void, 2, 2,
                "kvgAIInitMapBasedSystems(borderRadius) clears the footprint tiles outside the map border, "
                "blocks the land cells whose footprint tile is empty "
                "and labels the land's regions.")
{
   hw2terr::MarkMapBorder(F32(dAtof(argv[1])));
   KVG::AIPathingGrid* const land = KVG::AIPathingGrids::Shared().Find("land");
   if (!land)
      return;
   for (U32 c = 0; c < KVG::AIPathingGrids::kDefaultSize; c++)
      for (U32 r = 0; r < KVG::AIPathingGrids::kDefaultSize; r++)
         land->SetCellBlocked(S32(c), S32(r), hw2terr::GetDetailTileValue(c, r) == 0.0f);
   land->LabelAllRegions();
}

ConsoleFunction(kvgAIInvalidateRegions, void, 1, 1,
                "kvgAIInvalidateRegions() clears the land grid's regions.")
{
   if (KVG::AIPathingGrid* const land = KVG::AIPathingGrids::Shared().Find("land"))
      land->ClearRegions();
}
