// The owner link across the local connection: a component attached on the server reaches its
// client ghost with its owner, whichever ghost arrives first; detaching and deleting travel
// too, and a damaged link does no harm.

#include <gtest/gtest.h>

#include "engine/core/bitStream.h"
#include "engine/net/gameConnection.h"
#include "engine/sim/simObjectPtr.h"
#include "tests/Game/World/ObjectSystem/testComponents.h"
#include "tests/engine/console/registryFixture.h"
#include "tests/support/localPair.h"

using namespace testComponents;

namespace {

class ComponentLinkTest : public registryTest::RegistryTest
{
protected:
   void SetUp() override
   {
      RegistryTest::SetUp();
      RegisterTestFamilies(manager);
      hwtest::connectLocalPair(client, server);
   }

   void step(U32 frames = 1) { hwtest::networkSteps(frames); }

   TestOwner* makeOwner()
   {
      TestOwner* owner = new TestOwner;
      EXPECT_TRUE(owner->registerObject());
      return owner;
   }

   template <class T = NetObject> T* ghostOf(NetObject* obj)
   {
      return dynamic_cast<T*>(client->resolveGhost(server->getGhostIndex(obj)));
   }

   KVG::IComponent* ghostComponent(KVG::IComponent* component)
   {
      return KVG::ComponentFromObject(ghostOf(component->GetNetObject()));
   }

   KVG::ObjectMan manager;
   GameConnection* client = nullptr;
   GameConnection* server = nullptr;
};

// Both bases, and both orders of arrival: the owner's ghost first (the link resolves in the
// component ghost's add), or the component's ghost first (the server keeps the link dirty
// until the owner has a ghost, and the ghost attaches with a later update).
TEST_F(ComponentLinkTest, AttachedComponentReachesItsGhostWithTheOwner)
{
   struct Case
   {
      const char* name;
      S32 componentId;
      bool componentFirst;
      U32 createsPerPacket;
   };
   const Case cases[] = {
      {"data, owner first", KVG::CID_BUILDING, false, 0},
      {"net, owner first", KVG::CID_GODCAM, false, 0},
      {"data, owner first, one ghost per packet", KVG::CID_CHARACTER, false, 1},
      {"data, component first, one ghost per packet", KVG::CID_PROP, true, 1},
      {"net, component first, one ghost per packet", KVG::CID_GODCAM, true, 1},
   };
   for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      server->setMaxGhostCreatesPerPacket(c.createsPerPacket);
      KVG::IComponent* component = nullptr;
      TestOwner* owner = nullptr;
      if (c.componentFirst) {
         component = manager.CreateComponent(c.componentId);
         owner = makeOwner();
      } else {
         owner = makeOwner();
         component = manager.CreateComponent(c.componentId);
      }
      ASSERT_NE(component, nullptr);
      ASSERT_TRUE(manager.AddComponentToObject(owner->getId(), component));

      step();
      if (c.createsPerPacket == 1) {
         // Only the lower id has a ghost yet.
         EXPECT_EQ(ghostOf(owner) == nullptr, c.componentFirst);
         EXPECT_EQ(ghostOf(component->GetNetObject()) == nullptr, !c.componentFirst);
         if (KVG::IComponent* early = ghostComponent(component)) {
            EXPECT_FALSE(early->IsAttached());
         }
      }
      step(3);
      TestOwner* ownerGhost = ghostOf<TestOwner>(owner);
      KVG::IComponent* ghost = ghostComponent(component);
      ASSERT_NE(ownerGhost, nullptr);
      ASSERT_NE(ghost, nullptr);
      EXPECT_TRUE(ghost->IsAttached());
      EXPECT_EQ(ghost->GetOwner(), ownerGhost->getId());
      EXPECT_TRUE(ownerGhost->Has(c.componentId));
      EXPECT_EQ(manager.QueryInterface(ownerGhost->getId(), c.componentId), ghost);
      EXPECT_FALSE(ghost->IsServerComponent());
      // The server's own entry is untouched.
      EXPECT_EQ(manager.QueryInterface(owner->getId(), c.componentId), component);
      owner->deleteObject();
      step();
   }
}

// Without a ghost of the owner the link goes out as "no index" and the bit stays dirty for
// the connection; the update that finds the owner's ghost carries the index.
TEST_F(ComponentLinkTest, LinkWaitsWhileTheOwnerHasNoGhost)
{
   KVG::IComponent* component = manager.CreateComponent(KVG::CID_AI);
   TestOwner* owner = makeOwner();
   owner->clearGhostable();
   ASSERT_TRUE(manager.AddComponentToObject(owner->getId(), component));
   step(3);
   KVG::IComponent* ghost = ghostComponent(component);
   ASSERT_NE(ghost, nullptr);
   EXPECT_FALSE(ghost->IsAttached());

   BitStream stream;
   NetObject* self = component->GetNetObject();
   EXPECT_EQ(self->packUpdate(server, KVG::IDataComponent::OwnerMask, &stream) &
                KVG::IDataComponent::OwnerMask,
             U32(KVG::IDataComponent::OwnerMask));

   owner->setGhostable();
   step(3);
   ASSERT_NE(ghostOf(owner), nullptr);
   EXPECT_TRUE(ghost->IsAttached());
   EXPECT_EQ(ghost->GetOwner(), ghostOf(owner)->getId());
   owner->deleteObject();
}

// Removing the component from its object on the server detaches the ghost as well.
TEST_F(ComponentLinkTest, DetachTravelsToTheGhost)
{
   TestOwner* owner = makeOwner();
   KVG::IComponent* component = manager.CreateComponent(KVG::CID_BUILDING);
   ASSERT_TRUE(manager.AddComponentToObject(owner->getId(), component));
   step(2);
   TestOwner* ownerGhost = ghostOf<TestOwner>(owner);
   KVG::IComponent* ghost = ghostComponent(component);
   ASSERT_TRUE(ghost && ghost->IsAttached());

   manager.RemoveComponentFromObject(component);
   EXPECT_FALSE(component->IsAttached());
   step();
   EXPECT_FALSE(ghost->IsAttached());
   EXPECT_FALSE(ownerGhost->Has(KVG::CID_BUILDING));
   EXPECT_EQ(manager.QueryInterface(ownerGhost->getId(), KVG::CID_BUILDING), nullptr);

   // Attached again: the ghost follows.
   ASSERT_TRUE(manager.AddComponentToObject(owner->getId(), component));
   step();
   EXPECT_TRUE(ghost->IsAttached());
   owner->deleteObject();
}

// Deleting the owner on the server destroys its components; their ghosts go with the next
// packet.
TEST_F(ComponentLinkTest, DeletingTheOwnerDestroysServerComponents)
{
   TestOwner* owner = makeOwner();
   const S32 kinds[] = {KVG::CID_BUILDING, KVG::CID_CHARACTER, KVG::CID_GODCAM};
   std::vector<SimObjectPtr<NetObject>> components, ghosts;
   for (S32 kind : kinds)
      ASSERT_TRUE(manager.AddComponentToObject(owner->getId(), KVG::GetComponentTypeName(kind)));
   for (S32 kind : kinds)
      components.emplace_back(manager.QueryInterface(owner->getId(), kind)->GetNetObject());
   step(2);
   for (const SimObjectPtr<NetObject>& c : components)
      ghosts.emplace_back(ghostOf(c));
   const SimObjectId ownerId = owner->getId();

   owner->deleteObject();
   for (size_t i = 0; i < components.size(); i++) {
      EXPECT_TRUE(components[i].isNull());
      EXPECT_EQ(manager.QueryInterface(ownerId, kinds[i]), nullptr);
   }
   step();
   for (const SimObjectPtr<NetObject>& g : ghosts)
      EXPECT_TRUE(g.isNull());
}

// A ghost whose owner's ghost goes (the owner left the connection's scope) is only detached;
// the server keeps both.
TEST_F(ComponentLinkTest, OwnerGhostDeletedOnlyDetachesTheComponentGhost)
{
   TestOwner* owner = makeOwner();
   KVG::IComponent* component = manager.CreateComponent(KVG::CID_CHARACTER);
   ASSERT_TRUE(manager.AddComponentToObject(owner->getId(), component));
   step(2);
   SimObjectPtr<NetObject> ownerGhost = ghostOf(owner);
   SimObjectPtr<NetObject> ghostObject = ghostOf(component->GetNetObject());
   ASSERT_FALSE(ownerGhost.isNull());
   ASSERT_FALSE(ghostObject.isNull());
   const SimObjectId ownerGhostId = ownerGhost->getId();

   owner->clearScopeAlways();
   owner->clearGhostable();
   step();
   EXPECT_TRUE(ownerGhost.isNull());
   ASSERT_FALSE(ghostObject.isNull());
   KVG::IComponent* ghost = KVG::ComponentFromObject(ghostObject);
   EXPECT_FALSE(ghost->IsAttached());
   EXPECT_EQ(manager.QueryInterface(ownerGhostId, KVG::CID_CHARACTER), nullptr);
   EXPECT_TRUE(component->IsAttached());
   EXPECT_EQ(manager.QueryInterface(owner->getId(), KVG::CID_CHARACTER), component);
   owner->deleteObject();
}

// The engine deleting a component detaches it from its owner first.
TEST_F(ComponentLinkTest, RemovedComponentLeavesItsOwner)
{
   TestOwner* owner = makeOwner();
   KVG::IComponent* component = manager.CreateComponent(KVG::CID_PROP);
   ASSERT_TRUE(manager.AddComponentToObject(owner->getId(), component));
   component->GetNetObject()->deleteObject();
   EXPECT_EQ(manager.QueryInterface(owner->getId(), KVG::CID_PROP), nullptr);
   EXPECT_FALSE(owner->Has(KVG::CID_PROP));
   ASSERT_FALSE(owner->notices.empty());
   EXPECT_EQ(owner->notices.back(), "detached " + std::to_string(KVG::CID_PROP));
   owner->deleteObject();
}

// A link that names no ghost, or a stream cut short, leaves the receiver detached.
TEST_F(ComponentLinkTest, DamagedLinkLeavesTheReceiverDetached)
{
   TestOwner* owner = makeOwner();
   KVG::IComponent* component = manager.CreateComponent(KVG::CID_BUILDING);
   ASSERT_TRUE(manager.AddComponentToObject(owner->getId(), component));
   step();
   BitStream good;
   ASSERT_EQ(component->GetNetObject()->packUpdate(server, KVG::IDataComponent::OwnerMask, &good), 0u);
   const U32 end = good.getBitPosition();

   struct Case
   {
      const char* name;
      S32 index;   // written over the index; 0 keeps it
      U32 cutBits; // bits dropped from the end
   };
   const Case cases[] = {
      {"index past the table", 0x7FFFFFFF, 0},
      {"negative index", -5, 0},
      {"cut inside the index", 0, 20},
      {"cut before the flags", 0, 34},
   };
   for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      BitStream damaged(good.getBuffer(), good.getByteSize());
      if (c.index != 0) {
         damaged.setBitPosition(end - 32);
         damaged.writeInt(c.index, 32);
      }
      std::vector<U8> bytes(damaged.getBuffer(), damaged.getBuffer() + damaged.getByteSize());
      bytes.resize((end - c.cutBits) / 8);
      BitStream in(bytes.data(), U32(bytes.size()));
      SimObjectPtr<TestBuildingCmp> receiver = new TestBuildingCmp;
      ASSERT_TRUE(receiver->registerObject());
      receiver->unpackUpdate(client, &in);
      EXPECT_FALSE(receiver->IsAttached());
      receiver->deleteObject();
   }
   owner->deleteObject();
}

} // namespace
