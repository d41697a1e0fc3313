/*
 * Implements the string as a value whose buffer is replaced whole whenever the text is assigned or
 * joined. Assign does the replacing for the constructors, assignments and Substring, while joins
 * use the two-text constructor to fill one new buffer. Once constructed, buffer is non-null and
 * ends with a NUL at index length, which lets the other methods pass it to the C string functions
 * unchecked. A pointer from CStr dies with the next assignment, append or Clear.
 */
#include "src/kvString.h"

#include <cstring>

#include "engine/core/memory.h"
#include "engine/core/stringFunctions.h"

namespace KVG {

namespace {

char* NewBuffer(S32 length)
{
   // The extra byte holds the terminator, so even length 0 gets a real buffer.
   char* const buffer = hwNew char[std::size_t(length) + 1];
   buffer[length] = 0;
   return buffer;
}

S32 TextLength(const char* text)
{
   // Null counts as empty text, so constructing or assigning from null gives "".
   return text ? S32(std::strlen(text)) : 0;
}

} // namespace

String::String() : length(0), buffer(NewBuffer(0)) {}

// The buffer starts as null because Assign deletes the old one.
String::String(const char* text) : length(0), buffer(nullptr)
{
   Assign(text, TextLength(text));
}

String::String(const char* first, const char* second) : length(0), buffer(nullptr)
{
   const S32 a = TextLength(first);
   const S32 b = TextLength(second);
   // "ab" and "cde" need 5 bytes plus the terminator; the second text is copied to offset 2. A
   // null text has length 0 and is skipped, which keeps null away from memcpy.
   buffer = NewBuffer(a + b);
   if (a)
      std::memcpy(buffer, first, std::size_t(a));
   if (b)
      std::memcpy(buffer + a, second, std::size_t(b));
   length = a + b;
}

String::String(const String& other) : length(0), buffer(nullptr)
{
   Assign(other.buffer, other.length);
}

String::~String()
{
   delete[] buffer;
   buffer = nullptr;
   length = 0;
}

String& String::operator=(const String& other)
{
   if (this != &other)
      Assign(other.buffer, other.length);
   return *this;
}

String& String::operator=(const char* text)
{
   if (text != buffer)
      Assign(text, TextLength(text));
   return *this;
}

void String::Assign(const char* text, S32 textLength)
{
   // The new buffer is filled before the old one is deleted, so text may point into this very
   // string, as in s = s.CStr() + 2.
   char* const fresh = NewBuffer(textLength);
   if (textLength)
      std::memcpy(fresh, text, std::size_t(textLength));
   delete[] buffer;
   buffer = fresh;
   length = textLength;
}

bool String::operator==(const String& other) const
{
   return length == other.length && std::memcmp(buffer, other.buffer, std::size_t(length)) == 0;
}

bool String::operator==(const char* text) const
{
   return std::strcmp(buffer, text ? text : "") == 0;
}

S32 String::Compare(const String& other) const
{
   const S32 r = dStrcmp(buffer, other.buffer);
   return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

bool String::StartsWith(const char* text) const
{
   const S32 n = TextLength(text);
   // An empty or null text has n = 0 and matches every string.
   return n <= length && std::memcmp(buffer, text ? text : "", std::size_t(n)) == 0;
}

bool String::StartsWith(const String& text) const
{
   return StartsWith(text.buffer);
}

bool String::EndsWith(const char* text) const
{
   const S32 n = TextLength(text);
   // The tail begins at length - n: for "save.xml" and ".xml" that is 8 - 4 = 4. Testing n first
   // keeps the offset from going negative.
   return n <= length && std::memcmp(buffer + (length - n), text ? text : "", std::size_t(n)) == 0;
}

S32 String::Find(char c) const
{
   for (S32 i = 0; i < length; ++i)
      if (buffer[i] == c)
         return i;
   return -1;
}

S32 String::Find(String text) const
{
   if (length == 0)
      return -1;
   // The last start tried is length - text.length, so the comparison stays inside the buffer; a
   // text longer than the string skips the loop.
   for (S32 start = 0; start + text.length <= length; ++start)
      if (std::memcmp(buffer + start, text.buffer, std::size_t(text.length)) == 0)
         return start;
   return -1;
}

String String::Substring(S32 start, S32 end) const
{
   // On "hello", the range -2..3 is cut to 0..3 and gives "hel", and 1..99 gives "ello".
   if (start < 0)
      start = 0;
   if (end > length)
      end = length;
   String out;
   if (start < end)
      out.Assign(buffer + start, end - start);
   return out;
}

String String::Substring(S32 start) const
{
   return Substring(start, length);
}

String String::Replace(char from, char to) const
{
   String out(*this);
   for (S32 i = 0; i < out.length; ++i)
      if (out.buffer[i] == from)
         out.buffer[i] = to;
   return out;
}

String String::ToLower() const
{
   String out(*this);
   for (S32 i = 0; i < out.length; ++i)
      out.buffer[i] = dTolower(out.buffer[i]);
   return out;
}

void String::Clear()
{
   Assign("", 0);
}

String String::operator+(const String& other) const
{
   return String(buffer, other.buffer);
}

String String::operator+(const char* text) const
{
   return String(buffer, text);
}

String String::operator+(char c) const
{
   const char text[2] = {c, 0};
   return String(buffer, text);
}

String String::operator+(S32 value) const
{
   // The longest result, "-2147483648", takes 11 characters and the terminator.
   char text[16];
   dSprintf(text, sizeof(text), "%d", value);
   return String(buffer, text);
}

String& String::operator+=(const String& other)
{
   if (other.length) {
      // The joined text is complete before this string's buffer is replaced, so appending a string
      // to itself works: "ab" becomes "abab".
      String joined(buffer, other.buffer);
      *this = joined;
   }
   return *this;
}

String& String::operator+=(char c)
{
   // Every append copies the whole text twice, once to join and once to assign, so building long
   // texts this way grows costly.
   if (c)
      *this = *this + c;
   return *this;
}

String operator+(const char* text, const String& string)
{
   return String(text, string.CStr());
}

} // namespace KVG
