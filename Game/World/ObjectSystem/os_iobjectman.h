#pragma once
// What the world tick and the shutdown ask of the object manager. Until the object manager exists an
// empty stand-in answers; the manager installs itself when it is built.
//
// Also what the object manager asks of a component's owner: the game object derives from
// IComponentOwner, so the manager reaches it without knowing its class.

#include "Game/Utilities/service.h"
#include "engine/core/types.h"

namespace KVG {

class IObjectMan : public Service<IObjectMan>
{
public:
   virtual ~IObjectMan() = default;
   // Runs the component scheduler and the manager's own message queue.
   virtual void Update(F32 seconds) = 0;
};

template <> IObjectMan& Service<IObjectMan>::StandIn();

class IComponentOwner
{
public:
   virtual ~IComponentOwner() = default;
   // The manager attached a component of that id to this object.
   virtual void OnComponentAttached(S32 componentId) = 0;
   // The manager detached one.
   virtual void OnComponentDetached(S32 componentId) = 0;
};

} // namespace KVG
