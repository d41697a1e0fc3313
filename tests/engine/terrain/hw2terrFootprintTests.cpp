// The footprint shape: resizing, quarter turns, marks, copies.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/terrain/hw2terrFootprint.h"

namespace {

// 3 columns x 2 rows, codes 0..5 row by row, centre (1.5, 0.5).
hw2terr::footPrint makeThreeByTwo()
{
   hw2terr::footPrint fp;
   fp.Resize(3, 2);
   // Cells lie row by row, so a code is column + 3 * row, and each later position tells where its
   // cell came from. Cell (2, 1) has code 5.
   for (U32 i = 0; i < fp.GetCellCount(); i++)
      fp.cells[i].code = S32(i);
   fp.offsetX = 1.5f;
   fp.offsetY = 0.5f;
   return fp;
}

std::vector<S32> codes(const hw2terr::footPrint& fp)
{
   std::vector<S32> out;
   for (const hw2terr::footPrintCell& c : fp.cells)
      out.push_back(c.code);
   return out;
}

} // namespace

TEST(FootprintTest, StartsEmptyAndResizesWithDefaults)
{
   hw2terr::footPrint fp;
   EXPECT_EQ(fp.width, 0u);
   EXPECT_EQ(fp.GetCellCount(), 0u);
   fp.Resize(3, 2);
   ASSERT_EQ(fp.GetCellCount(), 6u);
   // The last cell of the shape, to see that the defaults reach the end of the array.
   const hw2terr::footPrintCell& c = fp.GetCell(2, 1);
   EXPECT_EQ(c.used, 1);
   EXPECT_EQ(c.code, 3);
   EXPECT_EQ(c.value, 0.0f);
   EXPECT_EQ(c.mark, 0);

   // The same cell count keeps the cells; another count makes them anew.
   fp.GetCell(0, 0).code = 9;
   // Both shapes have six cells, so the array stays as it is and only the row length changes.
   // Apart from the first cells, a cell can therefore land elsewhere: index 2 was (2, 0) and is
   // now (0, 1).
   fp.Resize(2, 3);
   EXPECT_EQ(fp.width, 2u);
   EXPECT_EQ(fp.height, 3u);
   EXPECT_EQ(fp.cells[0].code, 9);
   fp.Resize(4, 4);
   EXPECT_EQ(fp.GetCellCount(), 16u);
   EXPECT_EQ(fp.cells[0].code, 3);
}

TEST(FootprintTest, AQuarterTurnSwapsTheSidesAndMovesTheCentre)
{
   hw2terr::footPrint fp = makeThreeByTwo();
   fp.Rotate(M_HALFPI_F);
   ASSERT_EQ(fp.width, 2u);
   ASSERT_EQ(fp.height, 3u);
   // The new x centre is the old height minus the old y centre, 2 - 0.5, and the new y centre is
   // the old x centre.
   EXPECT_FLOAT_EQ(fp.offsetX, 2.0f - 0.5f);
   EXPECT_FLOAT_EQ(fp.offsetY, 1.5f);
   EXPECT_FLOAT_EQ(fp.rotation, M_HALFPI_F);
   // New (c, r) = old (column r, row 1 - c): old codes are column + 3 row.
   for (U32 r = 0; r < 3; r++)
      for (U32 c = 0; c < 2; c++)
         EXPECT_EQ(fp.GetCell(c, r).code, S32(r + 3 * (1 - c))) << c << "," << r;
}

TEST(FootprintTest, TurnsByAngle)
{
   // The codes are listed row by row in the turned shape. Three quarters can be followed from the
   // half turn: there the centre is (1.5, 1.5), and one more quarter gives 2 - 1.5 = 0.5 and 1.5.
   struct Case
   {
      F32 angle;
      U32 width, height;
      std::vector<S32> codes;
      F32 offsetX, offsetY;
   } cases[] = {
      {0.0f, 3, 2, {0, 1, 2, 3, 4, 5}, 1.5f, 0.5f},
      {0.7f, 3, 2, {0, 1, 2, 3, 4, 5}, 1.5f, 0.5f}, // below an eighth turn: nothing
      {-0.7f, 3, 2, {0, 1, 2, 3, 4, 5}, 1.5f, 0.5f},
      {M_HALFPI_F, 2, 3, {3, 0, 4, 1, 5, 2}, 1.5f, 1.5f},
      {M_PI_F, 3, 2, {5, 4, 3, 2, 1, 0}, 1.5f, 1.5f},      // half turn: reversed, mirrored
      {-M_HALFPI_F, 2, 3, {2, 5, 1, 4, 0, 3}, 0.5f, 1.5f}, // three quarters
      {3.0f * M_HALFPI_F, 2, 3, {2, 5, 1, 4, 0, 3}, 0.5f, 1.5f},
      {M_2PI_F, 3, 2, {0, 1, 2, 3, 4, 5}, 1.5f, 0.5f},
      {5.0f * M_HALFPI_F, 2, 3, {3, 0, 4, 1, 5, 2}, 1.5f, 1.5f},
   };
   for (const Case& c : cases) {
      hw2terr::footPrint fp = makeThreeByTwo();
      fp.Rotate(c.angle);
      EXPECT_EQ(fp.width, c.width) << c.angle;
      EXPECT_EQ(fp.height, c.height) << c.angle;
      EXPECT_EQ(codes(fp), c.codes) << c.angle;
      EXPECT_NEAR(fp.offsetX, c.offsetX, 1e-5f) << c.angle;
      EXPECT_NEAR(fp.offsetY, c.offsetY, 1e-5f) << c.angle;
      // The rotation records the angle as given, even when the cells did not move or when another
      // angle gives the same shape, as minus one quarter and three quarters do.
      EXPECT_FLOAT_EQ(fp.rotation, c.angle);
   }
}

TEST(FootprintTest, TurnsAddUpAndFourQuartersComeBack)
{
   hw2terr::footPrint fp = makeThreeByTwo();
   for (int i = 0; i < 4; i++)
      fp.Rotate(M_HALFPI_F);
   EXPECT_EQ(codes(fp), codes(makeThreeByTwo()));
   EXPECT_FLOAT_EQ(fp.offsetX, 1.5f);
   EXPECT_FLOAT_EQ(fp.offsetY, 0.5f);
   // The sum is not wrapped: after a full circle the cells are back but the rotation stands at two
   // pi, not at zero.
   EXPECT_NEAR(fp.rotation, M_2PI_F, 1e-5f);
   // Small turns are not gathered: each one alone decides.
   hw2terr::footPrint small = makeThreeByTwo();
   small.Rotate(0.7f);
   small.Rotate(0.7f);
   EXPECT_EQ(small.width, 3u);
   // Together the two turns pass an eighth of a circle, about 0.785, yet the cells stay, and only
   // the recorded angle grows.
   EXPECT_NEAR(small.rotation, 1.4f, 1e-6f);
}

TEST(FootprintTest, HugeAndEndlessAnglesFinish)
{
   // A loop that takes off one quarter at a time would never end for these: at 1e20 a float does
   // not change when a quarter turn is subtracted, and infinity never gets smaller.
   const F32 angles[] = {1e20f, -3e9f, INFINITY, -INFINITY, NAN};
   for (F32 a : angles) {
      hw2terr::footPrint fp = makeThreeByTwo();
      fp.Rotate(a);
      // Which way a huge angle turns the shape is left open here. It must only finish with the six
      // cells and with sides that match them.
      EXPECT_EQ(fp.GetCellCount(), 6u) << a;
      EXPECT_EQ(fp.width * fp.height, 6u) << a;
   }
   hw2terr::footPrint fp = makeThreeByTwo();
   fp.Rotate(INFINITY);
   EXPECT_EQ(codes(fp), codes(makeThreeByTwo()));
}

TEST(FootprintTest, ShapeWithMismatchedCellsIsNotReadPastItsEnd)
{
   hw2terr::footPrint fp = makeThreeByTwo();
   // The sides now claim 5 * 2 = 10 cells while six exist. The turn must leave the cells alone and
   // not trust the sides.
   fp.width = 5; // set by hand, cells left at six
   fp.Rotate(M_PI_F);
   EXPECT_EQ(fp.GetCellCount(), 6u);
   EXPECT_EQ(codes(fp), codes(makeThreeByTwo()));
}

TEST(FootprintTest, MarksClearAndCopiesCarryEverything)
{
   hw2terr::footPrint fp = makeThreeByTwo();
   // Less than an eighth turn, so the shape keeps its sides while the copy gets a rotation other
   // than zero to carry over.
   fp.Rotate(0.3f);
   for (hw2terr::footPrintCell& c : fp.cells)
      c.mark = 7;
   fp.GetCell(1, 1).used = 0;
   hw2terr::footPrint copy;
   copy = fp;
   EXPECT_EQ(copy.width, 3u);
   EXPECT_FLOAT_EQ(copy.rotation, 0.3f);
   EXPECT_FLOAT_EQ(copy.offsetX, 1.5f);
   EXPECT_EQ(copy.GetCell(1, 1).used, 0);
   EXPECT_EQ(copy.GetCell(0, 0).mark, 7);
   fp.ClearCellMarks();
   for (const hw2terr::footPrintCell& c : fp.cells)
      EXPECT_EQ(c.mark, 0);
   // The copy owns its cells, so clearing the marks of the original does not reach it.
   EXPECT_EQ(copy.GetCell(0, 0).mark, 7);
}
