#pragma once
// What the world tick asks of the timer manager. The process's KVTimerMan answers unless
// another has been installed.

#include "Game/Utilities/service.h"
#include "engine/core/types.h"

namespace KVG {

class ITimerMan : public Service<ITimerMan>
{
public:
   virtual ~ITimerMan() = default;
   // Advances every timer; not called while the game is waiting.
   virtual void Update(F32 milliseconds) = 0;
};

template <> ITimerMan& Service<ITimerMan>::StandIn();

} // namespace KVG
