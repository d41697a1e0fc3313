/*
 * Checks how a plane is built, from a point and a normal or from three points, and how points and
 * segments are measured against it. Each test builds its own planes and shares no state with the
 * others.
 */
#include <gtest/gtest.h>

#include "engine/core/mPlane.h"
#include "tests/engine/core/mathTestHelpers.h"

namespace {
TEST(MathPlane, SignedDistanceAndSide)
{
   // The normal is given at length 2; distances must still be metric.
   const PlaneF plane(Point3F(0, 0, 5), Point3F(0, 0, 2));
   EXPECT_TRUE(pointNear(plane.getNormal(), Point3F(0, 0, 1)));

   // The plane is z = 5, so the distance is z - 5 and z = 8 gives 3. On has a tolerance: 0.00001
   // off still counts as On, 0.001 off does not.
   const struct
   {
      Point3F p;
      F32 dist;
      PlaneF::Side side;
   } cases[] = {
      {{1, 1, 8}, 3.0f, PlaneF::Front},        {{-4, 9, 4}, -1.0f, PlaneF::Back},
      {{3, 3, 5}, 0.0f, PlaneF::On},           {{0, 0, 5.00001f}, 0.00001f, PlaneF::On},
      {{0, 0, 5.001f}, 0.001f, PlaneF::Front}, {{0, 0, 4.999f}, -0.001f, PlaneF::Back},
   };
   for (const auto& c : cases) {
      EXPECT_NEAR(plane.distToPlane(c.p), c.dist, 1e-5f) << c.p.z;
      EXPECT_EQ(plane.whichSide(c.p), c.side) << c.p.z;
   }
}

TEST(MathPlane, ThreePointsRunCounterClockwiseSeenFromTheFront)
{
   // The normal follows (p1 - p0) x (p2 - p0), here (1, 0, 0) x (0, 1, 0) = (0, 0, 1). Swapping
   // the last two points flips it.
   const PlaneF up(Point3F(0, 0, 2), Point3F(1, 0, 2), Point3F(0, 1, 2));
   EXPECT_TRUE(pointNear(up.getNormal(), Point3F(0, 0, 1)));
   EXPECT_NEAR(up.distToPlane(Point3F(5, 5, 3)), 1.0f, kMathTol);

   const PlaneF down(Point3F(0, 0, 2), Point3F(0, 1, 2), Point3F(1, 0, 2));
   EXPECT_TRUE(pointNear(down.getNormal(), Point3F(0, 0, -1)));

   // This is the plane x + y + z = 1, so the origin lies 1 / sqrt(3), about 0.577, behind it.
   const PlaneF slanted(Point3F(1, 0, 0), Point3F(0, 1, 0), Point3F(0, 0, 1));
   const F32 k = 1.0f / mSqrt(3.0f);
   EXPECT_TRUE(pointNear(slanted.getNormal(), Point3F(k, k, k)));
   EXPECT_NEAR(slanted.distToPlane(Point3F(0, 0, 0)), -k, kMathTol);
}

TEST(MathPlane, DegenerateInputGivesTheNullPlaneNotNaN)
{
   const PlaneF collinear(Point3F(0, 0, 0), Point3F(1, 1, 1), Point3F(2, 2, 2));
   // A NaN would fail this comparison, as it equals nothing. With four zeros each point is at
   // distance 0 and so counts as On.
   EXPECT_EQ(collinear, PlaneF(0, 0, 0, 0));
   EXPECT_EQ(collinear.whichSide(Point3F(4, -3, 2)), PlaneF::On);
   EXPECT_EQ(PlaneF(Point3F(1, 2, 3), Point3F(0, 0, 0)), PlaneF(0, 0, 0, 0));
}

TEST(MathPlane, SegmentIntersection)
{
   const PlaneF plane(Point3F(0, 0, 5), Point3F(0, 0, 1));
   // The result is the fraction of the way from the first point to the second, (5 - 0) / (10 - 0)
   // = 0.5. It is not clamped to 0..1, so a caller has to check the range itself.
   EXPECT_FLOAT_EQ(plane.intersect(Point3F(1, 1, 0), Point3F(1, 1, 10)), 0.5f);
   EXPECT_FLOAT_EQ(plane.intersect(Point3F(1, 1, 10), Point3F(1, 1, 0)), 0.5f);
   EXPECT_FLOAT_EQ(plane.intersect(Point3F(0, 0, 1), Point3F(0, 0, 3)), 2.0f);  // past the end
   EXPECT_FLOAT_EQ(plane.intersect(Point3F(0, 0, 6), Point3F(0, 0, 7)), -1.0f); // behind the start
   // With no movement along the normal there is no fraction to give; a segment of zero length
   // counts as parallel too.
   EXPECT_EQ(plane.intersect(Point3F(0, 0, 1), Point3F(5, 5, 1)), PARALLEL_PLANE);
   EXPECT_EQ(plane.intersect(Point3F(0, 0, 1), Point3F(0, 0, 1)), PARALLEL_PLANE);

   PlaneF flipped = plane;
   flipped.neg();
   EXPECT_EQ(flipped.whichSide(Point3F(0, 0, 6)), PlaneF::Back);
}
} // namespace
