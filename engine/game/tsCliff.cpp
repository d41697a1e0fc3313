/*
 * Places a cliff on the terrain by writing to the detail grid: onAdd blocks the cells of its
 * window, and onRemove gives them back. The cells are shared with the water objects, so the
 * removal looks at each cell's water mark to choose the state it returns to. Picking tests the
 * bounding box, through a helper that other classes can call for their own boxes.
 */
#include "engine/game/tsCliff.h"

#include "engine/console/console.h"
#include "engine/scene/objectTypes.h"
#include "engine/scene/rayInfo.h"
#include "engine/terrain/hw2terrcommon.h"

IMPLEMENT_CO_NETOBJECT(TSCliff);

namespace {

constexpr const char* kDefaultModelPath = "assets/data/shapes/cliff";

// The cliff's footprint window: one square, from two cells below to one above its centre cell.
hw2terr::GridRectangle CliffWindow(const SceneObject* cliff)
{
   const Point3F pos = cliff->getPosition();
   return hw2terr::FootprintSquareWindow(pos.x, pos.y, -2);
}

} // namespace

TSCliff::TSCliff()
{
   setTypeMask(getType() | CliffObjectType);
   // Never ghosted: each side that wants cliffs makes its own.
   mNetFlags |= IsGhost;
}

void TSCliff::consoleInit()
{
   // Scripts may change it; an empty one means the default.
   Con::setVariable("CliffModelPath", kDefaultModelPath);
}

const char* TSCliff::getModelPath()
{
   const char* path = Con::getVariable("CliffModelPath");
   return path && *path ? path : kDefaultModelPath;
}

bool TSCliff::onAdd()
{
   const bool added = Parent::onAdd();
   // Set after the parent's add, so these replace any lighting values given before it.
   setDataField(StringTable->insert("receiveSunLight"), nullptr, "1");
   setDataField(StringTable->insert("receiveLMLighting"), nullptr, "0");
   setDataField(StringTable->insert("useAdaptiveSelfIllumination"), nullptr, "1");
   setDataField(StringTable->insert("useCustomAmbientLighting"), nullptr, "0");
   setDataField(StringTable->insert("customAmbientSelfIllumination"), nullptr, "0");
   setDataField(StringTable->insert("customAmbientLighting"), nullptr, "0.0 0.0 0.0 1");
   useCustomAmbientLighting = false;
   receiveSunLight = true;

   // A cliff that did not load blocks nothing.
   hw2terr::detGrid* grid = hw2terr::GetDetailGrid();
   if (!added || !grid)
      return added;
   // The cell's water mark is left alone while waterCode is cleared; onRemove relies on that mark.
   hw2terr::ForEachTile(*grid, CliffWindow(this), [](hw2terr::detailTile& tile) {
      tile.code = hw2terr::TileBlocked;
      tile.value = 0.0f;
      tile.waterCode = 0;
      tile.cliff = 1;
   });
   return true;
}

void TSCliff::onRemove()
{
   if (hw2terr::detGrid* grid = hw2terr::GetDetailGrid()) {
      hw2terr::ForEachTile(*grid, CliffWindow(this), [](hw2terr::detailTile& tile) {
         // Cells that hold objects or no longer carry the blocked code belong to someone else's
         // state and are left as they are.
         if (!tile.entries.empty() || tile.code != hw2terr::TileBlocked)
            return;
         tile.value = 1.0f;
         // Restores what TSWater::onAdd gives free ground, so that removing the water later can
         // free the cell.
         if (tile.water == 1) {
            tile.code = hw2terr::TileRestricted1;
            tile.waterCode = 1;
         } else {
            tile.code = hw2terr::TileFree;
         }
         tile.cliff = 0;
      });
   }
   Parent::onRemove();
}

bool TSCliff::castRayBox(SceneObject* obj, const Box3F& box, const Point3F& start, const Point3F& end,
                         RayInfo* info)
{
   F32 t = 0.0f;
   Point3F normal;
   // t is the fraction of the way from start to end. A segment from z = 10 down to z = 0 meets a
   // box top at z = 4 with t = 0.6, and the point is 10 + (0 - 10) * 0.6 = 4.
   if (!box.collideLine(start, end, &t, &normal) || t < 0.0f || t > 1.0f)
      return false;
   // info may be null when only the answer matters; on a miss it is not touched.
   if (info) {
      info->t = t;
      info->point = start + (end - start) * t;
      info->normal = normal;
      info->object = obj;
   }
   return true;
}

bool TSCliff::castRay(const Point3F& start, const Point3F& end, RayInfo* info)
{
   return castRayBox(this, mObjBox, start, end, info);
}
