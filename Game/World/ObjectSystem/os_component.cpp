/*
 * Gives components their default behaviour, which handles no messages and saves nothing, and finds
 * the engine object behind one by casting at run time.
 */
#include "Game/World/ObjectSystem/os_component.h"

#include "engine/net/netObject.h"
#include "engine/platform/platformTime.h"

namespace KVG {

IComponent::IComponent() : timestamp(Platform::getPerformanceCounter()) {}

IComponent::~IComponent() = default;

S32 IComponent::HandleMessage(KVMsg*)
{
   return MsgNotHandled;
}

void IComponent::Attach(SimObjectId ownerId)
{
   // The owner and the flag are set before OnAttach, so an override can already use GetOwner and
   // IsAttached.
   owner = ownerId;
   attached = true;
   OnAttach();
}

void IComponent::Detach()
{
   owner = 0;
   attached = false;
}

void IComponent::OnAttach() {}

bool IComponent::IsNetComponent() const
{
   return false;
}

bool IComponent::IsDataComponent() const
{
   return false;
}

bool IComponent::SaveToFile(FileStream&)
{
   return true;
}

bool IComponent::LoadFromFile(FileStream&)
{
   return true;
}

NetObject* IComponent::GetNetObject()
{
   return dynamic_cast<NetObject*>(this);
}

const NetObject* IComponent::GetNetObject() const
{
   return dynamic_cast<const NetObject*>(this);
}

bool IComponent::IsServerComponent() const
{
   // A component that reports neither kind is never a server component, even if it is a net
   // object.
   if (!IsDataComponent() && !IsNetComponent())
      return false;
   const NetObject* object = GetNetObject();
   return object && !object->isGhost();
}

IComponent* ComponentFromObject(SimObject* object)
{
   // IComponent does not derive from SimObject, so only a dynamic_cast can cross from one base to
   // the other.
   return dynamic_cast<IComponent*>(object);
}

} // namespace KVG
