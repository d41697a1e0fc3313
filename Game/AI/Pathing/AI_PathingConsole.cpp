// The script functions that size the pathing grids and fill the land grid from the terrain's
// footprint tiles at map start, and an immediate search for tools and samples.

#include <deque>
#include <string>

#include "Game/AI/Pathing/AI_Pathing.h"
#include "Game/AI/Pathing/AI_PathingGrids.h"
#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/terrain/hw2terrcommon.h"
#include "engine/terrain/hw2terrext.h"

// Script entry points that act on the shared table of pathing grids. Map start runs in order: the
// grids are sized, then the land grid's blocked bits are filled from the footprint tiles and its
// regions labelled. LabelAllRegions does nothing on a grid already marked as labelled, so filling
// the land again needs kvgAIInvalidateRegions or a resize first. The path function searches within
// the call and bypasses the request queue.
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
   // Must precede the loop, which reads the tile values this changes.
   hw2terr::MarkMapBorder(F32(dAtof(argv[1])));
   KVG::AIPathingGrid* const land = KVG::AIPathingGrids::Shared().Find("land");
   if (!land)
      return;
   // Cells beyond a smaller grid are ignored by SetCellBlocked, so the fixed bounds need no check
   // here.
   for (U32 c = 0; c < KVG::AIPathingGrids::kDefaultSize; c++)
      for (U32 r = 0; r < KVG::AIPathingGrids::kDefaultSize; r++)
         land->SetCellBlocked(S32(c), S32(r), hw2terr::GetDetailTileValue(c, r) == 0.0f);
   // Labelling comes last because each cell whose blocked state changed has just lost its region
   // id.
   land->LabelAllRegions();
}

ConsoleFunction(kvgAIInvalidateRegions, void, 1, 1,
                "kvgAIInvalidateRegions() clears the land grid's regions.")
{
   if (KVG::AIPathingGrid* const land = KVG::AIPathingGrids::Shared().Find("land"))
      land->ClearRegions();
}

ConsoleFunction(kvgAIAddPathingGrid, bool, 2, 2,
                "kvgAIAddPathingGrid(name) makes a 500 x 500 pathing grid under the name unless one exists "
                "(the AI manager makes its grids from its settings); true when it was made.")
{
   KVG::AIPathingGrids& grids = KVG::AIPathingGrids::Shared();
   // An existing name is refused here because Create would replace that grid and drop its cells
   // and queued requests.
   if (!argv[1][0] || grids.Find(argv[1]))
      return false;
   grids.Create(argv[1]);
   return true;
}

ConsoleFunction(kvgAIFindPath, const char*, 6, 6,
                "kvgAIFindPath(grid, startX, startY, goalX, goalY) searches the grid at once with the "
                "default options: the waypoint count, then each waypoint's x and y; -1 without a route.")
{
   KVG::AIPathingGrid* const grid = KVG::AIPathingGrids::Shared().Find(argv[1]);
   if (!grid) {
      Con::errorf("%s is an invalid pathing grid! Cannot find path.", argv[1]);
      return "-1";
   }
   std::deque<Point2F> route;
   S32 options = KVG::AIPathing::kDefaultOptions;
   bool sameRegion = false;
   const Point2F start(F32(dAtof(argv[2])), F32(dAtof(argv[3])));
   const Point2F goal(F32(dAtof(argv[4])), F32(dAtof(argv[5])));
   if (!grid->FindPath(start, goal, route, options, sameRegion))
      return "-1";
   // A route of (1.5, 2) and (3, 4) becomes "2 1.5 2 3 4".
   std::string text = std::to_string(route.size());
   char point[64];
   for (const Point2F& p : route) {
      dSprintf(point, sizeof(point), " %g %g", p.x, p.y);
      text += point;
   }
   // The text is copied to the console's buffer because the local string dies on return; the extra
   // byte holds the terminator.
   char* buffer = Con::getReturnBuffer(U32(text.size() + 1));
   dStrcpy(buffer, text.c_str(), text.size() + 1);
   return buffer;
}
