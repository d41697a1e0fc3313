/*
 * Runs Box3F and SphereF through tables of cases and compares results with values worked out by
 * hand. Most cases use one shared box, so the expected numbers can be checked against its bounds.
 * Boundaries count as part of the shape throughout: touching faces, corners and spheres are
 * contained or overlap. The two segment tests differ on purpose, since collideLine looks for an
 * entry from outside and overlapsSegment also accepts a start inside.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/mBox.h"
#include "tests/engine/core/mathTestHelpers.h"

namespace {
// Unequal sizes per axis so that a mixed-up axis shows.
const Box3F kBox(1, 2, 3, 3, 6, 9);

// One segment against kBox. The fields t and normal are compared on a hit; for a miss they are
// just fillers.
struct LineCase
{
   const char* name;
   Point3F start, end;
   bool hit;
   F32 t;
   Point3F normal;
};

TEST(MathBox, CollideLineTable)
{
   // The time t is the fraction of the segment at which it enters the box: from x 0 to 4 the face
   // at x = 1 is met at 0.25. With several axes the latest entry wins: the diagonal passes x = 1
   // at 0.25 and y = 2 at 0.5, so the normal is that of y. A start on the surface hits at 0 unless
   // the segment goes straight out through that face, and a start inside is a miss.
   const LineCase cases[] = {
      {"from -x", {0, 4, 6}, {4, 4, 6}, true, 0.25f, {-1, 0, 0}},
      {"from +x", {5, 4, 6}, {1, 4, 6}, true, 0.5f, {1, 0, 0}},
      {"from -y", {2, 0, 6}, {2, 8, 6}, true, 0.25f, {0, -1, 0}},
      {"from +y", {2, 10, 6}, {2, 2, 6}, true, 0.5f, {0, 1, 0}},
      {"from -z", {2, 4, 0}, {2, 4, 12}, true, 0.25f, {0, 0, -1}},
      {"from +z", {2, 4, 13}, {2, 4, 5}, true, 0.5f, {0, 0, 1}},
      {"diagonal enters through y", {0, 0, 6}, {4, 4, 6}, true, 0.5f, {0, -1, 0}},
      {"grazing an edge", {0, 2, 3}, {4, 2, 3}, true, 0.25f, {-1, 0, 0}},
      {"ends on the face", {0, 4, 6}, {1, 4, 6}, true, 1.0f, {-1, 0, 0}},
      {"start on -x face going in", {1, 4, 6}, {3, 4, 6}, true, 0.0f, {-1, 0, 0}},
      {"start on +z face going in", {2, 4, 9}, {2, 4, 5}, true, 0.0f, {0, 0, 1}},
      {"start on -y face going in at a slant", {1.5f, 2, 4}, {2.5f, 3, 8}, true, 0.0f, {0, -1, 0}},
      {"along the -y face", {2, 2, 6}, {2.5f, 2, 7}, true, 0.0f, {0, -1, 0}},
      {"along the +x face, leaving it", {3, 4, 8}, {3, 4, 20}, true, 0.0f, {1, 0, 0}},
      {"point on the surface", {2, 6, 6}, {2, 6, 6}, true, 0.0f, {0, 1, 0}},
      {"start on -x face going out", {1, 4, 6}, {0, 4, 6}, false, 0, {}},
      {"start inside", {2, 4, 6}, {5, 4, 6}, false, 0, {}},
      {"point inside", {2, 4, 6}, {2, 4, 6}, false, 0, {}},
      {"too short", {0, 4, 6}, {0.5f, 4, 6}, false, 0, {}},
      {"box behind", {4, 4, 6}, {5, 4, 6}, false, 0, {}},
      {"passing a corner", {0, 8, 6}, {4, 6, 6}, false, 0, {}},
      {"parallel outside the y slab", {0, 7, 6}, {4, 7, 6}, false, 0, {}},
      {"parallel outside the x slab", {0, 0, 0}, {0, 10, 0}, false, 0, {}},
      {"along a face plane outside the face", {0, 2, 6}, {0.5f, 2, 6}, false, 0, {}},
   };
   for (const LineCase& c : cases) {
      // Values that no hit in the table can produce, so a write to the outputs on a miss is
      // noticed.
      F32 t = -1.0f;
      Point3F n(7, 7, 7);
      EXPECT_EQ(kBox.collideLine(c.start, c.end, &t, &n), c.hit) << c.name;
      if (c.hit) {
         EXPECT_FLOAT_EQ(t, c.t) << c.name;
         // Negative zero compares equal to zero and would pass the line above, so the sign bit is
         // checked separately.
         EXPECT_FALSE(std::signbit(t)) << c.name;
         EXPECT_EQ(n, c.normal) << c.name;
      } else {
         EXPECT_EQ(t, -1.0f) << c.name << ": outputs are left alone on a miss";
         EXPECT_EQ(n, Point3F(7, 7, 7)) << c.name;
      }
   }
}

TEST(MathBox, CollideLineAcceptsNullOutputsAndRejectsNaN)
{
   // A caller that needs just the yes or no may pass null for both outputs.
   EXPECT_TRUE(kBox.collideLine(Point3F(0, 4, 6), Point3F(4, 4, 6), nullptr, nullptr));
   const F32 nan = std::numeric_limits<F32>::quiet_NaN();
   F32 t = 0;
   Point3F n;
   // Comparisons with NaN are false, so a test that looks only for reasons to reject would let it
   // through. The second case has NaN in the end point, on an axis where the start is valid.
   EXPECT_FALSE(kBox.collideLine(Point3F(nan, 4, 6), Point3F(4, 4, 6), &t, &n));
   EXPECT_FALSE(kBox.collideLine(Point3F(0, 4, 6), Point3F(4, nan, 6), &t, &n));
}

// The broad test a container makes before asking an object: unlike a hit, a start inside
// counts, and only the part of the segment up to maxT is looked at.
TEST(MathBox, OverlapsSegmentTable)
{
   // With maxT 0.2 the segment from x 0 to 4 is looked at up to x = 0.8, short of the face at 1,
   // though the whole segment would cross.
   struct Case
   {
      const char* what;
      Point3F start, end;
      F32 maxT;
      bool overlaps;
   };
   const Case cases[] = {
      {"crosses", {0, 4, 6}, {4, 4, 6}, 1.0f, true},
      {"starts inside", {2, 4, 6}, {10, 4, 6}, 1.0f, true},
      {"lies inside", {2, 4, 6}, {2.5f, 4, 6}, 1.0f, true},
      {"touches a face", {0, 4, 6}, {1, 4, 6}, 1.0f, true},
      {"stops short", {-4, 4, 6}, {0, 4, 6}, 1.0f, false},
      {"cut short by maxT", {0, 4, 6}, {4, 4, 6}, 0.2f, false},
      {"parallel outside", {0, 7, 6}, {4, 7, 6}, 1.0f, false},
      {"passes beside", {0, 0, 6}, {4, 1.5f, 6}, 1.0f, false},
   };
   for (const Case& c : cases)
      EXPECT_EQ(kBox.overlapsSegment(c.start, c.end, c.maxT), c.overlaps) << c.what;
}

TEST(MathBox, ContainmentIsClosed)
{
   EXPECT_TRUE(kBox.isContained(Point3F(1, 2, 3)));
   EXPECT_TRUE(kBox.isContained(Point3F(3, 6, 9)));
   EXPECT_TRUE(kBox.isContained(Point3F(2, 4, 6)));
   // There is no tolerance: a thousandth outside on one axis is enough to be out.
   EXPECT_FALSE(kBox.isContained(Point3F(3.001f, 4, 6)));
   EXPECT_FALSE(kBox.isContained(Point3F(2, 4, 2.999f)));

   EXPECT_TRUE(kBox.isContained(kBox));
   // This box is flat in y and lies on the faces of kBox, and still counts as contained.
   EXPECT_TRUE(kBox.isContained(Box3F(1, 2, 3, 2, 2, 3)));
   EXPECT_FALSE(kBox.isContained(Box3F(0, 2, 3, 2, 3, 4)));
}

TEST(MathBox, OverlapAndIntersect)
{
   const struct
   {
      const char* name;
      Box3F other;
      bool overlaps;
      Box3F clipped;
   } cases[] = {
      {"crossing", Box3F(2, 5, 0, 10, 10, 4), true, Box3F(2, 5, 3, 3, 6, 4)},
      {"inside", Box3F(1.5f, 3, 4, 2, 4, 5), true, Box3F(1.5f, 3, 4, 2, 4, 5)},
      {"sharing a face", Box3F(3, 2, 3, 4, 6, 9), true, Box3F(3, 2, 3, 3, 6, 9)},
      {"apart in z", Box3F(1, 2, 10, 3, 6, 11), false, Box3F()},
   };
   for (const auto& c : cases) {
      EXPECT_EQ(kBox.isOverlapped(c.other), c.overlaps) << c.name;
      // Overlap must not depend on which box asks.
      EXPECT_EQ(c.other.isOverlapped(kBox), c.overlaps) << c.name;
      // intersect changes the box it is called on, so each case works on a copy of kBox.
      Box3F b = kBox;
      EXPECT_EQ(b.intersect(c.other), c.overlaps) << c.name;
      // The return value and the state left behind agree. For the case apart in z the minimum
      // becomes 10 and the maximum 9, an inverted box. Sharing a face leaves a box with x from 3
      // to 3, which has no thickness but is valid.
      EXPECT_EQ(b.isValidBox(), c.overlaps) << c.name;
      if (c.overlaps) {
         EXPECT_EQ(b, c.clipped) << c.name;
      }
   }
}

TEST(MathBox, ExtendCenterAndLengths)
{
   // A box of a single point is valid and serves as the start for growing. Because that point
   // stays included, the z range begins at 0 although both added points lie above it.
   Box3F b(Point3F(0, 0, 0), Point3F(0, 0, 0));
   EXPECT_TRUE(b.isValidBox());
   b.extend(Point3F(2, -4, 1));
   b.extend(Point3F(-1, 1, 0.5f));
   EXPECT_EQ(b, Box3F(-1, -4, 0, 2, 1, 1));
   EXPECT_FLOAT_EQ(b.len_x(), 3.0f);
   EXPECT_FLOAT_EQ(b.len_y(), 5.0f);
   EXPECT_FLOAT_EQ(b.len_z(), 1.0f);
   EXPECT_EQ(b.getCenter(), Point3F(0.5f, -1.5f, 0.5f));
   EXPECT_FALSE(Box3F(0, 0, 1, 1, 1, 0).isValidBox());
}

TEST(MathSphere, ContainmentAndIntersection)
{
   const SphereF s(Point3F(1, 2, 3), 2.0f);
   EXPECT_TRUE(s.isContained(Point3F(1, 2, 3)));
   EXPECT_TRUE(s.isContained(Point3F(3, 2, 3)));
   // The offset is 1.5 on two axes, each below the radius of 2, but the distance is about 2.12. A
   // check per axis would accept it.
   EXPECT_FALSE(s.isContained(Point3F(2.5f, 3.5f, 3)));
   // The centres are 3 apart and the radii add up to 3, so the spheres just touch, which counts.
   EXPECT_TRUE(s.isIntersecting(SphereF(Point3F(4, 2, 3), 1.0f)));
   EXPECT_FALSE(s.isIntersecting(SphereF(Point3F(4.1f, 2, 3), 1.0f)));
}
} // namespace
