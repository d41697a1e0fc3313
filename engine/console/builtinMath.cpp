// Standard functions: math, 3D vectors given as "x y z", random numbers.
// Results print as integers when whole, else with 6 significant digits.

#include <cmath>

#include "engine/console/consoleFunctions.h"
#include "engine/console/evaluator.h"
#include "engine/core/random.h"
#include "engine/core/stringFunctions.h"
#include "engine/platform/platformTime.h"

namespace {

// Read as operators read them, in full precision.
F64 num(const char* text)
{
   return Script::readNumber(text);
}

const char* result(F64 v)
{
   return Con::getNumberString(v);
}

struct Vec3
{
   F64 x = 0, y = 0, z = 0;
};

// Components are read in single precision, unlike num. Those missing from the text stay 0, so "1
// 2" gives 1, 2, 0.
Vec3 vec(const char* text)
{
   F32 x = 0, y = 0, z = 0;
   dSscanf(text, "%g %g %g", &x, &y, &z);
   return Vec3{x, y, z};
}

// Each component is rounded to single precision and formatted in its own buffer. The joined size
// is enough because the room for three terminators covers two spaces and one terminator.
const char* result(const Vec3& v)
{
   char a[Con::NumberBufferSize], b[Con::NumberBufferSize], c[Con::NumberBufferSize];
   Con::formatNumber(F32(v.x), a);
   Con::formatNumber(F32(v.y), b);
   Con::formatNumber(F32(v.z), c);
   char* buf = Con::getReturnBuffer(3 * Con::NumberBufferSize);
   dSprintf(buf, 3 * Con::NumberBufferSize, "%s %s %s", a, b, c);
   return buf;
}

// The squares are taken in double precision, so even the largest F32 components, near 3.4e38, do
// not overflow.
F64 length(const Vec3& v)
{
   return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

} // namespace

// The two limits count the function's own name in argv[0], so 2, 2 means exactly one argument.
// Rounds towards minus infinity: -1.5 gives -2.
ConsoleFunction(mFloor, const char*, 2, 2, "mFloor(x)")
{
   return result(std::floor(num(argv[1])));
}
ConsoleFunction(mCeil, const char*, 2, 2, "mCeil(x)")
{
   return result(std::ceil(num(argv[1])));
}
ConsoleFunction(mAbs, const char*, 2, 2, "mAbs(x)")
{
   return result(std::fabs(num(argv[1])));
}
ConsoleFunction(mSqrt, const char*, 2, 2, "mSqrt(x)")
{
   return result(std::sqrt(num(argv[1])));
}
ConsoleFunction(mPow, const char*, 3, 3, "mPow(x, y)")
{
   return result(std::pow(num(argv[1]), num(argv[2])));
}
ConsoleFunction(mLog, const char*, 2, 2, "mLog(x): natural logarithm")
{
   return result(std::log(num(argv[1])));
}
ConsoleFunction(mSin, const char*, 2, 2, "mSin(radians)")
{
   return result(std::sin(num(argv[1])));
}
ConsoleFunction(mCos, const char*, 2, 2, "mCos(radians)")
{
   return result(std::cos(num(argv[1])));
}
ConsoleFunction(mTan, const char*, 2, 2, "mTan(radians)")
{
   return result(std::tan(num(argv[1])));
}
ConsoleFunction(mAsin, const char*, 2, 2, "mAsin(x)")
{
   return result(std::asin(num(argv[1])));
}
ConsoleFunction(mAcos, const char*, 2, 2, "mAcos(x)")
{
   return result(std::acos(num(argv[1])));
}
// The two-argument form takes y first and uses both signs to find the quadrant: mAtan(1, -1) is
// about 2.35619, while mAtan(-1) is about -0.785398.
ConsoleFunction(mAtan, const char*, 2, 3, "mAtan(x) or mAtan(y, x) (the angle of the point x, y)")
{
   if (argc == 3)
      return result(std::atan2(num(argv[1]), num(argv[2])));
   return result(std::atan(num(argv[1])));
}
ConsoleFunction(mDegToRad, const char*, 2, 2, "mDegToRad(degrees)")
{
   return result(num(argv[1]) * M_PI / 180.0);
}
ConsoleFunction(mRadToDeg, const char*, 2, 2, "mRadToDeg(radians)")
{
   return result(num(argv[1]) * 180.0 / M_PI);
}

// Does not go through result, which would print whole values as integers: 2.5 with 3 decimals
// gives "2.500". Decimals outside the range are clamped, so 12 acts as 9 and -1 as 0.
ConsoleFunction(mFloatLength, const char*, 3, 3,
                "mFloatLength(x, decimals) with exactly that many decimals (0..9).")
{
   S32 decimals = dAtoi(argv[2]);
   decimals = decimals < 0 ? 0 : (decimals > 9 ? 9 : decimals);
   char* buf = Con::getReturnBuffer(64);
   dSprintf(buf, 64, "%.*f", decimals, num(argv[1]));
   return buf;
}

// The lower bound is tested first, which decides the outcome when the bounds are swapped:
// mClamp(5, 10, 0) gives 10, but mClamp(20, 10, 0) gives 0.
ConsoleFunction(mClamp, const char*, 4, 4, "mClamp(x, min, max)")
{
   const F64 v = num(argv[1]), lo = num(argv[2]), hi = num(argv[3]);
   return result(v < lo ? lo : (v > hi ? hi : v));
}

ConsoleFunction(getMin, const char*, 3, 3, "getMin(a, b)")
{
   const F64 a = num(argv[1]), b = num(argv[2]);
   return result(a < b ? a : b);
}

ConsoleFunction(getMax, const char*, 3, 3, "getMax(a, b)")
{
   const F64 a = num(argv[1]), b = num(argv[2]);
   return result(a > b ? a : b);
}

//------------------------------------------------------------------------------------------
// Vectors

ConsoleFunction(VectorAdd, const char*, 3, 3, "VectorAdd(a, b)")
{
   const Vec3 a = vec(argv[1]), b = vec(argv[2]);
   return result(Vec3{a.x + b.x, a.y + b.y, a.z + b.z});
}

ConsoleFunction(VectorSub, const char*, 3, 3, "VectorSub(a, b)")
{
   const Vec3 a = vec(argv[1]), b = vec(argv[2]);
   return result(Vec3{a.x - b.x, a.y - b.y, a.z - b.z});
}

ConsoleFunction(VectorScale, const char*, 3, 3, "VectorScale(v, s)")
{
   const Vec3 a = vec(argv[1]);
   const F64 s = num(argv[2]);
   return result(Vec3{a.x * s, a.y * s, a.z * s});
}

ConsoleFunction(VectorDot, const char*, 3, 3, "VectorDot(a, b)")
{
   const Vec3 a = vec(argv[1]), b = vec(argv[2]);
   // Summed in double precision, then rounded to single, which removes the small error of the F32
   // inputs: "0.1 0 0" with "10 0 0" sums to about 1.000000015 and becomes exactly 1, so it prints
   // as an integer.
   return result(F64(F32(a.x * b.x + a.y * b.y + a.z * b.z)));
}

// The order of the arguments sets the sign: "1 0 0" with "0 1 0" gives "0 0 1", and swapping them
// points z the other way.
ConsoleFunction(VectorCross, const char*, 3, 3, "VectorCross(a, b)")
{
   const Vec3 a = vec(argv[1]), b = vec(argv[2]);
   return result(Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x});
}

ConsoleFunction(VectorLen, const char*, 2, 2, "VectorLen(v)")
{
   return result(F64(F32(length(vec(argv[1])))));
}

ConsoleFunction(VectorNormalize, const char*, 2, 2,
                "VectorNormalize(v): unit length; the zero vector stays zero.")
{
   const Vec3 a = vec(argv[1]);
   const F64 len = length(a);
   // Without this test the zero vector would divide 0 by 0 and give NaN. Otherwise "3 0 4" has
   // length 5 and becomes "0.6 0 0.8".
   if (len <= 0)
      return result(Vec3{});
   return result(Vec3{a.x / len, a.y / len, a.z / len});
}

ConsoleFunction(VectorDist, const char*, 3, 3, "VectorDist(a, b)")
{
   const Vec3 a = vec(argv[1]), b = vec(argv[2]);
   return result(F64(F32(length(Vec3{a.x - b.x, a.y - b.y, a.z - b.z}))));
}

//------------------------------------------------------------------------------------------
// Random numbers (the engine's generator)

ConsoleFunction(getRandom, const char*, 1, 3,
                "getRandom(): a float in [0, 1); getRandom(n): an integer 0..n; "
                "getRandom(a, b): an integer a..b.")
{
   // Must come before argv[1] is read, as there is no such argument in this form.
   if (argc == 1)
      return result(F64(gRandGen.randF()));
   S32 lo = 0, hi = dAtoi(argv[1]);
   if (argc == 3) {
      lo = dAtoi(argv[1]);
      hi = dAtoi(argv[2]);
   }
   // Bounds may come in either order. getRandom(-3) starts as 0 and -3 and is swapped to draw from
   // -3 to 0.
   if (lo > hi) {
      const S32 t = lo;
      lo = hi;
      hi = t;
   }
   return Con::getIntString(gRandGen.randI(lo, hi));
}

ConsoleFunction(setRandomSeed, void, 1, 2, "setRandomSeed([seed]): without a seed the real time is used.")
{
   // A negative seed wraps to unsigned: -1 becomes 4294967295.
   gRandGen.setSeed(argc == 2 ? U32(dAtoi(argv[1])) : Platform::getRealMilliseconds());
}

ConsoleFunction(getRandomSeed, S32, 1, 1, "getRandomSeed()")
{
   // The cast makes seeds above 2147483647 appear negative, so 4294967295 is returned as -1, the
   // form in which setRandomSeed takes it.
   return S32(gRandGen.getSeed());
}
