// Game objects on the footprint and object grids, the land pathing layer under them, the
// textures painted under footprints and the spatial questions over the grids.

#include "engine/terrain/hw2terrext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "Game/AI/Pathing/AI_IPathing.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjdata.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "Game/World/Object/go_gameobjservices.h"
#include "Game/World/Object/go_linkobject.h"
#include "Game/World/Object/go_placementservices.h"
#include "Game/World/ObjectSystem/os_iobjectdatabase.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/console/console.h"
#include "engine/core/random.h"
#include "engine/core/stringFunctions.h"
#include "engine/game/gameConstants.h"
#include "engine/net/gameConnection.h"
#include "engine/sim/simBase.h"
#include "engine/terrain/hw2terrcommon.h"
#include "engine/terrain/terrainBlock.h"

namespace hw2terr {

namespace {

// Read from the script variable on each call, so a change applies from the next placement or
// painting on.
S32 RoadTexture()
{
   return Con::getIntVariable("$Texture::Road", 0);
}

KVG::ObjectMan* Manager()
{
   return KVG::ObjectMan::GetInstance();
}

bool IsBuilding(const KVG::KVGameObj& object)
{
   KVG::ObjectMan* manager = Manager();
   return manager && manager->IsBuilding(object.getId());
}

// Objects without datablock or footprint take no part in placement.
bool Placeable(const KVG::KVGameObj* object)
{
   // The functions below rely on this check before they dereference the datablock.
   return object && object->GetGameObjData() && object->GetFootprint().GetCellCount() != 0;
}

KVG::KVLinkObj* AsLink(KVG::KVGameObj* object)
{
   return object && object->IsLinkObj() ? dynamic_cast<KVG::KVLinkObj*>(object) : nullptr;
}

// A link is handed the changed rectangle; for any other object the land regions are relabelled at
// once. Called once after the cell loop, because region labels depend on the finished cells.
void ReportRegion(KVG::KVGameObj* object, S32 fx, S32 fy, const footPrint& footprint)
{
   const RectI rect(fx, fy, S32(footprint.width), S32(footprint.height));
   if (KVG::KVLinkObj* link = AsLink(object))
      link->AddUpdateRegion(rect);
   else
      RelabelLandRegions(rect);
}

// The ids of the object cell over footprint cell (x, y); null outside the object grid.
std::vector<S32>* ObjectCellIds(S32 x, S32 y)
{
   objGrid* grid = GetObjectGrid();
   // The signed shift keeps negatives negative (-1 >> 1 is -1), so Contains turns them away.
   const S32 ox = x >> 1;
   const S32 oy = y >> 1;
   return grid && grid->Contains(ox, oy) ? &grid->GetTile(U32(ox), U32(oy)).ids : nullptr;
}

// Up to four footprint cells fall into one object cell, so the same id can arrive repeatedly but
// is stored once.
void AddObjectCellId(S32 x, S32 y, S32 id)
{
   std::vector<S32>* ids = ObjectCellIds(x, y);
   if (!ids)
      return;
   for (const S32 known : *ids)
      if (known == id)
         return;
   ids->push_back(id);
}

// Removing 8 from [7, 8, 9] leaves [9, 7]. A list without the id is reversed too, so nothing may
// depend on the order.
void RemoveObjectCellId(S32 x, S32 y, S32 id)
{
   std::vector<S32>* ids = ObjectCellIds(x, y);
   if (!ids)
      return;
   // The others go back in front first, which reverses their order.
   std::vector<S32> kept;
   for (const S32 known : *ids)
      if (known != id)
         kept.insert(kept.begin(), known);
   *ids = std::move(kept);
}

} // namespace

// The fraction of the offset is taken off the world position before the conversion, the whole part
// off the cell afterwards. With cell size 1, terrain origin 0, p.x = 20 and offset 2.5, 19.5 gives
// cell 19, and 19 - 2 = 17. Placing, testing, painting and removing all start from this corner, so
// they agree on the cells.
Point2I GetFootprintOrigin(const KVG::KVGameObj& object)
{
   const footPrint& fp = object.GetFootprint();
   const Point3F p = object.getPosition();
   const F32 wholeX = std::trunc(fp.offsetX);
   const F32 wholeY = std::trunc(fp.offsetY);
   Point2I origin = WorldToFootprintCell(p.x - (fp.offsetX - wholeX), p.y - (fp.offsetY - wholeY));
   origin.x -= S32(wholeX);
   origin.y -= S32(wholeY);
   return origin;
}

// The result is compared directly with tile codes: 1, for characters, matches TileRestricted1, and
// 2, for everything else, matches TileRestricted2. Without a manager it is 2.
S32 GetPlacementClass(const KVG::KVGameObj& object)
{
   KVG::ObjectMan* manager = Manager();
   return manager && manager->IsCharacter(object.getId()) ? 1 : 2;
}

//------------------------------------------------------------------------------------------
// The placement test

bool TestObjectPlacement(KVG::KVGameObj* object)
{
   // Links judge the placement themselves, so the footprint and building checks below are not
   // reached for them.
   if (const KVG::KVLinkObj* link = AsLink(object))
      return link->IsPlacementValid();
   if (!Placeable(object))
      return false;
   if (IsBuilding(*object)) {
      // Buildings follow the cursor: their own footprint check has the say.
      if (!KVG::KVGameObj::GetLastPlacementVerdict())
         return false;
      KVG::IPlacementServices& services = KVG::IPlacementServices::Get();
      return !services.HasSnapPlacement(object) || services.HasPlacementSnapTarget();
   }
   const Point2I origin = GetFootprintOrigin(*object);
   return TestFootprintCells(origin.x, origin.y, object->GetFootprint(), GetPlacementClass(*object));
}

// Every cell has to pass, and the first failure ends the test. A cell that is off the grid or
// unused in the footprint fails, as does any cell when there is no footprint grid.
bool TestFootprintCells(S32 fx, S32 fy, const footPrint& footprint, S32 placementClass)
{
   const detGrid* grid = GetDetailGrid();
   for (U32 r = 0; r < footprint.height; r++)
      for (U32 c = 0; c < footprint.width; c++) {
         const footPrintCell& cell = footprint.GetCell(c, r);
         const S32 x = fx + S32(c);
         const S32 y = fy + S32(r);
         if (!grid || !grid->Contains(x, y) || cell.used == 0)
            return false;
         const S32 code = grid->GetTile(U32(x), U32(y)).code;
         // A tile with any other code, such as TileFree, accepts the cell. A blocked tile takes
         // only a cell of kind CellUnchecked; a restricted one takes its own class or an odd cell
         // code. For class 1 on tile code 2, cell code 0 fails and cell code 1 passes.
         bool passes = true;
         if (code == TileBlocked)
            passes = CellKindOf(cell.code) == CellUnchecked;
         else if (code == TileRestricted1 || code == TileRestricted2)
            passes = placementClass == code || (cell.code & 1) != 0;
         if (!passes)
            return false;
      }
   return true;
}

//------------------------------------------------------------------------------------------
// Placing and removing

void PlaceObjectOnGrids(KVG::KVGameObj* object, bool scatter)
{
   if (!Placeable(object))
      return;
   const Point2I origin = GetFootprintOrigin(*object);
   const footPrint& fp = object->GetFootprint();
   // Marking comes first, so the cells are already closed in the land layer when ScatterFromArea
   // is called.
   MarkFootprintOnGrids(origin.x, origin.y, object, fp);
   object->SetPlaceFootprint(true);
   if (scatter) {
      Point3F door = object->getPosition();
      KVG::IPlacementServices::Get().GetDoorPosition(object, door);
      const Point2I doorCell = WorldToFootprintCell(door.x, door.y);
      KVG::IAIPathingService::Get().ScatterFromArea(
         origin, Point2I(origin.x + S32(fp.width), origin.y + S32(fp.height)), doorCell,
         KVG::KVGameObj::OST_PLAYER);
   }
   RevealFogAroundObject(object);
}

// The corner is worked out again from the present position and footprint. Call this before the
// object moves or its footprint changes; otherwise other cells are cleared and the old ones keep
// its entry.
void RemoveObjectFromGrids(KVG::KVGameObj* object)
{
   if (!Placeable(object))
      return;
   const Point2I origin = GetFootprintOrigin(*object);
   ClearFootprintFromGrids(origin.x, origin.y, object, object->GetFootprint());
   object->SetPlaceFootprint(false);
}

// For each used cell on the grid, objects that may be built over go first, then the code and entry
// are written, the land layer gets the new value and the id joins the object cell. Null objects
// and objects without a datablock change nothing.
void MarkFootprintOnGrids(S32 fx, S32 fy, KVG::KVGameObj* object, const footPrint& footprint)
{
   detGrid* grid = GetDetailGrid();
   const KVG::KVGameObjData* data = object ? object->GetGameObjData() : nullptr;
   if (!grid || !data)
      return;
   // A copy: removing a built-over object from the grids may not touch the cells we walk.
   const footPrint fp = footprint;
   // An object whose own data has buildOver set removes nothing; any other object removes those
   // that have it.
   const bool buildOverOthers = !data->buildOver;
   const bool isLink = object->IsLinkObj();
   const S32 road = RoadTexture();
   const S32 id = S32(object->getId());
   std::set<S32> seen;

   for (U32 r = 0; r < fp.height; r++)
      for (U32 c = 0; c < fp.width; c++) {
         const footPrintCell& cell = fp.GetCell(c, r);
         const S32 x = fx + S32(c);
         const S32 y = fy + S32(r);
         if (!grid->Contains(x, y) || cell.used == 0)
            continue;
         detailTile& tile = grid->GetTile(U32(x), U32(y));

         if (buildOverOthers)
            for (size_t i = 0; i < tile.entries.size();) {
               const S32 other = tile.entries[i].first;
               if (!seen.insert(other).second) {
                  i++;
                  continue;
               }
               KVG::KVGameObj* victim = KVG::GameObjectFromId(SimObjectId(other));
               const KVG::KVGameObjData* victimData = victim ? victim->GetGameObjData() : nullptr;
               if (!victimData || !victimData->buildOver || victim == object) {
                  i++;
                  continue;
               }
               // Removal rebuilds this tile from its remaining entries, so it runs before the new
               // code is merged in. It also has to precede deleteObject, because it needs the
               // victim's position, footprint and datablock. The tile reference stays valid, since
               // the grid is not resized.
               RemoveObjectFromGrids(victim);
               victim->deleteObject();
               // The removal took its entry out; stay at this index unless it did not.
               if (i < tile.entries.size() && tile.entries[i].first == other)
                  i++;
            }

         // A link replaces the tile's code. Other objects are merged by AND, so restrictions add
         // up: free 3 & 2 gives 2, and a later cell code 1 gives 2 & 1 = 0, which is blocked.
         if (isLink) {
            tile.code = cell.code;
            if (cell.code == 1)
               tile.value = 1.0f;
         } else
            tile.code &= cell.code;
         tile.entries.insert(tile.entries.begin(), std::make_pair(id, cell.code));
         // An even tile code, such as 0 or 2, closes the cell to land pathing unless the datablock
         // maps this cell's code to the road texture.
         if ((tile.code & 1) == 0 && data->GetFootprintTexture(cell.code) != road)
            tile.value = 0.0f;
         SetLandCell(x, y, tile.value);
         AddObjectCellId(x, y, id);
      }
   ReportRegion(object, fx, fy, fp);
}

// An AND cannot be undone, so each tile is rebuilt from a default one by replaying the other
// objects' entries, after which the cliff and water-code bytes have their say. With codes 3 and 2
// remaining, the tile gets 3 & 3 & 2 = 2; with none remaining on a plain tile, it returns to 3 and
// value 1.
void ClearFootprintFromGrids(S32 fx, S32 fy, KVG::KVGameObj* object, const footPrint& footprint)
{
   detGrid* grid = GetDetailGrid();
   if (!grid || !object)
      return;
   const footPrint fp = footprint;
   const S32 id = S32(object->getId());
   const KVG::KVLinkObj* link = AsLink(object);
   // Decides what a link leaves behind off the cliffs: the head or last piece of a chain sets its
   // cells free, while a middle piece sets them to TileRestricted1 with the water code.
   const bool endPiece = link && (link->IsChainHead() || !link->GetNext());

   for (U32 r = 0; r < fp.height; r++)
      for (U32 c = 0; c < fp.width; c++) {
         const S32 x = fx + S32(c);
         const S32 y = fy + S32(r);
         if (!grid->Contains(x, y) || fp.GetCell(c, r).used == 0)
            continue;
         detailTile& tile = grid->GetTile(U32(x), U32(y));
         detailTile fresh;
         for (const std::pair<S32, S32>& entry : tile.entries) {
            if (entry.first == id) {
               // An ordinary object's entry is simply dropped; a link's entry goes on to set the
               // state its cell falls back to.
               if (!link)
                  continue;
               if (tile.cliff == 1) {
                  fresh.value = 0.0f;
                  fresh.code = TileBlocked;
                  fresh.cliff = 1;
               } else {
                  fresh.value = 1.0f;
                  if (endPiece)
                     fresh.code = TileFree;
                  else {
                     fresh.code = TileRestricted1;
                     fresh.waterCode = 1;
                  }
               }
               continue;
            }
            fresh.code &= entry.second;
            fresh.entries.insert(fresh.entries.begin(), entry);
            // The codes alone do not give the value, so the old one guides it. An even code on a
            // tile at 0 keeps it at 0, while a non-zero value such as a road's 2.5 survives as
            // long as another object's entry remains.
            if ((entry.second & 1) == 0 && tile.value == 0.0f)
               fresh.value = 0.0f;
            else if (fresh.value == 1.0f && tile.value != 0.0f)
               fresh.value = tile.value;
         }
         if (tile.cliff == 1) {
            fresh.value = 0.0f;
            fresh.code = TileBlocked;
         } else if (tile.waterCode == 1)
            fresh.code &= TileRestricted1;
         // Saved before the assignment overwrites it, so that the pathing layer hears only of
         // values that changed.
         const F32 oldValue = tile.value;
         // This assignment leaves the tile's own scan mark and water byte as they were.
         tile = fresh;
         if (tile.value != oldValue)
            SetLandCell(x, y, tile.value);
         RemoveObjectCellId(x, y, id);
      }
   ReportRegion(object, fx, fy, fp);
}

void RevealFogAroundObject(KVG::KVGameObj* object)
{
   if (object && object->IsOnTeam(KVG::KVGameObj::OST_PLAYER))
      KVG::IGameObjServices::Get().RevealFogAround(object);
}

//------------------------------------------------------------------------------------------
// The land pathing layer

void SetLandCell(S32 x, S32 y, F32 v)
{
   KVG::IAIPathingGrid* land = KVG::IAIPathingService::Get().GetPathingGrid("land");
   if (!land)
      return;
   // The exact comparison works because blocked tiles are given 0 itself, and scaling 0 leaves it
   // 0.
   land->SetCellBlocked(x, y, v == 0.0f);
   land->SetCellCost(x, y, v);
}

void RelabelLandRegions(const RectI& rect)
{
   if (KVG::IAIPathingGrid* land = KVG::IAIPathingService::Get().GetPathingGrid("land"))
      land->LabelRegionsInRect(rect.point.x, rect.point.y, rect.extent.x, rect.extent.y, 0);
}

//------------------------------------------------------------------------------------------
// Painting

void PaintRoadUnderObject(KVG::KVGameObj* object, S32 texture)
{
   if (!Placeable(object))
      return;
   const KVG::KVGameObjData& data = *object->GetGameObjData();
   // Despite the name, this paints any texture that the datablock binds, not just the road.
   if (!data.BindsFootprintTexture(texture))
      return;
   const Point2I origin = GetFootprintOrigin(*object);
   PaintTextureUnderFootprint(origin.x, origin.y, object->GetFootprint(), data, texture);
}

bool PaintTextureUnderFootprint(S32 fx, S32 fy, const footPrint& footprint, const KVG::KVGameObjData& data,
                                S32 texture)
{
   detGrid* grid = GetDetailGrid();
   if (!grid)
      return false;
   const S32 road = RoadTexture();
   const Point2I low = FootprintCellToTerrainCell(fx, fy);
   // Rounded up so that the range covers each painted square: fx = 5 and width 6 give low 1 and
   // high 14 >> 2 = 3, while cells 5 to 10 paint squares 1 to 3.
   const Point2I high =
      FootprintCellToTerrainCell(fx + S32(footprint.width) + 3, fy + S32(footprint.height) + 3);
   bool complete = true;
   for (U32 r = 0; r < footprint.height; r++)
      for (U32 c = 0; c < footprint.width; c++) {
         const S32 x = fx + S32(c);
         const S32 y = fy + S32(r);
         if (!grid->Contains(x, y)) {
            // The remaining cells are still painted, but the result is false and the block's
            // materials are not refreshed. Returning false therefore does not mean that nothing
            // changed.
            complete = false;
            continue;
         }
         const footPrintCell& cell = footprint.GetCell(c, r);
         if (cell.used == 0 || data.GetFootprintTexture(cell.code) != texture)
            continue;
         detailTile& tile = grid->GetTile(U32(x), U32(y));
         // Road scales the present value, so 1.0 becomes 2.5 and a blocked 0 stays 0. Any other
         // texture blocks the cell if its code is even.
         if (texture == road)
            tile.value *= 2.5f;
         else if ((tile.code & 1) == 0)
            tile.value = 0.0f;
         SetLandCell(x, y, tile.value);
         // Adding 2 rounds to the nearest square index instead of down: cells 0 and 1 paint index
         // 0, cells 2 to 5 index 1.
         PaintTerrainTexture((x + 2) >> 2, (y + 2) >> 2, texture);
      }
   TerrainBlock* block = FindTerrainBlock();
   if (!complete || !block)
      return complete;
   // The client draws the blend: its ghost of the terrain is rebuilt when there is one.
   if (GameConnection* conn = GameConnection::getLocalGhostingConnection()) {
      NetConnection* client = conn->getRemoteConnection();
      const S32 index = conn->getGhostIndex(block);
      TerrainBlock* ghost =
         client && index >= 0 ? dynamic_cast<TerrainBlock*>(client->resolveGhost(index)) : nullptr;
      if (ghost)
         ghost->updateGridMaterials(low, high);
   } else
      block->updateGridMaterials(low, high);
   return true;
}

void PaintTerrainTexture(S32 tx, S32 ty, S32 texture)
{
   terGrid* grid = GetTerrainGrid();
   TerrainBlock* block = FindTerrainBlock();
   if (texture == -1 || !block || !grid || !grid->Contains(tx, ty))
      return;
   // Recorded before the checks below, so the grid keeps the texture even where the alpha maps are
   // left alone.
   grid->GetTile(U32(tx), U32(ty)).value = texture;

   char waterName[32];
   // Padded with zeros to three digits: square (7, 12) looks for "water007012".
   std::snprintf(waterName, sizeof(waterName), "water%.3d%.3d", tx, ty);
   if (SimObject* water = Sim::findObject(waterName))
      if (dAtob(water->getDataField(StringTable->insert("mark"), nullptr)))
         return;

   TerrainFile* file = block->getFile();
   if (!file || texture < 0 || texture >= S32(TerrainFile::MaterialCount))
      return;
   const U32 at = TerrainFile::index(tx, ty);
   U8* weight = file->getAlphaMap(U32(texture));
   if (weight[at] >= 255)
      return;
   const TerrainFile::Material record = file->materials[at];
   // The other weights are cleared so that this texture alone covers the point; slots without a
   // map are skipped.
   for (U32 slot = 0; slot < TerrainFile::MaterialCount; slot++)
      if (S32(slot) != texture && file->alphaMaps[slot])
         file->alphaMaps[slot][at] = 0;
   weight[at] = 255;
   file->materials[at] = record;
   block->notifyPointChanged(Point2I(tx, ty), file->baseMaterials[at], U8(gRandGen.randI(1, 4)));
}

//------------------------------------------------------------------------------------------
// Questions

void CollectObjectsInSphere(const Point3F& centre, F32 radius, KVG::KVGameObjList& list)
{
   const objGrid* grid = GetObjectGrid();
   if (!grid)
      return;
   // The cells only narrow down the candidates in x and y; the sphere test below decides, and it
   // counts z too.
   Point2I low = WorldToObjectCell(centre.x - radius, centre.y - radius);
   Point2I high = WorldToObjectCell(centre.x + radius, centre.y + radius);
   const S32 w = S32(grid->width);
   const S32 h = S32(grid->height);
   low.x = std::clamp(low.x, 0, w);
   low.y = std::clamp(low.y, 0, h);
   high.x = std::clamp(high.x, 0, w);
   high.y = std::clamp(high.y, 0, h);
   const SphereF sphere(centre, radius);
   // Objects usually cover several cells; this set has each one looked up and tested only once.
   std::set<S32> met;
   for (S32 y = low.y; y < high.y; y++)
      for (S32 x = low.x; x < high.x; x++) {
         // A copy: the ids are looked up one by one.
         const std::vector<S32> ids = grid->GetTile(U32(x), U32(y)).ids;
         for (const S32 id : ids) {
            if (!met.insert(id).second)
               continue;
            const KVG::KVGameObj* object = KVG::GameObjectFromId(SimObjectId(id));
            if (object && object->getWorldSphere().isIntersecting(sphere))
               list.AddId(id);
         }
      }
}

namespace {

// The working state of one CollectTargetObjects call. It holds references to the caller's grid,
// building and list, so it must not outlive them. The tiles' scan marks say which cells are still
// to be visited.
struct TargetScan
{
   detGrid& grid;
   KVG::KVGameObj& building;
   KVG::KVGameObjList& list;

   // The tile's objects that the building may use and that still hold resources.
   void Visit(const Point2I& at)
   {
      detailTile& tile = grid.GetTile(U32(at.x), U32(at.y));
      // Cleared on arrival so that Open refuses the tile from now on; this is what makes the walk
      // end.
      tile.scanMark = 0;
      // The ids are copied first because IsValidTarget may end an object, which can change the
      // tile's entries during the loop.
      std::vector<S32> ids;
      for (const std::pair<S32, S32>& entry : tile.entries)
         ids.push_back(entry.first);
      KVG::IPlacementServices& services = KVG::IPlacementServices::Get();
      for (const S32 id : ids) {
         if (list.ContainsId(id))
            continue;
         KVG::KVGameObj* object = KVG::GameObjectFromId(SimObjectId(id));
         if (!object || !services.IsValidTarget(&building, object))
            continue;
         // The test may have ended an empty prop.
         object = KVG::GameObjectFromId(SimObjectId(id));
         if (object && services.HasPropResources(object))
            list.AddId(id);
      }
   }

   bool Open(const Point2I& at) const
   {
      if (!grid.Contains(at.x, at.y))
         return false;
      const detailTile& tile = grid.GetTile(U32(at.x), U32(at.y));
      // A tile at value 0 stops the walk, and its entries are not looked at unless it is the
      // start, which Flood visits without asking Open.
      return tile.scanMark == 1 && tile.value != 0.0f;
   }

   // Depth first from the start, neighbours east, next row, west, previous row, in the order
   // a recursive walk would take them, on a stack of our own.
   void Flood(const Point2I& start)
   {
      struct Frame
      {
         Point2I at;
         S32 direction;
      };
      static const Point2I steps[4] = {Point2I(1, 0), Point2I(0, 1), Point2I(-1, 0), Point2I(0, -1)};
      std::vector<Frame> stack;
      Visit(start);
      stack.push_back({start, 0});
      while (!stack.empty()) {
         Frame& top = stack.back();
         if (top.direction == 4) {
            stack.pop_back();
            continue;
         }
         // The direction is advanced and n copied out before push_back, which may move the stack's
         // storage and leave top dangling.
         const Point2I& step = steps[top.direction++];
         const Point2I n(top.at.x + step.x, top.at.y + step.y);
         if (!Open(n))
            continue;
         Visit(n);
         stack.push_back({n, 0});
      }
   }
};

} // namespace

void CollectTargetObjects(KVG::KVGameObj* object, F32 radius, KVG::KVGameObjList& list)
{
   detGrid* grid = GetDetailGrid();
   if (!object || !grid || grid->width == 0 || grid->height == 0 ||
       !KVG::IPlacementServices::Get().IsTargetBuilding(object))
      return;
   const S32 r = S32(std::trunc(radius));
   // With r at least 1, n - 1 is at least 2, so the division below is defined.
   if (r < 1)
      return;
   const Point3F p = object->getPosition();
   const Point2I centre = WorldToFootprintCell(p.x, p.y);
   const S32 n = 2 * r + 1;
   std::vector<S32> k(static_cast<size_t>(n));
   // Each row's inset from the window's edge, following a half sine. Radius 3 gives seven rows
   // with 4, 3, 2, 1, 2, 3, 4. The 0.0001 keeps a product that falls just under a whole number
   // from losing a cell.
   for (S32 i = 0; i < n; i++)
      k[size_t(i)] = r + 1 - S32(std::trunc(radius * std::sin(F32(i) * M_PI_F / F32(n - 1)) + 0.0001f));

   const S32 maxX = S32(grid->width) - 1;
   const S32 maxY = S32(grid->height) - 1;
   Point2I high = WorldToFootprintCell(p.x + radius, p.y + radius);
   Point2I low = WorldToFootprintCell(p.x - radius, p.y - radius);
   low.x = std::clamp(low.x, 0, maxX);
   low.y = std::clamp(low.y, 0, maxY);
   high.x = std::clamp(high.x, 0, maxX);
   high.y = std::clamp(high.y, 0, maxY);
   auto rowIndex = [&](S32 row) { return row - centre.y + r; };
   // The first and last rows get r + 1, which marks nothing. Together with the outer columns this
   // makes an unmarked rim, where the walk stops instead of running on into marks an earlier scan
   // may have left.
   for (const S32 row : {low.y, high.y})
      if (rowIndex(row) >= 0 && rowIndex(row) < n)
         k[size_t(rowIndex(row))] = r + 1;

   for (S32 y = low.y; y <= high.y; y++) {
      const S32 at = rowIndex(y);
      const S32 rowK = at >= 0 && at < n ? k[size_t(at)] : r + 1;
      for (S32 i = 0; i < n; i++) {
         const S32 x = low.x + i;
         if (x > maxX)
            break;
         // For radius 3, rowK 1 marks i = 1 to 5, rowK 2 marks 2 to 4, rowK 3 only 3, and rowK 4
         // none. Writing 0 elsewhere wipes old marks inside the window.
         grid->GetTile(U32(x), U32(y)).scanMark = i >= rowK && n - i > rowK ? 1 : 0;
      }
   }
   // Unlike low and high, the centre is not clamped, so a building off the grid ends here before
   // Visit would index its tile.
   if (centre.x < low.x || centre.x > high.x || centre.y < low.y || centre.y > high.y)
      return;
   TargetScan scan{*grid, *object, list};
   scan.Flood(centre);
}

S32 GetBuildingGhostAt(F32 x, F32 y)
{
   const detGrid* grid = GetDetailGrid();
   const Point2I cell = WorldToFootprintCell(x, y);
   KVG::IAIPathingGrid* land = KVG::IAIPathingService::Get().GetPathingGrid("land");
   // A cell open to land pathing answers -1 at once, whatever entries it holds.
   if (!grid || !grid->Contains(cell.x, cell.y) || !land || !land->IsCellBlocked(cell.x, cell.y))
      return -1;
   GameConnection* conn = GameConnection::getLocalGhostingConnection();
   KVG::IPlacementServices& services = KVG::IPlacementServices::Get();
   const std::vector<std::pair<S32, S32>> entries = grid->GetTile(U32(cell.x), U32(cell.y)).entries;
   for (const std::pair<S32, S32>& entry : entries) {
      KVG::KVGameObj* object = KVG::GameObjectFromId(SimObjectId(entry.first));
      if (!object || !IsBuilding(*object))
         continue;
      const S32 state = services.GetBuildingState(object);
      if (state != 0 && state != 1)
         continue;
      // The first building found in state 0 or 1 decides, whatever its ghost index; later entries
      // are not tried.
      return conn ? conn->getGhostIndex(object) : -1;
   }
   return -1;
}

bool FootprintAvoidsReservedCells(KVG::KVGameObj* object)
{
   if (!Placeable(object))
      return false;
   const footPrint& fp = object->GetFootprint();
   const Point2I origin = GetFootprintOrigin(*object);
   S32 x = origin.x;
   S32 y = origin.y;
   S32 w = S32(fp.width);
   S32 h = S32(fp.height);
   // A link is tested together with the pieces after it. The corner moves back by each piece's
   // width if this link has an adjust angle, otherwise by each piece's height.
   if (const KVG::KVLinkObj* link = AsLink(object))
      for (const KVG::KVLinkObj* piece = link->GetNext(); piece; piece = piece->GetNext()) {
         const footPrint& pfp = piece->GetFootprint();
         if (link->GetAdjustAngle() != 0.0f)
            x -= S32(pfp.width);
         else
            y -= S32(pfp.height);
         w += S32(pfp.width);
         h += S32(pfp.height);
      }
   const KVG::IObjectDatabase& db = KVG::IObjectDatabase::Get();
   for (S32 cy = y; cy < y + h; cy++)
      for (S32 cx = x; cx < x + w; cx++)
         if (db.IsCellReserved(cx, cy))
            return false;
   return true;
}

// Compares squared distances from the map's centre, counted in footprint cells. With radius 10 and
// extra 2, inner is 100 and outer 144: a cell 11 away (121) becomes TileRestricted1, and one 13
// away (169) is blocked with value 0. Only the tiles are written here; SetLandCell is not called.
void MarkMapBorder(F32 extra)
{
   detGrid* grid = GetDetailGrid();
   if (!grid)
      return;
   const WorldRect world = GetTerrainWorldRect();
   const Point2I centre = WorldToFootprintCell((world.x0 + world.x1) / 2.0f, (world.y0 + world.y1) / 2.0f);
   const F32 radius = GetBorderRadius();
   const S64 inner = S64(std::trunc(radius * radius));
   const S64 outer = S64(std::trunc((radius + extra) * (radius + extra)));
   for (U32 y = 0; y < grid->height; y++)
      for (U32 x = 0; x < grid->width; x++) {
         const S64 dx = S64(x) - centre.x;
         const S64 dy = S64(y) - centre.y;
         const S64 d = dx * dx + dy * dy;
         if (d <= inner)
            continue;
         detailTile& tile = grid->GetTile(x, y);
         if (d <= outer)
            tile.code = TileRestricted1;
         else if (tile.code != TileBlocked) {
            tile.code = TileBlocked;
            tile.value = 0.0f;
         }
      }
}

} // namespace hw2terr
