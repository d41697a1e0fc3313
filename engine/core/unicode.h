#pragma once
// Conversions between the three text forms: narrow game text (Latin-1 bytes), wide game text
// (UTF-16) and host text (UTF-8).

#include <string>

#include "engine/core/types.h"

typedef std::u16string UTF16String;

std::size_t dStrlen(const UTF16* s);

// Appends one code point as UTF-8.
void appendUTF8(std::string& out, U32 codePoint);

std::string convertUTF16toUTF8(const UTF16* s);
std::string convertUTF16toUTF8(const UTF16String& s);
UTF16String convertUTF8toUTF16(const char* s); // invalid sequences become U+FFFD
std::string convertLatin1toUTF8(const char* s);
UTF16String convertLatin1toUTF16(const char* s);
std::string convertUTF16toLatin1(const UTF16* s); // units above 0xFF become '?'
std::string convertUTF8toLatin1(const char* s);   // code points above 0xFF become '?'

// printf-style formatting into a UTF-16 buffer of `bufferUnits` units (always terminated).
S32 dSprintf(UTF16* buffer, std::size_t bufferUnits, const char* format, ...)
   __attribute__((format(printf, 3, 4)));
