/*
 * Converts narrow text, UTF-8 and UTF-16 into one another, and compares and globs narrow text. The
 * two conversions from narrow text and the glob share decodeNarrow, so a given run of bytes reads
 * as the same characters in each. That decoder takes a view and a position which it moves on, and
 * its callers loop until the position reaches the end. The case-insensitive comparison works on
 * single bytes instead and decodes nothing.
 */
#include "engine/platform/platformText.h"

#include "engine/core/unicode.h"

namespace Platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one character at text[pos] and advances pos past it. A byte that does not start a
// valid UTF-8 sequence is one Latin-1 character.
char32_t decodeNarrow(std::string_view text, size_t& pos)
{
   const U8 lead = U8(text[pos]);
   size_t extra = 0;
   char32_t value = 0;
   char32_t minimum = 0;
   if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      value = lead & 0x1F;
      minimum = 0x80;
   } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      value = lead & 0x0F;
      minimum = 0x800;
   } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      value = lead & 0x07;
      minimum = 0x10000;
   }
   // The sequence must fit in the view: a lead byte with its tail cut off falls back to Latin-1
   // instead of reading past the end.
   bool good = extra != 0 && pos + extra < text.size();
   for (size_t i = 1; good && i <= extra; ++i) {
      const U8 next = U8(text[pos + i]);
      if ((next & 0xC0) != 0x80)
         good = false;
      else
         value = (value << 6) | (next & 0x3F);
   }
   // Rejects overlong forms, values beyond Unicode and encoded surrogates. C0 80 decodes to 0,
   // below the minimum of 0x80 for two bytes, so C0 is returned as a Latin-1 character and 80 is
   // left for the next call.
   if (good && (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)))
      good = false;
   if (!good) {
      // Only the lead byte is consumed, so the bytes after it get their own chance to start a
      // valid sequence.
      ++pos;
      return lead;
   }
   pos += extra + 1;
   return value;
}

std::u32string decodeForMatching(std::string_view text)
{
   std::u32string out;
   out.reserve(text.size());
   size_t pos = 0;
   while (pos < text.size()) {
      char32_t cp = decodeNarrow(text, pos);
      if (cp >= 'A' && cp <= 'Z')
         cp = cp - 'A' + 'a';
      out += cp;
   }
   return out;
}

} // namespace

std::string narrowToUtf8(std::string_view narrow)
{
   std::string out;
   out.reserve(narrow.size());
   size_t pos = 0;
   while (pos < narrow.size()) {
      const size_t start = pos;
      const char32_t cp = decodeNarrow(narrow, pos);
      // More than one byte consumed means a valid sequence, copied as it stands. A lone high byte
      // has to be encoded: E9 becomes C3 A9.
      if (pos - start > 1 || cp < 0x80)
         out.append(narrow.substr(start, pos - start));
      else
         appendUTF8(out, cp);
   }
   return out;
}

std::string utf16ToUtf8(std::u16string_view utf16)
{
   std::string out;
   out.reserve(utf16.size());
   for (size_t i = 0; i < utf16.size(); ++i) {
      const char32_t unit = utf16[i];
      if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
          utf16[i + 1] <= 0xDFFF) {
         // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
         appendUTF8(out, 0x10000 + ((unit - 0xD800) << 10) + (char32_t(utf16[i + 1]) - 0xDC00));
         ++i;
      } else if (unit >= 0xD800 && unit <= 0xDFFF) {
         appendUTF8(out, kReplacement);
      } else {
         appendUTF8(out, unit);
      }
   }
   return out;
}

std::u16string narrowToUtf16(std::string_view narrow)
{
   std::u16string out;
   out.reserve(narrow.size());
   size_t pos = 0;
   while (pos < narrow.size()) {
      char32_t cp = decodeNarrow(narrow, pos);
      if (cp >= 0x10000) {
         cp -= 0x10000;
         out += char16_t(0xD800 + (cp >> 10));
         out += char16_t(0xDC00 + (cp & 0x3FF));
      } else {
         out += char16_t(cp);
      }
   }
   return out;
}

std::string_view narrowView(const char* text)
{
   return text ? std::string_view(text) : std::string_view();
}

std::u16string_view wideView(const UTF16* text)
{
   return text ? std::u16string_view(text) : std::u16string_view();
}

bool equalsIgnoreAsciiCase(std::string_view a, std::string_view b)
{
   if (a.size() != b.size())
      return false;
   for (size_t i = 0; i < a.size(); ++i)
      if (asciiToLower(a[i]) != asciiToLower(b[i]))
         return false;
   return true;
}

bool matchesWildcard(std::string_view pattern, std::string_view name)
{
   // Without this the dot would be literal, and a name such as "readme" would not match.
   if (pattern == "*.*")
      pattern = "*";
   const std::u32string p = decodeForMatching(pattern);
   const std::u32string n = decodeForMatching(name);

   // Greedy match with one backtrack point: linear enough for file names.
   size_t pi = 0, ni = 0;
   size_t starP = std::u32string::npos, starN = 0;
   while (ni < n.size()) {
      if (pi < p.size() && (p[pi] == U'?' || p[pi] == n[ni])) {
         ++pi;
         ++ni;
      } else if (pi < p.size() && p[pi] == U'*') {
         starP = pi++;
         starN = ni;
      } else if (starP != std::u32string::npos) {
         // Lets the last '*' take one more character and retries the pattern after it. With "*ab"
         // on "aab", 'b' fails against the second 'a', so the star takes the first 'a' and "ab"
         // then matches.
         pi = starP + 1;
         ni = ++starN;
      } else {
         return false;
      }
   }
   // The name is used up; only stars, which can match nothing, may remain in the pattern.
   while (pi < p.size() && p[pi] == U'*')
      ++pi;
   return pi == p.size();
}

} // namespace Platform
