#pragma once
// TSThread: one animation playing on a shape instance: a sequence, a position in it (0..1),
// the two keyframes around that position and a time scale. Threads are made and advanced by
// their TSShapeInstance.

#include "engine/core/types.h"

class TSShape;
class TSShapeInstance;

class TSThread
{
public:
   // The thread's play state as saved games keep it: exactly these five values, in this order.
   struct PlayState
   {
      S32 sequence = -1;
      F32 position = 0.0f;
      S32 keyA = 0;
      S32 keyB = 0;
      F32 timeScale = 1.0f;
   };

   S32 getSequence() const { return mState.sequence; }
   F32 getPos() const { return mState.position; }
   F32 getTimeScale() const { return mState.timeScale; }
   S32 getKeyA() const { return mState.keyA; }
   S32 getKeyB() const { return mState.keyB; }
   // Where between key A (0) and key B (1) the position lies.
   F32 getKeyBlend() const { return mKeyBlend; }
   // A sequence that plays once has reached its end (1 forward, 0 backward) in the last advance.
   bool hitEnd() const { return mHitEnd; }

   const PlayState& getPlayState() const { return mState; }
   TSShapeInstance* getInstance() const { return mInstance; }

private:
   friend class TSShapeInstance;
   explicit TSThread(TSShapeInstance* owner) : mInstance(owner) {}
   // Keys and blend from the position.
   void updateKeys(const TSShape& shape);

   TSShapeInstance* mInstance;
   PlayState mState;
   F32 mKeyBlend = 0.0f;
   bool mHitEnd = false;
};
