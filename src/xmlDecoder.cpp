#include "src/xmlDecoder.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace KVG {

namespace {

// Each byte one unit; sixteen at a time where the processor allows.
void widenBytes(const U8* in, std::size_t count, UTF16* out)
{
   std::size_t i = 0;
#if defined(__SSE2__)
   const __m128i zero = _mm_setzero_si128();
   for (; i + 16 <= count; i += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(bytes, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(bytes, zero));
   }
#endif
   for (; i < count; ++i)
      out[i] = UTF16(in[i]);
}

// Little-endian byte pairs, one unit each.
void widenPairs(const U8* in, std::size_t count, UTF16* out)
{
   if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(out, in, count * 2);
   } else {
      for (std::size_t i = 0; i < count; ++i)
         out[i] = UTF16(in[2 * i] | (in[2 * i + 1] << 8));
   }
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
   for (;;) {
      const S32 got = stream->Read(block + held, 1, S32(sizeof(block) - 1 - held));
      if (got <= 0)
         break;
      const std::size_t bytes = held + std::size_t(got);
      const std::size_t units = encoding == kSixteenBit ? bytes / 2 : bytes;
      const std::size_t old = out.size();
      out.resize(old + units);
      UTF16* const wide = out.data() + old;
      if (encoding == kSixteenBit) {
         widenPairs(block, units, wide);
         held = bytes % 2;
         if (held)
            block[0] = block[bytes - 1];
      } else {
         widenBytes(block, units, wide);
      }
   }
   return true;
}

} // namespace KVG
