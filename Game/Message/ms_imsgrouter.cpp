// The empty stand-in for the message router and the installation point.

#include "Game/Message/ms_imsgrouter.h"

namespace KVG {

namespace {

class EmptyMsgRouter final : public IMsgRouter
{
public:
   void ProcessQueue() override {}
   void Shutdown() override {}
};

IMsgRouter* gInstalled = nullptr;

} // namespace

IMsgRouter& IMsgRouter::Get()
{
   static EmptyMsgRouter standIn;
   return gInstalled ? *gInstalled : standIn;
}

void IMsgRouter::Install(IMsgRouter* manager)
{
   gInstalled = manager;
}

} // namespace KVG
