#pragma once
// What the world tick and the shutdown ask of the timer manager. Until the timer manager exists an
// empty stand-in answers; the manager installs itself when it is built.

#include "engine/core/types.h"

namespace KVG {

class ITimerMan
{
public:
   virtual ~ITimerMan() = default;
   // Advances every timer; not called while the game is waiting.
   virtual void Update(F32 milliseconds) = 0;

   // The installed manager, else the empty stand-in.
   static ITimerMan& Get();
   // Null puts the stand-in back.
   static void Install(ITimerMan* manager);
};

} // namespace KVG
