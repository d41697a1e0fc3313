#pragma once
// The named pathing grids ("land" in the game), made from the "pathing_grids" block of the
// AI settings: each child's text names a grid of 500 x 500 cells of side 1.0.

#include <memory>
#include <vector>

#include "Game/AI/Pathing/AI_PathingGrid.h"
#include "src/kvString.h"

namespace KVG {

class XMLNode;

class AIPathingGrids
{
public:
   static constexpr U32 kDefaultSize = 500;

   static AIPathingGrids& Shared();

   // Null when no grid has that name.
   AIPathingGrid* Find(const char* name);
   // The grids in the order they were made.
   S32 GetCount() const { return S32(grids.size()); }
   AIPathingGrid* GetAt(S32 index) const { return grids[size_t(index)].get(); }
   // A new grid of the default size under the name, replacing one of that name.
   AIPathingGrid& Create(const String& name);
   // The children of "pathing_grids" (null: nothing).
   void LoadFromXML(const XMLNode* pathingGrids);
   // Every grid to the size, keeping the blocked bits, costs and cell sizes of the overlap
   // and the queued path requests in their order.
   void ResizeAll(U32 width, U32 height);
   void Clear();
   // From the first grid on, the placement, terrain and link objects reach the real grids,
   // and routes hear of relabelled rectangles (unless something else already answers);
   // emptying the table gives the stand-ins back.
   static void InstallServices();
   static void WithdrawServices();

private:
   std::vector<std::unique_ptr<AIPathingGrid>> grids;
};

} // namespace KVG
