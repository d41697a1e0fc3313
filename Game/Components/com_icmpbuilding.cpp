#include "Game/Components/com_icmpbuilding.h"

namespace KVG {

IMPLEMENT_CO_NETOBJECT(ICmpBuilding);

} // namespace KVG
