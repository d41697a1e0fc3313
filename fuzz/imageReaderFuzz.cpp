// The image readers (PNG, JPEG, GIF, BMP) on any bytes, and a PNG write of what they accept.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/gfx/gBitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
   GBitmap bitmap;
   if (bitmap.readImage(data, U32(size))) {
      ColorI c;
      bitmap.getColor(bitmap.getWidth() - 1, bitmap.getHeight() - 1, c);
      std::vector<U8> png;
      bitmap.writePNG(png);
   }
   return 0;
}
