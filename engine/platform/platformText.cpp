#include "engine/platform/platformText.h"

#include "engine/core/unicode.h"

namespace Platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// Malformed bytes decode to a private range so that they only ever match themselves.
constexpr char32_t kBadByteBase = 0xDC00;

// Decodes one code point at text[pos]; advances pos. Returns false for a malformed sequence
// (then pos has moved past one byte and cp holds kBadByteBase + that byte).
bool decodeUtf8(std::string_view text, size_t& pos, char32_t& cp)
{
   const U8 lead = U8(text[pos]);
   if (lead < 0x80) {
      cp = lead;
      ++pos;
      return true;
   }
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
   bool good = extra != 0 && pos + extra < text.size();
   for (size_t i = 1; good && i <= extra; ++i) {
      const U8 next = U8(text[pos + i]);
      if ((next & 0xC0) != 0x80)
         good = false;
      else
         value = (value << 6) | (next & 0x3F);
   }
   if (good && (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)))
      good = false;
   if (!good) {
      cp = kBadByteBase + lead;
      ++pos;
      return false;
   }
   cp = value;
   pos += extra + 1;
   return true;
}

std::u32string decodeForMatching(std::string_view text)
{
   std::u32string out;
   out.reserve(text.size());
   size_t pos = 0;
   while (pos < text.size()) {
      char32_t cp = 0;
      decodeUtf8(text, pos, cp);
      if (cp >= 'A' && cp <= 'Z')
         cp = cp - 'A' + 'a';
      out += cp;
   }
   return out;
}

} // namespace

std::string latin1ToUtf8(std::string_view latin1)
{
   std::string out;
   out.reserve(latin1.size());
   for (const char c : latin1)
      appendUTF8(out, char32_t(U8(c)));
   return out;
}

std::string utf8ToLatin1(std::string_view utf8)
{
   std::string out;
   out.reserve(utf8.size());
   size_t pos = 0;
   while (pos < utf8.size()) {
      char32_t cp = 0;
      const bool good = decodeUtf8(utf8, pos, cp);
      out += (good && cp <= 0xFF) ? char(cp) : '?';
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

std::u16string utf8ToUtf16(std::string_view utf8)
{
   std::u16string out;
   out.reserve(utf8.size());
   size_t pos = 0;
   while (pos < utf8.size()) {
      char32_t cp = 0;
      if (!decodeUtf8(utf8, pos, cp))
         cp = kReplacement;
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
         pi = starP + 1;
         ni = ++starN;
      } else {
         return false;
      }
   }
   while (pi < p.size() && p[pi] == U'*')
      ++pi;
   return pi == p.size();
}

} // namespace Platform
