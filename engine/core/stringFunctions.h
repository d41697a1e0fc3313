#pragma once
// Text helpers in the C locale: case folding touches A-Z only, and every bounded copy or
// format ends with a NUL.

#include <cstdarg>
#include <cstddef>

#include "engine/core/types.h"

inline char dToupper(char c)
{
   return (c >= 'a' && c <= 'z') ? char(c - ('a' - 'A')) : c;
}
inline char dTolower(char c)
{
   return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
}
inline bool dIsalpha(char c)
{
   return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline bool dIsdigit(char c)
{
   return c >= '0' && c <= '9';
}
inline bool dIsalnum(char c)
{
   return dIsalpha(c) || dIsdigit(c);
}
inline bool dIsspace(char c)
{
   return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::size_t dStrlen(const char* s);
S32 dStrcmp(const char* a, const char* b); // unsigned byte order
S32 dStricmp(const char* a, const char* b);
S32 dStrncmp(const char* a, const char* b, std::size_t n);
S32 dStrnicmp(const char* a, const char* b, std::size_t n);
inline bool dStrEqual(const char* a, const char* b)
{
   return dStrcmp(a, b) == 0;
}

// Bounded copies: `dstSize` is the whole buffer; the result is always NUL-terminated.
char* dStrcpy(char* dst, const char* src, std::size_t dstSize);
char* dStrncpy(char* dst, const char* src, std::size_t count, std::size_t dstSize);
char* dStrcat(char* dst, const char* src, std::size_t dstSize);

const char* dStrstr(const char* haystack, const char* needle);
char* dStrstr(char* haystack, const char* needle);
const char* dStrchr(const char* s, char c);
char* dStrchr(char* s, char c);
const char* dStrrchr(const char* s, char c);
char* dStrupr(char* s);
char* dStrlwr(char* s);

S32 dAtoi(const char* s);
F32 dAtof(const char* s);
// True for "true" in any case, or for a text whose numeric value is not 0.
bool dAtob(const char* s);

// Always terminates and truncates. The C formats only: a 64-bit value is "%lld" (or PRId64)
// with an S64, never the Windows "%I64d", which the C library reads as a width of 64.
S32 dSprintf(char* buffer, std::size_t bufferSize, const char* format, ...)
   __attribute__((format(printf, 3, 4)));
S32 dVsprintf(char* buffer, std::size_t bufferSize, const char* format, va_list args);
// For formats written the Windows way ("%I64d", "%I64u", "%8I64x"): the I64 size of each
// conversion becomes ll first; nothing else in the format changes. No compile-time check.
S32 dSprintfI64(char* buffer, std::size_t bufferSize, const char* format, ...);

// C semantics: values that are not read are left untouched.
S32 dSscanf(const char* buffer, const char* format, ...) __attribute__((format(scanf, 2, 3)));
