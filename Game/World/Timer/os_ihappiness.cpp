// The stand-in for the player's happiness and the installation point.

#include "Game/World/Timer/os_ihappiness.h"

namespace KVG {

namespace {

class NoResources final : public IHappiness
{
public:
   bool HasHappiness(const char*) override { return false; }
   void IncreaseHappiness(const char*, F32) override {}
};

} // namespace

template <> IHappiness& Service<IHappiness>::StandIn()
{
   static NoResources standIn;
   return standIn;
}

} // namespace KVG
