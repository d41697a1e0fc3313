#include "src/xmlDecoder.h"

namespace KVG {

XMLDecoder::XMLDecoder(StuffFile* stream, ErrorHandler* handler, const String& path)
   : encoding(kEightBit), headerLength(0), stream(stream)
{
   if (!stream) {
      if (handler)
         handler->error("Received NULL stufffile in XMLDecoder");
      return;
   }
   U8 head[3] = {0, 0, 0};
   stream->Seek(0, StuffFile::kSeekSet);
   S32 got = stream->Read(head, 1, 3);
   if (got < 0)
      got = 0;
   if (got >= 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF) {
      encoding = kEightBit;
      headerLength = 3;
   } else if (got >= 2 && head[0] == 0xFF && head[1] == 0xFE) {
      encoding = kSixteenBit;
      headerLength = 2;
   } else if (got >= 1 && (head[0] == 0xEF || head[0] == 0xFF)) {
      if (handler)
         handler->error((String("Unknown XML encoding type encountered while decoding ") + path + "." +
                         "  Aborting process.")
                           .CStr());
      encoding = kSixteenBit;
      headerLength = 0;
   } else {
      encoding = (got >= 2 && head[1] == 0) ? kSixteenBit : kEightBit;
      headerLength = 0;
   }
}

bool XMLDecoder::ReadText(std::u16string& out) const
{
   out.clear();
   if (!stream)
      return false;
   // Read to the end in blocks, each widened as it comes; any result of 0 or less ends the
   // text. The size, when the stream tells it, saves regrowing the buffer. A 16-bit unit
   // split between two blocks waits for its second byte.
   const S32 size = stream->Seek(0, StuffFile::kSeekEnd);
   if (size > headerLength)
      out.reserve(std::size_t(size - headerLength) / (encoding == kSixteenBit ? 2 : 1));
   stream->Seek(headerLength, StuffFile::kSeekSet);
   U8 block[8192 + 1];
   std::size_t held = 0; // a byte left over from the block before
   UTF16 wide[8192];
   for (;;) {
      const S32 got = stream->Read(block + held, 1, S32(sizeof(block) - 1 - held));
      if (got <= 0)
         break;
      const std::size_t bytes = held + std::size_t(got);
      std::size_t units = 0;
      if (encoding == kSixteenBit) {
         units = bytes / 2;
         for (std::size_t i = 0; i < units; ++i)
            wide[i] = UTF16(block[2 * i] | (block[2 * i + 1] << 8));
         held = bytes % 2;
         if (held)
            block[0] = block[bytes - 1];
      } else {
         units = bytes;
         for (std::size_t i = 0; i < units; ++i)
            wide[i] = UTF16(block[i]);
      }
      out.append(wide, units);
   }
   return true;
}

} // namespace KVG
