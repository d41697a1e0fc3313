/*
 * Carries a component's owner link from the server object to its ghost and turns it into attach
 * and detach calls on the object manager. Pack and Unpack must handle the same sequence of flags
 * and index, or the rest of the packet is misread. An index that cannot be used on arrival waits
 * in the caller's `pending` until a later Unpack replaces it or ResolveOnAdd takes it.
 */
#include "Game/World/ObjectSystem/os_componentlink.h"

#include "Game/Utilities/guard.h"
#include "Game/World/ObjectSystem/os_component.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/core/bitStream.h"
#include "engine/net/gameConnection.h"
#include "engine/net/netConnection.h"
#include "engine/net/netObject.h"
#include "engine/sim/simBase.h"

namespace KVG {

namespace {

constexpr const char* kFile = "Game/World/ObjectSystem/os_componentlink";

ObjectMan* Manager()
{
   return ObjectMan::GetInstance();
}

// Attaches the ghost to the owner ghost at `index` on conn when that exists.
bool AttachToGhost(IComponent& component, NetConnection* conn, S32 index)
{
   NetObject* ownerGhost = conn ? conn->resolveGhost(index) : nullptr;
   if (!ownerGhost)
      return false;
   ObjectMan* manager = Manager();
   if (!manager)
      return false;
   if (component.IsAttached()) {
      // A repeated link to the same owner changes nothing. For another owner the old attachment
      // has to go first, because KVGameObjDB::Insert refuses a component that is still attached.
      if (component.GetOwner() == ownerGhost->getId())
         return true;
      manager->RemoveComponentFromObject(&component);
   }
   manager->AddComponentToObject(ownerGhost->getId(), &component);
   return true;
}

} // namespace

namespace ComponentLink {

U32 Pack(IComponent& component, NetConnection* conn, U32 mask, U32 ownerMask, BitStream* stream)
{
   // The flags mean, in order: link present, attached, index known. A detached component sends 1,
   // 0 and the ghost detaches; one whose owner has no ghost yet sends 1, 1, 0 and the ghost keeps
   // the attachment it has.
   if (!stream->writeFlag((mask & ownerMask) != 0))
      return 0;
   if (!stream->writeFlag(component.IsAttached()))
      return 0;
   NetObject* owner = Sim::findObject<NetObject>(component.GetOwner());
   const S32 index = owner && conn ? conn->getGhostIndex(owner) : -1;
   if (stream->writeFlag(index != -1)) {
      stream->writeInt(index, 32);
      return 0;
   }
   // The owner's ghost usually arrives a few packets later: send the link again then.
   return ownerMask;
}

void Unpack(IComponent& component, NetConnection* conn, BitStream* stream, S32& pending, const char* function)
{
   if (!stream->readFlag())
      return;
   // Engine callbacks end here: no error record goes back into the engine.
   RunGuarded(function, kFile, [&] {
      if (!stream->readFlag()) {
         pending = -1;
         if (component.IsAttached())
            if (ObjectMan* manager = Manager())
               manager->RemoveComponentFromObject(&component);
         return;
      }
      if (!stream->readFlag())
         return;
      const S32 index = stream->readInt(32);
      // After a stream error the index is dropped, and both `pending` and the attachment stay as
      // they were.
      if (stream->hasError())
         return;
      // Stored before the attempt and cleared only on success, so index 57 remains pending while
      // its owner ghost is missing.
      pending = index;
      // Before its add the ghost has no id to be filed under; onAdd resolves it then.
      const NetObject* self = component.GetNetObject();
      if (!self || !self->isProperlyAdded())
         return;
      if (AttachToGhost(component, conn, index))
         pending = -1;
   });
}

void ResolveOnAdd(IComponent& component, S32& pending, const char* function)
{
   // Taken and cleared up front, so the index is tried once here whatever the outcome. Zero is a
   // valid ghost index; only negative values mean that nothing is pending.
   const S32 index = pending;
   pending = -1;
   if (index < 0)
      return;
   RunGuarded(function, kFile,
              [&] { AttachToGhost(component, GameConnection::getServerGameConnection(), index); });
}

void OnRemove(IComponent& component, const char* function)
{
   if (!component.IsAttached())
      return;
   RunGuarded(function, kFile, [&] {
      if (ObjectMan* manager = Manager())
         manager->RemoveComponentFromObject(&component);
   });
}

bool OnOwnerDeleted(IComponent& component, SimObject* deleted, const char* function)
{
   if (!deleted || !component.IsAttached() || deleted->getId() != component.GetOwner())
      return false;
   ObjectMan* manager = Manager();
   if (!manager)
      return false;
   // Read before the guarded call, because DestroyComponent may delete the component and the
   // return value is still needed afterwards.
   const bool server = component.IsServerComponent();
   RunGuarded(function, kFile, [&] {
      if (server)
         manager->DestroyComponent(&component);
      else
         manager->RemoveComponentFromObject(&component);
   });
   return server;
}

} // namespace ComponentLink

} // namespace KVG
