// The game's terrain actions: zones painted and erased, cliff levels raised and lowered with
// their cliff shapes rebuilt.

#include "engine/editor/terrainActions.h"

#include <algorithm>
#include <cmath>

#include "engine/console/console.h"
#include "engine/editor/poolActions.h"
#include "engine/editor/rampActions.h"
#include "engine/sim/simBase.h"
#include "engine/sim/simObject.h"
#include "engine/terrain/hw2terrBlock.h"
#include "engine/terrain/terrainBlock.h"
#include "engine/terrain/zone.h"

namespace {

const U16 kTopLevel = 14;

F32 clampHeight(F32 h)
{
   return std::clamp(h, 0.0f, 2047.0f);
}

void deleteNamed(const std::string& name)
{
   while (SimObject* object = Sim::findObject(name.c_str()))
      object->deleteObject();
}

//--- zones

class ZoneAction : public TerrainAction
{
public:
   using TerrainAction::TerrainAction;
   void process(Selection* sel, const Gui3DMouseEvent&, bool selChanged, Type) override
   {
      if (selChanged) {
         TerrainZone* zone = mTerrainEditor->getActiveZone();
         if (!zone) {
            Con::errorf("Active Zone not created. Please create a zone");
            return;
         }
         for (U32 i = 0; i < sel->size(); i++) {
            GridInfo& info = (*sel)[i];
            mTerrainEditor->saveUndoPoint(info.gridPos);
            change(*zone, info);
            mTerrainEditor->setGridInfo(info);
         }
      }
      mTerrainEditor->materialUpdateComplete();
   }

protected:
   virtual void change(TerrainZone& zone, GridInfo& info) = 0;
   void storeZones(const GridInfo& info)
   {
      if (TerrainFile* file = mTerrainEditor->getFile()) {
         auto& zones = file->squares[TerrainFile::index(info.gridPos.x, info.gridPos.y)].zones;
         zones.clear();
         for (const S32 id : info.zones)
            zones.push_back(id);
      }
   }
};

class PaintZoneAction : public ZoneAction
{
public:
   using ZoneAction::ZoneAction;
   const char* getName() override { return "paintZone"; }

protected:
   void change(TerrainZone& zone, GridInfo& info) override
   {
      if (std::find(info.zones.begin(), info.zones.end(), zone.id) != info.zones.end())
         return;
      info.zones.push_back(zone.id);
      zone.AddSquare(info.gridPos.x, info.gridPos.y);
      storeZones(info);
   }
};

class DeleteZoneAction : public ZoneAction
{
public:
   using ZoneAction::ZoneAction;
   const char* getName() override { return "deleteZone"; }

protected:
   void change(TerrainZone& zone, GridInfo& info) override
   {
      for (size_t i = 0; i < info.zones.size();) {
         if (info.zones[i] == zone.id) {
            info.zones[i] = info.zones.back();
            info.zones.pop_back();
            zone.RemoveSquare(info.gridPos.x, info.gridPos.y);
         } else {
            i++;
         }
      }
      storeZones(info);
   }
};

// Patterns of the corner levels for each cliff shape index 0..63.
struct PatternEntry
{
   S32 index;
   U32 pattern;
};

const PatternEntry kPatterns[] = {
   {0, 0x20},   {0, 0x2D0},  {1, 0x80},   {1, 0x870},  {2, 0x40},   {2, 0x4B0},  {3, 0x10},   {3, 0x1E0},
   {4, 0xA0},   {4, 0xA50},  {5, 0xC0},   {5, 0xC30},  {6, 0x50},   {6, 0x5A0},  {7, 0x30},   {7, 0x3C0},
   {8, 0xB0},   {8, 0xB40},  {9, 0xE0},   {9, 0xE10},  {10, 0xD0},  {10, 0xD20}, {11, 0x70},  {11, 0x780},
   {12, 0x60},  {12, 0x690}, {13, 0x90},  {13, 0x960}, {14, 0x200}, {15, 0x800}, {16, 0x400}, {17, 0x100},
   {18, 0xA00}, {19, 0xC00}, {20, 0x500}, {21, 0x300}, {22, 0xB00}, {23, 0xE00}, {24, 0xD00}, {25, 0x700},
   {26, 0x600}, {27, 0x900}, {28, 0x280}, {29, 0x840}, {30, 0x410}, {31, 0x120}, {32, 0x140}, {33, 0x210},
   {34, 0x820}, {35, 0x480}, {36, 0x290}, {37, 0x860}, {38, 0x490}, {39, 0x160}, {40, 0x240}, {41, 0x810},
   {42, 0x420}, {43, 0x180}, {44, 0x680}, {45, 0x940}, {46, 0x610}, {47, 0x920}, {48, 0xA10}, {49, 0xC20},
   {50, 0x580}, {51, 0x340}, {52, 0xA40}, {53, 0xC10}, {54, 0x520}, {55, 0x380}, {56, 0x1A0}, {57, 0x2C0},
   {58, 0x850}, {59, 0x430}, {60, 0x4A0}, {61, 0x1C0}, {62, 0x250}, {63, 0x830},
};

} // namespace

S32 cliffShapeForPattern(U32 pattern)
{
   for (const PatternEntry& entry : kPatterns) {
      if (entry.pattern == pattern)
         return entry.index;
   }
   return 80;
}

//--- ModifyCliffLevel

void ModifyCliffLevel::computeBase(Selection* sel)
{
   if (!sel->size())
      return;
   U16 lowestWord = 0xFFFF;
   F32 lowestHeight = 1e30f;
   for (U32 i = 0; i < sel->size(); i++) {
      lowestWord = std::min(lowestWord, (*sel)[i].cliff);
      lowestHeight = std::min(lowestHeight, (*sel)[i].height);
   }
   level = cliffLevel(lowestWord);
   baseHeight = lowestHeight - F32(level) * mTerrainEditor->getCliffStep();
}

void ModifyCliffLevel::beginEdit(Selection* sel, S32 delta)
{
   mTerrainEditor->mIsMissionDirty = true;
   computeBase(sel);
   if (delta > 0 && level < kTopLevel)
      level++;
   else if (delta < 0 && level > 0)
      level--;
}

void ModifyCliffLevel::setAffectedPoints(Selection* sel)
{
   const F32 step = mTerrainEditor->getCliffStep();
   for (U32 i = 0; i < sel->size(); i++) {
      GridInfo& info = (*sel)[i];
      if (!isAffected(info.cliff))
         continue;
      info.height = clampHeight(baseHeight + F32(level) * step);
      info.cliff = level;
      mTerrainEditor->setGridInfo(info);
   }
}

void ModifyCliffLevel::snapPlateau(Selection* sel)
{
   const F32 step = mTerrainEditor->getCliffStep();
   const S32 maxX = mTerrainEditor->getMapSizeX(), maxY = mTerrainEditor->getMapSizeY();
   Selection snapped;
   for (U32 i = 0; i < sel->size(); i++) {
      const GridInfo& p = (*sel)[i];
      if (!isAffected(p.cliff) && !rampMark(p.cliff))
         continue;
      forEachAround(p.gridPos, 1, maxX, maxY, [&](const Point2I& pos) {
         GridInfo n;
         if (mTerrainEditor->getGridInfo(pos, n) && cliffLevel(n.cliff) == cliffLevel(p.cliff))
            snapped.add(n);
      });
   }
   for (U32 i = 0; i < snapped.size(); i++) {
      GridInfo& n = snapped[i];
      n.height = baseHeight + F32(cliffLevel(n.cliff)) * step;
      mTerrainEditor->setGridInfoHeight(n);
      const S32 at = sel->find(n.gridPos);
      if (at >= 0) {
         GridInfo fresh;
         if (mTerrainEditor->getGridInfo(n.gridPos, fresh))
            (*sel)[U32(at)] = fresh;
      }
   }
}

void ModifyCliffLevel::finishCliffEdit(Selection* sel, const Gui3DMouseEvent& event, bool, Type type)
{
   const S32 maxX = mTerrainEditor->getMapSizeX(), maxY = mTerrainEditor->getMapSizeY();
   Selection neighbours, raiseSet, lowerSet;
   for (U32 i = 0; i < sel->size(); i++) {
      const GridInfo& p = (*sel)[i];
      forEachAround(p.gridPos, 1, maxX, maxY, [&](const Point2I& pos) {
         GridInfo n;
         if (!mTerrainEditor->getGridInfo(pos, n))
            return;
         neighbours.add(n);
         const S32 d = S32(p.cliff) - S32(n.cliff);
         if (d > 2)
            raiseSet.add(n);
         else if (d < -2)
            lowerSet.add(n);
      });
   }
   if (neighbours.size()) {
      const S32 previous = mTerrainEditor->getPaintMaterial();
      mTerrainEditor->setPaintMaterial(0);
      if (TerrainAction* paint = mTerrainEditor->lookupAction("paintMaterial"))
         paint->process(&neighbours, event, true, type);
      mTerrainEditor->setPaintMaterial(previous);
   }
   if (raiseSet.size()) {
      RaiseCliffAction raise(mTerrainEditor);
      raise.process(&raiseSet, event, true, Begin);
      raise.process(&raiseSet, event, true, Update);
   }
   if (lowerSet.size()) {
      LowerCliffAction lower(mTerrainEditor);
      lower.process(&lowerSet, event, true, Begin);
      lower.process(&lowerSet, event, true, Update);
   }
   for (U32 i = 0; i < sel->size(); i++)
      rebuildCliffShapes((*sel)[i].gridPos);
   mTerrainEditor->gridUpdateComplete();
}

void ModifyCliffLevel::removeRamps(Selection* sel)
{
   for (U32 i = 0; i < sel->size(); i++) {
      if ((*sel)[i].cliff <= 15)
         continue;
      GridInfo info;
      if (!mTerrainEditor->getGridInfo((*sel)[i].gridPos, info))
         continue;
      if (rampMark(info.cliff)) {
         removeRampAt(info.gridPos);
         mTerrainEditor->getGridInfo(info.gridPos, info);
      }
      (*sel)[i] = info;
   }
}

void ModifyCliffLevel::removeRampAt(const Point2I& r)
{
   const S32 sizeX = mTerrainEditor->getMapSizeX(), sizeY = mTerrainEditor->getMapSizeY();
   GridInfo rInfo;
   if (!mTerrainEditor->getGridInfo(r, rInfo))
      return;
   const S32 mark = rampMark(rInfo.cliff);
   static const Point2I kOffsets[4] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
   const auto markAt = [&](const Point2I& pos) {
      GridInfo n;
      return mTerrainEditor->getGridInfo(pos, n) ? S32(rampMark(n.cliff)) : -100;
   };
   Point2I dir(0, 0);
   bool found = false;
   for (const Point2I& o : kOffsets) {
      if (markAt(r + o) == mark + 1) {
         dir = o;
         found = true;
         break;
      }
   }
   if (!found) {
      for (const Point2I& o : kOffsets) {
         if (mark == markAt(r + o) + 1) {
            dir = Point2I(-o.x, -o.y);
            found = true;
            break;
         }
      }
   }
   if (!found)
      return;
   Point2I middle = r;
   if (mark == 1)
      middle = r + dir;
   else if (mark == 3)
      middle = r - dir;

   Selection strip;
   const Point2I sideways[2] = {{-dir.y, dir.x}, {dir.y, -dir.x}};
   for (const Point2I& side : sideways) {
      for (Point2I c = middle;; c = c + side) {
         if (c.x < 0 || c.y < 0 || c.x >= sizeX || c.y >= sizeY)
            break;
         GridInfo info;
         if (!mTerrainEditor->getGridInfo(c, info) || info.cliff <= 15)
            break;
         for (const Point2I& p : {c, c + dir, c - dir}) {
            GridInfo q;
            if (mTerrainEditor->getGridInfo(p, q))
               strip.add(q);
         }
      }
   }
   const F32 rise = F32(mTerrainEditor->getTerrain()->getSquareSize()) * 0.25f;
   for (U32 i = 0; i < strip.size(); i++) {
      GridInfo& q = strip[i];
      if (rampMark(q.cliff) == 2)
         q.height -= rise;
      q.cliff = cliffLevel(q.cliff);
      mTerrainEditor->setGridInfo(q);
   }
   for (U32 i = 0; i < strip.size(); i++)
      rebuildCliffShapes(strip[i].gridPos);
}

void ModifyCliffLevel::rebuildCliffShapes(const Point2I& pos)
{
   TerrainBlock* block = mTerrainEditor->getTerrain();
   const S32 sizeX = mTerrainEditor->getMapSizeX(), sizeY = mTerrainEditor->getMapSizeY();
   if (!block || pos.x < 0 || pos.y < 0 || pos.x >= sizeX || pos.y >= sizeY)
      return;
   std::vector<Point2I> squares{pos};
   if (pos.x > 0)
      squares.emplace_back(pos.x - 1, pos.y);
   if (pos.x > 0 && pos.y > 0)
      squares.emplace_back(pos.x - 1, pos.y - 1);
   if (pos.y > 0)
      squares.emplace_back(pos.x, pos.y - 1);
   for (const Point2I& sq : squares) {
      const Point2I corners[4] = {sq, {sq.x, sq.y + 1}, {sq.x + 1, sq.y}, {sq.x + 1, sq.y + 1}};
      U16 words[4] = {};
      bool present[4] = {};
      U16 lowest = 0xFFFF;
      for (U32 c = 0; c < 4; c++) {
         GridInfo info;
         present[c] =
            corners[c].x <= sizeX && corners[c].y <= sizeY && mTerrainEditor->getGridInfo(corners[c], info);
         if (present[c]) {
            words[c] = info.cliff;
            lowest = std::min(lowest, words[c]);
         }
      }
      U32 pattern = 0;
      for (U32 c = 0; c < 4; c++) {
         const S32 d = (S32(words[c]) - S32(lowest)) % 8;
         if (present[c] && d >= 1 && d <= 3)
            pattern |= 1u << (4 * U32(d) + c);
      }
      const std::string name = cliffObjectName(sq.x, sq.y);
      deleteNamed(name);
      hw2terr::AddTSCliff(block, sq.x, sq.y, cliffShapeForPattern(pattern), name.c_str());
      GridInfo square;
      if (mTerrainEditor->getGridInfo(sq, square)) {
         if (pattern)
            square.material.flags |= TerrainFile::EmptyFlag;
         else
            square.material.flags &= U8(~TerrainFile::EmptyFlag);
         mTerrainEditor->setGridInfo(square);
      }
   }
}

//--- raise and lower

void RaiseCliffAction::process(Selection* sel, const Gui3DMouseEvent& event, bool selChanged, Type type)
{
   if (type == Begin) {
      beginEdit(sel, 1);
      return;
   }
   if (type == End)
      return;
   filterSelection(sel);
   removeRamps(sel);
   snapPlateau(sel);
   setAffectedPoints(sel);
   finishCliffEdit(sel, event, selChanged, type);
}

void RaiseCliffAction::filterSelection(Selection* sel)
{
   const S32 maxX = mTerrainEditor->getMapSizeX(), maxY = mTerrainEditor->getMapSizeY();
   Selection wet;
   for (U32 i = 0; i < sel->size(); i++) {
      bool hasWater = false;
      forEachAround((*sel)[i].gridPos, 1, maxX, maxY, [&](const Point2I& pos) {
         GridInfo n;
         hasWater = hasWater || (mTerrainEditor->getGridInfo(pos, n) && n.water);
      });
      if (hasWater)
         wet.add((*sel)[i]);
   }
   if (wet.size()) {
      if (TerrainAction* deleteWater = mTerrainEditor->lookupAction("deleteWater")) {
         deleteWater->process(&wet, Gui3DMouseEvent(), true, Begin);
         for (U32 i = 0; i < wet.size(); i++) {
            GridInfo fresh;
            if (mTerrainEditor->getGridInfo(wet[i].gridPos, fresh))
               sel->update(fresh);
         }
      }
   }
   // The plateau must stand on the step grid: every higher point nearby lies whole steps up.
   const S16 stepFixed = S16(std::trunc(32.0f * mTerrainEditor->getCliffStep()));
   for (U32 i = 0; i < sel->size(); i++) {
      const GridInfo& p = (*sel)[i];
      bool agree = true;
      forEachAround(p.gridPos, 2, maxX, maxY, [&](const Point2I& pos) {
         GridInfo n;
         if (!agree || !mTerrainEditor->getGridInfo(pos, n))
            return;
         if (!(cliffLevel(p.cliff) < n.cliff && n.cliff < 15))
            return;
         const S16 rise = S16(S16(std::trunc(32.0f * n.height)) - S16(std::trunc(32.0f * p.height)));
         const S16 expected = S16(S16(S32(n.cliff) - S32(p.cliff)) * stepFixed);
         agree = rise == expected;
      });
      if (!agree) {
         sel->reset();
         return;
      }
   }
}

void LowerCliffAction::process(Selection* sel, const Gui3DMouseEvent& event, bool selChanged, Type type)
{
   if (type == Begin) {
      beginEdit(sel, -1);
      return;
   }
   if (type == End)
      return;
   removeRamps(sel);
   filterSelection(sel);
   snapPlateau(sel);
   setAffectedPoints(sel);
   finishCliffEdit(sel, event, selChanged, type);
}

void LowerCliffAction::filterSelection(Selection* sel)
{
   const S32 maxX = mTerrainEditor->getMapSizeX(), maxY = mTerrainEditor->getMapSizeY();
   for (U32 i = 0; i < sel->size();) {
      bool drop = false;
      forEachAround((*sel)[i].gridPos, 1, maxX, maxY, [&](const Point2I& pos) {
         GridInfo n;
         drop =
            drop || (mTerrainEditor->getGridInfo(pos, n) && n.water && S32(level) < n.water + S32(n.cliff));
      });
      if (drop)
         sel->remove((*sel)[i].gridPos);
      else
         i++;
   }
}

void addGameActions(TerrainEditor* editor, std::vector<std::unique_ptr<TerrainAction>>& actions)
{
   actions.push_back(std::make_unique<PaintZoneAction>(editor));
   actions.push_back(std::make_unique<DeleteZoneAction>(editor));
   actions.push_back(std::make_unique<RaiseCliffAction>(editor));
   actions.push_back(std::make_unique<LowerCliffAction>(editor));
   actions.push_back(std::make_unique<PaintRampAction>(editor));
   actions.push_back(std::make_unique<PaintDeepWater>(editor));
   actions.push_back(std::make_unique<PaintShallowWater>(editor));
   actions.push_back(std::make_unique<DeleteWater>(editor));
}
