// Moves: axes from opposing inputs, and the trip over a stream with the far side's bounds.

#include <gtest/gtest.h>

#include <limits>

#include "engine/net/move.h"

// Checks how Move folds two opposing inputs into one axis, and what a move looks like after being
// packed and unpacked through a BitStream.
TEST(Move, AxesAreDifferencesClampedToOne)
{
   struct Case
   {
      F32 positive, negative, axis;
   };
   // The last row shows that a NaN input counts as 0: 0 - 0.5 gives -0.5 rather than NaN.
   const Case cases[] = {
      {1.0f, 0.0f, 1.0f},
      {0.0f, 1.0f, -1.0f},
      {1.0f, 1.0f, 0.0f},
      {0.25f, 0.0f, 0.25f},
      {3.0f, 0.0f, 1.0f},
      {0.0f, 7.0f, -1.0f},
      {std::numeric_limits<F32>::quiet_NaN(), 0.5f, -0.5f},
   };
   for (const Case& c : cases)
      EXPECT_FLOAT_EQ(Move::axisFrom(c.positive, c.negative), c.axis) << c.positive << " " << c.negative;
}

TEST(Move, PacksAndUnpacksWithTheFarSidesBounds)
{
   Move sent;
   sent.x = 0.5f;
   sent.y = -1.0f;
   sent.z = 0.25f;
   sent.yaw = 0.1f;
   sent.pitch = -0.2f;
   sent.roll = 3.0f;
   sent.freeLook = true;
   sent.trigger[2] = true;
   BitStream stream;
   sent.pack(&stream);
   stream.rewind();
   Move received;
   received.unpack(&stream);
   EXPECT_EQ(received, sent);
   EXPECT_FALSE(stream.hasError());

   // Finite values out of range are clamped, so 9 arrives as 1, while an infinite yaw arrives as 0
   // instead of a bound.
   Move wild;
   wild.x = 9.0f;
   wild.yaw = std::numeric_limits<F32>::infinity();
   BitStream second;
   wild.pack(&second);
   second.rewind();
   Move bounded;
   bounded.unpack(&second);
   EXPECT_FLOAT_EQ(bounded.x, 1.0f);
   EXPECT_FLOAT_EQ(bounded.yaw, 0.0f);
   EXPECT_EQ(NullMove, Move{});
}
