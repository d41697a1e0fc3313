#pragma once
// What the world tick and the shutdown ask of the combat manager. Until the combat manager exists an
// empty stand-in answers; the manager installs itself when it is built.

#include "Game/Utilities/service.h"
#include "engine/core/types.h"

namespace KVG {

class ICombatMan : public Service<ICombatMan>
{
public:
   virtual ~ICombatMan() = default;
   // The per-frame step, after the AI manager.
   virtual void Update(F32 seconds) = 0;
   // Unregisters from the combat messages and drops the battles.
   virtual void Destroy() = 0;
};

template <> ICombatMan& Service<ICombatMan>::StandIn();

} // namespace KVG
