// Bitmaps of each format from small fixtures, and damaged files refused without change.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/gBitmap.h"
#include "tests/engine/gfx/gfxTestSupport.h"

namespace {

using gfxTest::ScratchDir;

// Feeds small in-memory images to GBitmap::readImage and checks the pixels of sound files and the
// refusal of damaged ones. The PNG and JPEG bytes come from GBitmap's own writers; the BMP and GIF
// bytes are laid out by hand, so those two readers are checked against the format itself. The
// integer helpers append little-endian values, and makeBmp24 must call them in the order the
// header stores its fields. Both loading tests run a table of cases through one loop, with
// SCOPED_TRACE naming the case that failed. The last two tests cover replacing a file on disk and
// the bounds of pixel addresses.
void putU32(std::vector<U8>& out, U32 v)
{
   for (int i = 0; i < 4; i++)
      out.push_back(U8(v >> (8 * i)));
}

void putU16(std::vector<U8>& out, U16 v)
{
   out.push_back(U8(v));
   out.push_back(U8(v >> 8));
}

// A bottom-up 24-bit BMP of 2 x 2: top row red, green; bottom row blue, white.
std::vector<U8> makeBmp24()
{
   std::vector<U8> b = {'B', 'M'};
   const U32 rowBytes = 8; // 6 bytes padded to 8
   // The size of the whole file: a 14-byte file header, a 40-byte info header and two rows of 8
   // bytes make 70.
   putU32(b, 54 + rowBytes * 2);
   putU32(b, 0);
   // The pixels start right behind the headers, so no byte is left for a colour table. The "bmp
   // palette missing" case relies on that.
   putU32(b, 54);
   putU32(b, 40);
   putU32(b, 2);
   // A positive height means the rows are stored bottom up; a negative one would mean top down.
   putU32(b, 2);
   putU16(b, 1);
   putU16(b, 24);
   // Six more 32-bit fields bring the info header to its 40 bytes. The first is the compression,
   // where 0 means plain pixels.
   for (int i = 0; i < 6; i++)
      putU32(b, 0);
   // bottom row first, BGR
   const U8 bottom[8] = {255, 0, 0, 255, 255, 255, 0, 0};
   const U8 top[8] = {0, 0, 255, 0, 255, 0, 0, 0};
   b.insert(b.end(), bottom, bottom + 8);
   b.insert(b.end(), top, top + 8);
   return b;
}

// 2 x 1, a global table {red, blue}, colour 1 transparent: pixels red, transparent.
const std::vector<U8> kGif = {'G', 'I', 'F', '8', '9', 'a',  2, 0, 1, 0,    0x80, 0, 0,   255, 0,
                              0,   0,   0,   255, '!', 0xF9, 4, 1, 0, 0,    1,    0, ',', 0,   0,
                              0,   0,   2,   0,   1,   0,    0, 2, 2, 0x44, 0x0A, 0, ';'};

GBitmap makeQuad(GBitmap::BitmapFormat format)
{
   GBitmap bitmap(2, 2, format);
   bitmap.setColor(0, 0, ColorI(255, 0, 0, 255));
   // The half alpha is what the PNG case reads back and what the damaged-file test compares, since
   // neither 0 nor 255 would show a value that was merely defaulted.
   bitmap.setColor(1, 0, ColorI(0, 255, 0, 128));
   bitmap.setColor(0, 1, ColorI(0, 0, 255, 0));
   bitmap.setColor(1, 1, ColorI(255, 255, 255, 255));
   return bitmap;
}

TEST(GBitmapTest, EachFormatLoadsFromItsFixture)
{
   std::vector<U8> png, jpeg;
   ASSERT_TRUE(makeQuad(GBitmap::RGBA).writePNG(png));
   // JPEG is lossy, so this image has two flat halves, each 8 pixels wide, and the cases sample
   // columns 2 and 13, away from the seam at column 8 where the colours may bleed.
   GBitmap big(16, 16, GBitmap::RGB);
   for (U32 y = 0; y < 16; y++)
      for (U32 x = 0; x < 16; x++)
         big.setColor(x, y, x < 8 ? ColorI(255, 0, 0) : ColorI(0, 0, 255));
   ASSERT_TRUE(big.writeJPEG(jpeg, 95));

   struct Case
   {
      const char* name;
      std::vector<U8> bytes;
      GBitmap::BitmapFormat format;
      U32 width, height;
      U32 x, y;
      ColorI expected;
      S32 tolerance;
   };
   const Case cases[] = {
      {"png alpha kept", png, GBitmap::RGBA, 2, 2, 1, 0, ColorI(0, 255, 0, 128), 0},
      {"png bottom right", png, GBitmap::RGBA, 2, 2, 1, 1, ColorI(255, 255, 255, 255), 0},
      {"jpeg left half", jpeg, GBitmap::RGB, 16, 16, 2, 8, ColorI(255, 0, 0), 24},
      {"jpeg right half", jpeg, GBitmap::RGB, 16, 16, 13, 8, ColorI(0, 0, 255), 24},
      {"bmp top row first", makeBmp24(), GBitmap::RGB, 2, 2, 0, 0, ColorI(255, 0, 0), 0},
      {"bmp bottom right", makeBmp24(), GBitmap::RGB, 2, 2, 1, 1, ColorI(255, 255, 255), 0},
      {"gif opaque pixel", kGif, GBitmap::RGBA, 2, 1, 0, 0, ColorI(255, 0, 0, 255), 0},
      {"gif transparent pixel", kGif, GBitmap::RGBA, 2, 1, 1, 0, ColorI(0, 0, 0, 0), 0},
   };
   for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // A new bitmap per case, so a size or format left by the case before cannot make this one
      // pass.
      GBitmap bitmap;
      std::string error;
      ASSERT_TRUE(bitmap.readImage(c.bytes.data(), U32(c.bytes.size()), &error)) << error;
      EXPECT_EQ(bitmap.getFormat(), c.format);
      EXPECT_EQ(bitmap.getWidth(), c.width);
      EXPECT_EQ(bitmap.getHeight(), c.height);
      ColorI got;
      ASSERT_TRUE(bitmap.getColor(c.x, c.y, got));
      EXPECT_TRUE(gfxTest::near(got, c.expected, c.tolerance)) << gfxTest::show(got);
      // near() compares red, green and blue, so alpha needs a check of its own.
      EXPECT_NEAR(got.a, c.expected.a, c.tolerance);
   }
}

TEST(GBitmapTest, DamagedFilesAreRefusedAndLeaveTheBitmapAsItWas)
{
   std::vector<U8> png, jpeg;
   ASSERT_TRUE(makeQuad(GBitmap::RGB).writePNG(png));
   GBitmap big(32, 32, GBitmap::RGB);
   ASSERT_TRUE(big.writeJPEG(jpeg));
   std::vector<U8> bmp = makeBmp24();
   std::vector<U8> hugeBmp = bmp;
   // The width is stored little-endian in bytes 18 to 21. Setting the lowest and the highest byte
   // turns 2 into 0x7F0000FF, which is still positive as a signed number.
   hugeBmp[18] = 0xFF; // width 0x00FF..., far beyond the limit
   hugeBmp[21] = 0x7F;
   std::vector<U8> badPalette = bmp;
   // Byte 28 is the low byte of the bits per pixel, 24 before this change.
   badPalette[28] = 8; // 8-bit without room for a palette

   struct Case
   {
      const char* name;
      std::vector<U8> bytes;
   };
   const Case cases[] = {
      {"empty", {}},
      {"unknown magic", {'X', 'Y', 'Z', 'W', 0, 0}},
      {"png cut in half", std::vector<U8>(png.begin(), png.begin() + png.size() / 2)},
      {"jpeg cut in half", std::vector<U8>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2)},
      {"bmp pixels cut", std::vector<U8>(bmp.begin(), bmp.end() - 4)},
      {"bmp huge size", hugeBmp},
      {"bmp palette missing", badPalette},
      {"gif cut", std::vector<U8>(kGif.begin(), kGif.begin() + 30)},
   };
   for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // The bitmap holds a known picture before the read. It is RGBA, so a reader that cleared or
      // reallocated it before finding the damage would lose the alpha of 128 checked below.
      GBitmap bitmap = makeQuad(GBitmap::RGBA);
      std::string error;
      EXPECT_FALSE(bitmap.readImage(c.bytes.data(), U32(c.bytes.size()), &error));
      EXPECT_FALSE(error.empty());
      EXPECT_EQ(bitmap.getWidth(), 2u);
      ColorI kept;
      bitmap.getColor(1, 0, kept);
      EXPECT_EQ(kept, ColorI(0, 255, 0, 128));
   }
}

TEST(GBitmapTest, WriteFileReplacesTheTargetOnlyWhenTheWriteSucceeds)
{
   ScratchDir dir;
   const std::string path = dir.at("shot.png");
   ASSERT_TRUE(makeQuad(GBitmap::RGB).writeFile(path.c_str(), "PNG"));
   GBitmap back;
   ASSERT_TRUE(back.readFile(path.c_str()));
   ColorI c;
   back.getColor(0, 0, c);
   EXPECT_EQ(c, ColorI(255, 0, 0));

   // An empty bitmap cannot be encoded: the old file stays whole.
   EXPECT_FALSE(GBitmap().writeFile(path.c_str(), "PNG"));
   // Reading the file again shows that it still decodes, not just that it exists.
   EXPECT_TRUE(back.readFile(path.c_str()));
   EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

TEST(GBitmapTest, AddressesOutsideTheBitmapAreNull)
{
   // Valid coordinates end at (2, 1). With x = 3 in row 0 the offset could still fall inside the
   // pixel data, on the first pixel of row 1, so x has to be checked against the width and not the
   // offset against the total size.
   GBitmap bitmap(3, 2, GBitmap::Alpha);
   EXPECT_NE(bitmap.getAddress(2, 1), nullptr);
   EXPECT_EQ(bitmap.getAddress(3, 0), nullptr);
   EXPECT_EQ(bitmap.getAddress(0, 2), nullptr);
   ColorI c;
   EXPECT_FALSE(bitmap.getColor(3, 0, c));
   EXPECT_FALSE(bitmap.setColor(0, 2, c));
}

} // namespace
