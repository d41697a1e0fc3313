#pragma once
// How messages carry objects and counts on the wire.
//
// An object travels as its ghost index on the carrying connection: -1 when it is missing or
// has no ghost there yet. The receiving end resolves the index on its own side (the server end
// among the objects it ghosts, the client end among its ghosts); an index that resolves to
// nothing gives null, and the reader skips it.
//
// A count that says more elements follow than the rest of the packet can hold is refused: the
// stream is marked failed, so that the connection drops the whole message.

#include "engine/core/types.h"
#include "engine/sim/simObject.h"

class BitStream;
class NetConnection;
class NetObject;

namespace KVG {

// The object's ghost index on the connection, -1 when there is none.
S32 GetObjectGhostIndex(NetConnection* conn, SimObjectId id);

// An int32 ghost index.
void WriteObjectRef(NetConnection* conn, BitStream* stream, SimObjectId id);
// Reads an int32 index and resolves it on this end's side; null for -1 or an unknown index.
NetObject* ReadObjectRef(NetConnection* conn, BitStream* stream);

// The index on this end's side: server ends look among what they ghost, client ends among
// their ghosts.
NetObject* ResolveObjectRef(NetConnection* conn, S32 index);
// Always among the objects this (server) end ghosts, or always among this (client) end's
// ghosts, for messages that only travel one way.
NetObject* ResolveOnServer(NetConnection* conn, S32 index);
NetObject* ResolveOnClient(NetConnection* conn, S32 index);

// Reads an int32 count of elements of at least minBitsPerElement bits each. False (and the
// stream failed) when it is negative or more than the stream can still hold.
bool ReadCount(BitStream* stream, U32 minBitsPerElement, S32& count);
// Marks the stream failed: the message being read is dropped by the connection.
void RefuseMessage(BitStream* stream);

} // namespace KVG
