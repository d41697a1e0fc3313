/*
 * Creates, attaches, finds and destroys components, and brings messages and the frame to them.
 * BuildObjectSystem runs the family registrars, which fill the type table, so it must come before
 * the first creation, which takes its callbacks from there. Attaching lists a component in the
 * database under its owner's id; lookups, message delivery and DestroyAllComponents work from that
 * list and miss a component that was created but not attached. Creation and destruction also keep
 * a count per message type, which decides when the manager leaves the router.
 */
#include "Game/World/ObjectSystem/os_objectman.h"

#include <string>
#include <vector>

#include "Game/Message/ms_msg.h"
#include "Game/Utilities/exception.h"
#include "Game/Utilities/guard.h"
#include "Game/Utilities/kvStringTable.h"
#include "Game/Utilities/validate.h"
#include "Game/World/ObjectSystem/os_component.h"
#include "Game/World/ObjectSystem/os_datacomponent.h"
#include "Game/World/ObjectSystem/os_iobjectdatabase.h"
#include "Game/World/ObjectSystem/os_scheduler.h"
#include "engine/core/memory.h"
#include "engine/net/netObject.h"
#include "engine/sim/simBase.h"

namespace KVG {

namespace {

constexpr const char* kFile = "Game/World/ObjectSystem/os_objectman";
// BuildObjectSystem both looks the group up and registers it under this name, which is how a
// second build finds the first one's group.
constexpr const char* kGroupName = "KVGameObjGroup";

void CheckComponentId(S32 componentId)
{
   ValidateInt(componentId, NUM_COMPONENT_IDS, 0);
}

// A type without the callback fails the pointer check.
void CheckCallback(bool present)
{
   if (!present)
      ValidatePointer(nullptr);
}

SimObject* EngineObject(IComponent* component)
{
   // Gives null for a null component as well as for one without an engine object, so callers test
   // the result before using it for delete notices.
   return component ? component->GetNetObject() : nullptr;
}

// Built during static initialisation, whose order between source files is not fixed, so its
// constructor must not count on other files' objects being ready.
ObjectMan gProcessObjectMan;

} // namespace

//------------------------------------------------------------------------------------------

ObjectMan::ObjectMan()
{
   // The router must outlive every handler: made first, it goes last at process end.
   KVMsgRouter::Get();
}

ObjectMan::~ObjectMan()
{
   // Components that go now reach the stand-in, not a manager being torn down.
   Withdraw();
   database.ClearComponents();
}

//------------------------------------------------------------------------------------------
// Registry

void ObjectMan::RegisterComponentType(S32 componentId, ComponentCreateFn create, ComponentDestroyFn destroy,
                                      const char* typeName)
{
   WithContext("KVG::ObjectMan::RegisterComponentType", kFile, [&] {
      CheckComponentId(componentId);
      database.SetTypeInfo(componentId, create, destroy, typeName);
   });
}

void ObjectMan::RegisterInterfaceWithComponent(S32 interfaceId, S32 componentId)
{
   WithContext("KVG::ObjectMan::RegisterInterfaceWithComponent", kFile, [&] {
      ValidateInt(interfaceId, NUM_INTERFACE_IDS, 0);
      CheckComponentId(componentId);
      database.AddInterfaceType(interfaceId, componentId);
   });
}

void ObjectMan::RegisterToMsgType(S32 componentId, S32 messageType)
{
   WithContext("KVG::ObjectMan::RegisterToMsgType", kFile, [&] {
      CheckComponentId(componentId);
      // The counters exist for the message types only.
      ValidateInt(messageType, MSG_COUNT, 0);
      database.AddMessageType(componentId, messageType);
   });
}

S32 ObjectMan::FindComponentType(const char* typeName) const
{
   // An unknown name is an ordinary answer here, CID_INVALID, while TypeOfName treats it as an
   // error.
   return database.FindTypeByName(typeName);
}

S32 ObjectMan::TypeOfName(const char* typeName) const
{
   const S32 id = database.FindTypeByName(typeName);
   if (id == CID_INVALID) {
      // A std::string must not be built from a null pointer, hence the empty text for a null name.
      const std::string message = std::string("Component name is incorrect: ") + (typeName ? typeName : "");
      ValidatePointer(nullptr, message.c_str());
   }
   return id;
}

//------------------------------------------------------------------------------------------
// Creation and destruction

IComponent* ObjectMan::CreateOfType(S32 componentId, IDataComponentData* data)
{
   const ComponentCreateFn create = database.GetTypeInfo(componentId).create;
   CheckCallback(create != nullptr);
   IComponent* component = create(data);
   // Counted only once the component exists, so a failed creation leaves no subscription behind.
   // The component has no owner yet; the caller still has to attach it.
   if (component)
      CountSubscriptions(componentId);
   return component;
}

IComponent* ObjectMan::CreateComponent(S32 componentId)
{
   return WithContext("KVG::ObjectMan::CreateComponent", kFile, [&] {
      CheckComponentId(componentId);
      return CreateOfType(componentId, nullptr);
   });
}

IComponent* ObjectMan::CreateComponent(const char* typeName)
{
   return WithContext("KVG::ObjectMan::CreateComponent", kFile,
                      [&] { return CreateOfType(TypeOfName(typeName), nullptr); });
}

IComponent* ObjectMan::CreateComponent(IDataComponentData* data)
{
   return WithContext("KVG::ObjectMan::CreateComponent", kFile, [&] {
      ValidatePointer(data);
      // The type comes from the data itself, so a component is not paired with data of another
      // type by a wrong argument.
      return CreateOfType(TypeOfName(data->GetComponentName()), data);
   });
}

S32 ObjectMan::DestroyComponent(IComponent* component)
{
   return WithContext("KVG::ObjectMan::DestroyComponent", kFile, [&]() -> S32 {
      if (!component)
         return 0;
      const S32 componentId = component->GetComponentID();
      CheckComponentId(componentId);
      // The callback is looked up before anything is changed, so a type without one fails with the
      // counts and the database as they were.
      const ComponentDestroyFn destroy = database.GetTypeInfo(componentId).destroy;
      CheckCallback(destroy != nullptr);

      // Only server-side components receive messages in HandleMsg, so only they give back a count.
      if (IsServerSide(component))
         UncountSubscriptions(componentId);
      // The entry goes before the component does, so that callbacks run during the destruction
      // cannot look up an object that is half gone.
      database.Erase(component->GetOwner(), component);
      // Its removal from the engine detaches it from its owner.
      return destroy(component);
   });
}

S32 ObjectMan::DestroyComponent(SimObjectId ownerId, const char* typeName)
{
   // When the owner has no such component the lookup gives null and the answer is 0. The lookup is
   // QueryInterface, so the building's name also reaches a target building.
   return WithContext("KVG::ObjectMan::DestroyComponent", kFile,
                      [&] { return DestroyComponent(QueryInterface(ownerId, TypeOfName(typeName))); });
}

void ObjectMan::DestroyAllComponents()
{
   WithContext("KVG::ObjectMan::DestroyAllComponents", kFile, [&] {
      for (S32 id = 0; id < NUM_COMPONENT_IDS; id++) {
         // Each destruction drops the entry first, so the map shrinks whatever the callbacks do.
         KVGameObjDB::ComponentMap& map = database.GetMap(id);
         // begin() is asked anew each turn because a destruction may take other entries with it,
         // which would leave a kept iterator dangling.
         while (!map.empty())
            DestroyComponent(map.begin()->second);
      }
   });
}

//------------------------------------------------------------------------------------------
// Attachment

bool ObjectMan::AddComponentToObject(SimObjectId ownerId, IComponent* component)
{
   return WithContext("KVG::ObjectMan::AddComponentToObject", kFile, [&] {
      if (!component)
         return false;
      // An entry for an object that does not exist could never be cleaned up.
      SimObject* owner = Sim::findObject(ownerId);
      if (!owner || owner->isRemoved())
         return false;
      // On a refusal the component is untouched and still the caller's to attach elsewhere or
      // destroy.
      if (!database.Insert(ownerId, component))
         return false;

      // The component knows its owner before the owner is told, so OnComponentAttached can already
      // use the link and find the component in the database.
      component->Attach(ownerId);
      if (IComponentOwner* gameObject = dynamic_cast<IComponentOwner*>(owner))
         gameObject->OnComponentAttached(component->GetComponentID());
      // Asks the engine to tell the component when the owner is deleted; RemoveComponentFromObject
      // takes the request back.
      if (SimObject* self = EngineObject(component))
         self->deleteNotify(owner);
      // Filing sorts the object by its components, so it has to follow the insertion of the new
      // one.
      IObjectDatabase::Get().FileObject(ownerId);
      return true;
   });
}

bool ObjectMan::AddComponentToObject(SimObjectId ownerId, const char* typeName)
{
   return WithContext("KVG::ObjectMan::AddComponentToObject", kFile, [&] {
      IComponent* component = CreateComponent(typeName);
      if (!component)
         return false;
      if (AddComponentToObject(ownerId, component))
         return true;
      // The component was made here and nobody else holds it, so a refused attachment must destroy
      // it or it would leak.
      DestroyComponent(component);
      return false;
   });
}

void ObjectMan::RemoveComponentFromObject(IComponent* component)
{
   WithContext("KVG::ObjectMan::RemoveComponentFromObject", kFile, [&] {
      if (!component)
         return;
      // The entry is found by the owner's id, so it is erased while the component still has its
      // owner. Detaching does not destroy: the component lives on and can be attached again.
      database.Erase(component->GetOwner(), component);
      if (!component->IsAttached())
         return;

      // Kept from before Detach, because the owner still has to be found afterwards.
      const SimObjectId ownerId = component->GetOwner();
      component->Detach();
      // While its owner is being deleted the owner has left the dictionary already.
      SimObject* owner = Sim::findObject(ownerId);
      if (!owner)
         return;
      if (IComponentOwner* gameObject = dynamic_cast<IComponentOwner*>(owner))
         gameObject->OnComponentDetached(component->GetComponentID());
      // An owner that is already being removed is left alone; only a living one has its delete
      // notice withdrawn.
      if (!owner->isRemoved())
         if (SimObject* self = EngineObject(component))
            self->clearNotify(owner);
   });
}

void ObjectMan::RemoveComponentFromObject(SimObjectId ownerId, const char* typeName)
{
   WithContext("KVG::ObjectMan::RemoveComponentFromObject", kFile,
               [&] { RemoveComponentFromObject(QueryInterface(ownerId, TypeOfName(typeName))); });
}

//------------------------------------------------------------------------------------------
// Lookups

IComponent* ObjectMan::QueryInterface(SimObjectId ownerId, S32 componentId) const
{
   // A bad id is a plain miss here, unlike in the registration methods, which report it as an
   // error.
   if (componentId < 0 || componentId >= NUM_COMPONENT_IDS)
      return nullptr;
   IComponent* component = database.Find(ownerId, componentId);
   // An object with only a target building answers a query for CID_BUILDING with it. A real
   // building comes first when both exist, and a query for CID_TARGETBUILDING does not fall back
   // the other way.
   if (!component && componentId == CID_BUILDING)
      component = database.Find(ownerId, CID_TARGETBUILDING);
   return component;
}

IComponent* ObjectMan::FindInterface(SimObjectId ownerId, S32 interfaceId) const
{
   if (interfaceId < 0 || interfaceId >= NUM_INTERFACE_IDS)
      return nullptr;
   // The first type that the owner has wins, in the order of the interface's list, so an owner
   // with two matching components gives just one of them. The database is asked directly, without
   // the building fallback of QueryInterface.
   for (const S32 componentId : database.GetInterfaceTypes(interfaceId))
      if (IComponent* component = database.Find(ownerId, componentId))
         return component;
   return nullptr;
}

bool ObjectMan::HasInterface(SimObjectId ownerId, S32 interfaceId) const
{
   return FindInterface(ownerId, interfaceId) != nullptr;
}

bool ObjectMan::IsBuildingObject(const SimObject* gameObject) const
{
   return gameObject && IsBuilding(gameObject->getId());
}

bool ObjectMan::IsCharacterObject(const SimObject* gameObject) const
{
   return gameObject && IsCharacter(gameObject->getId());
}

bool ObjectMan::IsServerSide(const IComponent* component)
{
   // Null counts as not server-side, which lets HandleMsg pass the result of a failed lookup.
   return component && component->IsServerComponent();
}

void ObjectMan::GetComponentsOfType(S32 componentId, KVGObjDBCmps& out) const
{
   // Cleared before the range test, so a bad id gives an empty list and not what the list held
   // before.
   out.Clear();
   if (componentId < 0 || componentId >= NUM_COMPONENT_IDS)
      return;
   // The list borrows the pointers; they go stale once a component is destroyed.
   for (const auto& entry : database.GetMap(componentId))
      out.Append(entry.second);
}

//------------------------------------------------------------------------------------------
// Messages

void ObjectMan::CountSubscriptions(S32 componentId)
{
   for (const S32 messageType : database.GetMessagesForType(componentId)) {
      KVMsgRouter::Get().RegisterHandler(this, messageType);
      subscriptions[messageType]++;
   }
}

void ObjectMan::UncountSubscriptions(S32 componentId)
{
   for (const S32 messageType : database.GetMessagesForType(componentId)) {
      // A component counted by no creation (made by script) must not push the count below 0.
      if (subscriptions[messageType] > 0)
         subscriptions[messageType]--;
      // With two subscribed components the count is 2: the first destruction leaves 1 and the
      // manager stays registered, the second leaves 0 and it stops listening for that type.
      if (subscriptions[messageType] < 1)
         KVMsgRouter::Get().UnregisterHandler(this, messageType);
   }
}

S32 ObjectMan::GetSubscriptionCount(S32 messageType) const
{
   return messageType >= 0 && messageType < MSG_COUNT ? subscriptions[messageType] : 0;
}

void ObjectMan::RegisterForMsgs()
{
   // This registration is made without a component and is not counted, so GetSubscriptionCount
   // does not show it.
   WithContext("KVG::ObjectMan::RegisterForMsgs", kFile,
               [&] { KVMsgRouter::Get().RegisterHandler(this, MSG_FADE); });
}

void ObjectMan::HandleMsg(KVMsg* message)
{
   WithContext("KVG::ObjectMan::HandleMsg", kFile, [&] {
      if (!message)
         return;
      for (const S32 componentId : database.GetTypesForMessage(message->GetMsgType())) {
         // A handler may destroy components: deliver from a list of owners and look each up again.
         std::vector<SimObjectId> owners;
         for (const auto& entry : database.GetMap(componentId))
            owners.push_back(entry.first);
         for (const SimObjectId ownerId : owners) {
            // Gives null when an earlier handler destroyed or detached this owner's component, and
            // the owner is passed over. An owner that gets its component during the delivery is
            // not in the list and misses this message.
            IComponent* component = database.Find(ownerId, componentId);
            if (IsServerSide(component))
               component->HandleMessage(message);
         }
      }
   });
}

//------------------------------------------------------------------------------------------
// The frame and the object system

void ObjectMan::Update(F32 seconds)
{
   WithContext("KVG::ObjectMan::Update", kFile, [&] {
      // The components run before the queue, so messages they post to the manager during this step
      // can be handled in the same frame.
      ComponentScheduler::Run(database, seconds);
      ProcessQueue();
   });
}

void ObjectMan::BuildObjectSystem()
{
   WithContext("KVG::ObjectMan::BuildObjectSystem", kFile, [&] {
      // A second build keeps the group of the first.
      if (!dynamic_cast<SimGroup*>(Sim::findObject(kGroupName))) {
         SimGroup* group = hwNew SimGroup;
         // Until it is registered the group belongs to this function, so a failed registration has
         // to delete it. A registered one is handed to the root group.
         if (group->registerObject(kGroupName))
            Sim::getRootGroup()->addObject(group);
         else
            delete group;
      }
      ComponentFamilyRegistrar::RegisterAll(*this);
      PublishComponentIds();
      // The counts start over with each build. A component that outlives one is covered by the
      // test for a count above 0 in UncountSubscriptions.
      for (S32& count : subscriptions)
         count = 0;
   });
}

//------------------------------------------------------------------------------------------
// Family registrars

namespace {

// Head of the registrars' linked list. Its null is a constant, set before any constructor runs, so
// registrars in other files can link themselves in at start-up whatever the order of the files.
ComponentFamilyRegistrar* gRegistrars = nullptr;

// The order in which the families register when the object system is built.
constexpr S32 kFamilyOrder[NUM_COMPONENT_IDS] = {
   CID_AI,       CID_COMMAND,        CID_COMBAT,    CID_GODCAM, CID_PORTCAM,
   CID_BUILDING, CID_TARGETBUILDING, CID_CHARACTER, CID_PROP,
};

} // namespace

ComponentFamilyRegistrar::ComponentFamilyRegistrar(S32 componentId, RegisterFn registerFamily)
   : componentId(componentId), registerFamily(registerFamily)
{
   // Appended, so that registrars of one id run in the order they were made.
   ComponentFamilyRegistrar** link = &gRegistrars;
   // Walks the links and not the registrars, so an empty list needs no case of its own: the link
   // to fill is then gRegistrars itself.
   while (*link)
      link = &(*link)->next;
   *link = this;
}

ComponentFamilyRegistrar::~ComponentFamilyRegistrar()
{
   for (ComponentFamilyRegistrar** link = &gRegistrars; *link; link = &(*link)->next)
      if (*link == this) {
         *link = next;
         // The loop must end here: after the last registrar is unlinked, *link is null and the
         // loop's step would follow it.
         break;
      }
}

void ComponentFamilyRegistrar::RegisterAll(ObjectMan& manager)
{
   // The outer loop goes by id, so the order in which files were initialised does not matter
   // between families: a CID_AI registrar made last still runs before one for CID_PROP. A
   // registrar whose id is missing from kFamilyOrder would not run, so a new family needs an entry
   // there.
   for (const S32 componentId : kFamilyOrder)
      for (ComponentFamilyRegistrar* r = gRegistrars; r; r = r->next)
         if (r->componentId == componentId && r->registerFamily)
            r->registerFamily(manager);
}

} // namespace KVG
