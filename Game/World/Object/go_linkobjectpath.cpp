// A chain across water: sizing a bridge to a waterway, and the path regions it opens on the
// land pathing grid (the deck joins the two banks; taking it away parts them again).

#include <cmath>

#include "Game/AI/Pathing/AI_IPathing.h"
#include "Game/World/Object/go_linkobject.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/terrain/hw2terrcommon.h"

namespace KVG {

namespace {

S32 StepOf(F32 c)
{
   const S32 magnitude = S32(std::trunc(std::fabs(c) + 0.0001f));
   return c < 0.0f ? -magnitude : magnitude;
}

Point3F CellCentre(const Point2I& cell)
{
   // The cell's world position is its corner, so half a cell is added on both axes before the
   // terrain height is sampled. Bank heights are all taken this way, which is what lets them be
   // compared exactly.
   const F32 half = F32(hw2terr::GetFootprintCellSize()) * 0.5f;
   Point3F p = hw2terr::FootprintCellToWorld(cell.x, cell.y);
   p.x += half;
   p.y += half;
   p.z = hw2terr::GetTerrainHeight(p.x, p.y);
   return p;
}

// The world centre of the point's cell on the grid the datablock snaps to.
Point3F SnapToGrid(const Point3F& point, S32 snapGrid)
{
   Point3F corner;
   F32 size = 0.0f;
   if (snapGrid == 1) {
      const Point2I c = hw2terr::WorldToObjectCell(point.x, point.y);
      corner = hw2terr::ObjectCellToWorld(c.x, c.y);
      size = F32(hw2terr::GetObjectCellSize());
   } else if (snapGrid == 2) {
      const Point2I c = hw2terr::WorldToTerrainCell(point.x, point.y);
      corner = hw2terr::TerrainCellToWorld(c.x, c.y);
      size = F32(hw2terr::GetTerrainCellSize());
   } else {
      const Point2I c = hw2terr::WorldToFootprintCell(point.x, point.y);
      corner = hw2terr::FootprintCellToWorld(c.x, c.y);
      size = F32(hw2terr::GetFootprintCellSize());
   }
   return Point3F(corner.x + size * 0.5f, corner.y + size * 0.5f, point.z);
}

} // namespace

// Walks cell by cell until the first dry one. The step must not be (0, 0), or the loop would never
// leave a water cell; the caller checks this first. From (10, 10) with step (0, 1) and water up to
// y = 13, the bank is (10, 14).
bool KVLinkObj::FindBank(const Point2I& from, const Point2I& step, Point2I& bank) const
{
   const hw2terr::detGrid* grid = hw2terr::GetDetailGrid();
   for (Point2I c = from;; c += step) {
      if (!grid || !grid->Contains(c.x, c.y))
         return false;
      const hw2terr::detailTile& tile = grid->GetTile(U32(c.x), U32(c.y));
      // Objects are checked before the water test, so the start cell and the bank itself must be
      // clear too. Ids that no longer resolve are skipped; an object is passed over only if it is
      // no link object and its datablock allows building over it.
      for (const std::pair<S32, S32>& entry : tile.entries) {
         const KVGameObj* other = GameObjectFromId(SimObjectId(entry.first));
         if (!other)
            continue;
         const KVGameObjData* data = other->GetGameObjData();
         if (other->IsLinkObj() || !data || !data->buildOver)
            return false;
      }
      if (!tile.water) {
         bank = c;
         // A dry start cell means the point was not on water, so no bank is reported for it.
         return c != from;
      }
   }
}

bool KVLinkObj::IsDryBank(const Point2I& bank, const Point2I& step, S32 halfWidth, F32 height) const
{
   const hw2terr::detGrid* grid = hw2terr::GetDetailGrid();
   // The step turned by a quarter gives the direction along the bank. With step (0, 1) and
   // halfWidth 2, the loop tests five cells, from two on one side of the bank cell to two on the
   // other. This is stricter than FindBank: any entry at all fails, even one that may be built
   // over, and so does any difference in height.
   const Point2I across(-step.y, step.x);
   for (S32 i = -halfWidth; i <= halfWidth; i++) {
      const Point2I c(bank.x + across.x * i, bank.y + across.y * i);
      if (!grid || !grid->Contains(c.x, c.y))
         return false;
      const hw2terr::detailTile& tile = grid->GetTile(U32(c.x), U32(c.y));
      if (tile.water || !tile.entries.empty() || CellCentre(c).z != height)
         return false;
   }
   return true;
}

bool KVLinkObj::AdjustLengthToWaterway(const Point3F& point)
{
   KVLinkObj* head = GetFirstLink();
   KVLinkObjData* data = head->GetLinkData();
   if (!data)
      return false;
   // Shared exit for a bridge that does not fit: the chain shrinks first, then the remaining chain
   // is flagged as not placeable. Missing link data returns earlier and leaves the chain
   // untouched.
   auto fail = [&] {
      head->SetLinkCount(data->minLinkCount);
      head->SetChainPlacementValid(false);
      return false;
   };

   const Point3F snapped = SnapToGrid(point, data->snapGrid);
   const Point2I start = hw2terr::WorldToFootprintCell(snapped.x, snapped.y);
   const Point3F forward = head->getTransform().getColumn3F(1);
   const Point2I step(StepOf(forward.x), StepOf(forward.y));
   if (step.x == 0 && step.y == 0)
      return fail();

   Point2I nearBank, farBank;
   // The far bank lies along the heading and the near bank behind it. The head is later put on the
   // near bank, so the pieces run forward across the water.
   if (!FindBank(start, step, farBank) || !FindBank(start, Point2I(-step.x, -step.y), nearBank))
      return fail();
   const Point3F nearCentre = CellCentre(nearBank);
   const Point3F farCentre = CellCentre(farBank);
   const KVGameObjData* middle = data->GetMiddleData();
   const S32 halfWidth = middle ? S32(middle->GetFootprint().width / 2) : 0;
   if (nearCentre.z != farCentre.z || !IsDryBank(nearBank, step, halfWidth, nearCentre.z) ||
       !IsDryBank(farBank, step, halfWidth, farCentre.z))
      return fail();

   const F32 span = Point2F(farCentre.x - nearCentre.x, farCentre.y - nearCentre.y).len();
   const F32 startLength = Point2F(data->startLink.x, data->startLink.y).len();
   const F32 middleLength = data->middleOffset.len();
   const F32 endLength = data->endOffset.len();
   // Two pieces are the start and the end; the middles fill what their offsets leave, rounded up.
   // A span of 50 with all three lengths 10 leaves 30, so 3 middles and a count of 5. The margin
   // keeps 3.00005 from becoming 4, and a middle length of zero skips the division.
   S32 count = 2;
   if (middleLength > 0.0f)
      count += std::max(0, S32(std::ceil((span - startLength - endLength) / middleLength - 0.0001f)));
   // The default maxLinkCount of 0 refuses every span, so a datablock has to set it. The lower
   // bound is left to SetLinkCount below.
   if (count > data->maxLinkCount)
      return fail();

   // The deck height is a multiple of 5, mostly rounded up: a bank at 12 gives 16.5 * 0.2 = 3.3,
   // cut to 3, so 15, while a bank at 10 stays at 10.
   const F32 deck = F32(S32((nearCentre.z + 4.5f) * 0.2f) * 5);
   head->setPosition(Point3F(nearCentre.x, nearCentre.y, deck));
   if (!head->SetLinkCount(count))
      return fail();
   head->SetChainPlacementValid(true);
   return true;
}

//------------------------------------------------------------------------------------------
// Path regions

namespace {

// The cells one past each end of the region, on its long axis through the middle.
void RegionEnds(const RectI& r, Point2I& a, Point2I& b)
{
   // A square region counts as lying along x. For point (10, 20) and extent (12, 4) the ends are
   // (9, 22) and (22, 22), both just outside the rectangle.
   if (r.extent.x >= r.extent.y) {
      const S32 y = r.point.y + r.extent.y / 2;
      a.set(r.point.x - 1, y);
      b.set(r.point.x + r.extent.x, y);
   } else {
      const S32 x = r.point.x + r.extent.x / 2;
      a.set(x, r.point.y - 1);
      b.set(x, r.point.y + r.extent.y);
   }
}

} // namespace

void KVLinkObj::PlacePathRegion()
{
   // RebuildPathRegion sets clearRegion on the head, so a repeated call does nothing until the
   // flag is false again. Removal has no such test: the rectangle itself is kept after placing,
   // and is used again to close the path.
   if (!GetFirstLink()->clearRegion)
      RebuildPathRegion(true);
}

void KVLinkObj::RemovePathRegion()
{
   RebuildPathRegion(false);
}

void KVLinkObj::RebuildPathRegion(bool join)
{
   KVLinkObj* head = GetFirstLink();
   IAIPathingGrid& land = IAIPathingService::Get().GetLandGrid("KVG::AIMan::GetPathingGrid");
   const RectI& r = head->updateRegion;
   // The old labels go first, then the rectangle is labelled afresh, and only then are the ends
   // joined or parted, since that step works on the new regions.
   land.InvalidateRegions(r.point.x, r.point.y, r.extent.x, r.extent.y);
   land.LabelRegionsInRect(r.point.x, r.point.y, r.extent.x, r.extent.y, 0);
   // The banks beyond the ends meet across the deck, or part once it is gone.
   Point2I a, b;
   RegionEnds(r, a, b);
   // If either end cell is blocked there is no bank to connect, so the regions are neither joined
   // nor parted; the flag below is set all the same.
   if (!land.IsCellBlocked(a.x, a.y) && !land.IsCellBlocked(b.x, b.y))
      land.RelabelRegion(a, b, join);
   head->clearRegion = true;
}

} // namespace KVG
