/*
 * Sets up the three combat messages: each constructor picks a message type and guaranteed
 * delivery, and the base class does the packing and processing.
 */
#include "Game/Message/ms_combatmsgs.h"

namespace KVG {

CombatStartMsg::CombatStartMsg() : KVMsg(MSG_COMBAT_START)
{
   setGuaranteeType(Guaranteed);
}

CombatEndMsg::CombatEndMsg() : KVMsg(MSG_COMBAT_END)
{
   setGuaranteeType(Guaranteed);
}

BattleEndMsg::BattleEndMsg() : KVMsg(MSG_BATTLE_END)
{
   setGuaranteeType(Guaranteed);
}

IMPLEMENT_CO_SERVEREVENT(CombatStartMsg);
IMPLEMENT_CO_SERVEREVENT(CombatEndMsg);
IMPLEMENT_CO_SERVEREVENT(BattleEndMsg);

} // namespace KVG
