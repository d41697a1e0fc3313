// GIF through giflib: the first frame, placed on the logical screen. A transparent colour
// gives an RGBA bitmap, otherwise RGB.

#include <cstring>

#include <gif_lib.h>

#include "engine/gfx/gBitmap.h"

namespace {

// The read position that giflib hands back through UserData; it borrows the bytes, which must
// outlive the decoder. offset never passes size.
struct MemorySource
{
   const U8* data;
   U32 size;
   U32 offset;
};

// Copies what is left when giflib asks for more: with 10 bytes left and 16 wanted it returns 10,
// and giflib takes the short count as a failed read.
int readFromMemory(GifFileType* gif, GifByteType* buffer, int length)
{
   MemorySource* source = static_cast<MemorySource*>(gif->UserData);
   const U32 left = source->size - source->offset;
   const U32 count = length < 0 ? 0 : (U32(length) < left ? U32(length) : left);
   std::memcpy(buffer, source->data + source->offset, count);
   source->offset += count;
   return int(count);
}

// Closes the decoder on every return path, including the early ones. A failed open leaves gif null
// and nothing to close.
struct GifCloser
{
   GifFileType* gif;
   ~GifCloser()
   {
      if (gif)
         DGifCloseFile(gif, nullptr);
   }
};

} // namespace

namespace GBitmapReaders {

// source is declared before file, so it is destroyed after the decoder that reads from it.
bool readGIF(const U8* data, U32 size, GBitmap& out, std::string& error)
{
   MemorySource source{data, size, 0};
   int code = 0;
   GifCloser file{DGifOpen(&source, readFromMemory, &code)};
   GifFileType* gif = file.gif;
   if (!gif) {
      error = GifErrorString(code) ? GifErrorString(code) : "not a GIF image";
      return false;
   }
   if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) {
      error = GifErrorString(gif->Error) ? GifErrorString(gif->Error) : "the GIF image is damaged";
      return false;
   }
   if (!GBitmap::isSizeAcceptable(U64(gif->SWidth), U64(gif->SHeight))) {
      error = "the GIF image has an unusable size";
      return false;
   }
   const SavedImage& frame = gif->SavedImages[0];
   const GifImageDesc& desc = frame.ImageDesc;
   // A frame's own colour table takes precedence over the one shared by the whole image.
   const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
   if (!map || !map->Colors || desc.Left < 0 || desc.Top < 0 || desc.Width < 0 || desc.Height < 0 ||
       desc.Left + desc.Width > gif->SWidth || desc.Top + desc.Height > gif->SHeight || !frame.RasterBits) {
      error = "the GIF frame lies outside its image or has no colours";
      return false;
   }
   GraphicsControlBlock control{};
   // Preset so that a frame without a graphics control block counts as opaque.
   control.TransparentColor = NO_TRANSPARENT_COLOR;
   DGifSavedExtensionToGCB(gif, 0, &control);
   const bool transparent = control.TransparentColor != NO_TRANSPARENT_COLOR;

   GBitmap result(U32(gif->SWidth), U32(gif->SHeight), transparent ? GBitmap::RGBA : GBitmap::RGB);
   for (int y = 0; y < desc.Height; y++) {
      for (int x = 0; x < desc.Width; x++) {
         const int index = frame.RasterBits[std::size_t(y) * desc.Width + x];
         // Skipped pixels, like those outside the frame's rectangle, keep what the new bitmap
         // started with.
         if (transparent && index == control.TransparentColor)
            continue;
         // An index beyond the colour table is skipped and does not fail the image.
         if (index >= map->ColorCount)
            continue;
         const GifColorType& c = map->Colors[index];
         result.setColor(U32(desc.Left + x), U32(desc.Top + y), ColorI(c.Red, c.Green, c.Blue, 255));
      }
   }
   out = std::move(result);
   return true;
}

} // namespace GBitmapReaders
