// The placement check of a game object's footprint: each footprint cell against the
// footprint grid tile under it, the land pathing, the non-player characters standing there
// and the level of the ground; then the failures of inner cells move out to the nearest cells
// that are open to the surroundings. The drawing pass shows the marks; the answer decides
// whether the object may be placed.

#include <algorithm>
#include <cmath>
#include <vector>

#include "Game/AI/Pathing/AI_IPathing.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjdata.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "Game/World/Object/go_gameobjservices.h"
#include "Game/World/Object/go_objectdatabase.h"
#include "Game/World/Object/go_placementservices.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/console/console.h"
#include "engine/game/gameConstants.h"
#include "engine/terrain/hw2terrcommon.h"

namespace KVG {

// Shared by the whole class: it holds the verdict of the object checked last, not one for each
// object.
bool KVGameObj::placementVerdict = false;
S32 KVGameObj::roadTexture = GameConstants::TextureRoad;

namespace {

// Cell marks.
constexpr S32 kMarkRoad = 1;
constexpr S32 kMarkOpen = 2;
// The numeric order matters: GetPlacementCode takes the largest mark of a block, so one failed
// cell outranks open and road cells. 0 means no mark.
constexpr S32 kMarkFailed = 3;

S32 RoadTexture()
{
   return KVGameObj::GetRoadTexture();
}

// The footprint-grid cells where client characters that are not the player's stand.
std::vector<Point2I> ForeignCharacterCells()
{
   std::vector<Point2I> cells;
   KVObjectDatabase* db = KVObjectDatabase::GetInstance();
   // Without a database or list the result is empty and no cell fails because of a character.
   const KVGameObjList* characters = db ? db->GetList(KVObjectDatabase::ClientCharacters) : nullptr;
   if (!characters)
      return cells;
   for (const S32 id : characters->GetIds())
      if (const KVGameObj* c = GameObjectFromId(SimObjectId(id)))
         if (!c->IsOnTeam(KVGameObj::OST_PLAYER)) {
            const Point3F p = c->getPosition();
            cells.push_back(hw2terr::WorldToFootprintCell(p.x, p.y));
         }
   return cells;
}

bool Contains(const std::vector<Point2I>& cells, const Point2I& cell)
{
   for (const Point2I& c : cells)
      if (c == cell)
         return true;
   return false;
}

// Compares the terrain height at four points inside the cell, a quarter in from its sides. The
// match must be exact, so the slightest difference makes the cell uneven.
bool LevelGround(const Point2I& cell)
{
   const Point3F corner = hw2terr::FootprintCellToWorld(cell.x, cell.y);
   const F32 h = hw2terr::GetTerrainHeight(corner.x + 0.25f, corner.y + 0.25f);
   return hw2terr::GetTerrainHeight(corner.x + 0.75f, corner.y + 0.25f) == h &&
          hw2terr::GetTerrainHeight(corner.x + 0.75f, corner.y + 0.75f) == h &&
          hw2terr::GetTerrainHeight(corner.x + 0.25f, corner.y + 0.75f) == h;
}

} // namespace

bool KVGameObj::IsOpenCell(const hw2terr::footPrintCell& cell, bool building) const
{
   const KVGameObjData* data = GetGameObjData();
   const S32 k = hw2terr::CellKindOf(cell.code);
   const bool road = data && data->GetFootprintTexture(cell.code) == RoadTexture();
   // A road texture opens the cell whatever its kind; CellOpenToNonBuildings depends on who is
   // asking.
   return road || k == hw2terr::CellOpen || (k == hw2terr::CellOpenToNonBuildings && !building);
}

Point2I KVGameObj::GetPlacementOrigin() const
{
   const KVGameObjData* data = GetGameObjData();
   const Point2F centre = data ? data->footprintCenter : Point2F(0.0f, 0.0f);
   const Point3F p = getPosition();
   // Only the fraction of the centre shifts the position before the conversion; the whole cells
   // are taken off afterwards. With centre x 2.5 and position x 10.25, 9.75 is converted to a cell
   // and 2 is subtracted from it.
   const F32 wholeX = std::trunc(centre.x);
   const F32 wholeY = std::trunc(centre.y);
   Point2I origin = hw2terr::WorldToFootprintCell(p.x - (centre.x - wholeX), p.y - (centre.y - wholeY));
   origin.x -= S32(wholeX);
   origin.y -= S32(wholeY);
   return origin;
}

// Works in a fixed order: mark each cell on its own, spread the failures of closed cells, test the
// door, then draw. The verdict comes from the first step alone; spreading moves marks but cannot
// turn a failure into a success.
bool KVGameObj::UpdateFootprintPlacement(SceneState* state, SceneRenderImage*)
{
   // Cleared before the early return and the loop, since the loop's slope test runs only while it
   // is false.
   onRamp = false;
   const KVGameObjData* data = GetGameObjData();
   if (!data || footprint.GetCellCount() == 0)
      return false;

   ObjectMan* manager = ObjectMan::GetInstance();
   const bool building = manager && manager->IsBuilding(getId());
   const bool link = IsLinkObj();
   IAIPathingService& pathing = IAIPathingService::Get();
   const hw2terr::detGrid* grid = hw2terr::GetDetailGrid();
   // Gathered once, because the loop below searches it for each cell that has not already failed.
   const std::vector<Point2I> foreign = ForeignCharacterCells();

   // Footprint cell (c, r) lies on grid cell origin + (c, r).
   const Point3F p = getPosition();
   const Point2I origin = GetPlacementOrigin();

   bool result = true;
   for (U32 c = 0; c < footprint.width; c++)
      for (U32 r = 0; r < footprint.height; r++) {
         hw2terr::footPrintCell& cell = footprint.GetCell(c, r);
         const Point2I at(origin.x + S32(c), origin.y + S32(r));
         // Outside the grid there is no ground to stand on.
         const S32 tileCode = grid && grid->Contains(at.x, at.y) ? grid->GetTile(U32(at.x), U32(at.y)).code
                                                                 : hw2terr::TileBlocked;
         const S32 k = hw2terr::CellKindOf(cell.code);
         const bool road = data->GetFootprintTexture(cell.code) == roadTexture;

         S32 mark = road ? kMarkRoad
                         : ((k == hw2terr::CellOpen || (k == hw2terr::CellOpenToNonBuildings && !building))
                               ? kMarkOpen
                               : 0);
         bool failed = false;
         // Link objects and unchecked cells skip the ground tests, but not the character test
         // below.
         if (!link && k != hw2terr::CellUnchecked) {
            // These cells ask the land pathing, and TileRestricted2 excuses a blocked answer;
            // other cells go by the tile code alone. Off the grid the code is TileBlocked, so the
            // second rule fails there.
            if (k == hw2terr::CellOpenToNonBuildings || road)
               failed = pathing.IsBlocked(at.x, at.y) && tileCode != hw2terr::TileRestricted2;
            else
               failed = tileCode == hw2terr::TileBlocked || tileCode == hw2terr::TileRestricted1;
         }
         if (!failed && Contains(foreign, at))
            failed = true;
         if (failed) {
            mark = kMarkFailed;
            result = false;
         }
         // Only the first uneven cell gets the failed mark. Setting onRamp stops further height
         // tests, and the overlay then draws its blocks in red.
         if (!onRamp && !link && (mark == kMarkRoad || mark == kMarkOpen) && !LevelGround(at)) {
            mark = kMarkFailed;
            result = false;
            onRamp = true;
         }
         cell.mark = mark;
      }

   // Needs the marks of the whole footprint, so it cannot be merged into the loop above.
   // SpreadFailure puts failed marks on open cells only, and this test skips those, so a moved
   // failure is not spread again.
   for (U32 c = 0; c < footprint.width; c++)
      for (U32 r = 0; r < footprint.height; r++) {
         const hw2terr::footPrintCell& cell = footprint.GetCell(c, r);
         if (cell.mark == kMarkFailed && !IsOpenCell(cell, building))
            SpreadFailure(c, r, building);
      }

   // A link object keeps its doorBlocked value. For others it is true only when a building has a
   // door with no path between it and the object's position; it affects the overlay's colour, not
   // the result.
   if (!link) {
      doorBlocked = false;
      Point3F door;
      if (building && IPlacementServices::Get().GetDoorPosition(this, door))
         doorBlocked = !pathing.PathConnected(Point2F(p.x, p.y), Point2F(door.x, door.y));
   }
   if (state)
      DrawPlacementOverlay(*state);
   return result;
}

// Gives the highest mark in columns c0 to c1 - 1 and rows r0 to r1 - 1 and sets placementColour to
// match. Blocks may overhang the footprint: with width 5 and blocks of 2, the last one reads
// column 4 only.
S32 KVGameObj::GetPlacementCode(U32 c0, U32 c1, U32 r0, U32 r1)
{
   S32 code = 0;
   for (U32 c = c0; c < c1 && c < footprint.width; c++)
      for (U32 r = r0; r < r1 && r < footprint.height; r++)
         code = std::max(code, footprint.GetCell(c, r).mark);
   if (code == 0)
      return 0;
   ObjectMan* manager = ObjectMan::GetInstance();
   IPlacementServices& services = IPlacementServices::Get();
   // A building that has to snap shows as failed while there is no snap target, even if its cells
   // are all open.
   if (manager && manager->IsBuilding(getId()) && services.HasSnapPlacement(this) &&
       !services.HasPlacementSnapTarget())
      code = 3;
   if (code == kMarkRoad)
      placementColour = ColorF(0.0f, 0.0f, 1.0f, 0.2f);
   else if (code == kMarkOpen)
      placementColour = ColorF(0.0f, 1.0f, 0.0f, 0.2f);
   else if (code == kMarkFailed)
      placementColour = ColorF(1.0f, 0.0f, 0.0f, 0.2f);
   return code;
}

// Folds one footprint code and one tile code into result and returns the cell's kind. From a start
// of 0 to 3 result never goes down: a road cell raises 0 to 1, an open one raises up to 2, and 3
// stays. An unchecked cell leaves it alone.
S32 KVGameObj::MergeCellPlacementCode(S32 value, S32 other, S32& result)
{
   const S32 r = hw2terr::CellKindOf(value);
   if (r == hw2terr::CellUnchecked)
      return r;
   const KVGameObjData* data = GetGameObjData();
   const bool road = data && data->GetFootprintTexture(value) == RoadTexture();
   if (result <= kMarkRoad && road && other != hw2terr::TileBlocked)
      result = kMarkRoad;
   else if (result <= kMarkOpen && r == hw2terr::CellOpen && other != hw2terr::TileBlocked &&
            other != hw2terr::TileRestricted1)
      result = kMarkOpen;
   else if (result <= kMarkOpen && other != hw2terr::TileFree && other != hw2terr::TileRestricted2 &&
            (other & r) == 0)
      result = kMarkFailed;
   return r;
}

// x and y must be in the grid that footprintGrid selects, so the overlay converts its cells first.
// The corners come row by row, not around the square, and all take the object's own height, which
// keeps the square flat.
void KVGameObj::GetFootprintCellCorners(S32 x, S32 y, Point3F corners[4]) const
{
   const KVGameObjData* data = GetGameObjData();
   const S32 kind = data ? data->footprintGrid : 0;
   const Point2I cells[4] = {Point2I(x, y), Point2I(x + 1, y), Point2I(x, y + 1), Point2I(x + 1, y + 1)};
   const F32 height = getPosition().z;
   for (U32 i = 0; i < 4; i++) {
      if (kind == 1)
         corners[i] = hw2terr::ObjectCellToWorld(cells[i].x, cells[i].y);
      else if (kind == 2) {
         corners[i] = hw2terr::TerrainCellToWorld(cells[i].x, cells[i].y);
         corners[i].y -= 2.0f;
      } else
         corners[i] = hw2terr::FootprintCellToWorld(cells[i].x, cells[i].y);
      corners[i].z = height;
   }
}

// Moves a failure from a closed cell to the nearest open cells that the walks reach. Take a
// footprint 4 wide and 3 high with only column 3 open and a failure at (1, 1): the walks find (3,
// 1) at distance 2 and (3, 0) and (3, 2) at 3, so only (3, 1) is marked.
void KVGameObj::SpreadFailure(U32 column, U32 row, bool building)
{
   // The cell loses its mark even when no open cell is found; the caller's result is already false
   // by then.
   footprint.GetCell(column, row).mark = 0;
   struct Found
   {
      S32 c, r, distance;
   };
   std::vector<Found> found;
   const S32 w = S32(footprint.width);
   const S32 h = S32(footprint.height);
   auto known = [&](S32 c, S32 r) {
      for (const Found& f : found)
         if (f.c == c && f.r == r)
            return true;
      return false;
   };
   // A straight walk to the footprint's edge; the first open cell is recorded and ends it.
   // Straight walks send side walks out at right angles from every other cell they pass.
   auto walk = [&](auto&& self, S32 c, S32 r, S32 dc, S32 dr, bool sideWalks) -> void {
      for (; c >= 0 && r >= 0 && c < w && r < h; c += dc, r += dr) {
         // A cell recorded by an earlier walk is not added twice, and the walk goes on past it.
         if (known(c, r))
            continue;
         if (IsOpenCell(footprint.GetCell(U32(c), U32(r)), building)) {
            found.push_back({c, r, std::abs(c - S32(column)) + std::abs(r - S32(row))});
            return;
         }
         // Side walks send out none of their own, which limits the recursion to one level.
         if (!sideWalks)
            continue;
         if (dc != 0) {
            self(self, c, r + 1, 0, 1, false);
            self(self, c, r - 1, 0, -1, false);
         } else {
            self(self, c + 1, r, 1, 0, false);
            self(self, c - 1, r, -1, 0, false);
         }
      }
   };
   const S32 c0 = S32(column);
   const S32 r0 = S32(row);
   walk(walk, c0 + 1, r0, 1, 0, true);
   walk(walk, c0 - 1, r0, -1, 0, true);
   walk(walk, c0, r0 + 1, 0, 1, true);
   walk(walk, c0, r0 - 1, 0, -1, true);

   if (found.empty())
      return;
   S32 nearest = found[0].distance;
   for (const Found& f : found)
      nearest = f.distance < nearest ? f.distance : nearest;
   // Ties are all marked, so a failure with open cells on four sides moves to all four.
   for (const Found& f : found)
      if (f.distance == nearest)
         footprint.GetCell(U32(f.c), U32(f.r)).mark = kMarkFailed;
}

bool KVGameObj::CheckPlacement(SceneState* state, SceneRenderImage* image)
{
   // A target whose object no longer resolves is dropped before the check.
   if (targetObject && !GameObjectFromId(targetObject))
      SetTargetObject(0);
   // Stays false while the pass runs, so a reader in that time does not see the previous verdict.
   placementVerdict = false;
   placementVerdict = UpdateFootprintPlacement(state, image);
   return placementVerdict;
}

} // namespace KVG
