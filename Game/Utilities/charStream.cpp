/*
 * Composes text in a zero-filled heap buffer. The number and space methods all go through Append,
 * so one place tracks the used length, cuts at the capacity and writes the closing NUL.
 */
#include "Game/Utilities/charStream.h"

#include <cstdio>
#include <cstring>

#include "engine/core/memory.h"

namespace KVG {

CharStream::CharStream(S32 capacity)
   : capacity(capacity > 0 ? capacity : 0), used(0),
     buffer(hwNewNothrow char[std::size_t(this->capacity) + 1]())
{
}

CharStream::~CharStream()
{
   delete[] buffer;
}

void CharStream::Append(const char* text)
{
   if (!buffer || !text || IsFull())
      return;
   // With capacity 5 and "abc" held, room is 2: appending "defg" copies "de" and used becomes 5.
   const std::size_t room = std::size_t(capacity - used);
   const std::size_t length = std::strlen(text);
   const std::size_t taken = length < room ? length : room;
   std::memcpy(buffer + used, text, taken);
   used += S32(taken);
   buffer[used] = '\0';
}

void CharStream::AppendUnsigned(U32 value)
{
   char digits[16];
   std::snprintf(digits, sizeof digits, "%u", value);
   Append(digits);
}

void CharStream::AppendInt(S32 value)
{
   char digits[16];
   std::snprintf(digits, sizeof digits, "%i", value);
   Append(digits);
}

void CharStream::AppendSpace()
{
   Append(" ");
}

} // namespace KVG
