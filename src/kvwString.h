#pragma once
// The 16-bit twin of KVG::String, used for XML text values and text the player sees. Units are
// char16_t whatever the host's wchar_t. A string whose buffer could not be allocated is empty.

#include "engine/core/types.h"
#include "src/kvString.h"

namespace KVG {

class kvwstring
{
public:
   // Wide strings stay below this many units; a longer source gives the empty string.
   static constexpr S32 kMaxLength = (1 << 30) - 1;

   kvwstring();
   kvwstring(const char* text);   // NOLINT: widening, each byte 0..255 becomes that unit
   kvwstring(const String& text); // NOLINT: widening, as above
   kvwstring(const UTF16* text);  // NOLINT
   kvwstring(const UTF16* first, const UTF16* second);
   kvwstring(const kvwstring& other);
   ~kvwstring();

   kvwstring& operator=(const kvwstring& other);

   // The first count units of units (0 units included).
   static kvwstring FromUnits(const UTF16* units, S32 count);

   S32 GetLength() const { return length; }
   // Never null.
   const UTF16* CStr() const;
   UTF16 operator[](S32 i) const { return buffer[i]; }

   // Narrowing: the low byte of each unit.
   void ToString(String& out) const;
   static void NarrowUnits(const UTF16* units, S32 count, String& out);

   bool operator==(const kvwstring& other) const;
   bool operator==(const char* text) const; // the text widened first
   bool operator!=(const kvwstring& other) const { return !(*this == other); }
   bool operator!=(const char* text) const { return !(*this == text); }

   kvwstring operator+(const kvwstring& other) const;
   kvwstring operator+(const UTF16* text) const;
   kvwstring operator+(UTF16 c) const;
   // A narrow char is taken as signed: 0x80..0xFF become 0xFF80..0xFFFF.
   kvwstring operator+(char c) const;
   kvwstring operator+(S32 value) const; // "%d"

   kvwstring& operator+=(UTF16 c);

private:
   void Adopt(UTF16* units, S32 count);
   void AssignUnits(const UTF16* units, S32 count);
   void AssignWidened(const char* text);

   S32 length;
   UTF16* buffer;
};

kvwstring operator+(const char* text, const kvwstring& string);

} // namespace KVG
