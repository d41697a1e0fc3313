#pragma once
// The utility library's 8-bit string: a length and an exactly sized, NUL-terminated heap buffer.
// Every copy and every result owns a fresh buffer from the memory manager; nothing is shared.

#include "engine/core/types.h"

namespace KVG {

class String
{
public:
   String();
   String(const char* text); // NOLINT: converting on purpose, strings are passed as literals
   String(const char* first, const char* second);
   String(const String& other);
   ~String();

   String& operator=(const String& other);
   String& operator=(const char* text);

   S32 GetLength() const { return length; }
   const char* CStr() const { return buffer; }
   bool IsEmpty() const { return length == 0; }

   bool operator==(const String& other) const;
   bool operator==(const char* text) const;
   bool operator!=(const String& other) const { return !(*this == other); }
   bool operator!=(const char* text) const { return !(*this == text); }

   // -1, 0 or 1 in unsigned byte order.
   S32 Compare(const String& other) const;

   bool StartsWith(const char* text) const;
   bool StartsWith(const String& text) const;
   bool EndsWith(const char* text) const;

   S32 Find(char c) const;
   // An empty text is found at 0 in a non-empty string, nowhere in an empty one.
   S32 Find(String text) const;

   // Bytes start..end-1; start >= end gives the empty string. Bounds are kept inside the string.
   String Substring(S32 start, S32 end) const;
   String Substring(S32 start) const;

   String Replace(char from, char to) const;
   String ToLower() const; // A-Z only

   void Clear();

   String operator+(const String& other) const;
   String operator+(const char* text) const;
   String operator+(char c) const;    // the char 0 adds nothing
   String operator+(S32 value) const; // "%d"

   String& operator+=(const String& other);
   String& operator+=(char c);

private:
   void Assign(const char* text, S32 textLength);

   S32 length;
   char* buffer;
};

String operator+(const char* text, const String& string);

} // namespace KVG
