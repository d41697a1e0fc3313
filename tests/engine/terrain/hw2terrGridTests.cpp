// The three grids: creation, resize keeping the overlap, reset, tiles, rectangles and the
// queries that answer neutrally outside a grid.

#include <gtest/gtest.h>

#include <cstring>

#include "engine/console/console.h"
#include "tests/engine/terrain/hw2terrTestSupport.h"

using namespace hw2terrTest;

namespace {

// The rectangle is taken by value because the walk moves a position kept inside it, and the
// callers' rectangles may be const. Begin has to come before the first Next. The limit of 1000
// cells ends the test if Next should never stop.
std::vector<Point2I> walk(hw2terr::GridRectangle r)
{
   std::vector<Point2I> cells;
   Point2I c;
   r.Begin();
   while (r.Next(c) && cells.size() < 1000)
      cells.push_back(c);
   return cells;
}

} // namespace

TEST_F(GridTest, ResizeCreatesTheThreeGridsAtTheirScales)
{
   // Before the first resize there are no grids, and their rectangles are empty instead of
   // failing.
   EXPECT_EQ(hw2terr::GetDetailGrid(), nullptr);
   EXPECT_EQ(hw2terr::GetObjectGridRect().x1, 0);
   hw2terr::ResizeGrids(64, 32);
   hw2terr::ResetAllGrids();
   ASSERT_NE(hw2terr::GetTerrainGrid(), nullptr);
   // The size is given in terrain cells. The object grid has two cells and the detail grid four
   // for each of them along either side.
   struct Case
   {
      U32 w, h, gw, gh;
   } cases[] = {
      {hw2terr::GetTerrainGrid()->width, hw2terr::GetTerrainGrid()->height, 64, 32},
      {hw2terr::GetObjectGrid()->width, hw2terr::GetObjectGrid()->height, 128, 64},
      {hw2terr::GetDetailGrid()->width, hw2terr::GetDetailGrid()->height, 256, 128},
   };
   for (const Case& c : cases) {
      EXPECT_EQ(c.w, c.gw);
      EXPECT_EQ(c.h, c.gh);
   }
   const hw2terr::GridRectangle r = hw2terr::GetFootprintGridRect();
   EXPECT_EQ(r.x0, 0);
   EXPECT_EQ(r.y0, 0);
   EXPECT_EQ(r.x1, 256);
   EXPECT_EQ(r.y1, 128);
   EXPECT_EQ(hw2terr::GetObjectGridRect().x1, 128);

   // The far corner tile is checked in each grid, so a reset that stops short would be seen.
   EXPECT_EQ(hw2terr::GetTerrainGrid()->GetTile(63, 31).value, -1);
   const hw2terr::detailTile& d = hw2terr::GetDetailGrid()->GetTile(255, 127);
   EXPECT_EQ(d.code, 3);
   EXPECT_FLOAT_EQ(d.value, 1.0f);
   EXPECT_TRUE(d.entries.empty());
   const hw2terr::objTile& o = hw2terr::GetObjectGrid()->GetTile(127, 63);
   EXPECT_EQ(o.fog, 0);
   EXPECT_STREQ(o.name, "");
}

TEST_F(GridTest, ResizeKeepsTheOverlappingTiles)
{
   hw2terr::ResizeGrids(64, 64);
   hw2terr::ResetAllGrids();
   // These references are used again after the resizes below, which works only because a grid that
   // exists is resized in place and not replaced.
   hw2terr::terGrid& t = *hw2terr::GetTerrainGrid();
   hw2terr::objGrid& o = *hw2terr::GetObjectGrid();
   hw2terr::detGrid& d = *hw2terr::GetDetailGrid();
   for (U32 y = 0; y < 64; y++)
      for (U32 x = 0; x < 64; x++)
         t.GetTile(x, y).value = S32(x * 100 + y);
   // The object tiles hold lists, so this also shows that a tile's owned contents move along with
   // it.
   for (U32 y = 0; y < 128; y++)
      for (U32 x = 0; x < 128; x++)
         o.GetTile(x, y).ids.push_back(S32(x * 1000 + y));
   for (U32 y = 0; y < 256; y++)
      for (U32 x = 0; x < 256; x++)
         d.GetTile(x, y).code = S32(x * 1000 + y);

   // Tiles are kept by position and not by array index. Rows shrink from 64 to 32, so tile (31,
   // 47) moves from index 47 * 64 + 31 = 3039 to 47 * 32 + 31 = 1535 and must still hold 3147.
   hw2terr::ResizeGrids(32, 48);
   ASSERT_EQ(t.width, 32u);
   ASSERT_EQ(t.height, 48u);
   EXPECT_EQ(t.GetTile(0, 0).value, 0);
   EXPECT_EQ(t.GetTile(31, 47).value, 3147);
   ASSERT_EQ(o.width, 64u);
   ASSERT_EQ(o.height, 96u);
   EXPECT_EQ(o.GetTile(63, 95).ids, std::vector<S32>{63095});
   ASSERT_EQ(d.width, 128u);
   ASSERT_EQ(d.height, 192u);
   EXPECT_EQ(d.GetTile(127, 191).code, 127191);
   // The bounds rectangle stored in the grid must follow the new size.
   EXPECT_EQ(d.bounds.x1, 128);
   EXPECT_EQ(d.bounds.y1, 192);

   // Growing again: the kept tiles stay, the new ones are defaults.
   hw2terr::ResizeGrids(40, 50);
   EXPECT_EQ(t.GetTile(31, 47).value, 3147);
   // This tile held 3247 before the grid shrank. What was cut off is gone, and growing back gives
   // the default.
   EXPECT_EQ(t.GetTile(32, 47).value, -1);
   EXPECT_EQ(t.GetTile(0, 48).value, -1);
   EXPECT_EQ(d.GetTile(128, 0).code, 3);
}

TEST_F(GridTest, ResizeBeyondTheBlockIsHeldToIt)
{
   // A side is held to 256 terrain cells, 1024 in the detail grid. The other side is not touched
   // by that: 3 * 4 = 12.
   hw2terr::ResizeGrids(100000, 3);
   EXPECT_EQ(hw2terr::GetTerrainGrid()->width, 256u);
   EXPECT_EQ(hw2terr::GetDetailGrid()->width, 1024u);
   EXPECT_EQ(hw2terr::GetDetailGrid()->height, 12u);
}

TEST_F(GridTest, AGridDeletedOnItsOwnIsMadeAgainByResize)
{
   hw2terr::ResizeGrids(8, 8);
   hw2terr::DestroyObjectGrid();
   EXPECT_EQ(hw2terr::GetObjectGrid(), nullptr);
   EXPECT_EQ(hw2terr::GetObjectTileFog(0, 0), 0);
   // One call both shrinks the grids that are left and makes the missing one, with 4 * 2 = 8 cells
   // along a side.
   hw2terr::ResizeGrids(4, 4);
   ASSERT_NE(hw2terr::GetObjectGrid(), nullptr);
   EXPECT_EQ(hw2terr::GetObjectGrid()->width, 8u);
}

TEST_F(GridTest, ResetGridsLeavesTheTerrainGridAndToleratesMissingGrids)
{
   Con::evaluate("ResetGrids();"); // no grids: nothing happens
   hw2terr::ResizeGrids(4, 4);
   hw2terr::ResetAllGrids();
   hw2terr::GetTerrainGrid()->GetTile(1, 1).value = 5;
   // The tile's fields are moved off their defaults here, so that the reset has something to undo
   // in each one checked below.
   hw2terr::detailTile& d = hw2terr::GetDetailGrid()->GetTile(2, 3);
   d.code = 0;
   d.value = 0.0f;
   d.entries.push_back({4100, 2});
   d.water = 1;
   d.scanMark = 1;
   hw2terr::SetObjectTileFog(3, 3, 2);
   std::strcpy(hw2terr::GetObjectGrid()->GetTile(3, 3).name, "marked");

   // The script function resets the object and the detail grid only. The terrain grid keeps its
   // values until ResetAllGrids is called.
   Con::evaluate("ResetGrids();");
   EXPECT_EQ(hw2terr::GetTerrainGrid()->GetTile(1, 1).value, 5);
   const hw2terr::detailTile& after = hw2terr::GetDetailGrid()->GetTile(2, 3);
   EXPECT_EQ(after.code, 3);
   EXPECT_FLOAT_EQ(after.value, 1.0f);
   EXPECT_TRUE(after.entries.empty());
   EXPECT_EQ(after.water, 0);
   EXPECT_EQ(after.scanMark, 0);
   EXPECT_EQ(hw2terr::GetObjectTileFog(3, 3), 0);
   EXPECT_STREQ(hw2terr::GetObjectGrid()->GetTile(3, 3).name, "");

   hw2terr::ResetAllGrids();
   EXPECT_EQ(hw2terr::GetTerrainGrid()->GetTile(1, 1).value, -1);
}

TEST_F(GridTest, FootprintTileAssignmentLeavesTheScanMarkAndWaterBehind)
{
   hw2terr::detailTile a;
   a.entries = {{4100, 1}, {4101, 3}};
   a.code = 1;
   a.value = 0.5f;
   a.cliff = 1;
   a.waterCode = 1;
   a.water = 1;
   a.scanMark = 1;
   hw2terr::detailTile b;
   // The target is a fresh tile, so the zeros expected for water and scan mark are its own values
   // left in place. The water code, despite its similar name, is copied.
   b = a;
   EXPECT_EQ(b.entries, a.entries);
   EXPECT_EQ(b.code, 1);
   EXPECT_FLOAT_EQ(b.value, 0.5f);
   EXPECT_EQ(b.cliff, 1);
   EXPECT_EQ(b.waterCode, 1);
   EXPECT_EQ(b.water, 0);
   EXPECT_EQ(b.scanMark, 0);
   // The copy constructor has to leave out the same fields as the assignment.
   const hw2terr::detailTile c(a);
   EXPECT_EQ(c.water, 0);
   EXPECT_EQ(c.code, 1);
}

TEST_F(GridTest, QueriesOutsideAGridAnswerNeutrally)
{
   // With no grid the value is 0, which differs from the 1.0 of an untouched tile, so a caller can
   // tell outside from open ground.
   EXPECT_FLOAT_EQ(hw2terr::GetDetailTileValue(0, 0), 0.0f);
   hw2terr::SetObjectTileFog(0, 0, 2); // no grid: nothing
   // Two terrain cells along a side make 4 object cells and 8 footprint cells, so 3 and 7 are the
   // last valid positions in the checks below.
   hw2terr::ResizeGrids(2, 2);
   hw2terr::SetObjectTileFog(3, 3, 2);
   hw2terr::SetObjectTileFog(4, 0, 2); // outside: nothing
   hw2terr::SetObjectTileFog(-1, 0, 2);
   struct Case
   {
      S32 x, y, fog;
   } cases[] = {{3, 3, 2}, {0, 0, 0}, {4, 0, 0}, {-1, 0, 0}, {0, 4, 0}};
   for (const Case& c : cases)
      EXPECT_EQ(hw2terr::GetObjectTileFog(c.x, c.y), c.fog) << c.x << "," << c.y;
   EXPECT_FLOAT_EQ(hw2terr::GetDetailTileValue(7, 7), 1.0f);
   EXPECT_FLOAT_EQ(hw2terr::GetDetailTileValue(8, 0), 0.0f);
   // This query takes unsigned positions. A cell of -1 arrives as 0xFFFFFFFF and has to fail the
   // upper bound, as there is no lower one to catch it.
   EXPECT_FLOAT_EQ(hw2terr::GetDetailTileValue(0xFFFFFFFFu, 0), 0.0f);
}

TEST_F(GridTest, DestroyingClearsEachGridOnce)
{
   hw2terr::ResizeGrids(2, 2);
   hw2terr::DestroyTerrainGrid();
   hw2terr::DestroyObjectGrid();
   hw2terr::DestroyDetailGrid();
   hw2terr::DestroyDetailGrid(); // again: nothing
   EXPECT_EQ(hw2terr::GetTerrainGrid(), nullptr);
   EXPECT_EQ(hw2terr::GetObjectGrid(), nullptr);
   EXPECT_EQ(hw2terr::GetDetailGrid(), nullptr);
   // The rectangle functions must also cope with a grid that is gone and give an empty range, so
   // that loops over it do nothing.
   EXPECT_EQ(hw2terr::GetFootprintGridRect().x1, 0);
   hw2terr::ResetAllGrids(); // nothing to reset
}

TEST(GridRectangleTest, NextWalksRowByRowXFastest)
{
   // The high corner is not part of the rectangle: x runs over 2, 3, 4 and y over 5, 6.
   hw2terr::GridRectangle r(2, 5, 5, 7);
   const std::vector<Point2I> expected = {{2, 5}, {3, 5}, {4, 5}, {2, 6}, {3, 6}, {4, 6}};
   EXPECT_EQ(walk(r), expected);
   // Nothing in the walk depends on cells being zero or above, so a single cell at (-1, -1) is
   // visited like any other.
   hw2terr::GridRectangle one;
   one.Set(Point2I(-1, -1), Point2I(0, 0));
   EXPECT_EQ(walk(one), std::vector<Point2I>{Point2I(-1, -1)});
}

TEST(GridRectangleTest, AnEmptyRectangleYieldsNothing)
{
   // A corner clamped onto the far edge of a 16-cell grid gives x0 == x1 == 16.
   const hw2terr::GridRectangle cases[] = {{16, 0, 16, 4}, {0, 3, 4, 3}, {5, 0, 2, 2}, {0, 5, 2, 2}};
   // Both axes have to be tested before the first cell is given out. The first case has four rows
   // but no columns, and the last two have a high corner below the low one.
   for (const hw2terr::GridRectangle& r : cases)
      EXPECT_TRUE(walk(r).empty()) << r.x0 << "," << r.y0 << "," << r.x1 << "," << r.y1;
}

TEST_F(GridTest, RectangleFromACircleIsClampedToClosedRanges)
{
   addTerrain(4, 4); // footprint grid 16 x 16, origin (-512, -512)
   hw2terr::ResizeGrids(4, 4);
   const hw2terr::GridRectangle clamp = hw2terr::GetFootprintGridRect();
   hw2terr::GridRectangle r;
   // The conversion is passed in, so the same code can serve a grid of another scale. Locally the
   // circle spans 3.5 to 7.5 in x and 6 to 10 in y, and cutting the fractions gives the corners
   // below.
   r.SetFromCircle(Point2F(-512.0f + 5.5f, -512.0f + 8.0f), 2.0f, &hw2terr::WorldToFootprintCell, clamp);
   EXPECT_EQ(r.x0, 3);
   EXPECT_EQ(r.y0, 6);
   EXPECT_EQ(r.x1, 7);
   EXPECT_EQ(r.y1, 10);
   // Far past the grid on every side: the corners are held to 0 and to the width.
   r.SetFromCircle(Point2F(-512.0f + 8.0f, -512.0f + 8.0f), 100.0f, &hw2terr::WorldToFootprintCell, clamp);
   EXPECT_EQ(r.x0, 0);
   EXPECT_EQ(r.y0, 0);
   EXPECT_EQ(r.x1, 16);
   EXPECT_EQ(r.y1, 16);
   EXPECT_EQ(walk(r).size(), 256u);
   // Wholly beyond the far edge: nothing to walk.
   r.SetFromCircle(Point2F(-512.0f + 40.0f, -512.0f + 8.0f), 2.0f, &hw2terr::WorldToFootprintCell, clamp);
   // The circle begins at local x 38. Both x corners are clamped to 16, which leaves no columns to
   // walk.
   EXPECT_EQ(r.x0, 16);
   EXPECT_TRUE(walk(r).empty());
}
