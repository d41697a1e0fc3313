/*
 * Checks the vector types: normalizing, products, interpolation, lengths and operators. Results
 * that involve rounding are compared through pointNear or a float tolerance, while values that
 * floats hold exactly are compared with EXPECT_EQ.
 */
#include <gtest/gtest.h>

#include "engine/core/mPoint.h"
#include "tests/engine/core/mathTestHelpers.h"

namespace {
struct NormalizeCase
{
   const char* name;
   Point3F in;
   Point3F expected;
};

TEST(MathPoint, NormalizeGivesUnitLengthAndKeepsZero)
{
   // The length cannot be taken from a plain float sum of squares here: 1e-30 squared becomes 0,
   // which would pass for a zero vector, and 1e30 squared becomes infinity, which would scale the
   // result to 0.
   const NormalizeCase cases[] = {
      {"zero stays zero", Point3F(0, 0, 0), Point3F(0, 0, 0)},
      {"3-4-0", Point3F(3, 4, 0), Point3F(0.6f, 0.8f, 0)},
      {"negative axis", Point3F(0, 0, -7), Point3F(0, 0, -1)},
      // Squares of these under- or overflow in float.
      {"tiny", Point3F(1e-30f, 0, 0), Point3F(1, 0, 0)},
      {"huge", Point3F(1e30f, -1e30f, 0), Point3F(0.70710678f, -0.70710678f, 0)},
   };
   for (const NormalizeCase& c : cases) {
      Point3F p = c.in;
      p.normalize();
      EXPECT_TRUE(pointNear(p, c.expected)) << c.name;
   }
}

TEST(MathPoint, OtherVectorSizesKeepZeroToo)
{
   // No values are given, so this also relies on the default constructor setting every component
   // to zero.
   Point2F p2;
   p2.normalize();
   EXPECT_EQ(p2, Point2F(0, 0));
   Point4F p4;
   p4.normalize();
   EXPECT_EQ(p4, Point4F(0, 0, 0, 0));

   Point2F q2(0, -2);
   q2.normalize();
   EXPECT_EQ(q2, Point2F(0, -1));
   Point4F q4(0, 0, 0, 5);
   q4.normalize();
   EXPECT_EQ(q4, Point4F(0, 0, 0, 1));
}

TEST(MathPoint, NormalizeSafeLeavesShortVectorsAlone)
{
   // normalizeSafe has a minimum length somewhere between 0.00005 and 0.001. Below it the vector
   // is left exactly as it was, so a caller cannot count on unit length afterwards.
   Point3F shortVec(0.00005f, 0, 0);
   shortVec.normalizeSafe();
   EXPECT_EQ(shortVec, Point3F(0.00005f, 0, 0));

   Point3F longer(0.001f, 0, 0);
   longer.normalizeSafe();
   EXPECT_TRUE(pointNear(longer, Point3F(1, 0, 0)));

   Point3F scaled(0, 3, 4);
   // The argument is the wanted length: (0, 3, 4) has length 5, so each component is doubled to
   // reach 10.
   scaled.normalize(10.0f);
   EXPECT_TRUE(pointNear(scaled, Point3F(0, 6, 8)));
}

TEST(MathPoint, CrossIsRightHanded)
{
   const Point3F x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
   EXPECT_EQ(mCross(x, y), z);
   EXPECT_EQ(mCross(y, z), x);
   EXPECT_EQ(mCross(z, x), y);
   EXPECT_EQ(mCross(y, x), -z);

   // The cross product is (-14, -12.5, 13). It must be perpendicular to both inputs, so both dot
   // products cancel out: with a it is -14 - 25 + 39 = 0.
   const Point3F a(1, 2, 3), b(-4, 5, 0.5f);
   const Point3F c = mCross(a, b);
   EXPECT_NEAR(mDot(c, a), 0.0f, kMathTol);
   EXPECT_NEAR(mDot(c, b), 0.0f, kMathTol);
   EXPECT_FLOAT_EQ(mDot(a, b), 1 * -4 + 2 * 5 + 3 * 0.5f);
}

TEST(MathPoint, InterpolateAndLengths)
{
   Point3F p;
   // The factor runs from the first point to the second: 10 + 0.25 * (20 - 10) = 12.5. A factor of
   // 1 must land on the second point.
   p.interpolate(Point3F(0, 10, -2), Point3F(4, 20, 2), 0.25f);
   EXPECT_TRUE(pointNear(p, Point3F(1, 12.5f, -1)));
   p.interpolate(Point3F(0, 10, -2), Point3F(4, 20, 2), 1.0f);
   EXPECT_TRUE(pointNear(p, Point3F(4, 20, 2)));

   EXPECT_FLOAT_EQ(Point3F(2, 3, 6).len(), 7.0f);
   EXPECT_FLOAT_EQ(Point3F(2, 3, 6).lenSquared(), 49.0f);
   // The length of an integer point is a float, not a truncated integer.
   EXPECT_FLOAT_EQ(Point2I(3, -4).len(), 5.0f);
   EXPECT_FLOAT_EQ(Point2F(-3, 4).len(), 5.0f);

   Point3F n(1, -2, 3);
   n.neg();
   EXPECT_EQ(n, Point3F(-1, 2, -3));
}

TEST(MathPoint, ArithmeticOperators)
{
   // The steps build on each other: (7, -3) becomes (8, -2), then (16, -4).
   Point2I a(7, -3);
   a += Point2I(1, 1);
   a *= 2;
   EXPECT_EQ(a, Point2I(16, -4));
   EXPECT_EQ(a / 4, Point2I(4, -1));
   EXPECT_EQ(a - Point2I(16, -4), Point2I());
   EXPECT_NE(a, Point2I(16, 4));

   Point3F v(1, 2, 3);
   v -= Point3F(1, 1, 1);
   v /= 2.0f;
   EXPECT_EQ(v, Point3F(0, 0.5f, 1));
   EXPECT_EQ(2.0f * v, Point3F(0, 1, 2));
   EXPECT_EQ(v * 2.0f + Point3F(1, 1, 1), Point3F(1, 2, 3));
}
} // namespace
