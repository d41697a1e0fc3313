// The object manager as a message handler: it listens to a message type while components that
// want it exist, and hands each such message to every server component of the subscribed
// types, in type order and then owner-id order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Message/ms_msgsys.h"
#include "Game/World/ObjectSystem/os_iobjectman.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "tests/Game/World/ObjectSystem/testComponents.h"

using namespace testComponents;

namespace {

// Adds three things to the shared fixture: a probe of the router, a send-and-handle step, and a
// way to compare delivery as text. Components write a journal line for each message they get, so a
// test can check who was reached and in what order by comparing whole lists of strings.
class ObjectManMessageTest : public ObjectManTest
{
protected:
   // Asks the router, not the manager's own counter, so a test can check that the two agree.
   bool Listens(S32 type) const { return KVG::KVMsgRouter::Get().IsHandlerRegistered(manager, type); }

   // Sent at once into the manager's queue, handled in the manager's step.
   void Deliver(S32 type)
   {
      // The message is not deleted by the test: sending hands it over, and TestMsg::deletions
      // shows when it has been released.
      KVG::KVMsgRouter::Get().SendMsg(new TestMsg(type), KVG::MRT_LOCAL);
      manager->Update(0.01f);
   }

   static std::vector<std::string> MessageLines()
   {
      std::vector<std::string> out;
      // The journal also holds other kinds of lines, such as those for notices. Searching
      // backwards from position 0 matches just at the start, so this is a prefix test, and the
      // order of delivery is kept.
      for (const std::string& line : Journal())
         if (line.rfind("message", 0) == 0)
            out.push_back(line);
      return out;
   }
   static std::string Line(const char* kind, const SimObject* owner, S32 type)
   {
      // For a building whose owner has id 1500 and message type 10 this gives "message Building
      // 1500 10", which has to match the components' journal text exactly.
      return std::string("message ") + kind + " " + std::to_string(owner->getId()) + " " +
             std::to_string(type);
   }
};

} // namespace

TEST_F(ObjectManMessageTest, CountersRegisterAndUnregisterTheManager)
{
   EXPECT_FALSE(Listens(KVG::MSG_KVGOBJDESTROY));
   KVG::IComponent* first = manager->CreateComponent(KVG::CID_BUILDING);
   KVG::IComponent* second = manager->CreateComponent(KVG::CID_BUILDING);
   // In the default registration characters do not want these messages, so the counts below stay
   // at the two buildings.
   manager->CreateComponent(KVG::CID_CHARACTER);

   for (const S32 type : {KVG::MSG_KVGOBJDESTROY, KVG::MSG_KVGOBJQUIT}) {
      EXPECT_EQ(manager->GetSubscriptionCount(type), 2) << type;
      EXPECT_TRUE(Listens(type)) << type;
   }
   EXPECT_EQ(manager->GetSubscriptionCount(KVG::MSG_KVGOBJMOVE), 0);
   // Two subscribers still mean one handler: the manager registers when a count leaves zero, and a
   // second registration would show here as 2.
   EXPECT_EQ(KVG::KVMsgRouter::Get().GetHandlerCount(KVG::MSG_KVGOBJDESTROY), 1u) << "registered once";

   manager->DestroyComponent(first);
   EXPECT_EQ(manager->GetSubscriptionCount(KVG::MSG_KVGOBJDESTROY), 1);
   // One building remains, so the manager must go on listening; it may leave the router just when
   // the count is back at zero.
   EXPECT_TRUE(Listens(KVG::MSG_KVGOBJDESTROY));

   manager->DestroyComponent(second);
   for (const S32 type : {KVG::MSG_KVGOBJDESTROY, KVG::MSG_KVGOBJQUIT}) {
      EXPECT_EQ(manager->GetSubscriptionCount(type), 0) << type;
      EXPECT_FALSE(Listens(type)) << type;
   }
   // Types on either side of the valid range, -1 and MSG_COUNT itself, answer 0 instead of
   // failing.
   EXPECT_EQ(manager->GetSubscriptionCount(-1), 0);
   EXPECT_EQ(manager->GetSubscriptionCount(KVG::MSG_COUNT), 0);
}

TEST_F(ObjectManMessageTest, ComponentsNotMadeByTheManagerDoNotDriveTheCountBelowZero)
{
   // Made with plain new, this building has not passed through CreateComponent, so its
   // subscription was not counted.
   TestBuildingCmp* madeElsewhere = new TestBuildingCmp;
   ASSERT_TRUE(madeElsewhere->registerObject());
   manager->DestroyComponent(madeElsewhere);
   EXPECT_EQ(manager->GetSubscriptionCount(KVG::MSG_KVGOBJDESTROY), 0);

   // Had the count dropped to -1 above, this creation would only bring it back to 0 and the
   // manager would not start listening.
   manager->CreateComponent(KVG::CID_BUILDING);
   EXPECT_EQ(manager->GetSubscriptionCount(KVG::MSG_KVGOBJDESTROY), 1);
   EXPECT_TRUE(Listens(KVG::MSG_KVGOBJDESTROY));
}

TEST_F(ObjectManMessageTest, ClientComponentsAreNeitherUncountedNorGivenMessages)
{
   TestOwner* owner = MakeOwner();
   // This server building keeps the manager subscribed. Without it the message would go nowhere
   // and the empty list below would prove nothing.
   Make<TestBuildingCmp>(KVG::CID_BUILDING, MakeOwner());
   TestBuildingCmp* clientSide = new TestBuildingCmp;
   clientSide->setClientOnly();
   ASSERT_TRUE(clientSide->registerObject());
   ASSERT_TRUE(manager->AddComponentToObject(owner->getId(), clientSide));

   Deliver(KVG::MSG_KVGOBJDESTROY);
   EXPECT_TRUE(clientSide->messages.empty());

   manager->DestroyComponent(clientSide);
   // The count still stands for the server building alone; taking the client component off it
   // would give 0 and silence the manager.
   EXPECT_EQ(manager->GetSubscriptionCount(KVG::MSG_KVGOBJDESTROY), 1);
}

TEST_F(ObjectManMessageTest, RoutesByTypeThenOwnerAndReleasesTheMessageOnce)
{
   // Counts move as components are created, so the extra subscription for characters is made
   // before the first one exists.
   manager->RegisterToMsgType(KVG::CID_CHARACTER, KVG::MSG_KVGOBJDESTROY);
   TestOwner* a = MakeOwner();
   TestOwner* b = MakeOwner();
   TestOwner* c = MakeOwner();
   // Made out of order: the delivery order is the owners', not the creation's.
   Make<TestCharacterCmp>(KVG::CID_CHARACTER, b);
   Make<TestBuildingCmp>(KVG::CID_BUILDING, c);
   Make<TestCharacterCmp>(KVG::CID_CHARACTER, a);
   Make<TestBuildingCmp>(KVG::CID_BUILDING, a);
   // Props want neither of the messages that have takers here, so this one must not appear in the
   // lists.
   Make<TestPropCmp>(KVG::CID_PROP, b);

   KVG::KVMsgRouter::Get().SendMsg(new TestMsg(KVG::MSG_KVGOBJDESTROY), KVG::MRT_LOCAL);
   EXPECT_EQ(manager->GetQueuedCount(), 1u);
   EXPECT_EQ(TestMsg::deletions, 0u) << "the manager's queue holds it";
   manager->Update(0.01f);

   // Buildings (kind 3) come before characters (kind 5). Within a kind, a precedes b and c because
   // owners made earlier have the lower ids, although b's character was created first of all.
   EXPECT_EQ(MessageLines(), (std::vector<std::string>{
                                Line("Building", a, 10),
                                Line("Building", c, 10),
                                Line("Character", a, 10),
                                Line("Character", b, 10),
                             }));
   EXPECT_EQ(TestMsg::deletions, 1u);
   EXPECT_EQ(manager->GetQueuedCount(), 0u);

   Journal().clear();
   Deliver(KVG::MSG_KVGOBJQUIT);
   // The characters were added for the destroy message alone, so this type (11) still reaches just
   // the buildings.
   EXPECT_EQ(MessageLines(), (std::vector<std::string>{Line("Building", a, 11), Line("Building", c, 11)}));

   Journal().clear();
   Deliver(KVG::MSG_KVGOBJMOVE);
   EXPECT_TRUE(MessageLines().empty()) << "no type wants it";
   // One deletion for each of the three messages sent, the one without takers included.
   EXPECT_EQ(TestMsg::deletions, 3u);
}

TEST_F(ObjectManMessageTest, AHandlerMayDestroyComponentsMidRoute)
{
   TestOwner* owners[4] = {MakeOwner(), MakeOwner(), MakeOwner(), MakeOwner()};
   TestBuildingCmp* buildings[4];
   for (int i = 0; i < 4; i++)
      buildings[i] = Make<TestBuildingCmp>(KVG::CID_BUILDING, owners[i]);
   // The first destroys the next one; the third deletes its own owner (and so itself).
   buildings[0]->onMessage = [&] { manager->DestroyComponent(buildings[1]); };
   TestOwner* third = owners[2];
   buildings[2]->onMessage = [third] { third->deleteObject(); };
   // Built before delivery, because Line reads the owner's id and the third owner is deleted while
   // the message is being routed.
   const std::vector<std::string> expected = {
      Line("Building", owners[0], 10),
      Line("Building", owners[2], 10),
      Line("Building", owners[3], 10),
   };

   Deliver(KVG::MSG_KVGOBJDESTROY);

   EXPECT_EQ(MessageLines(), expected);
   // Of four buildings, one was destroyed directly and one went with its owner, which leaves two
   // in both the map and the count.
   EXPECT_EQ(manager->GetDatabase().GetMap(KVG::CID_BUILDING).size(), 2u);
   EXPECT_EQ(manager->GetSubscriptionCount(KVG::MSG_KVGOBJDESTROY), 2);
}

TEST_F(ObjectManMessageTest, RegistersForItsOwnMessageType)
{
   // This subscription is the manager's own and needs no component to exist.
   manager->RegisterForMsgs();
   EXPECT_TRUE(Listens(KVG::MSG_FADE));
}

TEST_F(ObjectManMessageTest, InstallsItselfAsTheWorldTicksManagerAndGivesThePlaceBack)
{
   EXPECT_EQ(KVG::IObjectMan::GetInstalled(), manager);
   EXPECT_EQ(KVG::ObjectMan::GetInstance(), manager);
   {
      // Constructing a second manager puts it in place of the first under both lookups. Its
      // destructor at the end of the block must restore the earlier one, or later calls would
      // reach a dead object.
      KVG::ObjectMan second;
      EXPECT_EQ(KVG::IObjectMan::GetInstalled(), &second);
      EXPECT_EQ(KVG::ObjectMan::GetInstance(), &second);
   }
   EXPECT_EQ(KVG::IObjectMan::GetInstalled(), manager);
   EXPECT_EQ(KVG::ObjectMan::GetInstance(), manager);

   // A message posted in one world tick reaches the components in the next.
   Make<TestBuildingCmp>(KVG::CID_BUILDING, MakeOwner());
   KVG::KVMsgRouter::Get().PostMsg(new TestMsg(KVG::MSG_KVGOBJDESTROY), KVG::MRT_LOCAL);
   EXPECT_TRUE(MessageLines().empty());
   // A posted message waits twice: in the router until ProcessQueue, then in the manager's queue
   // until Update. Swapping these two calls would delay delivery by one more step.
   KVG::IMsgRouter::Get().ProcessQueue();
   KVG::IObjectMan::Get().Update(0.01f);
   EXPECT_EQ(MessageLines().size(), 1u);
   EXPECT_EQ(TestMsg::deletions, 1u);
}
