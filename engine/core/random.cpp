/*
 * Keeps two kinds of sequence apart: one global 32-bit state stepped by dRand, and a 64-bit state
 * inside each MRandomGenerator, whose ranged and float forms all draw from the raw randI(). The
 * same seed and the same order of calls repeat the same results.
 */
#include "engine/core/random.h"

namespace {
U32 gCRandState = 1;
}

S32 dRand()
{
   gCRandState = gCRandState * 214013u + 2531011u;
   return S32((gCRandState >> 16) & 0x7FFF);
}

void dSrand(U32 seed)
{
   gCRandState = seed;
}
U32 dRandGetState()
{
   return gCRandState;
}
void dRandSetState(U32 state)
{
   gCRandState = state;
}

// PCG32 (XSH-RR): small, fast and well distributed.
namespace {
constexpr U64 kMultiplier = 6364136223846793005ull;
constexpr U64 kIncrement = 1442695040888963407ull;
} // namespace

void MRandomGenerator::setSeed(U32 seed)
{
   mSeed = seed;
   mState = 0;
   randI();
   mState += seed;
   randI();
}

U32 MRandomGenerator::randI()
{
   const U64 old = mState;
   mState = old * kMultiplier + kIncrement;
   const U32 xorshifted = U32(((old >> 18u) ^ old) >> 27u);
   const U32 rot = U32(old >> 59u);
   // The mask makes the left shift 0 when rot is 0; shifting a U32 by 32 would be undefined.
   return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

S32 MRandomGenerator::randI(S32 lo, S32 hi)
{
   if (lo > hi) {
      const S32 t = lo;
      lo = hi;
      hi = t;
   }
   // Widened to 64 bits because S32_MIN to S32_MAX spans 4294967296 values, one more than a U32
   // holds.
   const U64 range = U64(S64(hi) - S64(lo)) + 1;
   return S32(S64(lo) + S64(U64(randI()) % range));
}

F32 MRandomGenerator::randF()
{
   // Keeps the top 24 bits, which an F32 holds exactly, so the largest result is 16777215/16777216
   // and never rounds up to 1.
   return F32(randI() >> 8) * (1.0f / 16777216.0f);
}

F32 MRandomGenerator::randF(F32 lo, F32 hi)
{
   const F64 unit = F64(randI()) / 4294967295.0;
   return F32(F64(lo) + (F64(hi) - F64(lo)) * unit);
}

MRandomGenerator gRandGen;
