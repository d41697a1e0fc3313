/*
 * Registers ICmpCharacter with the engine as a network object class.
 */
#include "Game/Components/com_icmpcharacter.h"

namespace KVG {

IMPLEMENT_CO_NETOBJECT(ICmpCharacter);

} // namespace KVG
