/*
 * Wraps the C string calls with null checks, bounds and fixed return values. The case-blind
 * comparisons share one loop in dStrnicmp, and dStrcat appends through dStrcpy. Formatting funnels
 * into dVsprintf, which decides truncation and the returned length for both variadic forms.
 */
#include "engine/core/stringFunctions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

std::size_t dStrlen(const char* s)
{
   return s ? std::strlen(s) : 0;
}

S32 dStrcmp(const char* a, const char* b)
{
   return std::strcmp(a ? a : "", b ? b : "");
}

S32 dStrncmp(const char* a, const char* b, std::size_t n)
{
   return std::strncmp(a ? a : "", b ? b : "", n);
}

S32 dStricmp(const char* a, const char* b)
{
   // The largest size_t as limit leaves the NUL as the only end of the comparison.
   return dStrnicmp(a, b, ~std::size_t(0));
}

S32 dStrnicmp(const char* a, const char* b, std::size_t n)
{
   if (!a)
      a = "";
   if (!b)
      b = "";
   for (std::size_t i = 0; i < n; ++i) {
      // Compared as unsigned bytes, so characters above 0x7F sort after ASCII whether or not char
      // is signed.
      const U8 ca = U8(dTolower(a[i]));
      const U8 cb = U8(dTolower(b[i]));
      if (ca != cb)
         return ca < cb ? -1 : 1;
      if (!ca)
         return 0;
   }
   return 0;
}

char* dStrcpy(char* dst, const char* src, std::size_t dstSize)
{
   if (!dstSize)
      return dst;
   std::size_t n = dStrlen(src);
   // Leaves room for the NUL: "abcdef" into 4 bytes becomes "abc".
   if (n >= dstSize)
      n = dstSize - 1;
   // memmove allows src and dst to overlap, and the test keeps a null src, which has length 0,
   // away from it.
   if (n)
      std::memmove(dst, src, n);
   dst[n] = 0;
   return dst;
}

char* dStrncpy(char* dst, const char* src, std::size_t count, std::size_t dstSize)
{
   if (!dstSize)
      return dst;
   std::size_t n = 0;
   // count is tested before src[n] is read, so src needs no NUL within its first count characters.
   while (n < count && src && src[n])
      ++n;
   if (n >= dstSize)
      n = dstSize - 1;
   if (n)
      std::memmove(dst, src, n);
   dst[n] = 0;
   return dst;
}

char* dStrcat(char* dst, const char* src, std::size_t dstSize)
{
   const std::size_t used = dStrlen(dst);
   // With no room for another character dst stays as it is; this also keeps dstSize - used from
   // wrapping below zero.
   if (used + 1 >= dstSize)
      return dst;
   dStrcpy(dst + used, src, dstSize - used);
   return dst;
}

const char* dStrstr(const char* haystack, const char* needle)
{
   return std::strstr(haystack ? haystack : "", needle ? needle : "");
}

char* dStrstr(char* haystack, const char* needle)
{
   return std::strstr(haystack, needle ? needle : "");
}

const char* dStrchr(const char* s, char c)
{
   return s ? std::strchr(s, c) : nullptr;
}
char* dStrchr(char* s, char c)
{
   return s ? std::strchr(s, c) : nullptr;
}
const char* dStrrchr(const char* s, char c)
{
   return s ? std::strrchr(s, c) : nullptr;
}

char* dStrupr(char* s)
{
   for (char* p = s; p && *p; ++p)
      *p = dToupper(*p);
   return s;
}

char* dStrlwr(char* s)
{
   for (char* p = s; p && *p; ++p)
      *p = dTolower(*p);
   return s;
}

S32 dAtoi(const char* s)
{
   return s ? std::atoi(s) : 0;
}
F32 dAtof(const char* s)
{
   return s ? F32(std::atof(s)) : 0.0f;
}

bool dAtob(const char* s)
{
   if (!s)
      return false;
   if (dStricmp(s, "true") == 0)
      return true;
   // Text without a leading number reads as 0, so "yes" is false while "0.5" is true.
   return dAtof(s) != 0.0f;
}

S32 dVsprintf(char* buffer, std::size_t bufferSize, const char* format, va_list args)
{
   if (!bufferSize)
      return 0;
   const int n = std::vsnprintf(buffer, bufferSize, format, args);
   if (n < 0) {
      buffer[0] = 0;
      return 0;
   }
   // vsnprintf answers the length the full text would have had; callers get the characters stored
   // instead, so 10 characters into a 4-byte buffer return 3.
   return S32(std::size_t(n) >= bufferSize ? bufferSize - 1 : std::size_t(n));
}

S32 dSprintf(char* buffer, std::size_t bufferSize, const char* format, ...)
{
   va_list args;
   va_start(args, format);
   const S32 n = dVsprintf(buffer, bufferSize, format, args);
   va_end(args);
   return n;
}

S32 dSprintfI64(char* buffer, std::size_t bufferSize, const char* format, ...)
{
   // Only inside a conversion: "%", flags, width and precision, then the I64 size.
   std::string rewritten;
   for (const char* p = format ? format : ""; *p;) {
      if (*p != '%') {
         rewritten += *p++;
         continue;
      }
      rewritten += *p++;
      // "%%" is copied as a pair, so its second sign cannot start a conversion and "%%I64" stays
      // literal.
      if (*p == '%') {
         rewritten += *p++;
         continue;
      }
      while (*p && std::strchr("-+ #0123456789.*", *p))
         rewritten += *p++;
      // By now flags, width and precision are copied, so "%8I64x" becomes "%8llx".
      if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
         rewritten += "ll";
         p += 3;
      }
   }
   va_list args;
   va_start(args, format);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
   const S32 n = dVsprintf(buffer, bufferSize, rewritten.c_str(), args);
#pragma GCC diagnostic pop
   va_end(args);
   return n;
}

S32 dSscanf(const char* buffer, const char* format, ...)
{
   va_list args;
   va_start(args, format);
   // Returns the number of fields assigned, or EOF (negative) when the input ends before the first
   // conversion.
   const int n = std::vsscanf(buffer ? buffer : "", format, args);
   va_end(args);
   return S32(n);
}
