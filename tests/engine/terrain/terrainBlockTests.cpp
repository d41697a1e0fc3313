// TerrainBlock: heights between grid points, normals, ray casts with holes, empty-square runs,
// grid conversion.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/scene/rayInfo.h"
#include "engine/terrain/terrainBlock.h"

namespace {

// Heights: h(x, y) = x + 2y metres at grid point (x, y) for x, y < 8, flat 0 elsewhere.
std::shared_ptr<TerrainFile> makeSlope()
{
   // Points from index 8 on stay zero, so the ground drops back to 0 between grid columns 7 and 8.
   // With 4 m squares the clean slope ends at 28 m, and tests that want flat ground use places
   // such as (50, 50).
   std::vector<F32> h(TerrainFile::PointCount, 0.0f);
   for (S32 y = 0; y < 8; y++)
      for (S32 x = 0; x < 8; x++)
         h[TerrainFile::index(x, y)] = F32(x + 2 * y);
   return TerrainFile::createFromHeights(h.data());
}

// Holds a block on the stack with its square size set before the file is attached. It stays at its
// default position unless a test moves it, so most tests use block-local coordinates directly.
struct Block
{
   explicit Block(std::shared_ptr<TerrainFile> file, S32 squareSize = 4)
   {
      block.setSquareSize(squareSize);
      block.attachFile(std::move(file));
   }
   TerrainBlock block;
};

void expectNear(const Point3F& a, const Point3F& b, F32 eps = 1e-4f)
{
   EXPECT_NEAR(a.x, b.x, eps);
   EXPECT_NEAR(a.y, b.y, eps);
   EXPECT_NEAR(a.z, b.z, eps);
}

} // namespace

// The diagonal runs from h00 to h11. Its midpoint is 10, whereas averaging all four corners would
// give 8 and the other diagonal 6, so the case (2, 2) pins down which way the square is split. At
// (3, 1), fx = 0.75 and fy = 0.25 give 3 + 4 = 7.
TEST(TerrainBlockTest, HeightsBetweenGridPointsFollowTheTwoTriangles)
{
   // One square with corners h00 = 0, h10 = 4, h01 = 8, h11 = 20 (square size 4).
   auto file = TerrainFile::createFlat(0.0f);
   file->setHeight(1, 0, 4.0f);
   file->setHeight(0, 1, 8.0f);
   file->setHeight(1, 1, 20.0f);
   file->buildGridMap();
   Block b(file);
   struct Case
   {
      F32 x, y, h;
   } cases[] = {
      {0, 0, 0},     {4, 0, 4}, {0, 4, 8}, {4, 4, 20}, // the corners
      {2, 2, 10},                                      // on the diagonal: halfway
      {3, 1, 3 + 4},            // below the diagonal: h00 + fx*(h10-h00) + fy*(h11-h10)
      {1, 3, 6 + 3},            // above it: h00 + fy*(h01-h00) + fx*(h11-h01)
      {2, 0, 2},     {0, 2, 4}, // along the edges
      {6, 2, 2},                // next square: corners 4, 0, 20, 0
   };
   for (const Case& c : cases) {
      // No case expects -1, so a call that returns true without writing the height still fails.
      F32 h = -1.0f;
      EXPECT_TRUE(b.block.getHeight(Point2F(c.x, c.y), &h)) << c.x << "," << c.y;
      EXPECT_NEAR(h, c.h, 1e-4f) << c.x << "," << c.y;
   }
}

// The block spans 256 squares of 4 m, so 1024 is the far edge itself and counts as inside, while
// 1024.01 does not.
TEST(TerrainBlockTest, HeightOutsideTheBlockIsFalseAndTheFarEdgeIsIn)
{
   Block b(TerrainFile::createFlat(12.5f));
   F32 h = -1.0f;
   EXPECT_TRUE(b.block.getHeight(Point2F(1024.0f, 1024.0f), &h));
   EXPECT_FLOAT_EQ(h, 12.5f);
   EXPECT_FALSE(b.block.getHeight(Point2F(-0.01f, 5.0f), &h));
   EXPECT_FALSE(b.block.getHeight(Point2F(5.0f, 1024.01f), &h));
   // Comparisons with NaN are false, so a range check that only looks for values outside the
   // limits would let it through.
   EXPECT_FALSE(b.block.getHeight(Point2F(NAN, 5.0f), &h));
   // Without an attached file there is no height to report, even for a point that would otherwise
   // be in range.
   TerrainBlock empty;
   EXPECT_FALSE(empty.getHeight(Point2F(1, 1), &h));
}

// With 2 m squares, world x and y are the position plus twice the grid index, and the position's z
// is added to the stored height.
TEST(TerrainBlockTest, WorldHeightsAndGridFollowThePosition)
{
   Block b(makeSlope(), 2);
   b.block.setPosition(Point3F(-256.0f, -256.0f, 10.0f));
   F32 h = 0.0f;
   ASSERT_TRUE(b.block.getWorldHeight(Point2F(-256.0f + 3 * 2, -256.0f + 1 * 2), &h));
   EXPECT_NEAR(h, 10.0f + 3 + 2, 1e-4f);
   Point2I grid;
   // 5.5 m / 2 = 2.75 is cut down to column 2, and 2.0 m lies exactly on row 1.
   ASSERT_TRUE(b.block.worldToGrid(Point3F(-256.0f + 5.5f, -256.0f + 2.0f, 0), &grid));
   EXPECT_EQ(grid, Point2I(2, 1));
   EXPECT_FALSE(b.block.worldToGrid(Point3F(-300, 0, 0), &grid));
   Point3F w;
   b.block.gridToWorld(Point2I(3, 2), &w);
   expectNear(w, Point3F(-250.0f, -252.0f, 10.0f + 3 + 4));
   EXPECT_EQ(b.block.getWorldRect(), RectF(-256.0f, -256.0f, 512.0f, 512.0f));
}

// A plane rising gx per metre in x and gy in y has the normal (-gx, -gy, 1) before normalising.
// The point (6, 6) is in square (1, 1), well inside the slope.
TEST(TerrainBlockTest, NormalsFaceUpAndMatchTheSlope)
{
   Block b(makeSlope());
   Point3F n;
   ASSERT_TRUE(b.block.getNormal(Point2F(6, 6), &n));
   // Rises 1 m per 4 m in x and 2 m per 4 m in y.
   Point3F want(-1.0f / 4.0f, -2.0f / 4.0f, 1.0f);
   want.normalize();
   expectNear(n, want);
   ASSERT_TRUE(b.block.getNormal(Point2F(100, 100), &n));
   expectNear(n, Point3F(0, 0, 1));
}

// t is the fraction of the way from start to end. On the slope at (6, 6) the height is 1.5 + 3 =
// 4.5, so a fall from 20 to 0 meets it at 15.5 / 20 = 0.775. The slanted ray reaches height 0 at x
// = 83, inside the hole, and is already at -0.25 when it passes the hole's edge at x = 84, so it
// meets no surface.
TEST(TerrainBlockTest, RayCastTable)
{
   Block b(makeSlope());
   b.block.getFile()->setEmpty(20, 20, true); // a hole at (80..84, 80..84)
   struct Case
   {
      const char* what;
      Point3F start, end;
      bool hit;
      F32 t;
      Point3F point;
   } cases[] = {
      {"straight down onto flat ground", {50, 50, 10}, {50, 50, -10}, true, 0.5f, {50, 50, 0}},
      {"down onto the slope", {6, 6, 20}, {6, 6, 0}, true, (20.0f - 4.5f) / 20.0f, {6, 6, 4.5f}},
      {"down into the hole", {82, 82, 10}, {82, 82, -10}, false, 0, {}},
      {"slanted into the hole passes under the ground", {81, 82, 0.5f}, {87, 82, -1}, false, 0, {}},
      {"starting on the surface", {50, 50, 0}, {50, 50, -5}, true, 0.0f, {50, 50, 0}},
      {"level above the ground", {10, 10, 50}, {900, 900, 50}, false, 0, {}},
      {"outside the block", {-20, 50, 10}, {-20, 50, -10}, false, 0, {}},
      {"from outside into the block", {-10, 50, 5}, {10, 50, -5}, true, 0.5f, {0, 50, 0}},
      {"upward from below", {50, 50, -10}, {50, 50, 10}, true, 0.5f, {50, 50, 0}},
      {"ends short of the ground", {50, 50, 10}, {50, 50, 1}, false, 0, {}},
   };
   for (const Case& c : cases) {
      RayInfo ri;
      const bool hit = b.block.castRay(c.start, c.end, &ri);
      EXPECT_EQ(hit, c.hit) << c.what;
      // A miss leaves nothing to compare, and an unexpected hit has already been reported above.
      if (!hit || !c.hit)
         continue;
      EXPECT_NEAR(ri.t, c.t, 1e-4f) << c.what;
      expectNear(ri.point, c.point);
      // This also holds for the ray coming from below: the normal faces up whichever side was hit.
      EXPECT_GT(ri.normal.z, 0.0f) << c.what;
      EXPECT_NEAR(ri.normal.len(), 1.0f, 1e-4f) << c.what;
      EXPECT_EQ(ri.object, &b.block) << c.what;
   }
}

// The same ray as the table's slanted case: it falls 1.5 m in all and meets height 0 after 0.5 m,
// which gives t = 1/3 and x = 81 + 6/3 = 83.
TEST(TerrainBlockTest, FillingTheHoleStopsTheRay)
{
   Block b(TerrainFile::createFlat(0.0f));
   b.block.getFile()->setEmpty(20, 20, true);
   RayInfo ri;
   EXPECT_FALSE(b.block.castRay(Point3F(81, 82, 0.5f), Point3F(87, 82, -1), &ri));
   b.block.getFile()->setEmpty(20, 20, false);
   ASSERT_TRUE(b.block.castRay(Point3F(81, 82, 0.5f), Point3F(87, 82, -1), &ri));
   EXPECT_NEAR(ri.t, 1.0f / 3.0f, 1e-4f);
   expectNear(ri.point, Point3F(83, 82, 0));
   EXPECT_EQ(ri.material, 0);
}

// The ridge climbs from 0 at x = 796 to 30 at x = 800, so a level ray at 20 m meets it near 798.7.
// It must first cross 199 flat squares along their corners without stopping early or skipping the
// ridge.
TEST(TerrainBlockTest, LongDiagonalRayFindsTheFirstHill)
{
   auto file = TerrainFile::createFlat(0.0f);
   for (S32 y = 0; y < 256; y++)
      file->setHeight(200, y, 30.0f); // a ridge along x = 800 m
   file->buildGridMap();
   Block b(file);
   RayInfo ri;
   ASSERT_TRUE(b.block.castRay(Point3F(0, 0, 20), Point3F(1000, 1000, 20), &ri));
   EXPECT_GT(ri.point.x, 796.0f);
   EXPECT_LT(ri.point.x, 800.0f);
   EXPECT_NEAR(ri.point.z, 20.0f, 1e-3f);
}

// A run packs the index of its first square into the low 16 bits and its length minus one above
// them. Three squares from (10, 5) give 1290 | (2 << 16), and a single square has zero in the
// upper bits.
TEST(TerrainBlockTest, EmptySquareRunsRoundTripThroughTheFlags)
{
   Block b(TerrainFile::createFlat(1.0f));
   TerrainFile* f = b.block.getFile();
   for (S32 x = 10; x < 13; x++)
      f->setEmpty(x, 5, true);
   f->setEmpty(255, 7, true);
   b.block.updateEmptySquares();
   const Vector<S32>& runs = b.block.getEmptySquareRuns();
   ASSERT_EQ(runs.size(), 2u);
   EXPECT_EQ(runs[0], S32((10 + 5 * 256) | (2 << 16)));
   EXPECT_EQ(runs[1], S32(255 + 7 * 256));

   // Only the file's flag changes here. As updateEmptySquares is not called again, the run list
   // still covers this square.
   f->setEmpty(11, 5, false);
   b.block.rebuildEmptyFlags(); // the list wins over the edit
   EXPECT_TRUE(f->isEmpty(11, 5));
   EXPECT_TRUE(f->isEmpty(255, 7));
   // The square just past the run stays solid, which catches a length read one too high.
   EXPECT_FALSE(f->isEmpty(13, 5));
   EXPECT_EQ(b.block.getMaterialFlags(Point2I(12, 5)) & TerrainFile::EmptyFlag, TerrainFile::EmptyFlag);
}

// The changed area is given by its first and last points, both included, so one point is passed
// twice. The ray comes down exactly on the raised point at (40, 40), and the object's box must
// grow with it.
TEST(TerrainBlockTest, HeightEditsUpdateRaysAfterTheGridUpdate)
{
   Block b(TerrainFile::createFlat(0.0f));
   b.block.setHeight(Point2I(10, 10), 40.0f);
   b.block.updateGrid(Point2I(10, 10), Point2I(10, 10));
   RayInfo ri;
   ASSERT_TRUE(b.block.castRay(Point3F(40, 40, 100), Point3F(40, 40, 0), &ri));
   EXPECT_NEAR(ri.point.z, 40.0f, 1e-3f);
   EXPECT_NEAR(b.block.getObjBox().maxExtents.z, 40.0f, 1e-3f);
}

TEST(TerrainBlockTest, SquareSizeIsNeverBelowOne)
{
   TerrainBlock block;
   EXPECT_EQ(block.getSquareSize(), 4);
   block.setSquareSize(0);
   EXPECT_EQ(block.getSquareSize(), 1);
   EXPECT_FLOAT_EQ(block.getSquareSizeF(), 1.0f);
}
