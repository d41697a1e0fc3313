/*
 * Checks the rule that a rectangle is an origin plus an extent whose far edges lie outside it, for
 * RectI and RectF alike. Point tests, overlap, clipping, containment and validity must all agree
 * on that rule, above all where rectangles only touch or are empty.
 */
#include <gtest/gtest.h>

#include "engine/core/mRect.h"

namespace {
TEST(MathRect, PointInRectExcludesFarEdges)
{
   // The columns covered are 10 to 39 and the rows 20 to 59, since 10 + 30 = 40 and 20 + 40 = 60
   // are already outside.
   const RectI r(10, 20, 30, 40);
   const struct
   {
      Point2I p;
      bool inside;
   } cases[] = {
      {{10, 20}, true},  {{39, 59}, true}, {{40, 20}, false}, {{10, 60}, false},
      {{40, 60}, false}, {{9, 20}, false}, {{10, 19}, false}, {{25, 35}, true},
   };
   for (const auto& c : cases)
      EXPECT_EQ(r.pointInRect(c.p), c.inside) << c.p.x << ", " << c.p.y;

   // A rectangle of no width holds no point, not even its own origin.
   EXPECT_FALSE(RectI(0, 0, 0, 5).pointInRect(Point2I(0, 0)));
   // The far edge lies past S32_MAX: no overflow.
   EXPECT_TRUE(RectI(S32_MAX - 5, 0, 10, 10).pointInRect(Point2I(S32_MAX, 0)));
}

struct IntersectCase
{
   const char* name;
   RectI a, b;
   bool overlaps;
   RectI clipped; // a clipped to b
};

TEST(MathRect, IntersectAndOverlaps)
{
   // Clipping takes the larger origin and the smaller far edge on each axis. For "crossing", x
   // runs from 5 to 10 and y from 0 to 5. When the far edge falls short of the origin, as in
   // "apart" with 10 against 20, the extent becomes 0 and not -10.
   const IntersectCase cases[] = {
      {"crossing", RectI(0, 0, 10, 10), RectI(5, -5, 10, 10), true, RectI(5, 0, 5, 5)},
      {"inside", RectI(0, 0, 10, 10), RectI(2, 3, 4, 5), true, RectI(2, 3, 4, 5)},
      {"around", RectI(2, 3, 4, 5), RectI(0, 0, 10, 10), true, RectI(2, 3, 4, 5)},
      {"sharing an edge", RectI(0, 0, 10, 10), RectI(10, 0, 5, 10), false, RectI(10, 0, 0, 10)},
      {"sharing a corner", RectI(0, 0, 10, 10), RectI(10, 10, 5, 5), false, RectI(10, 10, 0, 0)},
      {"apart", RectI(0, 0, 10, 10), RectI(20, 20, 5, 5), false, RectI(20, 20, 0, 0)},
      {"empty clip", RectI(0, 0, 10, 10), RectI(5, 5, 0, 0), false, RectI(5, 5, 0, 0)},
      {"one column", RectI(0, 0, 10, 10), RectI(9, -1, 3, 3), true, RectI(9, 0, 1, 2)},
   };
   for (const IntersectCase& c : cases) {
      EXPECT_EQ(c.a.overlaps(c.b), c.overlaps) << c.name;
      EXPECT_EQ(c.b.overlaps(c.a), c.overlaps) << c.name;
      // intersect changes its rectangle in place, so it works on a copy. Its return value,
      // overlaps in both directions and the validity of the clipped result must all tell the same
      // story.
      RectI r = c.a;
      EXPECT_EQ(r.intersect(c.b), c.overlaps) << c.name;
      EXPECT_EQ(r, c.clipped) << c.name;
      EXPECT_EQ(r.isValidRect(), c.overlaps) << c.name;
   }
}

TEST(MathRect, ContainsAndValidity)
{
   const RectI r(0, 0, 10, 10);
   EXPECT_TRUE(r.contains(r));
   // The far edges may coincide: 9 + 1 = 10 still fits, while 9 + 2 = 11 does not.
   EXPECT_TRUE(r.contains(RectI(9, 9, 1, 1)));
   EXPECT_FALSE(r.contains(RectI(9, 9, 2, 1)));
   EXPECT_FALSE(r.contains(RectI(-1, 0, 2, 2)));

   EXPECT_TRUE(r.isValidRect());
   EXPECT_FALSE(RectI(0, 0, 0, 10).isValidRect());
   EXPECT_FALSE(RectI(0, 0, 10, -1).isValidRect());
}

TEST(MathRect, RectFFollowsTheSameRules)
{
   const RectF r(0.0f, 0.0f, 1.0f, 2.0f);
   EXPECT_TRUE(r.pointInRect(Point2F(0.0f, 0.0f)));
   EXPECT_TRUE(r.pointInRect(Point2F(0.999f, 1.999f)));
   EXPECT_FALSE(r.pointInRect(Point2F(1.0f, 1.0f)));
   EXPECT_FALSE(r.overlaps(RectF(1.0f, 0.0f, 1.0f, 1.0f)));

   RectF clipped = r;
   // x runs from 0.5 to min(1, 2.5) = 1 and y from 0 to min(2, 1) = 1. These values are exact in
   // binary, so the result can be compared without a tolerance.
   EXPECT_TRUE(clipped.intersect(RectF(0.5f, -1.0f, 2.0f, 2.0f)));
   EXPECT_EQ(clipped, RectF(0.5f, 0.0f, 0.5f, 1.0f));

   RectF apart = r;
   EXPECT_FALSE(apart.intersect(RectF(3.0f, 3.0f, 1.0f, 1.0f)));
   EXPECT_FALSE(apart.isValidRect());
   EXPECT_TRUE(r.contains(RectF(0.25f, 0.25f, 0.5f, 0.5f)));
}
} // namespace
