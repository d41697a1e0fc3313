#pragma once
// IDataComponent: a component that is a ghosted game-base object with a datablock (AI,
// building, target building, character, prop, combat, command). IDataComponentData: the
// datablock base of those components.
//
// Every client gets a ghost of every component (scope always). The owner link travels under
// OwnerMask: the owner's ghost index on the connection, or "no index yet", in which case the
// bit stays dirty and the link goes out again with a later update. A ghost that learns an
// index before its owner's ghost exists keeps it pending and attaches in onAdd or a later
// update. Components are never ticked by the process lists.

#include "Game/World/ObjectSystem/os_component.h"
#include "engine/game/gameBase.h"

namespace KVG {

class IDataComponentData : public GameBaseData
{
public:
   typedef GameBaseData Parent;

   IDataComponentData() = default;
   DECLARE_CONOBJECT(IDataComponentData);

   // The kind name, the same text as the registered component type name ("Building", ...).
   virtual const char* GetComponentName() const = 0;
};

class IDataComponent : public GameBase, public IComponent
{
public:
   typedef GameBase Parent;

   enum DataComponentMasks : U32
   {
      OwnerMask = 0x20,
   };

   IDataComponent();
   ~IDataComponent() override;
   DECLARE_CONOBJECT(IDataComponent);

   bool IsDataComponent() const override;
   void Attach(SimObjectId ownerId) override;
   void Detach() override;

   bool onAdd() override;
   void onRemove() override;
   void onDeleteNotify(SimObject* object) override;
   U32 packUpdate(NetConnection* conn, U32 mask, BitStream* stream) override;
   void unpackUpdate(NetConnection* conn, BitStream* stream) override;

   // The owner ghost index received but not resolved yet; -1 when none.
   S32 GetPendingOwnerGhost() const { return pendingOwnerGhost; }

private:
   S32 pendingOwnerGhost = -1;
};

} // namespace KVG
