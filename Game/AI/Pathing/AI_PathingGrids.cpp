// The named pathing grids.

#include "Game/AI/Pathing/AI_PathingGrids.h"

#include <algorithm>

#include "src/xmlNode.h"

namespace KVG {

// Owns the pathing grids and looks them up by name with a linear scan. Creating under a used name
// and resizing both destroy the old grid object, so pointers from Find or GetAt must not be kept
// across those calls or Clear.
AIPathingGrids& AIPathingGrids::Shared()
{
   static AIPathingGrids shared;
   return shared;
}

AIPathingGrid* AIPathingGrids::Find(const char* name)
{
   for (const std::unique_ptr<AIPathingGrid>& grid : grids)
      if (grid->GetName() == name)
         return grid.get();
   return nullptr;
}

AIPathingGrid& AIPathingGrids::Create(const String& name)
{
   auto made = std::make_unique<AIPathingGrid>(name);
   made->Resize(kDefaultSize, kDefaultSize);
   AIPathingGrid& grid = *made;
   InstallServices();
   for (std::unique_ptr<AIPathingGrid>& existing : grids)
      if (existing->GetName() == name) {
         // The reference stays valid because moving the unique_ptr hands over ownership without
         // moving the grid.
         existing = std::move(made);
         return grid;
      }
   grids.push_back(std::move(made));
   return grid;
}

void AIPathingGrids::LoadFromXML(const XMLNode* pathingGrids)
{
   if (!pathingGrids)
      return;
   XMLNodeIterator it(pathingGrids);
   while (it.HasNext()) {
      const String name = it.Next()->GetValueString();
      if (!name.IsEmpty())
         Create(name);
   }
}

void AIPathingGrids::ResizeAll(U32 width, U32 height)
{
   if (width < 1 || height < 1)
      return;
   for (std::unique_ptr<AIPathingGrid>& grid : grids) {
      auto resized = std::make_unique<AIPathingGrid>(grid->GetName());
      resized->Resize(width, height);
      resized->SetCellSizeX(grid->GetCellSizeX());
      resized->SetCellSizeY(grid->GetCellSizeY());
      // Growing from 300 to 500 copies 300 columns; the rest stay open at cost 1. Occupants and
      // region labels are not carried over, so the new grid needs labelling.
      const S32 w = S32(std::min(width, grid->GetWidth()));
      const S32 h = S32(std::min(height, grid->GetHeight()));
      for (S32 r = 0; r < h; r++)
         for (S32 c = 0; c < w; c++) {
            resized->SetCellBlocked(c, r, grid->IsCellBlocked(c, r));
            resized->SetCellCost(c, r, grid->GetCellCost(c, r));
         }
      // A unit waiting for its path must still be served.
      for (const S32 id : grid->GetRequestQueue())
         resized->QueueRequest(id);
      // The old grid is destroyed here, after everything kept has been read from it.
      grid = std::move(resized);
   }
}

void AIPathingGrids::Clear()
{
   grids.clear();
   WithdrawServices();
}

} // namespace KVG
