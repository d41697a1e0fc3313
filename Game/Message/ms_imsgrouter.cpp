// The installation point of the message router: the process's KVMsgRouter unless a test has
// installed another.

#include "Game/Message/ms_imsgrouter.h"

#include "Game/Message/ms_msgsys.h"

namespace KVG {

namespace {

IMsgRouter* gInstalled = nullptr;

} // namespace

IMsgRouter& IMsgRouter::Get()
{
   return gInstalled ? *gInstalled : KVMsgRouter::Get();
}

void IMsgRouter::Install(IMsgRouter* manager)
{
   gInstalled = manager;
}

} // namespace KVG
