// The installation point: the process's combat manager answers unless another has been
// installed.

#include "Game/AI/Combat/AI_ICombatManager.h"

#include "Game/AI/Combat/AI_CombatMan.h"

namespace KVG {

template <> ICombatMan& Service<ICombatMan>::StandIn()
{
   return CombatMan::Shared();
}

} // namespace KVG
