#pragma once
// What the world tick and the shutdown ask of the AI manager. Until the AI manager exists an
// empty stand-in answers; the manager installs itself when it is built.

#include "Game/Utilities/service.h"
#include "engine/core/types.h"

namespace KVG {

class IAIMan : public Service<IAIMan>
{
public:
   virtual ~IAIMan() = default;
   // The per-frame step, after the command manager.
   virtual void Update(F32 seconds) = 0;
   // Drops the pending work; the first step of the shutdown.
   virtual void ClearAll() = 0;
   // Clears the lists and deletes the pathing grid.
   virtual void Destroy() = 0;
};

template <> IAIMan& Service<IAIMan>::StandIn();

} // namespace KVG
