/*
 * Holds an image as one packed byte array and moves it to and from files. readFile gathers a
 * file's bytes for readImage, which picks a decoder by signature and replaces this bitmap once
 * decoding has succeeded. getColor and setColor rely on the bounds check in getAddress. writeFile
 * encodes in memory before it touches the disk.
 */
#include "engine/gfx/gBitmap.h"

#include <cstdio>
#include <cstring>

#include "engine/platform/platformFiles.h"

void GBitmap::allocateBitmap(U32 width, U32 height, BitmapFormat format)
{
   mWidth = width;
   mHeight = height;
   mFormat = format;
   mBits.assign(std::size_t(width) * height * bytesPerPixel(format), 0);
}

// The sides are tested as well as the product, so a long thin image can fail on one side alone. At
// the pixel limit, 16384 x 4096 passes and 16384 x 4097 does not.
bool GBitmap::isSizeAcceptable(U64 width, U64 height)
{
   return width > 0 && height > 0 && width <= MaxDimension && height <= MaxDimension &&
          width * height <= MaxPixels;
}

U8* GBitmap::getAddress(U32 x, U32 y)
{
   return const_cast<U8*>(static_cast<const GBitmap*>(this)->getAddress(x, y));
}

const U8* GBitmap::getAddress(U32 x, U32 y) const
{
   if (x >= mWidth || y >= mHeight)
      return nullptr;
   // In an RGB bitmap 4 pixels wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 3 = 27.
   return mBits.data() + (std::size_t(y) * mWidth + x) * getBytesPerPixel();
}

bool GBitmap::getColor(U32 x, U32 y, ColorI& color) const
{
   const U8* p = getAddress(x, y);
   if (!p)
      return false;
   switch (mFormat) {
   case Alpha: color.set(255, 255, 255, p[0]); break;
   case RGB: color.set(p[0], p[1], p[2], 255); break;
   case RGBA: color.set(p[0], p[1], p[2], p[3]); break;
   }
   return true;
}

bool GBitmap::setColor(U32 x, U32 y, const ColorI& color)
{
   U8* p = getAddress(x, y);
   if (!p)
      return false;
   // Components the format has no room for are dropped: Alpha ignores the colour, RGB ignores the
   // alpha.
   switch (mFormat) {
   case Alpha: p[0] = color.a; break;
   case RGB:
      p[0] = color.r;
      p[1] = color.g;
      p[2] = color.b;
      break;
   case RGBA:
      p[0] = color.r;
      p[1] = color.g;
      p[2] = color.b;
      p[3] = color.a;
      break;
   }
   return true;
}

void GBitmap::flipVertical()
{
   const std::size_t row = std::size_t(mWidth) * getBytesPerPixel();
   std::vector<U8> swap(row);
   // Stops at half the height, since going further would swap the rows back. With 5 rows, 0 trades
   // with 4 and 1 with 3, while row 2 stays.
   for (U32 y = 0; y < mHeight / 2; y++) {
      U8* a = mBits.data() + row * y;
      U8* b = mBits.data() + row * (mHeight - 1 - y);
      std::memcpy(swap.data(), a, row);
      std::memcpy(a, b, row);
      std::memcpy(b, swap.data(), row);
   }
}

bool GBitmap::readImage(const U8* data, U32 size, std::string* error)
{
   std::string message;
   // Decoding goes into a separate bitmap, so a reader that fails halfway cannot disturb this one.
   // The size test below also keeps the four signature bytes within the data.
   GBitmap result;
   bool ok = false;
   if (!data || size < 4)
      message = "the data is too short to be an image";
   else if (data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G')
      ok = GBitmapReaders::readPNG(data, size, result, message);
   else if (data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
      ok = GBitmapReaders::readJPEG(data, size, result, message);
   else if (data[0] == 'G' && data[1] == 'I' && data[2] == 'F' && data[3] == '8')
      ok = GBitmapReaders::readGIF(data, size, result, message);
   else if (data[0] == 'B' && data[1] == 'M')
      ok = GBitmapReaders::readBMP(data, size, result, message);
   else
      message = "not a PNG, JPEG, GIF or BMP image";
   if (!ok) {
      if (error)
         *error = message;
      return false;
   }
   *this = std::move(result);
   return true;
}

bool GBitmap::readFile(const char* path, std::string* error)
{
   Platform::FileHandle file(Platform::fopen(path, "rb"));
   if (!file) {
      if (error)
         *error = "the file cannot be opened";
      return false;
   }
   std::vector<U8> data;
   U8 chunk[65536];
   std::size_t got;
   while ((got = std::fread(chunk, 1, sizeof(chunk), file.get())) > 0) {
      data.insert(data.end(), chunk, chunk + got);
      // Checked after each chunk, so an oversized file is given up early and the later cast to U32
      // cannot truncate.
      if (data.size() > 0x7FFFFFFF) {
         if (error)
            *error = "the file is too large";
         return false;
      }
   }
   return readImage(data.data(), U32(data.size()), error);
}

bool GBitmap::writeFile(const char* path, const char* format) const
{
   std::vector<U8> encoded;
   // Any other name, null included, selects PNG.
   const bool jpeg = format && (!std::strcmp(format, "JPEG") || !std::strcmp(format, "jpeg") ||
                                !std::strcmp(format, "JPG") || !std::strcmp(format, "jpg"));
   if (!(jpeg ? writeJPEG(encoded) : writePNG(encoded)))
      return false;
   const std::string target = Platform::resolvePath(path, true);
   if (target.empty())
      return false;
   const std::string temporary = target + ".part";
   {
      Platform::FileHandle file(std::fopen(temporary.c_str(), "wb"));
      if (!file)
         return false;
      // The flush brings out errors on buffered bytes while the old target is still in place. The
      // enclosing scope ends the handle before the rename.
      if (std::fwrite(encoded.data(), 1, encoded.size(), file.get()) != encoded.size() ||
          std::fflush(file.get()) != 0) {
         file.reset();
         std::remove(temporary.c_str());
         return false;
      }
   }
   if (std::rename(temporary.c_str(), target.c_str()) != 0) {
      std::remove(temporary.c_str());
      return false;
   }
   return true;
}
