/*
 * Checks the two sources of random numbers: the dRand functions, which share one global state, and
 * MRandomGenerator, where each object has its own. Both must repeat their sequence exactly from
 * the same seed.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"

TEST(CRand, ReproducesTheFifteenBitGenerator)
{
   dSrand(1);
   const S32 expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
   for (S32 e : expected)
      EXPECT_EQ(dRand(), e);
}

TEST(CRand, StaysInRangeAndStateRoundTrips)
{
   dSrand(12345);
   for (int i = 0; i < 100000; ++i) {
      const S32 r = dRand();
      ASSERT_GE(r, 0);
      ASSERT_LE(r, HW_RAND_MAX);
   }
   // The state is taken in the middle of the sequence, so restoring it must resume there and not
   // at the seed.
   const U32 state = dRandGetState();
   const S32 a = dRand(), b = dRand();
   dRandSetState(state);
   EXPECT_EQ(dRand(), a);
   EXPECT_EQ(dRand(), b);
}

TEST(RandGen, SeedGivesTheSameSequence)
{
   MRandomGenerator a(77), b(77), c(78);
   bool differs = false;
   for (int i = 0; i < 100; ++i) {
      const U32 va = a.randI();
      EXPECT_EQ(va, b.randI());
      // All three generators advance once per pass, because |= does not skip its right side.
      differs |= va != c.randI();
   }
   EXPECT_TRUE(differs);
   // After 100 draws this is still the starting seed, not the running state.
   EXPECT_EQ(a.getSeed(), 77u);
   a.setSeed(77);
   b.setSeed(77);
   EXPECT_EQ(a.randF(), b.randF());
}

TEST(RandGen, RangesAreInclusiveAndFloatsInBounds)
{
   MRandomGenerator g(5);
   std::set<S32> seen;
   for (int i = 0; i < 2000; ++i) {
      const S32 v = g.randI(-2, 2);
      ASSERT_GE(v, -2);
      ASSERT_LE(v, 2);
      seen.insert(v);
      const F32 f = g.randF();
      ASSERT_GE(f, 0.0f);
      ASSERT_LT(f, 1.0f);
      const F32 r = g.randF(2.0f, 3.0f);
      ASSERT_GE(r, 2.0f);
      // The upper bound may be reached here: in float, 2 + 0.99999994 rounds to 3.
      ASSERT_LE(r, 3.0f);
   }
   // All of -2, -1, 0, 1 and 2 must turn up. The fixed seed makes the outcome repeatable.
   EXPECT_EQ(seen.size(), 5u);
   EXPECT_EQ(g.randI(7, 7), 7);
   const S32 swapped = g.randI(3, 1);
   EXPECT_TRUE(swapped >= 1 && swapped <= 3);
   // The widest range must not overflow.
   g.randI(S32_MIN, S32_MAX);
}
