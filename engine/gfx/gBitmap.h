#pragma once
// GBitmap: pixels in memory, rows top to bottom, no padding. Works without GL.
// Readers for PNG, JPEG, GIF (first frame) and BMP decide the format by the file's first
// bytes, not by its name, and refuse damaged or oversized data with an error text; a refused
// read leaves the bitmap as it was.

#include <string>
#include <vector>

#include "engine/core/mColor.h"
#include "engine/core/types.h"

class GBitmap
{
public:
   enum BitmapFormat
   {
      Alpha, // one byte per pixel
      RGB,   // three bytes
      RGBA,  // four bytes
   };
   // Larger images are taken for damaged files.
   static constexpr U32 MaxDimension = 16384;
   static constexpr U64 MaxPixels = 64ull * 1024 * 1024;

   GBitmap() = default;
   GBitmap(U32 width, U32 height, BitmapFormat format) { allocateBitmap(width, height, format); }

   // Zero-filled pixels.
   void allocateBitmap(U32 width, U32 height, BitmapFormat format);

   U32 getWidth() const { return mWidth; }
   U32 getHeight() const { return mHeight; }
   BitmapFormat getFormat() const { return mFormat; }
   U32 getBytesPerPixel() const { return bytesPerPixel(mFormat); }
   bool isEmpty() const { return mWidth == 0 || mHeight == 0; }

   const U8* getBits() const { return mBits.data(); }
   U8* getWritableBits() { return mBits.data(); }
   // The first byte of pixel (x, y); null outside the bitmap.
   U8* getAddress(U32 x, U32 y);
   const U8* getAddress(U32 x, U32 y) const;

   // Colour of a pixel in any format (Alpha reads as white with that alpha); false outside.
   bool getColor(U32 x, U32 y, ColorI& color) const;
   bool setColor(U32 x, U32 y, const ColorI& color);

   // Rows in the other order (GL reads bottom to top).
   void flipVertical();

   //--- reading: false with error set (the bitmap unchanged) when the data is not a whole image
   bool readImage(const U8* data, U32 size, std::string* error = nullptr);
   bool readFile(const char* path, std::string* error = nullptr);

   //--- writing
   bool writePNG(std::vector<U8>& out) const;
   bool writeJPEG(std::vector<U8>& out, S32 quality = 90) const;
   // Written beside the target and renamed over it: a failed write keeps an old file intact.
   bool writeFile(const char* path, const char* format) const;

   static U32 bytesPerPixel(BitmapFormat format) { return format == Alpha ? 1 : format == RGB ? 3 : 4; }
   static bool isSizeAcceptable(U64 width, U64 height);

private:
   U32 mWidth = 0;
   U32 mHeight = 0;
   BitmapFormat mFormat = RGBA;
   std::vector<U8> mBits;
};

// The readers, each on a whole file in memory; false with error set on damaged data.
namespace GBitmapReaders {
bool readPNG(const U8* data, U32 size, GBitmap& out, std::string& error);
bool readJPEG(const U8* data, U32 size, GBitmap& out, std::string& error);
bool readGIF(const U8* data, U32 size, GBitmap& out, std::string& error);
bool readBMP(const U8* data, U32 size, GBitmap& out, std::string& error);
} // namespace GBitmapReaders
