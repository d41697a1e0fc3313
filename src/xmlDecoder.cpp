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
   stream->Seek(headerLength, StuffFile::kSeekSet);
   // Read to the end in blocks; any result of 0 or less ends the text.
   std::string bytes;
   char block[4096];
   for (;;) {
      const S32 got = stream->Read(block, 1, S32(sizeof(block)));
      if (got <= 0)
         break;
      bytes.append(block, std::size_t(got));
   }
   if (encoding == kSixteenBit) {
      out.reserve(bytes.size() / 2);
      for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
         out += UTF16(U8(bytes[i]) | (U8(bytes[i + 1]) << 8));
   } else {
      out.reserve(bytes.size());
      for (const char c : bytes)
         out += UTF16(U8(c));
   }
   return true;
}

} // namespace KVG
