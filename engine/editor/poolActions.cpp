#include "engine/editor/poolActions.h"

#include <algorithm>
#include <memory>

#include "engine/game/water.h"
#include "engine/sim/simBase.h"
#include "engine/terrain/hw2terrBlock.h"

namespace {

// The dig action of the current shallow and deep drags; null outside a drag.
std::unique_ptr<DigPoolAction> gShallowDrag;
std::unique_ptr<DigPoolAction> gDeepDrag;

TSWater* findWater(S32 x, S32 y)
{
   return Sim::findObject<TSWater>(waterObjectName(x, y).c_str());
}

void addPointFront(TSWater* water, const Point2I& p)
{
   if (std::find(water->points.begin(), water->points.end(), p) == water->points.end())
      water->points.push_front(p);
}

} // namespace

void endWaterDrags()
{
   gShallowDrag.reset();
   gDeepDrag.reset();
}

void DigPoolAction::process(Selection* sel, const Gui3DMouseEvent& event, bool selChanged, Type type)
{
   if (type == Begin) {
      computeBase(sel);
      S32 deepest = 0;
      for (U32 i = 0; i < sel->size(); i++)
         deepest = std::max(deepest, (*sel)[i].water);
      const S32 target = S32(level) + deepest - mDepth;
      mDigNothing = target < 0;
      level = U16(std::max(target, 0));
      return;
   }
   if (mDigNothing) {
      sel->reset();
      return;
   }
   const S32 maxX = mTerrainEditor->getMapSizeX(), maxY = mTerrainEditor->getMapSizeY();
   Selection rim;
   for (U32 i = 0; i < sel->size();) {
      const GridInfo q = (*sel)[i];
      bool drop = false;
      forEachAround(q.gridPos, 1, maxX, maxY, [&](const Point2I& pos) {
         GridInfo n;
         if (drop || !mTerrainEditor->getGridInfo(pos, n))
            return;
         // A wet point whose water stands as high as q's is the same pool (q itself
         // included): deepening the pool must not be stopped by the pool.
         const bool samePool = n.water && S32(n.cliff) + n.water == S32(q.cliff) + q.water;
         if (n.cliff == level && !n.water)
            rim.add(n);
         else if ((!n.water && n.cliff < level) ||
                  (n.water && !samePool && S32(level) < q.water + S32(n.cliff) - n.water))
            drop = true;
      });
      if (drop)
         sel->remove(q.gridPos);
      else
         i++;
   }
   if (rim.size()) {
      RaiseCliffAction raise(mTerrainEditor);
      raise.process(&rim, event, true, Begin);
      raise.process(&rim, event, true, Update);
   }
   LowerCliffAction::process(sel, event, selChanged, type);
}

void DigPoolAction::filterSelection(Selection* sel)
{
   const S32 maxX = mTerrainEditor->getMapSizeX(), maxY = mTerrainEditor->getMapSizeY();
   for (U32 i = 0; i < sel->size();) {
      bool drop = mDigNothing;
      forEachAround((*sel)[i].gridPos, 1, maxX, maxY, [&](const Point2I& pos) {
         GridInfo n;
         drop = drop || (mTerrainEditor->getGridInfo(pos, n) && std::abs(S32(n.cliff) - S32(level)) > 2);
      });
      if (drop)
         sel->remove((*sel)[i].gridPos);
      else
         i++;
   }
}

void FillPoolAction::process(Selection* sel, const Gui3DMouseEvent& event, bool, Type)
{
   Selection deep, shallow;
   for (U32 i = 0; i < sel->size(); i++) {
      if ((*sel)[i].water == 2)
         deep.add((*sel)[i]);
      else if ((*sel)[i].water == 1)
         shallow.add((*sel)[i]);
   }
   const auto raiseOnce = [&](Selection& set) {
      if (!set.size())
         return;
      beginEdit(&set, 1);
      RaiseCliffAction::process(&set, event, true, Update);
   };
   raiseOnce(deep);
   raiseOnce(deep);
   raiseOnce(shallow);
   for (Selection* set : {&deep, &shallow}) {
      for (U32 i = 0; i < set->size(); i++)
         sel->update((*set)[i]);
   }
}

void PaintWaterAction::process(Selection* sel, const Gui3DMouseEvent& event, bool selChanged, Type type)
{
   std::unique_ptr<DigPoolAction>& slot = mKind == 1 ? gShallowDrag : gDeepDrag;
   if (type == Begin) {
      mTerrainEditor->mIsMissionDirty = true;
      if (mKind == 1)
         slot = std::make_unique<DigPoolAction>(mTerrainEditor);
      else
         slot = std::make_unique<DigDeepPoolAction>(mTerrainEditor);
   } else if (type == End) {
      slot.reset();
   }
   if (sel->size() && slot)
      slot->process(sel, event, selChanged, type);
   if (type != Update)
      return;
   F32 lowest = 2048.0f;
   for (U32 i = 0; i < sel->size(); i++)
      lowest = std::min(lowest, (*sel)[i].height);
   for (U32 i = 0; i < sel->size(); i++)
      paintPoint((*sel)[i].gridPos, lowest);
}

void PaintWaterAction::paintPoint(const Point2I& p, F32 height)
{
   TerrainBlock* block = mTerrainEditor->getTerrain();
   if (!block)
      return;
   if (TSWater* own = findWater(p.x, p.y)) {
      if (mKind == 1) {
         own->mark = true;
      } else {
         const Vector<Point2I> saved = own->points;
         own->deleteObject();
         if (TSWater* replaced = dynamic_cast<TSWater*>(
                hw2terr::AddWater(block, p.x, p.y, height, mKind, waterObjectName(p.x, p.y).c_str(), true))) {
            for (const Point2I& q : saved)
               addPointFront(replaced, q);
         }
      }
   } else {
      hw2terr::AddWater(block, p.x, p.y, height, mKind, waterObjectName(p.x, p.y).c_str(), true);
   }
   const Point2I borders[3] = {{p.x - 1, p.y}, {p.x - 1, p.y - 1}, {p.x, p.y - 1}};
   for (const Point2I& sq : borders) {
      if (sq.x >= 0 && sq.y >= 0 && !findWater(sq.x, sq.y))
         hw2terr::AddWater(block, sq.x, sq.y, height, mKind, waterObjectName(sq.x, sq.y).c_str(), false);
   }
   for (S32 sy = p.y - 1; sy <= p.y; sy++) {
      for (S32 sx = p.x - 1; sx <= p.x; sx++) {
         if (TSWater* water = findWater(sx, sy))
            addPointFront(water, p);
      }
   }
}

void DeleteWater::process(Selection* sel, const Gui3DMouseEvent& event, bool selChanged, Type type)
{
   if (type != Begin && !selChanged)
      return;
   FillPoolAction fill(mTerrainEditor);
   fill.process(sel, event, selChanged, type);
   for (U32 i = 0; i < sel->size(); i++) {
      GridInfo& info = (*sel)[i];
      const Point2I p = info.gridPos;
      for (S32 sy = p.y - 1; sy <= p.y; sy++) {
         for (S32 sx = p.x - 1; sx <= p.x; sx++) {
            TSWater* water = findWater(sx, sy);
            if (!water)
               continue;
            const auto at = std::find(water->points.begin(), water->points.end(), p);
            if (at == water->points.end())
               continue;
            water->points.erase(at);
            if (water->points.empty())
               water->deleteObject();
         }
      }
      if (TSWater* own = findWater(p.x, p.y))
         own->mark = false;
      info.water = 0;
   }
}
