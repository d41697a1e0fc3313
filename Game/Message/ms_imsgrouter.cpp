// The installation point of the message router: the process's KVMsgRouter unless a test has
// installed another.

#include "Game/Message/ms_imsgrouter.h"

#include "Game/Message/ms_msgsys.h"

namespace KVG {

template <> IMsgRouter& Service<IMsgRouter>::StandIn()
{
   return KVMsgRouter::Get();
}

} // namespace KVG
