// The empty stand-in for the timer manager and the installation point.

#include "Game/World/Timer/os_itimerman.h"

namespace KVG {

namespace {

class EmptyTimerMan final : public ITimerMan
{
public:
   void Update(F32) override {}
};

ITimerMan* gInstalled = nullptr;

} // namespace

ITimerMan& ITimerMan::Get()
{
   static EmptyTimerMan standIn;
   return gInstalled ? *gInstalled : standIn;
}

void ITimerMan::Install(ITimerMan* manager)
{
   gInstalled = manager;
}

} // namespace KVG
