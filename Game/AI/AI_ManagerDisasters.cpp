// The stand-in that knows no disaster.

#include "Game/AI/AI_ManagerDisasters.h"

namespace KVG {

namespace {

class NoDisasters final : public IAIDisasters
{};

} // namespace

template <> IAIDisasters& Service<IAIDisasters>::StandIn()
{
   static NoDisasters standIn;
   return standIn;
}

} // namespace KVG
