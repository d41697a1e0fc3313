#pragma once
// What the world tick and the shutdown ask of the timer manager. Until the timer manager exists an
// empty stand-in answers; the manager installs itself when it is built.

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
