#pragma once
// The owner link of a component, shared by IDataComponent and INetComponent: how it travels
// from the server object to the client ghost, and what adding, removing and the owner's
// deletion do to the attachment. Each base passes its own mask bit.

#include "engine/core/types.h"

class BitStream;
class NetConnection;
class SimObject;

namespace KVG {

class IComponent;

namespace ComponentLink {

// Writes the link section; answers the bits to keep dirty (ownerMask while the owner has no
// ghost on the connection yet).
U32 Pack(IComponent& component, NetConnection* conn, U32 mask, U32 ownerMask, BitStream* stream);
// Reads the link section on a ghost. A received index is kept in `pending` until it resolves.
void Unpack(IComponent& component, NetConnection* conn, BitStream* stream, S32& pending,
            const char* function);
// A ghost's add: resolves a pending index through the client's connection; pending is -1 after.
void ResolveOnAdd(IComponent& component, S32& pending, const char* function);
// The engine removes the component: detached through the object manager when attached.
void OnRemove(IComponent& component, const char* function);
// The owner is being deleted. True when the component was destroyed (server side): the
// caller must not touch it any more.
bool OnOwnerDeleted(IComponent& component, SimObject* deleted, const char* function);

} // namespace ComponentLink

} // namespace KVG
