#pragma once
// What the terrain placement, the game object and the link objects ask of the AI's pathing:
// the named pathing grids (callers ask for "land", one cell per footprint-grid cell), the
// blocked test and connectivity on "land", scattering units off newly covered cells, and the
// re-planning of paths across a rectangle.
//
// Until the AI installs its pathing, a stand-in answers. It keeps a land grid of blocked
// cells, step costs, occupants and region labels, which exists once it has been built
// (AIStandInPathing::BuildLandGrid), so that placement, door cells and link regions work
// before the path finder does.

#include <memory>
#include <string>
#include <vector>

#include "Game/Utilities/service.h"
#include "engine/core/mPoint.h"
#include "engine/core/mRect.h"
#include "engine/core/types.h"

namespace KVG {

// One pathing grid. Cells outside the grid read as blocked and ignore writes.
class IAIPathingGrid
{
public:
   virtual ~IAIPathingGrid() = default;
   virtual U32 GetWidth() const = 0;
   virtual U32 GetHeight() const = 0;
   virtual bool IsCellBlocked(S32 x, S32 y) const = 0;
   // A change of the blocked bit drops the cell's region id to -1.
   virtual void SetCellBlocked(S32 x, S32 y, bool blocked) = 0;
   // The cost is kept as an integer.
   virtual void SetCellCost(S32 x, S32 y, F32 cost) = 0;
   virtual F32 GetCellCost(S32 x, S32 y) const = 0;
   // Every in-grid cell of the rectangle gets region id -1.
   virtual void InvalidateRegions(S32 x, S32 y, S32 width, S32 height) = 0;
   // Cells of the rectangle without region get one again; nothing until the grid has regions.
   virtual void LabelRegionsInRect(S32 x, S32 y, S32 width, S32 height, S32 mode) = 0;
   // Join: b's region takes a's id when they differ. Otherwise, when they are equal, b's
   // region gets a new id. Nothing until the grid has regions.
   virtual void RelabelRegion(const Point2I& a, const Point2I& b, bool join) = 0;
   // -1 outside the grid and for cells without region.
   virtual S32 GetRegion(S32 x, S32 y) const = 0;
   virtual bool HasRegions() const = 0;
   // False outside the grid and for the id 0.
   virtual bool RemoveOccupant(S32 x, S32 y, S32 objectId) = 0;
};

class IAIPathingService : public Service<IAIPathingService>
{
public:
   virtual ~IAIPathingService() = default;
   // Null while no grid of that name has been built.
   virtual IAIPathingGrid* GetPathingGrid(const char* name) = 0;
   // Sends every AI unit of team 0, -1 or the given team that stands on a blocked land cell of
   // the rectangle to the target cell.
   virtual void ScatterFromArea(const Point2I& corner0, const Point2I& corner1, const Point2I& target,
                                S32 team) = 0;
   // Every path that crosses the rectangle (footprint cells) is planned again.
   virtual void RepathAroundRect(const RectI& rect) = 0;
   // Whether the land grid connects the footprint cells under the two world points.
   virtual bool PathConnected(const Point2F& a, const Point2F& b) = 0;

   // Whether the land grid blocks the footprint cell; throws without the land grid.
   bool IsBlocked(S32 x, S32 y);
   // The land grid; throws when it has not been built.
   IAIPathingGrid& GetLandGrid(const char* caller);
};

template <> IAIPathingService& Service<IAIPathingService>::StandIn();

// The stand-in's land grid: blocked bits, costs, occupants and region labels.
class StandInPathingGrid final : public IAIPathingGrid
{
public:
   StandInPathingGrid(U32 width, U32 height);

   U32 GetWidth() const override { return width; }
   U32 GetHeight() const override { return height; }
   bool IsCellBlocked(S32 x, S32 y) const override;
   void SetCellBlocked(S32 x, S32 y, bool blocked) override;
   void SetCellCost(S32 x, S32 y, F32 cost) override;
   F32 GetCellCost(S32 x, S32 y) const override;
   void InvalidateRegions(S32 x, S32 y, S32 w, S32 h) override;
   void LabelRegionsInRect(S32 x, S32 y, S32 w, S32 h, S32 mode) override;
   void RelabelRegion(const Point2I& a, const Point2I& b, bool join) override;
   S32 GetRegion(S32 x, S32 y) const override;
   bool HasRegions() const override { return regionsBuilt; }
   bool RemoveOccupant(S32 x, S32 y, S32 objectId) override;

   // Labels the whole grid: one region per connected set of open cells.
   void LabelAllRegions();
   void AddOccupant(S32 x, S32 y, S32 objectId);
   const std::vector<S32>& GetOccupants(S32 x, S32 y) const;
   // Whether open cells connect a and b (four-neighbour steps).
   bool Connected(const Point2I& a, const Point2I& b) const;

private:
   struct Cell
   {
      bool blocked = false;
      S32 cost = 1;
      S32 region = -1;
      std::vector<S32> occupants;
   };
   bool Contains(S32 x, S32 y) const { return x >= 0 && y >= 0 && U32(x) < width && U32(y) < height; }
   Cell& At(S32 x, S32 y) { return cells[size_t(x) + size_t(y) * width]; }
   const Cell& At(S32 x, S32 y) const { return cells[size_t(x) + size_t(y) * width]; }
   // Gives `id` to every cell reached from (x, y) through cells that pass `member`; answers
   // the cells it labelled.
   template <class Member> std::vector<Point2I> Flood(S32 x, S32 y, S32 id, Member member);

   U32 width;
   U32 height;
   std::vector<Cell> cells;
   bool regionsBuilt = false;
   S32 nextRegion = 0;
};

// The stand-in pathing: the land grid once built, and a record of the scatter requests.
class AIStandInPathing final : public IAIPathingService
{
public:
   static AIStandInPathing& Instance();

   IAIPathingGrid* GetPathingGrid(const char* name) override;
   void ScatterFromArea(const Point2I& corner0, const Point2I& corner1, const Point2I& target,
                        S32 team) override;
   void RepathAroundRect(const RectI& rect) override;
   bool PathConnected(const Point2F& a, const Point2F& b) override;

   // A fresh land grid of open cells (no regions yet).
   StandInPathingGrid& BuildLandGrid(U32 width, U32 height);
   void DestroyLandGrid();
   StandInPathingGrid* GetStandInLandGrid() { return land.get(); }

   struct Scatter
   {
      Point2I corner0, corner1, target;
      S32 team;
   };
   std::vector<Scatter> scatters;
   std::vector<RectI> repaths;

private:
   std::unique_ptr<StandInPathingGrid> land;
};

} // namespace KVG
