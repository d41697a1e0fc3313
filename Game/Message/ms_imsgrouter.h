#pragma once
// What the world tick and the shutdown ask of the message router. The process's router
// (KVMsgRouter) answers unless another has been installed.

#include "Game/Utilities/service.h"
#include "engine/core/types.h"

namespace KVG {

class IMsgRouter : public Service<IMsgRouter>
{
public:
   virtual ~IMsgRouter() = default;
   // Delivers the deferred queue; the first step of every world tick.
   virtual void ProcessQueue() = 0;
   // Empties the handler lists and the queue (shutdown).
   virtual void Shutdown() = 0;
};

template <> IMsgRouter& Service<IMsgRouter>::StandIn();

} // namespace KVG
