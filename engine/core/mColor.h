/*
 * Holds the two colour types and the conversions between them. Bytes become floats by dividing by
 * 255, and floats become bytes through clampUnit and toByte. Float arithmetic does not clamp, so
 * channels may leave [0, 1] until clamp() or a conversion to ColorI.
 */
#pragma once
// Colours: ColorI in bytes, ColorF in floats where 1 is full intensity. A default colour is
// opaque black. Converting to ColorI clamps to [0, 1] and rounds to the nearest byte.

#include "engine/core/mMath.h"
#include "engine/core/types.h"

class ColorI;

class ColorF
{
public:
   F32 r = 0.0f;
   F32 g = 0.0f;
   F32 b = 0.0f;
   F32 a = 1.0f;

   constexpr ColorF() = default;
   constexpr ColorF(F32 in_r, F32 in_g, F32 in_b, F32 in_a = 1.0f) : r(in_r), g(in_g), b(in_b), a(in_a) {}
   explicit ColorF(const ColorI& c) { set(c); }

   void set(F32 in_r, F32 in_g, F32 in_b, F32 in_a = 1.0f)
   {
      r = in_r;
      g = in_g;
      b = in_b;
      a = in_a;
   }
   void set(const ColorI& c);

   // Clamps every channel to [0, 1]; NaN becomes 0.
   void clamp()
   {
      r = clampUnit(r);
      g = clampUnit(g);
      b = clampUnit(b);
      a = clampUnit(a);
   }
   // this = from + (to - from) * factor, alpha included.
   void interpolate(const ColorF& from, const ColorF& to, F32 factor)
   {
      // The factor is not clamped, so values outside [0, 1] extrapolate. Each channel is read
      // before it is overwritten, so from or to may be this colour.
      r = from.r + (to.r - from.r) * factor;
      g = from.g + (to.g - from.g) * factor;
      b = from.b + (to.b - from.b) * factor;
      a = from.a + (to.a - from.a) * factor;
   }

   constexpr bool operator==(const ColorF& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
   constexpr bool operator!=(const ColorF& o) const { return !(*this == o); }
   // Alpha takes part as well: adding two opaque colours gives alpha 2.
   constexpr ColorF operator+(const ColorF& o) const { return ColorF(r + o.r, g + o.g, b + o.b, a + o.a); }
   constexpr ColorF operator-(const ColorF& o) const { return ColorF(r - o.r, g - o.g, b - o.b, a - o.a); }
   // Channel by channel (modulation).
   constexpr ColorF operator*(const ColorF& o) const { return ColorF(r * o.r, g * o.g, b * o.b, a * o.a); }
   constexpr ColorF operator*(F32 s) const { return ColorF(r * s, g * s, b * s, a * s); }
   constexpr ColorF operator/(F32 s) const { return ColorF(r / s, g / s, b / s, a / s); }
   ColorF& operator+=(const ColorF& o) { return *this = *this + o; }
   ColorF& operator-=(const ColorF& o) { return *this = *this - o; }
   ColorF& operator*=(const ColorF& o) { return *this = *this * o; }
   ColorF& operator*=(F32 s) { return *this = *this * s; }

   // NaN fails the first comparison and ends up as 0. Testing v < 0 first instead would let it
   // through.
   static F32 clampUnit(F32 v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }
};

class ColorI
{
public:
   U8 r = 0;
   U8 g = 0;
   U8 b = 0;
   U8 a = 255;

   constexpr ColorI() = default;
   constexpr ColorI(U8 in_r, U8 in_g, U8 in_b, U8 in_a = 255) : r(in_r), g(in_g), b(in_b), a(in_a) {}
   explicit ColorI(const ColorF& c) { set(c); }

   void set(U8 in_r, U8 in_g, U8 in_b, U8 in_a = 255)
   {
      r = in_r;
      g = in_g;
      b = in_b;
      a = in_a;
   }
   void set(const ColorF& c)
   {
      r = toByte(c.r);
      g = toByte(c.g);
      b = toByte(c.b);
      a = toByte(c.a);
   }

   constexpr bool operator==(const ColorI& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
   constexpr bool operator!=(const ColorI& o) const { return !(*this == o); }

   // Adding 0.5 makes the truncating cast round: 0.5 becomes 127.5 + 0.5 = 128. An input of 1
   // gives 255.5, which still truncates to 255, so the clamped range fits a byte.
   static U8 toByte(F32 v) { return (U8)(ColorF::clampUnit(v) * 255.0f + 0.5f); }
};

// Defined here because it reads ColorI's members, and ColorI is only forward-declared where ColorF
// is defined.
inline void ColorF::set(const ColorI& c)
{
   r = c.r / 255.0f;
   g = c.g / 255.0f;
   b = c.b / 255.0f;
   a = c.a / 255.0f;
}
