#pragma once
// The saved-game stream as the engine sees it: objects of the engine write their part of a
// saved game through this, and the utility library's file stream implements it.

#include "engine/core/types.h"

class SaveStream
{
public:
   virtual ~SaveStream() = default;

   virtual bool writeBool(bool value) = 0;         // one byte
   virtual bool writeInt(S32 value) = 0;           // 32-bit little-endian
   virtual bool writeFloat(F32 value) = 0;         // 32-bit IEEE
   virtual bool writeString(const char* text) = 0; // NUL-terminated

   virtual bool readBool(bool& value) = 0;
   virtual bool readInt(S32& value) = 0;
   virtual bool readFloat(F32& value) = 0;
   // Reads up to the NUL into at most `size` bytes (always terminated).
   virtual bool readString(char* buffer, U32 size) = 0;

   // The section marker: the number of bytes before it. Reading compares the two.
   virtual bool writeMarker() = 0;
   virtual bool checkMarker() = 0;
   // Whether a count read from the stream can be real: not negative, and count elements of at
   // least elementSize bytes each fit in what is left.
   virtual bool countFits(S32 count, S32 elementSize) const = 0;

   virtual bool isOK() const = 0;
};
