/*
 * Packs values into a byte buffer at bit granularity and reads them back. Nearly everything goes
 * through writeBits and readBits, which share one cursor, so reads must repeat the writes in the
 * same order with the same widths and ranges; the stream stores no type information. A read that
 * asks for too much sets a sticky error flag, which callers can check once after a group of reads.
 */
#include "engine/core/bitStream.h"

#include <cmath>
#include <cstring>

#include "engine/core/mMatrix.h"
#include "engine/core/mPoint.h"

// The bytes are copied, so the caller's buffer may go away. Padding bits in the last byte count as
// readable, because only whole bytes are known here.
BitStream::BitStream(const void* data, U32 size)
   : mData(static_cast<const U8*>(data), static_cast<const U8*>(data) + size), mBitSize(size * 8)
{
}

void BitStream::writeBits(U32 bitCount, const void* data)
{
   if (!bitCount)
      return;
   const U32 end = mBitPos + bitCount;
   if (((end + 7) >> 3) > mData.size())
      mData.resize((end + 7) >> 3, 0);
   const U8* src = static_cast<const U8*>(data);
   // Position and count are both whole bytes, so a plain copy gives the same result as the loop.
   if (((mBitPos | bitCount) & 7) == 0) {
      std::memcpy(&mData[mBitPos >> 3], src, bitCount >> 3);
      mBitPos = end;
      if (mBitPos > mBitSize)
         mBitSize = mBitPos;
      return;
   }
   // A source byte at a time: it lands across at most two stream bytes, whose other bits stay.
   for (U32 pos = mBitPos, left = bitCount; left; ++src) {
      const U32 n = left < 8 ? left : 8;
      const U32 offset = pos & 7;
      const U32 byte = pos >> 3;
      // Writing 8 bits at position 6 gives offset 6 and mask 0x3FC0: two bits land at the top of
      // this byte and six at the bottom of the next.
      const U32 mask = ((1u << n) - 1) << offset;
      const bool spills = offset + n > 8;
      U32 word = mData[byte] | (spills ? U32(mData[byte + 1]) << 8 : 0u);
      word = (word & ~mask) | ((U32(*src) << offset) & mask);
      mData[byte] = U8(word);
      if (spills)
         mData[byte + 1] = U8(word >> 8);
      pos += n;
      left -= n;
   }
   mBitPos = end;
   if (mBitPos > mBitSize)
      mBitSize = mBitPos;
}

void BitStream::readBits(U32 bitCount, void* data)
{
   U8* dst = static_cast<U8*>(data);
   // Cleared first so that a refused read leaves zeros and a partial last byte has its upper bits
   // clear.
   std::memset(dst, 0, (bitCount + 7) >> 3);
   if (bitCount > getRemainingBits()) {
      mError = true;
      // Moving to the end makes later non-empty reads fail too, instead of picking up bits from
      // the wrong place.
      mBitPos = mBitSize;
      return;
   }
   if (((mBitPos | bitCount) & 7) == 0) {
      std::memcpy(dst, &mData[mBitPos >> 3], bitCount >> 3);
      mBitPos += bitCount;
      return;
   }
   for (U32 pos = mBitPos, left = bitCount; left; ++dst) {
      const U32 n = left < 8 ? left : 8;
      const U32 offset = pos & 7;
      const U32 byte = pos >> 3;
      const U32 word = mData[byte] | (offset + n > 8 ? U32(mData[byte + 1]) << 8 : 0u);
      *dst = U8((word >> offset) & ((1u << n) - 1));
      pos += n;
      left -= n;
   }
   mBitPos += bitCount;
}

bool BitStream::writeFlag(bool value)
{
   const U8 b = value ? 1 : 0;
   writeBits(1, &b);
   return value;
}

bool BitStream::readFlag()
{
   U8 b = 0;
   readBits(1, &b);
   return b != 0;
}

void BitStream::writeInt(S32 value, S32 bitCount)
{
   if (bitCount < 1 || bitCount > 32)
      return;
   U32 v = U32(value);
   if (bitCount < 32)
      v &= (1u << bitCount) - 1;
   writeBits(U32(bitCount), &v);
}

// The result is not sign-extended: -1 written with 8 bits comes back as 255.
S32 BitStream::readInt(S32 bitCount)
{
   if (bitCount < 1 || bitCount > 32)
      return 0;
   U32 v = 0;
   readBits(U32(bitCount), &v);
   return S32(v);
}

// The sign takes one of the bits, so 8 bits carry -127..127. Negating as unsigned avoids overflow
// for the smallest S32.
void BitStream::writeSignedInt(S32 value, S32 bitCount)
{
   if (writeFlag(value < 0))
      writeInt(S32(0u - U32(value)), bitCount - 1);
   else
      writeInt(value, bitCount - 1);
}

S32 BitStream::readSignedInt(S32 bitCount)
{
   const bool negative = readFlag();
   const S32 magnitude = readInt(bitCount - 1);
   return negative ? S32(0u - U32(magnitude)) : magnitude;
}

// For 0..100 the span is 101, which needs 7 bits. The span is 64-bit because the full U32 range
// has 2^32 values; a single-value range still takes one bit.
S32 BitStream::bitsForRange(U32 rangeStart, U32 rangeEnd)
{
   const U64 span = rangeEnd >= rangeStart ? U64(rangeEnd - rangeStart) + 1 : 1;
   S32 bits = 0;
   while ((U64(1) << bits) < span)
      ++bits;
   return bits ? bits : 1;
}

void BitStream::writeRangedU32(U32 value, U32 rangeStart, U32 rangeEnd)
{
   if (value < rangeStart)
      value = rangeStart;
   if (value > rangeEnd)
      value = rangeEnd;
   writeInt(S32(value - rangeStart), bitsForRange(rangeStart, rangeEnd));
}

U32 BitStream::readRangedU32(U32 rangeStart, U32 rangeEnd)
{
   return U32(readInt(bitsForRange(rangeStart, rangeEnd))) + rangeStart;
}

void BitStream::writeFloat(F32 f, S32 bitCount)
{
   if (bitCount < 1 || bitCount > 31)
      return;
   // Written as a negated test so that NaN becomes 0 as well.
   if (!(f > 0.0f))
      f = 0.0f;
   if (f > 1.0f)
      f = 1.0f;
   const U32 maxValue = (1u << bitCount) - 1;
   // With 8 bits, 0.5 * 255 = 127.5 is stored as 128 and reads back as about 0.502; 0 and 1 come
   // back exactly.
   writeInt(S32(std::lround(F64(f) * maxValue)), bitCount);
}

F32 BitStream::readFloat(S32 bitCount)
{
   if (bitCount < 1 || bitCount > 31)
      return 0.0f;
   const U32 maxValue = (1u << bitCount) - 1;
   return F32(F64(U32(readInt(bitCount))) / maxValue);
}

void BitStream::writeSignedFloat(F32 f, S32 bitCount)
{
   // Maps [-1, 1] onto [0, 1]. Zero falls between two steps, so with 8 bits it returns as 1/255,
   // not 0.
   writeFloat((f + 1.0f) * 0.5f, bitCount);
}

F32 BitStream::readSignedFloat(S32 bitCount)
{
   return readFloat(bitCount) * 2.0f - 1.0f;
}

void BitStream::writeString(const char* text, S32 maxLength)
{
   if (!text)
      text = "";
   if (maxLength > 255 || maxLength < 0)
      maxLength = 255;
   U32 length = U32(std::strlen(text));
   if (length > U32(maxLength))
      length = U32(maxLength);
   const U8 len8 = U8(length);
   writeBits(8, &len8);
   writeBits(length * 8, text);
}

void BitStream::readString(char buffer[256])
{
   U8 length = 0;
   readBits(8, &length);
   // Checked before the bytes are read, so a cut-off string comes back empty. If the length itself
   // could not be read it is 0, which also ends in an empty string.
   if (U32(length) * 8 > getRemainingBits()) {
      mError = true;
      mBitPos = mBitSize;
      buffer[0] = 0;
      return;
   }
   readBits(U32(length) * 8, buffer);
   buffer[length] = 0;
}

void BitStream::alignToByte()
{
   const U32 aligned = (mBitPos + 7) & ~7u;
   // Padding counts as written data, so the stream grows to the boundary.
   if (aligned > mBitSize) {
      if ((aligned >> 3) > mData.size())
         mData.resize(aligned >> 3, 0);
      mBitSize = aligned;
   }
   mBitPos = aligned;
}

void BitStream::writeBytes(const void* data, U32 count)
{
   alignToByte();
   writeBits(count * 8, data);
}

void BitStream::readBytes(void* data, U32 count)
{
   // Aligns the cursor without alignToByte(), since reading must not enlarge the stream.
   mBitPos = (mBitPos + 7) & ~7u;
   readBits(count * 8, data);
}

void BitStream::setBitPosition(U32 bit)
{
   mBitPos = bit <= mBitSize ? bit : mBitSize;
}

bool BitStream::countFits(U32 count, U32 minBitsPerElement) const
{
   // The product is taken in 64 bits so that a huge count cannot wrap to a small one. An element
   // size of 0 is treated as one bit.
   return U64(count) * U64(minBitsPerElement ? minBitsPerElement : 1) <= U64(getRemainingBits());
}

void BitStream::clear()
{
   mData.clear();
   mBitPos = 0;
   mBitSize = 0;
   mError = false;
}

void BitStream::writeCompressedPoint(const Point3F& p, F32 scale)
{
   const F32 c[3] = {p.x, p.y, p.z};
   for (F32 v : c) {
      const F64 q = std::round(F64(v) / scale);
      // Limited before the cast, because converting an out-of-range double to S32 is undefined. At
      // scale 0.01, 1.234 is stored as 123 and returns as about 1.23.
      const F64 clamped = q > 2147483647.0 ? 2147483647.0 : (q < -2147483648.0 ? -2147483648.0 : q);
      writeInt(S32(clamped), 32);
   }
}

void BitStream::readCompressedPoint(Point3F* p, F32 scale)
{
   p->x = F32(F64(readInt(32)) * scale);
   p->y = F32(F64(readInt(32)) * scale);
   p->z = F32(F64(readInt(32)) * scale);
}

// Seven floats, 224 bits in all, in the order readAffineTransform() expects: x, y, z, then the
// quaternion with w last.
void BitStream::writeAffineTransform(const MatrixF& m)
{
   const Point3F pos = m.getPosition();
   write(pos.x);
   write(pos.y);
   write(pos.z);
   QuatF q;
   q.set(m);
   write(q.x);
   write(q.y);
   write(q.z);
   write(q.w);
}

void BitStream::readAffineTransform(MatrixF* m)
{
   Point3F pos;
   read(&pos.x);
   read(&pos.y);
   read(&pos.z);
   QuatF q;
   read(&q.x);
   read(&q.y);
   read(&q.z);
   read(&q.w);
   q.setMatrix(m);
   m->setPosition(pos);
}
