/*
 * Turns object ids into ghost indexes for sending and indexes back into objects on arrival, with
 * -1 standing for no object throughout. It also guards element counts, so that a message reader
 * can stop before it loops over a bad one.
 */
#include "Game/Message/ms_objref.h"

#include "engine/core/bitStream.h"
#include "engine/net/netConnection.h"
#include "engine/net/netObject.h"
#include "engine/sim/simBase.h"

namespace KVG {

S32 GetObjectGhostIndex(NetConnection* conn, SimObjectId id)
{
   // Id 0 means no object and skips the lookup.
   NetObject* object = id ? Sim::findObject<NetObject>(id) : nullptr;
   return object && conn ? conn->getGhostIndex(object) : -1;
}

void WriteObjectRef(NetConnection* conn, BitStream* stream, SimObjectId id)
{
   stream->write(GetObjectGhostIndex(conn, id));
}

NetObject* ReadObjectRef(NetConnection* conn, BitStream* stream)
{
   S32 index = -1;
   stream->read(&index);
   return ResolveObjectRef(conn, index);
}

NetObject* ResolveObjectRef(NetConnection* conn, S32 index)
{
   if (!conn)
      return nullptr;
   return conn->isGhostingFrom() ? ResolveOnClient(conn, index) : ResolveOnServer(conn, index);
}

NetObject* ResolveOnServer(NetConnection* conn, S32 index)
{
   return conn && index >= 0 ? conn->resolveObjectFromGhostIndex(index) : nullptr;
}

NetObject* ResolveOnClient(NetConnection* conn, S32 index)
{
   return conn && index >= 0 ? conn->resolveGhost(index) : nullptr;
}

bool ReadCount(BitStream* stream, U32 minBitsPerElement, S32& count)
{
   stream->read(&count);
   // With 200 bits left and 1 bit per element, a count of 201 is refused; the sign is tested first
   // because the cast would make -1 huge.
   if (count >= 0 && stream->countFits(U32(count), minBitsPerElement))
      return true;
   // A caller that ignores the result then loops zero times.
   count = 0;
   RefuseMessage(stream);
   return false;
}

void RefuseMessage(BitStream* stream)
{
   // A read past the end is what marks a stream failed.
   stream->setBitPosition(stream->getBitSize());
   stream->readFlag();
}

} // namespace KVG
