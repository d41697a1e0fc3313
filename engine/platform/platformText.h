#pragma once
// Text conversions and matching the OS layer needs. Narrow text is Latin-1, wide text is UTF-16,
// host text (paths, environment) is UTF-8.

#include <string>
#include <string_view>

#include "engine/core/types.h"

namespace Platform {

std::string latin1ToUtf8(std::string_view latin1);
// Characters outside Latin-1 and malformed bytes become '?', as a Windows ANSI call would give.
std::string utf8ToLatin1(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);
// Malformed bytes become U+FFFD.
std::u16string utf8ToUtf16(std::string_view utf8);

// A null pointer reads as the empty text.
std::string_view narrowView(const char* text);
std::u16string_view wideView(const UTF16* text);

inline char asciiToLower(char c)
{
   return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}
bool equalsIgnoreAsciiCase(std::string_view a, std::string_view b);

// Glob with '*' (any run) and '?' (one character) over UTF-8 text, ignoring ASCII case.
// "*.*" matches every name, as it does on Windows.
bool matchesWildcard(std::string_view pattern, std::string_view name);

} // namespace Platform
