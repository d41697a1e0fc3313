// World and cell conversions, terrain heights, bounds, radii and the terrain lookup.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/console/console.h"
#include "engine/sim/simBase.h"
#include "tests/engine/terrain/hw2terrTestSupport.h"

using namespace hw2terrTest;

namespace {

struct CellCase
{
   F32 dx; // from the terrain origin along x
   S32 terrain, object, footprint;
};

} // namespace

TEST_F(GridTest, WorldToCellTruncatesTowardZeroAndNeverClamps)
{
   addTerrain(4, 64);
   // The block's low corner lies 128 squares below world zero, so 4-unit squares put it at -512.
   const F32 ox = -512.0f;
   // The fraction is cut first and the whole number is then divided toward zero. So -9.5 becomes
   // -9, then -4 in object cells and -2 in terrain cells, where rounding down would give -5 and
   // -3.
   const CellCase cases[] = {
      {0.0f, 0, 0, 0},
      {7.9f, 1, 3, 7},
      {-0.5f, 0, 0, 0},   // below the origin but within one cell: still cell 0
      {-1.0f, 0, 0, -1},  // one unit below: a whole footprint cell, not yet a coarser one
      {-3.9f, 0, -1, -3}, // truncated to -3 first
      {-4.0f, -1, -2, -4},
      {-9.5f, -2, -4, -9},
      {255.9f, 63, 127, 255}, // the last cells of a 64-square map
      {256.0f, 64, 128, 256}, // the far edge lies outside the grids
      {4000.0f, 1000, 2000, 4000},
   };
   // The y argument is held at 0 while x varies, then the two swap. World 0 is 512 units from the
   // origin, which is why the swapped check expects footprint cell 512, well past this 256-cell
   // map and still not clamped.
   for (const CellCase& c : cases) {
      const F32 x = ox + c.dx;
      EXPECT_EQ(hw2terr::WorldToTerrainCell(x, 0.0f).x, c.terrain) << c.dx;
      EXPECT_EQ(hw2terr::WorldToObjectCell(x, 0.0f).x, c.object) << c.dx;
      EXPECT_EQ(hw2terr::WorldToFootprintCell(x, 0.0f).x, c.footprint) << c.dx;
      // The same along y.
      EXPECT_EQ(hw2terr::WorldToFootprintCell(0.0f, x), Point2I(512, c.footprint)) << c.dx;
   }
}

TEST_F(GridTest, CellSizesFollowTheSquareSizeAndNeverReachZero)
{
   // An object cell is half a square and a footprint cell a quarter, in whole units and at least
   // 1. A 2-unit square would give a footprint of 2 / 4 = 0, which could not be divided by.
   struct Case
   {
      S32 square, terrain, object, footprint;
   } cases[] = {{4, 4, 2, 1}, {8, 8, 4, 2}, {2, 2, 1, 1}, {1, 1, 1, 1}};
   for (const Case& c : cases) {
      TerrainBlock* block = addTerrain(c.square, 64);
      EXPECT_EQ(hw2terr::GetTerrainCellSize(), c.terrain);
      EXPECT_EQ(hw2terr::GetObjectCellSize(), c.object);
      EXPECT_EQ(hw2terr::GetFootprintCellSize(), c.footprint);
      // A point 9.5 units past the origin.
      const F32 x = -128.0f * F32(c.square) + 9.5f;
      // The 9.5 units are cut to 9 before the division, so a footprint size of 1 gives cell 9 and
      // a size of 2 gives cell 4.
      EXPECT_EQ(hw2terr::WorldToFootprintCell(x, x).x, 9 / c.footprint) << c.square;
      // The block has to go before the next pass, so that the lookup can only find the one with
      // the new square size.
      block->deleteObject();
   }
}

TEST_F(GridTest, CellToWorldGivesTheLowCornerOnTheSurface)
{
   addTerrain(4, 64, makeSlope());
   // Grid point (gx, gy) stands at (gx + 2 gy) / 4 metres.
   const Point3F f = hw2terr::FootprintCellToWorld(8, 4); // local (8, 4): grid point (2, 1)
   EXPECT_FLOAT_EQ(f.x, -512.0f + 8.0f);
   EXPECT_FLOAT_EQ(f.y, -512.0f + 4.0f);
   EXPECT_NEAR(f.z, 1.0f, 1e-4f);
   // Local x of 6 is grid point 1.5, halfway between two samples, so the height has to be
   // interpolated: (1.5 + 2 * 1) / 4 = 0.875.
   const Point3F o = hw2terr::ObjectCellToWorld(3, 2); // local (6, 4)
   EXPECT_FLOAT_EQ(o.x, -506.0f);
   EXPECT_NEAR(o.z, (1.5f + 2.0f) * 0.25f, 1e-4f);
   const Point3F t = hw2terr::TerrainCellToWorld(5, 7); // local (20, 28)
   EXPECT_FLOAT_EQ(t.x, -492.0f);
   EXPECT_FLOAT_EQ(t.y, -484.0f);
   // Cell (5, 7) starts exactly on grid point (5, 7), so its height is (5 + 2 * 7) / 4 = 4.75.
   EXPECT_NEAR(t.z, (5.0f + 14.0f) * 0.25f, 1e-4f);
   // Below the origin the engine has no height: 0.
   EXPECT_FLOAT_EQ(hw2terr::TerrainCellToWorld(-1, 0).z, 0.0f);
   // The same spot as footprint cell (8, 4) above, asked for by world position, must give the same
   // height.
   EXPECT_NEAR(hw2terr::GetTerrainHeight(-512.0f + 8.0f, -512.0f + 4.0f), 1.0f, 1e-4f);
   const Point3F local = hw2terr::WorldToTerrainLocal(-500.0f, -490.0f);
   EXPECT_FLOAT_EQ(local.x, 12.0f);
   EXPECT_FLOAT_EQ(local.y, 22.0f);
}

TEST_F(GridTest, CellToCellConversions)
{
   // These conversions need no terrain block, as they work on cell numbers alone. A terrain cell
   // is 4 footprint cells wide and an object cell 2, so (7, 8) gives (1, 2) and (3, 4).
   EXPECT_EQ(hw2terr::FootprintCellToTerrainCell(7, 8), Point2I(1, 2));
   EXPECT_EQ(hw2terr::FootprintCellToObjectCell(7, 8), Point2I(3, 4));
   // Unsigned shifts: a cell below the origin lands far outside every grid.
   EXPECT_EQ(hw2terr::FootprintCellToTerrainCell(-1, 0), Point2I(0x3FFFFFFF, 0));
   // As an unsigned number -2 is 0xFFFFFFFE, and one shift to the right makes it 0x7FFFFFFF.
   EXPECT_EQ(hw2terr::FootprintCellToObjectCell(-2, 0), Point2I(0x7FFFFFFF, 0));
   EXPECT_EQ(hw2terr::ObjectCellToTerrainCell(3, 4), Point2I(1, 2));
   // This conversion keeps the sign and rounds down: -3 gives -2 and -1 gives -1, where a division
   // toward zero would give -1 and 0.
   EXPECT_EQ(hw2terr::ObjectCellToTerrainCell(-3, -1), Point2I(-2, -1));

   // The low footprint cell is twice the object cell, (2, 4) here, and the four follow with x
   // changing fastest.
   const auto four = hw2terr::ObjectCellToFootprintCells(1, 2);
   const Point2I expectFour[] = {{2, 4}, {3, 4}, {2, 5}, {3, 5}};
   for (size_t i = 0; i < 4; i++)
      EXPECT_EQ(four[i], expectFour[i]) << i;

   // The sixteen are not in plain row order. They come in groups of four, one for each object cell
   // inside the terrain cell: (2, 0), (3, 0), (2, 1), (3, 1), each expanded as above.
   const auto sixteen = hw2terr::TerrainCellToFootprintCells(1, 0);
   const Point2I expectSixteen[] = {{4, 0}, {5, 0}, {4, 1}, {5, 1}, {6, 0}, {7, 0}, {6, 1}, {7, 1},
                                    {4, 2}, {5, 2}, {4, 3}, {5, 3}, {6, 2}, {7, 2}, {6, 3}, {7, 3}};
   for (size_t i = 0; i < 16; i++)
      EXPECT_EQ(sixteen[i], expectSixteen[i]) << i;
}

TEST_F(GridTest, ExtremePointsStayInsideTheIntegerRange)
{
   addTerrain(4, 64);
   // Converting a float outside the integer range is undefined in C++, so the value must be held
   // to the range first. The division by the cell size of 4 comes after that, hence the quarters
   // of the limits.
   EXPECT_EQ(hw2terr::WorldToTerrainCell(1e30f, -1e30f), Point2I(S32_MAX / 4, S32_MIN / 4));
   // Not-a-number has no nearest integer and gives 0. The footprint cell size is 1 here, so
   // infinity shows the bare upper limit.
   EXPECT_EQ(hw2terr::WorldToFootprintCell(NAN, INFINITY), Point2I(0, S32_MAX));
}

TEST_F(GridTest, WithoutTerrainTheLastOriginIsKeptAndHeightsAreZero)
{
   TerrainBlock* block = addTerrain(4, 64, makeSlope());
   EXPECT_EQ(hw2terr::FindTerrainBlock(), block);
   // This call matters beyond its own check: the conversion made after the block is gone must
   // still give the same answer.
   EXPECT_EQ(hw2terr::WorldToTerrainCell(-512.0f + 8.0f, -512.0f).x, 2);
   block->deleteObject();
   EXPECT_EQ(hw2terr::FindTerrainBlock(), nullptr);
   // The origin and the cell size both outlive the block: 8 units past -512 is still cell 2.
   EXPECT_EQ(hw2terr::WorldToTerrainCell(-512.0f + 8.0f, -512.0f).x, 2);
   EXPECT_FLOAT_EQ(hw2terr::GetTerrainHeight(-500.0f, -500.0f), 0.0f);
   // Unlike the origin, the rectangle and the radii do not outlive the block and fall back to
   // zero.
   const hw2terr::WorldRect r = hw2terr::GetTerrainWorldRect();
   EXPECT_EQ(r.x0, 0.0f);
   EXPECT_EQ(r.x1, 0.0f);
   EXPECT_EQ(hw2terr::GetBorderRadius(), 0.0f);

   // A new block of that name is found again.
   TerrainBlock* next = addTerrain(8, 32);
   EXPECT_EQ(hw2terr::FindTerrainBlock(), next);
   // The new block's origin is -128 * 8 = -1024, and 8 units past it is one whole 8-unit cell. The
   // old origin or the old size would give another number.
   EXPECT_EQ(hw2terr::WorldToTerrainCell(-1024.0f + 8.0f, 0.0f).x, 1);
}

TEST_F(GridTest, OnlyATerrainBlockNamedTerrainIsFound)
{
   // Each of the two objects meets only one half of the condition: this one has the right class
   // under another name, the script object has the right name but another class.
   TerrainBlock* other = new TerrainBlock;
   other->attachFile(TerrainFile::createFlat(0.0f));
   ASSERT_TRUE(other->registerObject("Elsewhere"));
   Con::evaluate("new ScriptObject(Terrain);");
   EXPECT_EQ(hw2terr::FindTerrainBlock(), nullptr);
}

TEST_F(GridTest, WorldRectangleAndCentre)
{
   // Without a block the centre is world zero. Each number is padded to seven characters with
   // three decimals, and callers in script get the two as one string.
   EXPECT_STREQ(Con::evaluate("return getWorldCenter();"), "  0.000   0.000");
   addTerrain(4, 64);
   const hw2terr::WorldRect r = hw2terr::GetTerrainWorldRect();
   EXPECT_FLOAT_EQ(r.x0, -512.0f);
   EXPECT_FLOAT_EQ(r.y0, -512.0f);
   // The rectangle spans the 64 map squares, 64 * 4 = 256 units from the low corner. The centre
   // below is therefore (-512 - 256) / 2 = -384.
   EXPECT_FLOAT_EQ(r.x1, -256.0f);
   EXPECT_FLOAT_EQ(r.y1, -256.0f);
   EXPECT_STREQ(Con::evaluate("return getWorldCenter();"), "-384.000 -384.000");
   EXPECT_EQ(hw2terr::GetTerrainMapSize(), Point2I(64, 64));
}

TEST_F(GridTest, RadiiComeFromTheBlocksFields)
{
   EXPECT_EQ(hw2terr::GetBorderRadius(), 0.0f);
   TerrainBlock* block = addTerrain();
   EXPECT_FLOAT_EQ(hw2terr::GetBorderRadius(), 250.0f);
   EXPECT_FLOAT_EQ(hw2terr::GetPortraitRadius(), 300.0f);
   // The radii are read from the block's fields when asked for, so a change made in script shows
   // at once, whether it was given as a number or as a string.
   Con::evaluate("Terrain.borderRadius = 120; Terrain.portraitRadius = \"300.5\";");
   EXPECT_FLOAT_EQ(hw2terr::GetBorderRadius(), 120.0f);
   EXPECT_FLOAT_EQ(hw2terr::GetPortraitRadius(), 300.5f);
   block->deleteObject();
   EXPECT_EQ(hw2terr::GetPortraitRadius(), 0.0f);
}
