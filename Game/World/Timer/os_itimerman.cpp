// The empty stand-in for the timer manager and the installation point.

#include "Game/World/Timer/os_itimerman.h"

namespace KVG {

namespace {

class EmptyTimerMan final : public ITimerMan
{
public:
   void Update(F32) override {}
};

} // namespace

template <> ITimerMan& Service<ITimerMan>::StandIn()
{
   static EmptyTimerMan standIn;
   return standIn;
}

} // namespace KVG
