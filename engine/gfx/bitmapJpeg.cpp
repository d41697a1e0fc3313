// JPEG through libjpeg. Its errors arrive by longjmp: the jump lands in the function that
// set it, whose locals own nothing that needs destroying between the two points.

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "engine/gfx/gBitmap.h"

namespace {

// base must stay the first member: libjpeg knows only the jpeg_error_mgr pointer, and the handlers
// cast it back to the whole struct.
struct ErrorManager
{
   jpeg_error_mgr base;
   std::jmp_buf jump;
   char message[JMSG_LENGTH_MAX];
   int warnings;
};

// libjpeg requires that this handler does not return. The text is formatted before the jump, while
// the codec's state is still intact.
void onError(j_common_ptr info)
{
   ErrorManager* manager = reinterpret_cast<ErrorManager*>(info->err);
   info->err->format_message(info, manager->message);
   std::longjmp(manager->jump, 1);
}

// Level -1 is a warning about damaged data (a cut-off file among them): such files are refused.
void onMessage(j_common_ptr info, int level)
{
   if (level < 0)
      reinterpret_cast<ErrorManager*>(info->err)->warnings++;
}

} // namespace

namespace GBitmapReaders {

// After setjmp, a libjpeg error resumes in the branch below, which frees everything; the later
// returns clean up for themselves. out changes only on success.
bool readJPEG(const U8* data, U32 size, GBitmap& out, std::string& error)
{
   jpeg_decompress_struct info{};
   ErrorManager manager{};
   info.err = jpeg_std_error(&manager.base);
   manager.base.error_exit = onError;
   manager.base.emit_message = onMessage;
   // Held by a plain pointer created before setjmp, so the error branch can still read and delete
   // it after a jump.
   GBitmap* volatile result = new GBitmap;
   if (setjmp(manager.jump)) {
      jpeg_destroy_decompress(&info);
      delete result;
      error = manager.message;
      return false;
   }
   jpeg_create_decompress(&info);
   jpeg_mem_src(&info, data, size);
   jpeg_read_header(&info, TRUE);
   // Set after the header is read, since reading it fills in the default output space, and before
   // decompression starts, which fixes the layout.
   info.out_color_space = JCS_RGB;
   jpeg_start_decompress(&info);
   if (info.output_components != 3 || !GBitmap::isSizeAcceptable(info.output_width, info.output_height)) {
      jpeg_destroy_decompress(&info);
      delete result;
      error = "the JPEG image has an unusable size or colour layout";
      return false;
   }
   result->allocateBitmap(info.output_width, info.output_height, GBitmap::RGB);
   while (info.output_scanline < info.output_height) {
      // Scanlines are decoded straight into the bitmap; each call moves output_scanline on, which
      // ends the loop.
      JSAMPROW row = result->getAddress(0, info.output_scanline);
      jpeg_read_scanlines(&info, &row, 1);
   }
   jpeg_finish_decompress(&info);
   jpeg_destroy_decompress(&info);
   // Warnings do not stop the decoder, so they are judged once all rows are read.
   if (manager.warnings > 0) {
      delete result;
      error = "the JPEG data is damaged or cut short";
      return false;
   }
   out = std::move(*result);
   delete result;
   return true;
}

} // namespace GBitmapReaders

// Alpha-only bitmaps are refused because the encoder is fed three colour bytes per pixel.
bool GBitmap::writeJPEG(std::vector<U8>& out, S32 quality) const
{
   if (isEmpty() || mFormat == Alpha)
      return false;
   jpeg_compress_struct info{};
   ErrorManager manager{};
   info.err = jpeg_std_error(&manager.base);
   manager.base.error_exit = onError;
   manager.base.emit_message = onMessage;
   unsigned char* target = nullptr;
   unsigned long bufferSize = 0;
   // Created before setjmp, so a jump does not skip its destructor.
   std::vector<U8> row(std::size_t(mWidth) * 3);
   if (setjmp(manager.jump)) {
      jpeg_destroy_compress(&info);
      std::free(target);
      return false;
   }
   jpeg_create_compress(&info);
   // With a null target libjpeg allocates the buffer itself, and the caller must free it.
   jpeg_mem_dest(&info, &target, &bufferSize);
   info.image_width = mWidth;
   info.image_height = mHeight;
   info.input_components = 3;
   info.in_color_space = JCS_RGB;
   // The defaults depend on in_color_space, so that is set first; the quality then adjusts the
   // default tables.
   jpeg_set_defaults(&info);
   jpeg_set_quality(&info, quality, TRUE);
   jpeg_start_compress(&info, TRUE);
   const U32 bpp = getBytesPerPixel();
   while (info.next_scanline < info.image_height) {
      const U8* source = getAddress(0, info.next_scanline);
      // Copies the first three bytes of each pixel, which drops the alpha of an RGBA bitmap.
      for (U32 x = 0; x < mWidth; x++)
         for (U32 c = 0; c < 3; c++)
            row[x * 3 + c] = source[x * bpp + c];
      JSAMPROW rowPointer = row.data();
      jpeg_write_scanlines(&info, &rowPointer, 1);
   }
   jpeg_finish_compress(&info);
   // Target and size are final only after jpeg_finish_compress has flushed the last bytes.
   out.assign(target, target + bufferSize);
   jpeg_destroy_compress(&info);
   std::free(target);
   return true;
}
