// PNG through libpng's simplified interface, which reports errors without jumping through
// our frames.

#include <png.h>

#include "engine/gfx/gBitmap.h"

namespace GBitmapReaders {

// Works in two stages: the header gives size and format, then the pixels are decoded into a bitmap
// allocated to match. out is replaced only when both succeed.
bool readPNG(const U8* data, U32 size, GBitmap& out, std::string& error)
{
   png_image image{};
   image.version = PNG_IMAGE_VERSION;
   if (!png_image_begin_read_from_memory(&image, data, size)) {
      error = image.message;
      png_image_free(&image);
      return false;
   }
   if (!GBitmap::isSizeAcceptable(image.width, image.height)) {
      error = "the image is too large";
      png_image_free(&image);
      return false;
   }
   const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
   // Choosing the format here makes libpng convert palette, grey and 16-bit images to 8-bit RGB or
   // RGBA.
   image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
   GBitmap result(image.width, image.height, alpha ? GBitmap::RGBA : GBitmap::RGB);
   // A stride of 0 means rows packed without gaps, which the bitmap's storage has to match. On
   // success libpng releases its own state.
   if (!png_image_finish_read(&image, nullptr, result.getWritableBits(), 0, nullptr)) {
      error = image.message;
      png_image_free(&image);
      return false;
   }
   out = std::move(result);
   return true;
}

} // namespace GBitmapReaders

// Encodes twice: the call with a null buffer only measures, the second fills out.
bool GBitmap::writePNG(std::vector<U8>& out) const
{
   if (isEmpty())
      return false;
   png_image image{};
   image.version = PNG_IMAGE_VERSION;
   image.width = mWidth;
   image.height = mHeight;
   image.format = mFormat == Alpha ? PNG_FORMAT_GRAY : mFormat == RGB ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
   png_alloc_size_t size = 0;
   if (!png_image_write_to_memory(&image, nullptr, &size, 0, mBits.data(), 0, nullptr))
      return false;
   out.resize(size);
   if (!png_image_write_to_memory(&image, out.data(), &size, 0, mBits.data(), 0, nullptr))
      return false;
   // Trims out to the byte count the second call reported.
   out.resize(size);
   return true;
}
