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
   // Read to the end in blocks; any result of 0 or less ends the text. The size, when the
   // stream tells it, saves regrowing the buffer.
   std::string bytes;
   const S32 size = stream->Seek(0, StuffFile::kSeekEnd);
   if (size > headerLength)
      bytes.reserve(std::size_t(size - headerLength));
   stream->Seek(headerLength, StuffFile::kSeekSet);
   char block[4096];
   for (;;) {
      const S32 got = stream->Read(block, 1, S32(sizeof(block)));
      if (got <= 0)
         break;
      bytes.append(block, std::size_t(got));
   }
   // Sized once, then filled in place.
   if (encoding == kSixteenBit) {
      out.resize(bytes.size() / 2);
      for (std::size_t i = 0; i < out.size(); ++i)
         out[i] = UTF16(U8(bytes[2 * i]) | (U8(bytes[2 * i + 1]) << 8));
   } else {
      out.resize(bytes.size());
      for (std::size_t i = 0; i < out.size(); ++i)
         out[i] = UTF16(U8(bytes[i]));
   }
   return true;
}

} // namespace KVG
