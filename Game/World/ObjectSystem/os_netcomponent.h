#pragma once
// INetComponent: a component that is a ghosted network object without a datablock (the god
// camera and the portrait camera). The owner link travels as for IDataComponent, under
// OwnerMask.

#include "Game/World/ObjectSystem/os_component.h"
#include "engine/net/netObject.h"

namespace KVG {

class INetComponent : public NetObject, public IComponent
{
public:
   typedef NetObject Parent;

   enum NetComponentMasks : U32
   {
      OwnerMask = 0x1,
   };

   INetComponent();
   ~INetComponent() override;
   DECLARE_CONOBJECT(INetComponent);

   bool IsNetComponent() const override;
   void Attach(SimObjectId ownerId) override;
   void Detach() override;

   bool onAdd() override;
   void onRemove() override;
   void onDeleteNotify(SimObject* object) override;
   U32 packUpdate(NetConnection* conn, U32 mask, BitStream* stream) override;
   void unpackUpdate(NetConnection* conn, BitStream* stream) override;

   S32 GetPendingOwnerGhost() const { return pendingOwnerGhost; }

private:
   S32 pendingOwnerGhost = -1;
};

} // namespace KVG
