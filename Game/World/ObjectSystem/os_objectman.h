#pragma once
// KVG::ObjectMan: the one place that knows which components exist and which object owns
// which. It keeps the registry of the nine component types, the component database of every
// game object, the routing of game messages to components and the lookups by which the rest
// of the game reaches a component. Components are never found by walking a game object.
//
// It is a message handler: it listens to a message type exactly while at least one
// component of a type subscribed to it exists (one counter per type), and hands each such
// message to every server component of every subscribed type; each component decides whether
// the message concerns its own object.
//
// The process's manager is a static instance made before start-up; it installs itself as the
// world tick's object manager. A manager made later (in a test) takes over, and gives the
// place back when it goes.

#include "Game/Message/ms_msgsys.h"
#include "Game/Message/ms_msgtypes.h"
#include "Game/Utilities/singleton.h"
#include "Game/World/ObjectSystem/os_boosters.h"
#include "Game/World/ObjectSystem/os_componentids.h"
#include "Game/World/ObjectSystem/os_database.h"
#include "Game/World/ObjectSystem/os_iobjectman.h"
#include "engine/core/mRect.h"
#include "engine/core/types.h"
#include "engine/sim/simObject.h"

#include <memory>

namespace KVG {

class FileStream;
class ICmpBuilding;
class IComponent;
class KVStringTable;
class String;
class IDataComponentData;
class KVMsg;

class ObjectMan : public Singleton<ObjectMan, IObjectMan>, public KVMsgHandler
{
public:
   ObjectMan();
   // Clears the database (the components themselves belong to the engine by then).
   ~ObjectMan() override;

   //--- registry, while the object system is built
   // The id must lie in 0..8 ("Out of bounds integer").
   void RegisterComponentType(S32 componentId, ComponentCreateFn create, ComponentDestroyFn destroy,
                              const char* typeName);
   // Interface id in 0..6, component id in 0..8.
   void RegisterInterfaceWithComponent(S32 interfaceId, S32 componentId);
   // Components of the type will receive messages of that type (0..26).
   void RegisterToMsgType(S32 componentId, S32 messageType);

   //--- creation and destruction
   // The type's create callback without datablock. Throws for an id outside 0..8 or a type
   // without create callback.
   IComponent* CreateComponent(S32 componentId);
   // The type found by name, letter case aside; an unknown name throws "Component name is
   // incorrect: <name>".
   IComponent* CreateComponent(const char* typeName);
   // The type named by the datablock's kind; the callback gets the datablock.
   IComponent* CreateComponent(IDataComponentData* data);
   // Null gives 0. Uncounts a server component's subscriptions, drops its entry and runs the
   // type's destroy callback, whose result it answers.
   S32 DestroyComponent(IComponent* component);
   S32 DestroyComponent(SimObjectId ownerId, const char* typeName);
   // Every component of every type.
   void DestroyAllComponents();

   //--- attachment
   // False for a null component, one already attached, an owner that does not exist or that
   // already has a component of the type.
   bool AddComponentToObject(SimObjectId ownerId, IComponent* component);
   // Creates one of the named type and attaches it; destroys it again when that fails.
   bool AddComponentToObject(SimObjectId ownerId, const char* typeName);
   // Drops the entry and detaches the component; nothing for null. Also for a component whose
   // entry is already gone (its destruction removes it first).
   void RemoveComponentFromObject(IComponent* component);
   void RemoveComponentFromObject(SimObjectId ownerId, const char* typeName);

   //--- lookups
   // The component of exactly that kind; for a building, the target building when the object
   // has no building. Null for ids outside 0..8.
   IComponent* QueryInterface(SimObjectId ownerId, S32 componentId) const;
   // The first component of the interface's types (ascending ids); null for ids outside 0..6.
   IComponent* FindInterface(SimObjectId ownerId, S32 interfaceId) const;
   bool HasInterface(SimObjectId ownerId, S32 interfaceId) const;
   bool IsBuilding(SimObjectId ownerId) const { return HasInterface(ownerId, IID_BUILDING); }
   bool IsCharacter(SimObjectId ownerId) const { return HasInterface(ownerId, IID_CHARACTER); }
   bool IsProp(SimObjectId ownerId) const { return HasInterface(ownerId, IID_PROP); }
   // The same for a game object; false for null.
   bool IsBuildingObject(const SimObject* gameObject) const;
   bool IsCharacterObject(const SimObject* gameObject) const;
   // A data or net component that is not a client ghost.
   static bool IsServerSide(const IComponent* component);
   // Every component of the type in owner-id order; nothing for an id outside 0..8.
   void GetComponentsOfType(S32 componentId, KVGObjDBCmps& out) const;
   // The registered type of that name, CID_INVALID when none.
   S32 FindComponentType(const char* typeName) const;

   //--- messages
   // Registers the manager with the router for its own message type.
   void RegisterForMsgs() override;
   // Routes the message to every server component of every subscribed type.
   void HandleMsg(KVMsg* message) override;
   // How many live components want the message type; 0 outside 0..26.
   S32 GetSubscriptionCount(S32 messageType) const;

   //--- the frame
   // The component scheduler, then the manager's own message queue.
   void Update(F32 seconds) override;

   //--- the object system
   // Creates "KVGameObjGroup", registers the component families that exist in the order
   // AI, command, combat, god camera, portrait camera, building, target building, character,
   // prop, publishes the component ids and zeroes the subscription counters.
   void BuildObjectSystem();

   KVGameObjDB& GetDatabase() { return database; }
   const KVGameObjDB& GetDatabase() const { return database; }

   //--- settlers at buildings. Without the character's or the building's component an error
   // line is printed and nothing changes; a client ghost, or a building that is not producing,
   // is silently left alone. A full building refuses the settler, who still records the link.
   void EmployObject(SimObjectId character, SimObjectId building);
   void UnemployObject(SimObjectId character);
   void HouseObject(SimObjectId character, SimObjectId building);
   void UnhouseObject(SimObjectId character);
   void HideObject(SimObjectId character, SimObjectId building);
   void UnhideObject(SimObjectId character);

   //--- production boosters ("boostlist")
   void LoadBoosters();
   const BoosterList& GetBoosters() const { return boosters; }
   // The kind of a changed building gets its boost again; nothing for null or a ghost.
   void UpdateBooster(SimObject* building);
   // Every server building of the player recomputes its production.
   void RefreshPlayerProduction();
   // The server building components of the player's objects of that type hash (0: any) in
   // that state (negative: any), in owner-id order.
   void CollectPlayerBuildings(U32 typeHash, S32 state, Vector<ICmpBuilding*>& out) const;

   //--- object strings ("stringtable/objectstrings")
   // Makes the table once and fills it from the settings when they exist.
   void LoadObjectStrings();
   // False, leaving out alone, while the table does not exist or lacks the key.
   bool LookupObjectString(const char* key, String& out) const;

   //--- selection: a server object is judged by its ghost on the local client
   bool IsSelected(SimObjectId objectId) const;
   bool IsOnlySelected(SimObjectId objectId) const;

   // Every server AI component re-plans its paths around the changed area.
   void NotifyAIPathingChanged(const RectF& area);

   //--- the saved-game section of every component of every game object
   bool SaveComponents(FileStream& stream);
   // False at the first mismatch; the caller abandons the whole load.
   bool LoadComponents(FileStream& stream);

private:
   void CountSubscriptions(S32 componentId);
   void UncountSubscriptions(S32 componentId);
   IComponent* CreateOfType(S32 componentId, IDataComponentData* data);
   S32 TypeOfName(const char* typeName) const;

   // The character's and the building's components for a link service; null after the error
   // line when one is missing.
   struct LinkPair;
   bool FindLinkPair(SimObjectId character, SimObjectId building, const char* noCharacter,
                     const char* noBuilding, LinkPair& out) const;

   KVGameObjDB database;
   BoosterList boosters;
   std::unique_ptr<KVStringTable> objectStrings;
   S32 subscriptions[MSG_COUNT] = {};
};

// What a component family registers with the manager when the object system is built. Each
// family defines one static registrar with its component id; building the object system runs
// the registrars in the fixed family order, so a family that is not part of the program is
// simply not registered.
class ComponentFamilyRegistrar
{
public:
   typedef void (*RegisterFn)(ObjectMan& manager);

   ComponentFamilyRegistrar(S32 componentId, RegisterFn registerFamily);
   ~ComponentFamilyRegistrar();
   ComponentFamilyRegistrar(const ComponentFamilyRegistrar&) = delete;
   ComponentFamilyRegistrar& operator=(const ComponentFamilyRegistrar&) = delete;

   // Every registrar, the families in their fixed order (several for one id in the order they
   // were made).
   static void RegisterAll(ObjectMan& manager);

private:
   S32 componentId;
   RegisterFn registerFamily;
   ComponentFamilyRegistrar* next = nullptr;
};

} // namespace KVG
