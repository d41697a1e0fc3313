// Windows BMP: uncompressed 8-bit (palette), 24-bit and 32-bit, bottom-up or top-down.

#include <cstring>

#include "engine/gfx/gBitmap.h"

namespace {

// Builds the value byte by byte, lowest first, so neither the machine's byte order nor the
// alignment of p matters: 36 00 00 00 gives 54. The caller must know that four bytes are there.
U32 readU32(const U8* p)
{
   return U32(p[0]) | (U32(p[1]) << 8) | (U32(p[2]) << 16) | (U32(p[3]) << 24);
}

U16 readU16(const U8* p)
{
   return U16(p[0] | (p[1] << 8));
}

} // namespace

namespace GBitmapReaders {

// Decodes into a local bitmap that is moved to out as the last step, so a refused file leaves out
// as it was.
bool readBMP(const U8* data, U32 size, GBitmap& out, std::string& error)
{
   constexpr U32 FileHeaderSize = 14;
   if (size < FileHeaderSize + 40) {
      error = "the BMP file is too short";
      return false;
   }
   const U32 pixelOffset = readU32(data + 10);
   const U8* info = data + FileHeaderSize;
   const U32 infoSize = readU32(info);
   const S32 width = S32(readU32(info + 4));
   const S32 rawHeight = S32(readU32(info + 8));
   const U16 bitCount = readU16(info + 14);
   const U32 compression = readU32(info + 16);
   U32 paletteCount = readU32(info + 32);

   // BI_RGB, or BI_BITFIELDS with the usual 32-bit layout.
   if (infoSize < 40 || (compression != 0 && !(compression == 3 && bitCount == 32)) ||
       (bitCount != 8 && bitCount != 24 && bitCount != 32)) {
      error = "the BMP file uses a layout that is not supported";
      return false;
   }
   const bool topDown = rawHeight < 0;
   // Widened before the sign flips, because the lowest S32 has no positive counterpart. A stored
   // height of -64 means 64 rows, the top one first.
   const U64 height = topDown ? U64(-S64(rawHeight)) : U64(rawHeight);
   if (width <= 0 || !GBitmap::isSizeAcceptable(U64(width), height)) {
      error = "the BMP image has an unusable size";
      return false;
   }
   // Rows are padded to four bytes: 5 pixels at 24 bits take 15 bytes and are stored in 16.
   const U64 rowBytes = ((U64(width) * bitCount + 31) / 32) * 4;
   // The first test keeps the subtraction in the second from wrapping below zero.
   if (pixelOffset > size || rowBytes * height > size - pixelOffset) {
      error = "the BMP pixel data is cut short";
      return false;
   }
   const U8* palette = info + infoSize;
   if (bitCount == 8) {
      if (paletteCount == 0 || paletteCount > 256)
         paletteCount = 256;
      // The palette must end before the pixels, whose start is already known to lie within the
      // data, so palette reads stay inside it too.
      if (U64(FileHeaderSize) + infoSize + U64(paletteCount) * 4 > pixelOffset) {
         error = "the BMP palette is cut short";
         return false;
      }
   }

   const bool alpha = bitCount == 32;
   GBitmap result(U32(width), U32(height), alpha ? GBitmap::RGBA : GBitmap::RGB);
   for (U64 row = 0; row < height; row++) {
      const U8* src = data + pixelOffset + rowBytes * row;
      // In a bottom-up image of 4 rows, stored row 0 becomes y 3.
      const U32 y = U32(topDown ? row : height - 1 - row);
      for (S32 x = 0; x < width; x++) {
         ColorI c;
         if (bitCount == 8) {
            const U32 index = src[x];
            if (index >= paletteCount) {
               error = "a BMP pixel names a colour outside the palette";
               return false;
            }
            // Palette entries are four bytes, stored blue, green, red.
            const U8* p = palette + index * 4;
            c.set(p[2], p[1], p[0], 255);
         } else if (bitCount == 24) {
            const U8* p = src + x * 3;
            c.set(p[2], p[1], p[0], 255);
         } else {
            const U8* p = src + x * 4;
            c.set(p[2], p[1], p[0], p[3]);
         }
         result.setColor(U32(x), y, c);
      }
   }
   out = std::move(result);
   return true;
}

} // namespace GBitmapReaders
