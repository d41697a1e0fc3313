/*
 * Computes CRC-32 one byte at a time from a 256-entry table that is built at compile time.
 */
#include "engine/core/crc.h"

namespace {
struct Table
{
   U32 v[256];
   constexpr Table() : v()
   {
      for (U32 i = 0; i < 256; ++i) {
         U32 c = i;
         for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
         v[i] = c;
      }
   }
};
constexpr Table kTable;
} // namespace

// With size 0 no data is read: a fresh call returns 0.
U32 calculateCRC(const void* data, std::size_t size, U32 crc)
{
   // A continued check value arrives complemented; undo that first.
   U32 c = crc == InitialCRC ? crc : ~crc;
   const U8* p = static_cast<const U8*>(data);
   for (std::size_t i = 0; i < size; ++i)
      c = kTable.v[(c ^ p[i]) & 0xFF] ^ (c >> 8);
   return ~c;
}
