/*
 * Fits a component into the engine's game-base object: the callbacks combine the parent's work
 * with ComponentLink, passing this class's OwnerMask and pending index. Attach and Detach mark
 * OwnerMask dirty, which makes a later packUpdate send the link to the ghosts.
 */
#include "Game/World/ObjectSystem/os_datacomponent.h"

#include "Game/World/ObjectSystem/os_componentlink.h"
#include "engine/game/gameConstants.h"

namespace KVG {

IMPLEMENT_CO_DATABLOCK(IDataComponentData);
IMPLEMENT_CO_NETOBJECT(IDataComponent);

IDataComponent::IDataComponent()
{
   // Every client gets a ghost of every component.
   mNetFlags |= ScopeAlways | Ghostable;
   setTypeMask(getType() | ComponentObjectType);
}

IDataComponent::~IDataComponent() = default;

bool IDataComponent::IsDataComponent() const
{
   return true;
}

void IDataComponent::Attach(SimObjectId ownerId)
{
   IComponent::Attach(ownerId);
   setMaskBits(OwnerMask);
}

void IDataComponent::Detach()
{
   IComponent::Detach();
   setMaskBits(OwnerMask);
}

bool IDataComponent::onAdd()
{
   if (!Parent::onAdd())
      return false;
   // A ghost's first unpackUpdate can come before this add and leave an index waiting, which is
   // resolved now that the parent's add has succeeded.
   if (isGhost())
      ComponentLink::ResolveOnAdd(*this, pendingOwnerGhost, "KVG::IDataComponent::onAdd");
   // Only the component scheduler updates components, never the fixed ticks.
   removeFromProcessList();
   return true;
}

void IDataComponent::onRemove()
{
   // Detaching comes before the parent's removal, so the object manager drops its entry while the
   // engine object is still intact.
   ComponentLink::OnRemove(*this, "KVG::IDataComponent::onRemove");
   removeFromProcessList();
   Parent::onRemove();
}

void IDataComponent::onDeleteNotify(SimObject* object)
{
   Parent::onDeleteNotify(object);
   // On the server this destroys the component: nothing may follow.
   ComponentLink::OnOwnerDeleted(*this, object, "KVG::IDataComponent::onDeleteNotify");
}

U32 IDataComponent::packUpdate(NetConnection* conn, U32 mask, BitStream* stream)
{
   // The parent's section goes first, matching unpackUpdate. The retained bits are joined, so
   // OwnerMask (0x20) stays dirty while the owner has no ghost on this connection.
   const U32 retained = Parent::packUpdate(conn, mask, stream);
   return retained | ComponentLink::Pack(*this, conn, mask, OwnerMask, stream);
}

void IDataComponent::unpackUpdate(NetConnection* conn, BitStream* stream)
{
   Parent::unpackUpdate(conn, stream);
   ComponentLink::Unpack(*this, conn, stream, pendingOwnerGhost, "KVG::IDataComponent::unpackUpdate");
}

} // namespace KVG
