#pragma once
// NetEvent: a message posted on a connection and delivered on the far end in the network
// step of the same frame. Each class has a direction (set by the registration macro:
// IMPLEMENT_CO_NETEVENT any, IMPLEMENT_CO_SERVEREVENT server to client,
// IMPLEMENT_CO_CLIENTEVENT client to server); an event arriving the wrong way is dropped
// with "Invalid Packet.".
//
// References: a new event holds none. postNetEvent takes one, released once the event has
// been packed. On arrival an ordered event is held by one reference across process();
// any other event gets process() without a reference and one release afterwards, so its
// process() takes the balancing reference when it keeps the event.

#include "engine/console/consoleObject.h"
#include "engine/core/types.h"
#include "engine/sim/simObject.h"

class BitStream;
class NetConnection;

class NetEvent : public ConsoleObject
{
public:
   typedef ConsoleObject Parent;

   enum GuaranteeType : U32
   {
      GuaranteedOrdered = 0,
      Guaranteed = 1, // guaranteed, unordered
      Unguaranteed = 2,
   };

   NetEvent() = default;
   ~NetEvent() override = default;

   //--- references
   void incRef() { mRefCount++; }
   // Deletes the event when no reference is left (also when it held none).
   void decRef();
   void releaseReference() { decRef(); }
   S32 getRefCount() const { return mRefCount; }

   GuaranteeType getGuaranteeType() const { return mGuaranteeType; }
   void setGuaranteeType(GuaranteeType type) { mGuaranteeType = type; }
   bool isOrdered() const { return mGuaranteeType == GuaranteedOrdered; }

   // The id of the connection the event arrived on (0 before arrival).
   SimObjectId getSourceId() const { return mSourceId; }
   void setSourceId(SimObjectId id) { mSourceId = id; }
   NetConnection* getSourceConnection() const;

   //--- the payload
   virtual void pack(NetConnection* conn, BitStream* stream) = 0;
   // For recording: the same bits as pack.
   virtual void write(NetConnection* conn, BitStream* stream) { pack(conn, stream); }
   virtual void unpack(NetConnection* conn, BitStream* stream) = 0;
   virtual void process(NetConnection* conn) = 0;
   virtual void notifySent(NetConnection*) {}
   virtual void notifyDelivered(NetConnection*, bool /*madeIt*/) {}

   // Whether the class may travel that way: to a client end (isConnectionToServer) or to a
   // server end.
   bool canArriveAt(const NetConnection* conn) const;

protected:
   S32 mRefCount = 0;
   GuaranteeType mGuaranteeType = GuaranteedOrdered;
   SimObjectId mSourceId = 0;
};
