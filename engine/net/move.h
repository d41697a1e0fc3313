#pragma once
// A move: one tick's worth of control input for the control object. The client collects one
// per 32 ms tick, sends it to the server, and both copies of the control object tick with it.

#include <cmath>

#include "engine/core/bitStream.h"
#include "engine/core/types.h"

struct Move
{
   enum
   {
      MaxTriggerKeys = 4
   };

   // Axes in [-1, 1]: right minus left, forward minus backward, up minus down.
   F32 x = 0.0f;
   F32 y = 0.0f;
   F32 z = 0.0f;
   // Rotation deltas in radians for this tick.
   F32 yaw = 0.0f;
   F32 pitch = 0.0f;
   F32 roll = 0.0f;
   bool freeLook = false;
   bool trigger[MaxTriggerKeys] = {false, false, false, false};

   // An axis from its two opposing inputs; a non-finite input counts as 0.
   static F32 axisFrom(F32 positive, F32 negative)
   {
      const F32 d = finiteOrZero(positive) - finiteOrZero(negative);
      return d < -1.0f ? -1.0f : (d > 1.0f ? 1.0f : d);
   }
   static F32 finiteOrZero(F32 v) { return std::isfinite(v) ? v : 0.0f; }

   // Bounds what arrived from elsewhere: axes into [-1, 1], non-finite values to 0.
   void clamp()
   {
      x = axisFrom(x, 0.0f);
      y = axisFrom(y, 0.0f);
      z = axisFrom(z, 0.0f);
      yaw = finiteOrZero(yaw);
      pitch = finiteOrZero(pitch);
      roll = finiteOrZero(roll);
   }

   // Full precision: the local pipe has no bandwidth limit.
   void pack(BitStream* stream) const
   {
      stream->write(x);
      stream->write(y);
      stream->write(z);
      stream->write(yaw);
      stream->write(pitch);
      stream->write(roll);
      stream->writeFlag(freeLook);
      for (bool t : trigger)
         stream->writeFlag(t);
   }
   void unpack(BitStream* stream)
   {
      stream->read(&x);
      stream->read(&y);
      stream->read(&z);
      stream->read(&yaw);
      stream->read(&pitch);
      stream->read(&roll);
      freeLook = stream->readFlag();
      for (bool& t : trigger)
         t = stream->readFlag();
      clamp();
   }

   bool operator==(const Move& other) const
   {
      if (x != other.x || y != other.y || z != other.z || yaw != other.yaw || pitch != other.pitch ||
          roll != other.roll || freeLook != other.freeLook)
         return false;
      for (U32 i = 0; i < MaxTriggerKeys; i++)
         if (trigger[i] != other.trigger[i])
            return false;
      return true;
   }
};

// The move of a tick without input.
inline constexpr Move NullMove{};
