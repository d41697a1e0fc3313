#include "engine/editor/rampActions.h"

#include "engine/sim/simBase.h"
#include "engine/sim/simObject.h"
#include "engine/terrain/hw2terrBlock.h"
#include "engine/terrain/terrainBlock.h"

namespace {

const Point2I kNeighbours[4] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};

} // namespace

U16 PaintRampAction::wordAt(const Point2I& p) const
{
   GridInfo info;
   return mTerrainEditor->getGridInfo(p, info) ? info.cliff : 0;
}

Point2I PaintRampAction::rampDirection(const Point2I& p) const
{
   const U16 mark = rampMark(wordAt(p));
   for (const Point2I& o : kNeighbours) {
      if (rampMark(wordAt(p + o)) == mark + 1)
         return o;
   }
   return Point2I(0, 0);
}

bool PaintRampAction::pointPasses(const Point2I& q, U16 w, const Point2I& expected) const
{
   const U16 word = wordAt(q);
   if ((word & ~0xF) == 0x10) {
      const Point2I dir = rampDirection(q);
      if (dir != expected && dir != -expected)
         return false;
   }
   return word <= w || word >= 15;
}

bool PaintRampAction::lineCounts(const Point2I& first, const Point2I& step, U16 w) const
{
   for (S32 j = 0; j < 3; j++) {
      const U16 word = wordAt(Point2I(first.x + step.x * j, first.y + step.y * j));
      if (word != w + 1 && rampMark(word) != 3)
         return false;
   }
   return true;
}

bool PaintRampAction::lineTest(const Point2I& p, U16 w, bool column, S32 a) const
{
   const Point2I expected = column ? Point2I(a, 0) : Point2I(0, a);
   for (S32 j = -1; j <= 1; j++) {
      const Point2I own = column ? Point2I(p.x, p.y + j) : Point2I(p.x + j, p.y);
      const Point2I rear = column ? Point2I(p.x - a, p.y + j) : Point2I(p.x + j, p.y - a);
      if (!pointPasses(own, w, expected) || !pointPasses(rear, w, expected))
         return false;
   }
   return true;
}

bool PaintRampAction::canPlaceRamp(const Point2I& p)
{
   const U16 w = wordAt(p);
   if (lineCounts(Point2I(p.x - 1, p.y - 1), Point2I(0, 1), w))
      return lineTest(p, w, true, -1);
   if (lineCounts(Point2I(p.x + 1, p.y - 1), Point2I(0, 1), w))
      return lineTest(p, w, true, 1);
   if (lineCounts(Point2I(p.x - 1, p.y - 1), Point2I(1, 0), w))
      return lineTest(p, w, false, -1);
   if (lineCounts(Point2I(p.x - 1, p.y + 1), Point2I(1, 0), w))
      return lineTest(p, w, false, 1);
   return false;
}

void PaintRampAction::placeRamp(const Point2I& p)
{
   GridInfo mid;
   if (!mTerrainEditor->getGridInfo(p, mid))
      return;
   const U16 w = mid.cliff;
   static const Point2I kTopOrder[4] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
   GridInfo top;
   bool found = false;
   Point2I k(0, 0);
   for (const Point2I& o : kTopOrder) {
      if (mTerrainEditor->getGridInfo(p + o, top) && top.cliff > w && top.cliff < 15) {
         k = o;
         found = true;
         break;
      }
   }
   GridInfo bottom;
   if (!found || !mTerrainEditor->getGridInfo(p - k, bottom))
      return;
   const F32 squareSize = F32(mTerrainEditor->getTerrain()->getSquareSize());
   mid.cliff = U16(mid.cliff | 0x20);
   top.cliff = U16(top.cliff | 0x30);
   bottom.cliff = U16(bottom.cliff | 0x10);
   bottom.height = top.height - mTerrainEditor->getCliffStep();
   mid.height = bottom.height + squareSize * 0.25f;
   mTerrainEditor->setGridInfo(mid);
   mTerrainEditor->setGridInfo(top);
   mTerrainEditor->setGridInfo(bottom);

   const Point2I around[5] = {
      {p.x - 1, p.y - 1}, {p.x - 1, p.y + 1}, {p.x + 1, p.y - 1}, {p.x + 1, p.y + 1}, p};
   for (const Point2I& q : around) {
      if (wordAt(q) == cliffLevel(mid.cliff))
         mTerrainEditor->setGridHeight(q, bottom.height);
   }

   const Point2I squares[4] = {{p.x - 1, p.y - 1}, {p.x, p.y - 1}, {p.x - 1, p.y}, {p.x, p.y}};
   const Point2I corners[4] = {{p.x - 1, p.y - 1}, {p.x + 1, p.y - 1}, {p.x - 1, p.y}, {p.x + 1, p.y}};
   for (const Point2I& sq : squares) {
      while (SimObject* object = Sim::findObject(cliffObjectName(sq.x, sq.y).c_str()))
         object->deleteObject();
   }
   S32 base = 64;
   if (k == Point2I(1, 0))
      base = 68;
   else if (k == Point2I(0, -1))
      base = 72;
   else if (k == Point2I(-1, 0))
      base = 76;
   for (S32 n = 0; n < 4; n++) {
      GridInfo square;
      if (!mTerrainEditor->getGridInfo(squares[n], square))
         continue;
      const U16 mark = rampMark(wordAt(corners[n]));
      if (mark >= 1 && mark <= 3) {
         square.material.flags &= U8(~TerrainFile::EmptyFlag);
      } else {
         hw2terr::AddTSCliff(mTerrainEditor->getTerrain(), squares[n].x, squares[n].y, base + n,
                             cliffObjectName(squares[n].x, squares[n].y).c_str());
         square.material.flags |= TerrainFile::EmptyFlag;
      }
      mTerrainEditor->setGridInfo(square);
   }
}

void PaintRampAction::process(Selection* sel, const Gui3DMouseEvent&, bool selChanged, Type)
{
   if (!selChanged)
      return;
   mTerrainEditor->mIsMissionDirty = true;
   for (U32 i = 0; i < sel->size(); i++) {
      const Point2I p = (*sel)[i].gridPos;
      if (canPlaceRamp(p))
         placeRamp(p);
   }
   mTerrainEditor->gridUpdateComplete();
}
