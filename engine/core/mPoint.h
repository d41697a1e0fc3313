/*
 * Supplies the plain value types for 2D integer and 2D, 3D and 4D float vectors that the plane and
 * rectangle classes compute with. The binary operators return new values, while set(), neg(), the
 * compound operators and the float-only normalize and interpolate methods change the object in
 * place. Each float normalize() sums its squares in F64, turns the sum into a scale factor through
 * invLen() and multiplies its components by it. Dot and cross products are free functions beside
 * the classes and work in F32 throughout.
 */
#pragma once
// Points and vectors. Default construction gives the zero vector.
// Lengths are taken in double so that very small or very large vectors neither underflow
// to a zero length nor overflow to infinity; normalize() therefore never produces NaN
// from a finite vector, and a zero vector stays zero.

#include "engine/core/mMath.h"
#include "engine/core/types.h"

// Below this length normalizeSafe() leaves a vector as it is.
constexpr F32 POINT_EPSILON = 0.0001f;

namespace mPointDetail {
// Scale factor that makes a vector of squared length sq unit length; 0 for a zero vector.
inline F64 invLen(F64 sq)
{
   // The test keeps a zero vector from dividing by zero: its factor of 0 leaves it zero. For (3,
   // 4), sq is 25 and the factor 0.2, giving (0.6, 0.8).
   return sq > 0.0 ? 1.0 / std::sqrt(sq) : 0.0;
}
} // namespace mPointDetail

//------------------------------------------------------------------------------

class Point2I
{
public:
   S32 x = 0;
   S32 y = 0;

   constexpr Point2I() = default;
   constexpr Point2I(S32 in_x, S32 in_y) : x(in_x), y(in_y) {}

   void set(S32 in_x, S32 in_y)
   {
      x = in_x;
      y = in_y;
   }
   // The cast applies before the multiplication, so the product is formed in F64. In S32, 50000 *
   // 50000 = 2,500,000,000 would already overflow.
   F32 len() const { return (F32)std::sqrt((F64)x * x + (F64)y * y); }
   void neg()
   {
      x = -x;
      y = -y;
   }
   bool isZero() const { return x == 0 && y == 0; }

   constexpr bool operator==(const Point2I& o) const { return x == o.x && y == o.y; }
   constexpr bool operator!=(const Point2I& o) const { return !(*this == o); }
   constexpr Point2I operator+(const Point2I& o) const { return Point2I(x + o.x, y + o.y); }
   constexpr Point2I operator-(const Point2I& o) const { return Point2I(x - o.x, y - o.y); }
   constexpr Point2I operator-() const { return Point2I(-x, -y); }
   constexpr Point2I operator*(S32 s) const { return Point2I(x * s, y * s); }
   // The divisor must not be 0.
   constexpr Point2I operator/(S32 s) const { return Point2I(x / s, y / s); }
   Point2I& operator+=(const Point2I& o)
   {
      x += o.x;
      y += o.y;
      return *this;
   }
   Point2I& operator-=(const Point2I& o)
   {
      x -= o.x;
      y -= o.y;
      return *this;
   }
   Point2I& operator*=(S32 s)
   {
      x *= s;
      y *= s;
      return *this;
   }
   Point2I& operator/=(S32 s)
   {
      // Integer division drops the fraction towards zero: (-7, 7) divided by 2 becomes (-3, 3).
      // The divisor must not be 0.
      x /= s;
      y /= s;
      return *this;
   }
};

//------------------------------------------------------------------------------

class Point2F
{
public:
   F32 x = 0.0f;
   F32 y = 0.0f;

   constexpr Point2F() = default;
   constexpr Point2F(F32 in_x, F32 in_y) : x(in_x), y(in_y) {}

   void set(F32 in_x, F32 in_y)
   {
      x = in_x;
      y = in_y;
   }
   // Avoids the square root, which is enough for comparing lengths. Unlike len() it stays in F32,
   // so components beyond about 1.8e19 overflow to infinity and very tiny ones can give 0.
   F32 lenSquared() const { return x * x + y * y; }
   F32 len() const { return (F32)std::sqrt((F64)x * x + (F64)y * y); }
   void normalize()
   {
      const F64 s = mPointDetail::invLen((F64)x * x + (F64)y * y);
      x = (F32)(x * s);
      y = (F32)(y * s);
   }
   // Goes through unit length first, so (3, 4) with length 10 becomes (6, 8). A zero vector stays
   // zero whatever length is asked for, and a negative length reverses the direction.
   void normalize(F32 length)
   {
      normalize();
      x *= length;
      y *= length;
   }
   void normalizeSafe()
   {
      // A vector that fails this test keeps its tiny length, so callers cannot count on a unit
      // result.
      if (len() > POINT_EPSILON)
         normalize();
   }
   void neg()
   {
      x = -x;
      y = -y;
   }
   // An exact test without tolerance: a component of 1e-30 is not zero, while the -0.0 that neg()
   // makes of 0.0 is.
   bool isZero() const { return x == 0.0f && y == 0.0f; }
   // this = from + (to - from) * factor
   void interpolate(const Point2F& from, const Point2F& to, F32 factor)
   {
      // The factor is not clamped, so values outside 0 to 1 extrapolate; 2 to 10 at 0.25 gives 4.
      // Each component is read before it is written, so from or to may be this object.
      x = from.x + (to.x - from.x) * factor;
      y = from.y + (to.y - from.y) * factor;
   }

   // Compares exactly, so results that differ only by rounding are unequal, and a point holding a
   // NaN is not equal even to itself.
   constexpr bool operator==(const Point2F& o) const { return x == o.x && y == o.y; }
   constexpr bool operator!=(const Point2F& o) const { return !(*this == o); }
   constexpr Point2F operator+(const Point2F& o) const { return Point2F(x + o.x, y + o.y); }
   constexpr Point2F operator-(const Point2F& o) const { return Point2F(x - o.x, y - o.y); }
   constexpr Point2F operator-() const { return Point2F(-x, -y); }
   constexpr Point2F operator*(F32 s) const { return Point2F(x * s, y * s); }
   constexpr Point2F operator/(F32 s) const { return Point2F(x / s, y / s); }
   Point2F& operator+=(const Point2F& o)
   {
      x += o.x;
      y += o.y;
      return *this;
   }
   Point2F& operator-=(const Point2F& o)
   {
      x -= o.x;
      y -= o.y;
      return *this;
   }
   Point2F& operator*=(F32 s)
   {
      // s is a copy, so p *= p.x scales both components by the old x.
      x *= s;
      y *= s;
      return *this;
   }
   Point2F& operator/=(F32 s)
   {
      x /= s;
      y /= s;
      return *this;
   }
};

inline Point2F operator*(F32 s, const Point2F& p)
{
   return p * s;
}
// Positive when the vectors point less than 90 degrees apart, zero when they are perpendicular or
// one is zero, negative otherwise.
inline F32 mDot(const Point2F& a, const Point2F& b)
{
   return a.x * b.x + a.y * b.y;
}

//------------------------------------------------------------------------------

class Point3F
{
public:
   F32 x = 0.0f;
   F32 y = 0.0f;
   F32 z = 0.0f;

   constexpr Point3F() = default;
   constexpr Point3F(F32 in_x, F32 in_y, F32 in_z) : x(in_x), y(in_y), z(in_z) {}

   void set(F32 in_x, F32 in_y, F32 in_z)
   {
      x = in_x;
      y = in_y;
      z = in_z;
   }
   F32 lenSquared() const { return x * x + y * y + z * z; }
   F32 len() const { return (F32)std::sqrt((F64)x * x + (F64)y * y + (F64)z * z); }
   void normalize()
   {
      // The factor is taken from all three components before the first is overwritten. For (1, 2,
      // 2) the squares sum to 9 and each component is divided by 3. PlaneF::set() relies on a zero
      // normal coming out as zero.
      const F64 s = mPointDetail::invLen((F64)x * x + (F64)y * y + (F64)z * z);
      x = (F32)(x * s);
      y = (F32)(y * s);
      z = (F32)(z * s);
   }
   void normalize(F32 length)
   {
      normalize();
      x *= length;
      y *= length;
      z *= length;
   }
   // Leaves vectors no longer than POINT_EPSILON unchanged.
   void normalizeSafe()
   {
      if (len() > POINT_EPSILON)
         normalize();
   }
   void neg()
   {
      x = -x;
      y = -y;
      z = -z;
   }
   bool isZero() const { return x == 0.0f && y == 0.0f && z == 0.0f; }
   // this = from + (to - from) * factor
   void interpolate(const Point3F& from, const Point3F& to, F32 factor)
   {
      x = from.x + (to.x - from.x) * factor;
      y = from.y + (to.y - from.y) * factor;
      z = from.z + (to.z - from.z) * factor;
   }

   constexpr bool operator==(const Point3F& o) const { return x == o.x && y == o.y && z == o.z; }
   constexpr bool operator!=(const Point3F& o) const { return !(*this == o); }
   constexpr Point3F operator+(const Point3F& o) const { return Point3F(x + o.x, y + o.y, z + o.z); }
   constexpr Point3F operator-(const Point3F& o) const { return Point3F(x - o.x, y - o.y, z - o.z); }
   constexpr Point3F operator-() const { return Point3F(-x, -y, -z); }
   constexpr Point3F operator*(F32 s) const { return Point3F(x * s, y * s, z * s); }
   constexpr Point3F operator/(F32 s) const { return Point3F(x / s, y / s, z / s); }
   Point3F& operator+=(const Point3F& o)
   {
      x += o.x;
      y += o.y;
      z += o.z;
      return *this;
   }
   Point3F& operator-=(const Point3F& o)
   {
      x -= o.x;
      y -= o.y;
      z -= o.z;
      return *this;
   }
   Point3F& operator*=(F32 s)
   {
      x *= s;
      y *= s;
      z *= s;
      return *this;
   }
   Point3F& operator/=(F32 s)
   {
      x /= s;
      y /= s;
      z /= s;
      return *this;
   }
};

// An alias, not a type of its own: overloads cannot tell a VectorF from a Point3F.
typedef Point3F VectorF;

inline Point3F operator*(F32 s, const Point3F& p)
{
   return p * s;
}
inline F32 mDot(const Point3F& a, const Point3F& b)
{
   return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Right-handed: (1, 0, 0) x (0, 1, 0) = (0, 0, 1), and swapping a and b flips the sign. The result
// is not normalised. Parallel vectors give zero up to rounding, which is how collinear points lead
// PlaneF to its null plane.
inline Point3F mCross(const Point3F& a, const Point3F& b)
{
   return Point3F(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
// The product is complete before it is stored, so out may point to a or b. It must not be null.
inline void mCross(const Point3F& a, const Point3F& b, Point3F* out)
{
   *out = mCross(a, b);
}

//------------------------------------------------------------------------------

class Point4F
{
public:
   F32 x = 0.0f;
   F32 y = 0.0f;
   F32 z = 0.0f;
   F32 w = 0.0f;

   constexpr Point4F() = default;
   constexpr Point4F(F32 in_x, F32 in_y, F32 in_z, F32 in_w) : x(in_x), y(in_y), z(in_z), w(in_w) {}

   void set(F32 in_x, F32 in_y, F32 in_z, F32 in_w)
   {
      x = in_x;
      y = in_y;
      z = in_z;
      w = in_w;
   }
   F32 lenSquared() const { return x * x + y * y + z * z + w * w; }
   F32 len() const { return (F32)std::sqrt((F64)x * x + (F64)y * y + (F64)z * z + (F64)w * w); }
   void normalize()
   {
      // w counts towards the length like the others: (1, 1, 1, 1) has a squared length of 4 and
      // becomes 0.5 in each component.
      const F64 s = mPointDetail::invLen((F64)x * x + (F64)y * y + (F64)z * z + (F64)w * w);
      x = (F32)(x * s);
      y = (F32)(y * s);
      z = (F32)(z * s);
      w = (F32)(w * s);
   }
   void normalizeSafe()
   {
      if (len() > POINT_EPSILON)
         normalize();
   }
   void neg()
   {
      x = -x;
      y = -y;
      z = -z;
      w = -w;
   }
   // this = from + (to - from) * factor
   void interpolate(const Point4F& from, const Point4F& to, F32 factor)
   {
      // Blends each component separately, so two unit vectors do not generally give a unit result:
      // halfway between (1, 0, 0, 0) and (0, 1, 0, 0) the length is about 0.707.
      x = from.x + (to.x - from.x) * factor;
      y = from.y + (to.y - from.y) * factor;
      z = from.z + (to.z - from.z) * factor;
      w = from.w + (to.w - from.w) * factor;
   }

   constexpr bool operator==(const Point4F& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
   constexpr bool operator!=(const Point4F& o) const { return !(*this == o); }
   constexpr Point4F operator+(const Point4F& o) const { return Point4F(x + o.x, y + o.y, z + o.z, w + o.w); }
   constexpr Point4F operator-(const Point4F& o) const { return Point4F(x - o.x, y - o.y, z - o.z, w - o.w); }
   constexpr Point4F operator-() const { return Point4F(-x, -y, -z, -w); }
   constexpr Point4F operator*(F32 s) const { return Point4F(x * s, y * s, z * s, w * s); }
   constexpr Point4F operator/(F32 s) const { return Point4F(x / s, y / s, z / s, w / s); }
   Point4F& operator+=(const Point4F& o)
   {
      x += o.x;
      y += o.y;
      z += o.z;
      w += o.w;
      return *this;
   }
   Point4F& operator-=(const Point4F& o)
   {
      x -= o.x;
      y -= o.y;
      z -= o.z;
      w -= o.w;
      return *this;
   }
   Point4F& operator*=(F32 s)
   {
      x *= s;
      y *= s;
      z *= s;
      w *= s;
      return *this;
   }
   Point4F& operator/=(F32 s)
   {
      x /= s;
      y /= s;
      z /= s;
      w /= s;
      return *this;
   }
};

// Includes w, so it equals the 3D product only when either w is 0.
inline F32 mDot(const Point4F& a, const Point4F& b)
{
   return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
