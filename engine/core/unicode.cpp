/*
 * Converts text by decoding one code point at a time and appending it in the target form. The
 * decoders advance the caller's pointer and never fail: malformed input yields U+FFFD, so the
 * loops always reach the NUL. Latin-1 needs no decoder, because each byte is its own code point. A
 * null source gives an empty result.
 */
#include "engine/core/unicode.h"

#include <cstdarg>
#include <cstdio>

// Counts 16-bit units, not characters: a surrogate pair counts as 2.
std::size_t dStrlen(const UTF16* s)
{
   std::size_t n = 0;
   while (s && s[n])
      ++n;
   return n;
}

void appendUTF8(std::string& out, U32 cp)
{
   if (cp < 0x80) {
      out += char(cp);
   } else if (cp < 0x800) {
      out += char(0xC0 | (cp >> 6));
      out += char(0x80 | (cp & 0x3F));
   } else if (cp < 0x10000) {
      // Six bits go into each trailing byte: U+20AC becomes E2 82 AC.
      out += char(0xE0 | (cp >> 12));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
   } else {
      out += char(0xF0 | (cp >> 18));
      out += char(0x80 | ((cp >> 12) & 0x3F));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
   }
}

namespace {
void appendUTF16(UTF16String& out, U32 cp)
{
   if (cp < 0x10000) {
      out += UTF16(cp);
   } else {
      // Above U+FFFF the 20 bits left after the subtraction are split over a surrogate pair:
      // U+1F600 leaves 0xF600, giving D83D DE00.
      cp -= 0x10000;
      out += UTF16(0xD800 | (cp >> 10));
      out += UTF16(0xDC00 | (cp & 0x3FF));
   }
}

// Decodes one code point and advances; malformed input gives U+FFFD and skips one byte.
U32 decodeUTF8(const unsigned char*& p)
{
   const U32 c = *p++;
   if (c < 0x80)
      return c;
   int extra;
   U32 cp;
   if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
   } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
   } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
   } else
      return 0xFFFD;
   // Reads ahead through q, so a failure leaves p just after the lead byte and the next call
   // starts there: E2 82 'A' gives U+FFFD twice, then 'A'.
   const unsigned char* q = p;
   for (int i = 0; i < extra; ++i) {
      // The NUL is not a continuation byte either, so a sequence cut off by the end of the text
      // stops here without reading past it.
      if ((q[i] & 0xC0) != 0x80)
         return 0xFFFD;
      cp = (cp << 6) | (q[i] & 0x3F);
   }
   static const U32 minimum[] = {0, 0x80, 0x800, 0x10000};
   // Rejects overlong forms by the smallest value each length may carry (C0 80 decodes to 0, below
   // 0x80), as well as surrogates and values past U+10FFFF.
   if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return 0xFFFD;
   p += extra;
   return cp;
}

U32 decodeUTF16(const UTF16*& p)
{
   const U32 c = *p++;
   // Callers pass a non-zero unit, so *p is at worst the terminator, which is no low surrogate.
   // D83D DE00 joins to U+1F600.
   if (c >= 0xD800 && c <= 0xDBFF && *p >= 0xDC00 && *p <= 0xDFFF) {
      const U32 low = *p++;
      return 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
   }
   // A surrogate without its partner cannot stand for a character.
   if (c >= 0xD800 && c <= 0xDFFF)
      return 0xFFFD;
   return c;
}
} // namespace

std::string convertUTF16toUTF8(const UTF16* s)
{
   std::string out;
   if (!s)
      return out;
   while (*s)
      appendUTF8(out, decodeUTF16(s));
   return out;
}

std::string convertUTF16toUTF8(const UTF16String& s)
{
   // Goes through c_str(), so the conversion ends at the first NUL even if the string holds more.
   return convertUTF16toUTF8(s.c_str());
}

UTF16String convertUTF8toUTF16(const char* s)
{
   UTF16String out;
   if (!s)
      return out;
   const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
   while (*p)
      appendUTF16(out, decodeUTF8(p));
   return out;
}

std::string convertLatin1toUTF8(const char* s)
{
   std::string out;
   for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s ? s : ""); *p; ++p)
      appendUTF8(out, *p);
   return out;
}

UTF16String convertLatin1toUTF16(const char* s)
{
   UTF16String out;
   for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s ? s : ""); *p; ++p)
      out += UTF16(*p);
   return out;
}

std::string convertUTF16toLatin1(const UTF16* s)
{
   std::string out;
   if (!s)
      return out;
   while (*s) {
      const U32 cp = decodeUTF16(s);
      // Works per code point, so a surrogate pair becomes one '?' and not two.
      out += cp <= 0xFF ? char(cp) : '?';
   }
   return out;
}

std::string convertUTF8toLatin1(const char* s)
{
   std::string out;
   if (!s)
      return out;
   const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
   while (*p) {
      const U32 cp = decodeUTF8(p);
      out += cp <= 0xFF ? char(cp) : '?';
   }
   return out;
}

S32 dSprintf(UTF16* buffer, std::size_t bufferUnits, const char* format, ...)
{
   if (!bufferUnits)
      return 0;
   // The text is formatted here first, so a result has at most 1023 units however large the buffer
   // is.
   char narrow[1024];
   va_list args;
   va_start(args, format);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
   std::vsnprintf(narrow, sizeof(narrow), format, args);
#pragma GCC diagnostic pop
   va_end(args);
   std::size_t n = 0;
   for (; narrow[n] && n + 1 < bufferUnits; ++n)
      buffer[n] = UTF16(U8(narrow[n]));
   buffer[n] = 0;
   return S32(n);
}
