#pragma once
// Text conversions and matching the OS layer needs. Narrow text is UTF-8, wide text is UTF-16,
// host text (paths, environment) is UTF-8, so a host name comes back unchanged as narrow text
// and any name survives the trip to the host and back. Narrow bytes that are not valid UTF-8
// are read as Latin-1, so that older Latin-1 text keeps working.

#include <string>
#include <string_view>

#include "engine/core/types.h"

namespace Platform {

// Valid UTF-8 passes unchanged; every other byte is read as a Latin-1 character.
std::string narrowToUtf8(std::string_view narrow);
// The same reading of the bytes, as UTF-16.
std::u16string narrowToUtf16(std::string_view narrow);
// Unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

// A null pointer reads as the empty text.
std::string_view narrowView(const char* text);
std::u16string_view wideView(const UTF16* text);

inline char asciiToLower(char c)
{
   return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}
bool equalsIgnoreAsciiCase(std::string_view a, std::string_view b);

// Glob with '*' (any run) and '?' (one character) over narrow text, ignoring ASCII case.
// "*.*" matches every name, as it does on Windows.
bool matchesWildcard(std::string_view pattern, std::string_view name);

} // namespace Platform
