/*
 * Writes values into a BitStream, rereads its bytes through a second stream and compares, so each
 * write call is checked against its matching read. Reads must follow the order and widths of the
 * writes, because the stream carries no types or field marks. Several tests start with a flag or
 * an odd width to push later values off byte boundaries. Others feed short or false data and
 * expect zero or empty results plus an error state. The last test checks raw bit placement against
 * a plain list of bits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/bitStream.h"

namespace {
// Hands over whole bytes, so the new stream ends at a byte boundary. Up to seven padding bits
// after the last written bit can still be read without an error.
BitStream reread(const BitStream& written)
{
   return BitStream(written.getBuffer(), written.getByteSize());
}
} // namespace

TEST(BitStream, IntegersAtTheirLimits)
{
   const S32 widths[] = {1, 2, 3, 4, 7, 12, 13, 31, 32};
   BitStream out;
   for (S32 n : widths) {
      out.writeInt(0, n);
      // Writes n one bits, the largest unsigned value of that width. Width 32 needs its own case
      // because shifting a 32-bit value by 32 is undefined; -1 has the same 32 ones.
      out.writeInt(n == 32 ? -1 : S32((1u << n) - 1), n);
      // The extra bit moves the next pair to another offset and shows on reading if a width was
      // miscounted.
      out.writeFlag(true);
   }
   BitStream in = reread(out);
   for (S32 n : widths) {
      EXPECT_EQ(in.readInt(n), 0) << n;
      EXPECT_EQ(in.readInt(n), n == 32 ? -1 : S32((1u << n) - 1)) << n;
      EXPECT_TRUE(in.readFlag());
   }
   EXPECT_TRUE(in.isValid());
}

TEST(BitStream, ValuesOutOfWidthAreMasked)
{
   BitStream out;
   // 0x1F has five one bits; a width of 4 keeps the low four, which read back as 15.
   out.writeInt(0x1F, 4);
   out.writeInt(1, 1);
   BitStream in = reread(out);
   EXPECT_EQ(in.readInt(4), 0xF);
   EXPECT_EQ(in.readInt(1), 1);
}

TEST(BitStream, FullWidthValuesAfterOddBitOffsets)
{
   BitStream out;
   // This one bit leaves the full-width values that follow at offset 1 within a byte, so each of
   // them straddles byte boundaries.
   out.writeFlag(true);
   out.write(S64(-5));
   out.write(F32(3.25f));
   out.write(true);
   out.write(U16(0xBEEF));
   out.writeSignedInt(-300, 12);
   // The range 3 to 4098 holds 4096 values and so needs 12 bits. 4098 lies 4095 above the minimum,
   // the largest offset those bits can hold.
   out.writeRangedU32(4098, 3, 4098);
   BitStream in = reread(out);
   EXPECT_TRUE(in.readFlag());
   S64 s64 = 0;
   in.read(&s64);
   EXPECT_EQ(s64, -5);
   F32 f = 0;
   in.read(&f);
   EXPECT_EQ(f, 3.25f);
   bool b = false;
   in.read(&b);
   EXPECT_TRUE(b);
   U16 u16 = 0;
   in.read(&u16);
   EXPECT_EQ(u16, 0xBEEF);
   EXPECT_EQ(in.readSignedInt(12), -300);
   EXPECT_EQ(in.readRangedU32(3, 4098), 4098u);
   EXPECT_EQ(BitStream::bitsForRange(3, 4098), 12);
}

TEST(BitStream, BoolIsEightBits)
{
   BitStream out;
   out.write(true);
   // Unlike writeFlag, which takes one bit, write(bool) takes a whole byte; the two are not
   // interchangeable when reading.
   EXPECT_EQ(out.getBitPosition(), 8u);
}

TEST(BitStream, QuantisedFloats)
{
   BitStream out;
   out.writeFloat(0.5f, 10);
   out.writeFloat(2.0f, 10); // clamped
   out.writeFloat(-1.0f, 10);
   out.writeSignedFloat(-0.25f, 12);
   BitStream in = reread(out);
   // Ten bits give 1023 steps over 0 to 1, so the tolerance is one step. The signed form spreads
   // 4095 steps over a span of 2. The end values come back exactly.
   EXPECT_NEAR(in.readFloat(10), 0.5f, 1.0f / 1023);
   EXPECT_EQ(in.readFloat(10), 1.0f);
   EXPECT_EQ(in.readFloat(10), 0.0f);
   EXPECT_NEAR(in.readSignedFloat(12), -0.25f, 2.0f / 4095);
}

TEST(BitStream, StringsAreCutAt255)
{
   // The length travels in one byte, so 255 characters is the limit and a 256-byte buffer has room
   // for the terminator.
   const std::string longText(300, 'x');
   BitStream out;
   out.writeFlag(false);
   out.writeString(longText.c_str());
   out.writeString("short");
   out.writeString("abcdef", 3);
   BitStream in = reread(out);
   in.readFlag();
   char buf[256];
   in.readString(buf);
   EXPECT_EQ(std::string(buf), std::string(255, 'x'));
   in.readString(buf);
   EXPECT_STREQ(buf, "short");
   in.readString(buf);
   EXPECT_STREQ(buf, "abc");
}

TEST(BitStream, ReadPastTheEndIsSafeAndDetected)
{
   BitStream out;
   out.writeInt(5, 3);
   BitStream in = reread(out);
   EXPECT_EQ(in.readInt(3), 5);
   EXPECT_TRUE(in.isValid());
   // After the 3 bits only 5 padding bits remain. The read gives 0 and sets the error, which then
   // stays: the string and the flag below come back empty and false.
   EXPECT_EQ(in.readInt(32), 0); // the padding bits of the last byte are too few
   EXPECT_TRUE(in.hasError());
   char buf[256];
   in.readString(buf);
   EXPECT_STREQ(buf, "");
   EXPECT_FALSE(in.readFlag());
}

TEST(BitStream, StringLengthBeyondDataIsAnError)
{
   // The first byte announces 200 characters, but two follow. The buffer must still end up as a
   // terminated empty string.
   const U8 bytes[] = {200, 'a', 'b'};
   BitStream in(bytes, sizeof(bytes));
   char buf[256];
   in.readString(buf);
   EXPECT_STREQ(buf, "");
   EXPECT_TRUE(in.hasError());
}

TEST(BitStream, CountsAreCheckedAgainstRemainingBits)
{
   BitStream out;
   // 2^30 items of 8 bits make 2^33 bits, which wraps to 0 in 32-bit arithmetic and would then
   // seem to fit. The 8 bits left after the count hold exactly one item.
   out.writeInt(1 << 30, 32);
   out.writeInt(7, 8);
   BitStream in = reread(out);
   const U32 count = U32(in.readInt(32));
   EXPECT_FALSE(in.countFits(count, 8));
   EXPECT_TRUE(in.countFits(1, 8));
}

TEST(BitStream, AlignedBytesAndPositions)
{
   BitStream out;
   out.writeInt(3, 2);
   const char payload[] = "bytes";
   out.writeBytes(payload, 5);
   // The 2 bits are padded to 8 before the bytes start, and 5 bytes add 40, giving 48.
   EXPECT_EQ(out.getBitPosition(), 48u);
   BitStream in = reread(out);
   EXPECT_EQ(in.readInt(2), 3);
   char got[6] = {};
   in.readBytes(got, 5);
   EXPECT_STREQ(got, "bytes");
   in.setBitPosition(0);
   EXPECT_EQ(in.readInt(2), 3);
   EXPECT_EQ(in.getRemainingBits(), 46u);
}

#include "engine/core/mMatrix.h"
#include "engine/core/mPoint.h"

TEST(BitStream, CompressedPointsComeBackRounded)
{
   BitStream out;
   // Components are rounded to two decimals: 1.234 comes back as 1.23 and -5.678 as -5.68.
   out.writeCompressedPoint(Point3F(1.234f, -5.678f, 0.0f));
   BitStream in = reread(out);
   Point3F p;
   in.readCompressedPoint(&p);
   EXPECT_NEAR(p.x, 1.23f, 1e-5f);
   EXPECT_NEAR(p.y, -5.68f, 1e-5f);
   EXPECT_EQ(p.z, 0.0f);
}

TEST(BitStream, AffineTransformRoundTrip)
{
   MatrixF m = MatrixF::makeRotationZ(0.7f);
   m.setPosition(Point3F(10.0f, -3.0f, 2.5f));
   BitStream out;
   out.writeAffineTransform(m);
   BitStream in = reread(out);
   MatrixF back(true);
   in.readAffineTransform(&back);
   for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c)
         EXPECT_NEAR(back(r, c), m(r, c), 1e-5f) << r << "," << c;
}

// Runs of every width at every bit offset land exactly where a one-bit-at-a-time model puts
// them, and rewriting a run leaves the bits around it alone.
TEST(BitStream, RunsOfAnyWidthAtAnyOffsetMatchABitModel)
{
   std::vector<bool> model;
   BitStream out;
   // A fixed seed makes each run use the same data, so a failing bit number can be reproduced.
   // Unsigned wraparound is well defined, and the shift drops the weaker low bits of the
   // generator.
   U32 seed = 12345;
   auto next = [&seed] {
      seed = seed * 1103515245u + 12345u;
      return seed >> 8;
   };
   for (U32 width = 1; width <= 80; ++width) {
      U8 bytes[10];
      for (U8& b : bytes)
         b = U8(next());
      // Bits of the last byte beyond the width hold random data too, and must not reach the
      // stream.
      out.writeBits(width, bytes);
      for (U32 i = 0; i < width; ++i)
         model.push_back((bytes[i >> 3] >> (i & 7)) & 1);
   }
   ASSERT_EQ(out.getBitPosition(), model.size());
   for (std::size_t i = 0; i < model.size(); ++i)
      ASSERT_EQ(bool((out.getBuffer()[i >> 3] >> (i & 7)) & 1), model[i]) << "bit " << i;

   // Rewrite 13 bits in the middle with ones, then read every run back through a fresh stream.
   const U32 at = 1001;
   // Bit 1001 is bit 1 of byte 125 and the run ends inside byte 126, so both bytes hold
   // neighbouring bits that must survive.
   out.setBitPosition(at);
   const U8 ones[2] = {0xFF, 0xFF};
   out.writeBits(13, ones);
   for (U32 i = 0; i < 13; ++i)
      model[at + i] = true;
   // The write position now stands at 1014, yet all 405 bytes must be passed on: the size follows
   // the furthest bit written, not the current position.
   BitStream in = reread(out);
   for (std::size_t i = 0; i < model.size();) {
      // Reading 11 bits at a time is out of step with the written runs. The last read takes the 6
      // bits left of 3240.
      const U32 width = U32(std::min<std::size_t>(11, model.size() - i));
      U8 got[2] = {};
      in.readBits(width, got);
      for (U32 k = 0; k < width; ++k)
         ASSERT_EQ(bool((got[k >> 3] >> (k & 7)) & 1), model[i + k]) << "bit " << i + k;
      i += width;
   }
   EXPECT_FALSE(in.hasError());
}
