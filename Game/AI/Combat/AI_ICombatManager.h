#pragma once
// What the world tick, the shutdown and the AI ask of the combat manager. The process's combat
// manager (CombatMan) answers unless another has been installed.

#include "Game/Utilities/service.h"
#include "engine/core/types.h"
#include "engine/sim/simBase.h"

namespace KVG {

class KVMsg;

class ICombatMan : public Service<ICombatMan>
{
public:
   virtual ~ICombatMan() = default;
   // The per-frame step, after the AI manager.
   virtual void Update(F32 seconds) = 0;
   // Unregisters from the combat messages and drops the battles.
   virtual void Destroy() = 0;
   // Registers for the combat messages and reads the sound settings.
   virtual void Init() {}

   // Some battle has a defender for the object with at least one attacker.
   virtual bool IsUnderAttack(SimObjectId) const { return false; }
   // The attacker is firing at the target.
   virtual bool IsAttacking(SimObjectId /*attacker*/, SimObjectId /*target*/) const { return false; }
   // A random attacker of the object, 0 for none.
   virtual SimObjectId GetRandomAttacker(SimObjectId) const { return 0; }
   // The defender the attacker is firing at, 0 for none.
   virtual SimObjectId GetTarget(SimObjectId /*attacker*/) const { return 0; }

   // A combat message handed straight to the manager rather than through the router. While the
   // manager is busy with its own work it waits in the queue for the next update.
   virtual void ReceiveMsg(KVMsg*) {}
};

template <> ICombatMan& Service<ICombatMan>::StandIn();

} // namespace KVG
