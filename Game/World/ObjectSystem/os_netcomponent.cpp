/*
 * Joins a component to a ghosted network object, so that clients learn which object owns it.
 * Attach and Detach mark the link as changed, packUpdate sends it, and unpackUpdate and onAdd on
 * the ghost hand it to ComponentLink, sharing pendingOwnerGhost between them.
 */
#include "Game/World/ObjectSystem/os_netcomponent.h"

#include "Game/World/ObjectSystem/os_componentlink.h"
#include "engine/game/gameConstants.h"

namespace KVG {

IMPLEMENT_CO_NETOBJECT(INetComponent);

INetComponent::INetComponent()
{
   // Every client gets a ghost of every component.
   mNetFlags |= ScopeAlways | Ghostable;
   setTypeMask(getType() | ComponentObjectType);
}

INetComponent::~INetComponent() = default;

bool INetComponent::IsNetComponent() const
{
   return true;
}

void INetComponent::Attach(SimObjectId ownerId)
{
   IComponent::Attach(ownerId);
   setMaskBits(OwnerMask);
}

void INetComponent::Detach()
{
   IComponent::Detach();
   setMaskBits(OwnerMask);
}

bool INetComponent::onAdd()
{
   if (!Parent::onAdd())
      return false;
   // Only a ghost has an owner that arrived over the network; the server's component gets its
   // owner through Attach.
   if (isGhost())
      ComponentLink::ResolveOnAdd(*this, pendingOwnerGhost, "KVG::INetComponent::onAdd");
   return true;
}

void INetComponent::onRemove()
{
   // The link is let go before the parent takes the object out of the engine.
   ComponentLink::OnRemove(*this, "KVG::INetComponent::onRemove");
   Parent::onRemove();
}

void INetComponent::onDeleteNotify(SimObject* object)
{
   Parent::onDeleteNotify(object);
   // On the server this destroys the component: nothing may follow.
   ComponentLink::OnOwnerDeleted(*this, object, "KVG::INetComponent::onDeleteNotify");
}

U32 INetComponent::packUpdate(NetConnection* conn, U32 mask, BitStream* stream)
{
   const U32 retained = Parent::packUpdate(conn, mask, stream);
   // The bits either part could not send are joined, so they stay set for a later update.
   return retained | ComponentLink::Pack(*this, conn, mask, OwnerMask, stream);
}

void INetComponent::unpackUpdate(NetConnection* conn, BitStream* stream)
{
   // The parent's part is read first because packUpdate writes it first.
   Parent::unpackUpdate(conn, stream);
   ComponentLink::Unpack(*this, conn, stream, pendingOwnerGhost, "KVG::INetComponent::unpackUpdate");
}

} // namespace KVG
