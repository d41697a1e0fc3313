#pragma once
// Tickable objects: not game objects, advanced by the client process step every frame with
// the elapsed seconds, also while the game is paused (each one checks the pause itself).
// An object joins the registry when constructed and leaves it when destroyed; it may be
// destroyed while the registry is being walked.

#include <functional>

#include "engine/core/types.h"

class ITickable
{
public:
   ITickable();
   virtual ~ITickable();
   ITickable(const ITickable&) = delete;
   ITickable& operator=(const ITickable&) = delete;

   // Every frame, with the frame's elapsed seconds.
   virtual void advanceTime(F32 seconds) = 0;
   // Every fixed 32 ms tick, and once per frame after the ticks with the fraction of a tick
   // since the last one; both only while the process-ticks flag is set.
   virtual void processTick() {}
   virtual void interpolateTick(F32 delta) { (void)delta; }

   void setProcessTicks(bool enabled) { mProcessTicks = enabled; }
   bool isProcessingTicks() const { return mProcessTicks; }

   //--- the registry, walked by the client process list
   static U32 getCount();
   // Visits the objects registered when the walk starts, in registration order; an object
   // destroyed during the walk is not visited any more. Walks may nest.
   static void forEach(const std::function<void(ITickable&)>& visit);

private:
   bool mProcessTicks = false;
};
