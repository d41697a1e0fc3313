/*
 * Implements the wide string on buffers that may fail to allocate. New text is built in a fresh
 * buffer and handed to Adopt, which keeps the one invariant: a null buffer goes with length 0.
 * Reading through CStr hides that case, so copies, joins and comparisons need no null checks of
 * their own. Lengths are counted in 64 bits and checked against kMaxLength before they are
 * narrowed to S32.
 */
#include "src/kvwString.h"

#include <cstring>

#include "engine/core/memory.h"
#include "engine/core/unicode.h"

namespace KVG {

namespace {

// Stands in for a missing buffer or text. It is copied from or returned but not stored in buffer,
// which would make the destructor delete it.
const UTF16 kEmpty[1] = {0};

S64 UnitCount(const UTF16* text)
{
   if (!text)
      return 0;
   S64 n = 0;
   while (text[n])
      ++n;
   return n;
}

// Null when the allocation fails.
UTF16* NewUnits(S64 count)
{
   // The nothrow form reports failure as null, which Adopt turns into an empty string.
   UTF16* const units = hwNewNothrow UTF16[std::size_t(count) + 1];
   if (units)
      units[count] = 0;
   return units;
}

} // namespace

kvwstring::kvwstring() : length(0), buffer(nullptr)
{
   AssignUnits(kEmpty, 0);
}

kvwstring::kvwstring(const char* text) : length(0), buffer(nullptr)
{
   AssignWidened(text);
}

kvwstring::kvwstring(const String& text) : length(0), buffer(nullptr)
{
   AssignWidened(text.CStr());
}

kvwstring::kvwstring(const UTF16* text) : length(0), buffer(nullptr)
{
   const S64 n = UnitCount(text);
   // Text over the limit is dropped entirely, not cut to fit.
   if (n > kMaxLength)
      AssignUnits(kEmpty, 0);
   else
      AssignUnits(text ? text : kEmpty, S32(n));
}

kvwstring::kvwstring(const UTF16* first, const UTF16* second) : length(0), buffer(nullptr)
{
   const S64 a = UnitCount(first);
   const S64 b = UnitCount(second);
   // a and b are 64-bit, so the sum cannot wrap before it is compared.
   if (a + b > kMaxLength) {
      AssignUnits(kEmpty, 0);
      return;
   }
   UTF16* const units = NewUnits(a + b);
   if (units) {
      if (a)
         std::memcpy(units, first, std::size_t(a) * sizeof(UTF16));
      if (b)
         std::memcpy(units + a, second, std::size_t(b) * sizeof(UTF16));
   }
   Adopt(units, S32(a + b));
}

kvwstring::kvwstring(const kvwstring& other) : length(0), buffer(nullptr)
{
   // Goes through CStr because other may have no buffer.
   AssignUnits(other.CStr(), other.length);
}

kvwstring::~kvwstring()
{
   delete[] buffer;
   buffer = nullptr;
   length = 0;
}

kvwstring& kvwstring::operator=(const kvwstring& other)
{
   if (this != &other)
      AssignUnits(other.CStr(), other.length);
   return *this;
}

// Copies by count, so zero units do not end the text as they do in the pointer constructors. Null
// units, or a count outside 1..kMaxLength, give the empty string.
kvwstring kvwstring::FromUnits(const UTF16* units, S32 count)
{
   kvwstring out;
   if (units && count > 0 && count <= kMaxLength)
      out.AssignUnits(units, count);
   return out;
}

// Takes ownership of units, which must come from NewUnits or be null. After a failed allocation
// the old text is gone too, and the string is empty.
void kvwstring::Adopt(UTF16* units, S32 count)
{
   delete[] buffer;
   buffer = units;
   length = units ? count : 0;
}

void kvwstring::AssignUnits(const UTF16* units, S32 count)
{
   // Allocated and filled before Adopt deletes the old buffer, so units may point into this
   // string.
   UTF16* const fresh = NewUnits(count);
   if (fresh && count)
      std::memcpy(fresh, units, std::size_t(count) * sizeof(UTF16));
   Adopt(fresh, count);
}

void kvwstring::AssignWidened(const char* text)
{
   const S64 n = text ? S64(std::strlen(text)) : 0;
   if (n > kMaxLength) {
      AssignUnits(kEmpty, 0);
      return;
   }
   UTF16* const units = NewUnits(n);
   // The U8 cast prevents sign extension where char is signed: byte 0xE9 becomes 0x00E9, not
   // 0xFFE9.
   if (units)
      for (S64 i = 0; i < n; ++i)
         units[i] = UTF16(U8(text[i]));
   Adopt(units, S32(n));
}

const UTF16* kvwstring::CStr() const
{
   return buffer ? buffer : kEmpty;
}

void kvwstring::ToString(String& out) const
{
   NarrowUnits(CStr(), length, out);
}

void kvwstring::NarrowUnits(const UTF16* units, S32 count, String& out)
{
   // A unit whose low byte is 0 ends the narrow text, as it would end a C string.
   char* const narrow = hwNew char[std::size_t(count) + 1];
   // The high byte is discarded: 0x0041 becomes 0x41, but 0x20AC becomes 0xAC, so text beyond 0xFF
   // does not survive the trip.
   for (S32 i = 0; i < count; ++i)
      narrow[i] = char(U8(units[i] & 0xFF));
   narrow[count] = 0;
   out = narrow;
   delete[] narrow;
}

bool kvwstring::operator==(const kvwstring& other) const
{
   return length == other.length &&
          std::memcmp(CStr(), other.CStr(), std::size_t(length) * sizeof(UTF16)) == 0;
}

bool kvwstring::operator==(const char* text) const
{
   return *this == kvwstring(text);
}

kvwstring kvwstring::operator+(const kvwstring& other) const
{
   return kvwstring(CStr(), other.CStr());
}

kvwstring kvwstring::operator+(const UTF16* text) const
{
   return kvwstring(CStr(), text);
}

kvwstring kvwstring::operator+(UTF16 c) const
{
   // A zero unit makes this text empty, so it adds nothing.
   const UTF16 text[2] = {c, 0};
   return kvwstring(CStr(), text);
}

kvwstring kvwstring::operator+(char c) const
{
   // This differs from the char text constructor: byte 0xE9 is appended as 0xFFE9 here but widened
   // to 0x00E9 there.
   const UTF16 text[2] = {UTF16(S16(S8(c))), 0};
   return kvwstring(CStr(), text);
}

kvwstring kvwstring::operator+(S32 value) const
{
   // Sixteen units hold the longest value, 11 characters, with its terminator.
   UTF16 text[16];
   dSprintf(text, 16, "%d", value);
   return kvwstring(CStr(), text);
}

kvwstring& kvwstring::operator+=(UTF16 c)
{
   *this = *this + c;
   return *this;
}

kvwstring operator+(const char* text, const kvwstring& string)
{
   // Widening the left text first lets the member operator do the join.
   return kvwstring(text) + string;
}

} // namespace KVG
