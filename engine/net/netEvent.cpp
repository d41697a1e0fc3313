/*
 * Ends an event's life with its last reference, finds its source connection and checks its
 * direction.
 */
#include "engine/net/netEvent.h"

#include "engine/net/netConnection.h"
#include "engine/sim/simBase.h"

void NetEvent::decRef()
{
   if (--mRefCount <= 0)
      delete this;
}

NetConnection* NetEvent::getSourceConnection() const
{
   // Looked up by id on each call, so no pointer to a deleted connection is kept.
   return mSourceId ? Sim::findObject<NetConnection>(mSourceId) : nullptr;
}

bool NetEvent::canArriveAt(const NetConnection* conn) const
{
   const AbstractClassRep* rep = getClassRep();
   if (!rep || !conn)
      return false;
   switch (rep->getNetEventDir()) {
   case NetEventDirServerToClient: return conn->isConnectionToServer();
   case NetEventDirClientToServer: return !conn->isConnectionToServer();
   default: return true;
   }
}
