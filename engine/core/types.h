/*
 * Defines the number types, their limits and a few constants, and stops the build on a host whose
 * float sizes or byte order differ.
 */
#pragma once
// Fixed-size types shared by every layer.

#include <cstddef>
#include <cstdint>

typedef std::int8_t S8;
typedef std::uint8_t U8;
typedef std::int16_t S16;
typedef std::uint16_t U16;
typedef std::int32_t S32;
typedef std::uint32_t U32;
typedef std::int64_t S64;
typedef std::uint64_t U64;
typedef float F32;
typedef double F64;
typedef char UTF8;
typedef char16_t UTF16; // wide text is always 16-bit, whatever the host's wchar_t

static_assert(sizeof(F32) == 4 && sizeof(F64) == 8, "IEEE floats expected");
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "saved-game and terrain layouts assume a little-endian host");

constexpr F32 F32_MAX = 3.4028235e38f;
// The smallest positive normal value, not the most negative one; that is -F32_MAX.
constexpr F32 F32_MIN = 1.175494351e-38f;
constexpr S32 S32_MAX = 2147483647;
// Written as a subtraction because 2147483648 does not fit an int literal before the minus
// applies.
constexpr S32 S32_MIN = -2147483647 - 1;
constexpr U32 U32_MAX = 0xFFFFFFFFu;
constexpr U16 U16_MAX = 0xFFFF;
constexpr U8 U8_MAX = 0xFF;

constexpr F32 M_PI_F = 3.1415927f;
constexpr F32 M_2PI_F = 6.2831855f;
constexpr F32 M_HALFPI_F = 1.5707964f;

// Works on true arrays only; a pointer, including an array parameter, would give a meaningless
// count.
#define HW_ARRAY_SIZE(a) (sizeof(a) / sizeof((a)[0]))
