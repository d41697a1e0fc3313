/*
 * Decides the width of a text from up to three leading bytes, then loads everything after the mark
 * into one buffer. The constructor fixes the encoding and header length that ReadText relies on.
 * ReadText seeks for itself, so it can be called again and does not depend on where the stream was
 * left. The stream is borrowed and must outlive the decoder's use of it.
 */
#include "src/xmlDecoder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace KVG {

namespace {

// Reads into bytes until count are in or a result of 0 or less (which sets ended); answers how
// many came.
std::size_t readInto(StuffFile& stream, U8* bytes, std::size_t count, bool& ended)
{
   std::size_t got = 0;
   while (got < count) {
      const S32 n = stream.Read(bytes + got, 1, S32(std::min<std::size_t>(count - got, S32_MAX)));
      if (n <= 0) {
         ended = true;
         break;
      }
      got += std::size_t(n);
   }
   return got;
}

} // namespace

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
   // An archive entry may answer -1 at its end; taken as 0, it fails the length tests below.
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
      // The start of a mark without its remaining bytes is reported, yet decoding goes on as
      // 16-bit text from byte 0.
      if (handler)
         handler->error((String("Unknown XML encoding type encountered while decoding ") + path + "." +
                         "  Aborting process.")
                           .CStr());
      encoding = kSixteenBit;
      headerLength = 0;
   } else {
      // The bytes 3C 00 give 16-bit text, 3C 3F give 8-bit; a text of one byte or none is 8-bit.
      encoding = (got >= 2 && head[1] == 0) ? kSixteenBit : kEightBit;
      headerLength = 0;
   }
}

bool XMLDecoder::ReadText(XMLText& out) const
{
   const bool wide = encoding == kSixteenBit;
   out.Allocate(0, wide);
   if (!stream)
      return false;
   // Read to the end: in one read into a text sized once when the stream tells its size, then
   // in blocks for anything past it; any result of 0 or less ends the text.
   const S32 size = stream->Seek(0, StuffFile::kSeekEnd);
   stream->Seek(headerLength, StuffFile::kSeekSet);
   // A failed seek gives -1 and so 0 here, leaving all of the reading to the block loop.
   const std::size_t told = size > headerLength ? std::size_t(size - headerLength) : 0;
   // Rounded up so that an odd last byte has room: 5 bytes need 3 units, and Truncate later keeps
   // 2.
   out.Allocate(wide ? (told + 1) / 2 : told, wide);
   U8* const first = wide ? reinterpret_cast<U8*>(out.Units()) : out.Bytes();
   bool ended = false;
   std::size_t got = readInto(*stream, first, told, ended);
   // Getting exactly the told number of bytes does not set ended, so at least one more read is
   // made to find the real end.
   if (!ended) {
      std::vector<U8> more;
      U8 block[8192];
      while (!ended) {
         const std::size_t n = readInto(*stream, block, sizeof(block), ended);
         more.insert(more.end(), block, block + n);
      }
      if (!more.empty()) {
         // The bytes read so far are copied out first, because first points into the storage that
         // Allocate is about to replace.
         std::vector<U8> all(first, first + got);
         all.insert(all.end(), more.begin(), more.end());
         got = all.size();
         out.Allocate(wide ? (got + 1) / 2 : got, wide);
         std::memcpy(wide ? reinterpret_cast<U8*>(out.Units()) : out.Bytes(), all.data(), got);
      }
   }
   out.Truncate(wide ? got / 2 : got);
   if constexpr (std::endian::native != std::endian::little) {
      if (wide)
         for (std::size_t i = 0; i < out.Size(); ++i)
            out.Units()[i] = UTF16((out.Units()[i] >> 8) | (out.Units()[i] << 8));
   }
   return true;
}

} // namespace KVG
