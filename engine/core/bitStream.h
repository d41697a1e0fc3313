#pragma once
// A real bit packer: bits are written least significant first into a growing buffer, and a
// read past the end answers zeros and sets the error flag instead of touching memory.

#include <vector>

#include "engine/core/types.h"

class MatrixF;
class Point3F;

class BitStream
{
public:
   BitStream() = default;
   // A stream for reading a copy of `size` bytes.
   BitStream(const void* data, U32 size);

   // ---- raw bits
   void writeBits(U32 bitCount, const void* data);
   void readBits(U32 bitCount, void* data);

   bool writeFlag(bool value);
   bool readFlag();

   // Unsigned integer of 1..32 bits; with 32 bits any S32 pattern, -1 included, round-trips.
   void writeInt(S32 value, S32 bitCount);
   S32 readInt(S32 bitCount);
   void writeSignedInt(S32 value, S32 bitCount); // sign flag + magnitude
   S32 readSignedInt(S32 bitCount);
   void writeRangedU32(U32 value, U32 rangeStart, U32 rangeEnd);
   U32 readRangedU32(U32 rangeStart, U32 rangeEnd);
   static S32 bitsForRange(U32 rangeStart, U32 rangeEnd);

   // f in [0, 1] quantised to bitCount bits (clamped).
   void writeFloat(F32 f, S32 bitCount);
   F32 readFloat(S32 bitCount);
   void writeSignedFloat(F32 f, S32 bitCount); // f in [-1, 1]
   F32 readSignedFloat(S32 bitCount);

   // Full-width values; F32 as raw IEEE bits and bool as 8 bits.
   void write(S8 v) { writeBits(8, &v); }
   void write(U8 v) { writeBits(8, &v); }
   void write(S16 v) { writeBits(16, &v); }
   void write(U16 v) { writeBits(16, &v); }
   void write(S32 v) { writeBits(32, &v); }
   void write(U32 v) { writeBits(32, &v); }
   void write(S64 v) { writeBits(64, &v); }
   void write(U64 v) { writeBits(64, &v); }
   void write(F32 v) { writeBits(32, &v); }
   void write(F64 v) { writeBits(64, &v); }
   void write(bool v)
   {
      const U8 b = v ? 1 : 0;
      writeBits(8, &b);
   }
   void read(S8* v) { readBits(8, v); }
   void read(U8* v) { readBits(8, v); }
   void read(S16* v) { readBits(16, v); }
   void read(U16* v) { readBits(16, v); }
   void read(S32* v) { readBits(32, v); }
   void read(U32* v) { readBits(32, v); }
   void read(S64* v) { readBits(64, v); }
   void read(U64* v) { readBits(64, v); }
   void read(F32* v) { readBits(32, v); }
   void read(F64* v) { readBits(64, v); }
   void read(bool* v)
   {
      U8 b = 0;
      readBits(8, &b);
      *v = b != 0;
   }

   // An 8-bit length and the bytes; text longer than maxLength (at most 255) is cut.
   void writeString(const char* text, S32 maxLength = 255);
   // `buffer` holds at least 256 bytes; the result is always terminated.
   void readString(char buffer[256]);

   // Each component as round(v / scale) in 32 signed bits; comes back rounded to `scale`.
   void writeCompressedPoint(const Point3F& p, F32 scale = 0.01f);
   void readCompressedPoint(Point3F* p, F32 scale = 0.01f);
   // Position as three floats and rotation as a quaternion of four floats.
   void writeAffineTransform(const MatrixF& m);
   void readAffineTransform(MatrixF* m);

   // Byte-aligned blocks, for payloads that are bytes anyway.
   void alignToByte();
   void writeBytes(const void* data, U32 count);
   void readBytes(void* data, U32 count);

   // ---- position
   U32 getBitPosition() const { return mBitPos; }
   void setBitPosition(U32 bit);
   U32 getPosition() const { return (mBitPos + 7) >> 3; } // bytes touched so far
   U32 getBitSize() const { return mBitSize; }            // bits written, or readable
   U32 getByteSize() const { return (mBitSize + 7) >> 3; }
   U32 getRemainingBits() const { return mBitPos < mBitSize ? mBitSize - mBitPos : 0; }
   bool isValid() const { return !mError; }
   bool hasError() const { return mError; }
   void clearError() { mError = false; }

   // A count read from a stream is believable only if that many elements can still follow.
   bool countFits(U32 count, U32 minBitsPerElement) const;

   const U8* getBuffer() const { return mData.data(); }
   void clear();
   void rewind()
   {
      mBitPos = 0;
      mError = false;
   }

private:
   std::vector<U8> mData;
   U32 mBitPos = 0;
   U32 mBitSize = 0;
   bool mError = false;
};
