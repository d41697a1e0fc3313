#pragma once
// What the world tick and the shutdown ask of the message router. Until the message router exists an
// empty stand-in answers; the manager installs itself when it is built.

#include "engine/core/types.h"

namespace KVG {

class IMsgRouter
{
public:
   virtual ~IMsgRouter() = default;
   // Delivers the deferred queue; the first step of every world tick.
   virtual void ProcessQueue() = 0;
   // Empties the handler lists and the queue (shutdown).
   virtual void Shutdown() = 0;

   // The installed manager, else the empty stand-in.
   static IMsgRouter& Get();
   // Null puts the stand-in back.
   static void Install(IMsgRouter* manager);
};

} // namespace KVG
