#pragma once
// Scalar math. mAcos and mAsin do not clamp: callers clamp rounded arguments themselves.

#include <cmath>

#include "engine/core/types.h"

inline F32 mSin(F32 a)
{
   return std::sin(a);
}
inline F32 mCos(F32 a)
{
   return std::cos(a);
}
inline F32 mTan(F32 a)
{
   return std::tan(a);
}
inline F32 mAcos(F32 a)
{
   return std::acos(a);
}
inline F32 mAsin(F32 a)
{
   return std::asin(a);
}
inline F32 mAtan(F32 y, F32 x)
{
   return std::atan2(y, x);
}
inline F32 mSqrt(F32 a)
{
   return std::sqrt(a);
}
inline F32 mFloor(F32 a)
{
   return std::floor(a);
}
inline F32 mCeil(F32 a)
{
   return std::ceil(a);
}
inline F32 mFabs(F32 a)
{
   return std::fabs(a);
}
inline F32 mPow(F32 a, F32 b)
{
   return std::pow(a, b);
}
inline F32 mLog(F32 a)
{
   return std::log(a);
}
inline bool mIsNaN(F32 a)
{
   return std::isnan(a);
}
inline F32 mDegToRad(F32 d)
{
   return d * (M_PI_F / 180.0f);
}
inline F32 mRadToDeg(F32 r)
{
   return r * (180.0f / M_PI_F);
}

template <typename T> inline T mClamp(T v, T lo, T hi)
{
   return v < lo ? lo : (v > hi ? hi : v);
}
template <typename T> inline T getMin(T a, T b)
{
   return a < b ? a : b;
}
template <typename T> inline T getMax(T a, T b)
{
   return a > b ? a : b;
}
inline S32 mAbs(S32 v)
{
   return v < 0 ? -v : v;
}

// Clamped before the cast: converting a negative or huge float to unsigned is undefined.
inline U32 mFloatToU32Clamped(F64 v)
{
   if (!(v > 0.0))
      return 0; // also NaN
   if (v >= 4294967295.0)
      return 0xFFFFFFFFu;
   return (U32)v;
}
