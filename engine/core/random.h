#pragma once
// Two generators. dRand reproduces the 15-bit C-library generator the game's arithmetic was
// written for (results 0..32767); the host's rand() is never used. gRandGen is the engine's
// own 32-bit generator for every other uniform pick.

#include "engine/core/types.h"

constexpr S32 HW_RAND_MAX = 32767;

S32 dRand();
void dSrand(U32 seed);
U32 dRandGetState();
void dRandSetState(U32 state);

class MRandomGenerator
{
public:
   explicit MRandomGenerator(U32 seed = 1376312589u) { setSeed(seed); }

   void setSeed(U32 seed);
   U32 getSeed() const { return mSeed; }

   U32 randI();               // raw 32 bits
   S32 randI(S32 lo, S32 hi); // inclusive at both ends
   F32 randF();               // [0, 1)
   F32 randF(F32 lo, F32 hi); // [lo, hi], inclusive

private:
   U64 mState;
   U32 mSeed;
};

extern MRandomGenerator gRandGen;
