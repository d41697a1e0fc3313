#pragma once
// CCmpBuilding (component 3, "Building"): the building component of ordinary buildings. It
// passes the destruction and quitting of game objects on to its script.

#include "Game/Components/com_icmpbuilding.h"
#include "Game/World/ObjectSystem/os_componentids.h"

namespace KVG {

class ObjectMan;

class CCmpBuilding : public ICmpBuilding
{
public:
   typedef ICmpBuilding Parent;

   CCmpBuilding() = default;
   DECLARE_CONOBJECT(CCmpBuilding);

   S32 GetComponentID() const override { return CID_BUILDING; }
   // Messages 10 and 11 reach the script as "onDestroyMsg" and "onQuitMsg"; others are not handled.
   S32 HandleMessage(KVMsg* message) override;

   // Null, with the object deleted, when it cannot be registered.
   static IComponent* CreateMe(IDataComponentData* data);
   static S32 DestroyMe(IComponent* component);
   // Interface 2 for component 3, the type "Building", and its two message types.
   static void RegisterComponent(ObjectMan& manager);
};

} // namespace KVG
