/*
 * Converts colours between float and byte channels and checks clamping, rounding, defaults and
 * blending. Bytes must survive the trip through floats unchanged, while floats outside 0 to 1 are
 * pulled to the nearest end and NaN becomes 0.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/mColor.h"

namespace {
TEST(MathColor, FloatToByteClampsAndRounds)
{
   const F32 nan = std::numeric_limits<F32>::quiet_NaN();
   // Scaling is by 255 with rounding to nearest: 0.5 gives 127.5 and so 128, while 0.499 gives
   // about 127.2 and so 127.
   const struct
   {
      F32 in;
      U8 out;
   } cases[] = {
      {0.0f, 0},     {1.0f, 255},        {0.5f, 128},
      {0.499f, 127}, {1.0f / 255.0f, 1}, {1.5f, 255},
      {-0.25f, 0},   {nan, 0},           {std::numeric_limits<F32>::infinity(), 255},
   };
   for (const auto& c : cases) {
      const ColorI ci(ColorF(c.in, c.in, c.in, c.in));
      EXPECT_EQ(ci, ColorI(c.out, c.out, c.out, c.out)) << c.in;
   }
}

TEST(MathColor, EveryByteSurvivesARoundTrip)
{
   for (S32 v = 0; v < 256; v++) {
      // The channels differ for most values, so swapped channels would show.
      const ColorI in((U8)v, (U8)(255 - v), (U8)v, (U8)(v / 2));
      const ColorF f(in);
      EXPECT_GE(f.r, 0.0f);
      EXPECT_LE(f.r, 1.0f);
      EXPECT_EQ(ColorI(f), in) << v;
   }
}

TEST(MathColor, ClampAndDefaults)
{
   ColorF c(1.5f, -0.5f, 0.25f, std::numeric_limits<F32>::quiet_NaN());
   c.clamp();
   EXPECT_EQ(c, ColorF(1.0f, 0.0f, 0.25f, 0.0f));

   EXPECT_EQ(ColorF(), ColorF(0, 0, 0, 1));
   EXPECT_EQ(ColorI(), ColorI(0, 0, 0, 255));
   EXPECT_EQ(ColorI(1, 2, 3), ColorI(1, 2, 3, 255));
   EXPECT_NE(ColorI(1, 2, 3), ColorI(1, 2, 4));

   ColorF mix;
   mix.interpolate(ColorF(0, 0, 0, 0), ColorF(1, 0.5f, 0, 1), 0.5f);
   EXPECT_EQ(mix, ColorF(0.5f, 0.25f, 0, 0.5f));
   EXPECT_EQ(ColorF(1, 0.5f, 0.25f, 1) * ColorF(0.5f, 0.5f, 1, 0), ColorF(0.5f, 0.25f, 0.25f, 0));
}
} // namespace
