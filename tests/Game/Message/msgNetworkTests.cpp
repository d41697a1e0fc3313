// The network route: the class's direction picks the connection, the message arrives as a new
// object that re-enters the router (sent at once when it was sent, posted when it was
// posted), and messages travelling the wrong way or arriving damaged are refused.

#include "engine/net/netObject.h"
#include "tests/Game/Message/msgTestSupport.h"

using namespace msgTest;

namespace msgTest {

// A ghosted object for object references in messages.
class MsgMarker : public NetObject
{
public:
   typedef NetObject Parent;
   DECLARE_CONOBJECT(MsgMarker);
   MsgMarker() { mNetFlags |= ScopeAlways | Ghostable; }
};
IMPLEMENT_CO_NETOBJECT(MsgMarker);

} // namespace msgTest

namespace {

class MsgNetworkTest : public NetworkRouterTest
{
protected:
   void SetUp() override
   {
      NetworkRouterTest::SetUp();
      for (S32 type : {KVG::MSG_KVGOBJDESTROY, KVG::MSG_TIMERFIRE, KVG::MSG_KVGOBJSELECT, KVG::MSG_KVGOBJQUIT,
                       KVG::MSG_KVGOBJMOVE})
         router().RegisterHandler(&handler, type);
   }
   void TearDown() override
   {
      handler.ProcessQueue();
      NetworkRouterTest::TearDown();
   }

   RecordingHandler handler;
};

// Each class goes the way it is registered, whichever side raised it: server-to-client
// classes arrive at the client end, client-to-server ones at the server end.
TEST_F(MsgNetworkTest, DirectionOfTheClassChoosesTheConnection)
{
   struct Case
   {
      const char* name;
      CountedMsg* (*make)();
      bool toClient;
   };
   const Case cases[] = {
      {"guaranteed to client", [] { return static_cast<CountedMsg*>(new ToClientMsg); }, true},
      {"ordered to client", [] { return static_cast<CountedMsg*>(new OrderedToClientMsg); }, true},
      {"to server", [] { return static_cast<CountedMsg*>(new ToServerMsg); }, false},
   };
   for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      handler.handled.clear();
      CountedMsg::deletions = 0;
      CountedMsg* message = c.make();
      message->value = 42;
      message->flag = true;
      const S32 type = message->GetMsgType();
      router().SendMsg(message, KVG::MRT_NETWORK);
      // The connection holds it until it is packed.
      EXPECT_EQ(CountedMsg::deletions, 0u);
      EXPECT_EQ(handler.GetQueuedCount(), 0u);
      networkStep();
      ASSERT_EQ(handler.GetQueuedCount(), 1u);
      handler.ProcessQueue();
      ASSERT_EQ(handler.handled.size(), 1u);
      const RecordingHandler::Handled& got = handler.handled[0];
      EXPECT_NE(got.message, message); // a new object made on arrival
      EXPECT_EQ(got.type, type);
      EXPECT_EQ(got.source, c.toClient ? client->getId() : server->getId());
      EXPECT_EQ(got.value, 42);
      EXPECT_TRUE(got.flag);
      EXPECT_TRUE(got.immediate);
      // The sent copy and the arrived copy, each released once.
      EXPECT_EQ(CountedMsg::deletions, 2u);
   }
}

// A posted network message arrives not immediate and waits for the far side's next world
// tick; a sent one is in the handler's queue within the same arrival.
TEST_F(MsgNetworkTest, PostedArrivesPostedAndSentArrivesSent)
{
   ToClientMsg* posted = new ToClientMsg;
   posted->value = 1;
   router().PostMsg(posted, KVG::MRT_NETWORK);
   router().ProcessQueue(); // this side's world tick hands it to the connection
   ToClientMsg* sent = new ToClientMsg;
   sent->value = 2;
   router().SendMsg(sent, KVG::MRT_NETWORK);

   networkStep();
   ASSERT_EQ(handler.GetQueuedCount(), 1u);
   EXPECT_EQ(router().GetDeferredCount(), 1u);
   router().ProcessQueue(); // the far side's world tick
   ASSERT_EQ(handler.GetQueuedCount(), 2u);
   handler.ProcessQueue();
   ASSERT_EQ(handler.handled.size(), 2u);
   EXPECT_EQ(handler.handled[0].value, 2);
   EXPECT_TRUE(handler.handled[0].immediate);
   EXPECT_EQ(handler.handled[1].value, 1);
   EXPECT_FALSE(handler.handled[1].immediate);
   EXPECT_EQ(CountedMsg::deletions, 4u);
}

// Objects travel as ghost indexes of the carrying connection; one without a ghost is -1.
TEST_F(MsgNetworkTest, ObjectReferencesResolveToTheGhost)
{
   MsgMarker* marker = new MsgMarker;
   ASSERT_TRUE(marker->registerObject());
   MsgMarker* unghosted = new MsgMarker;
   networkStep();
   NetObject* ghost = client->resolveGhost(server->getGhostIndex(marker));
   ASSERT_NE(ghost, nullptr);

   ToClientMsg* first = new ToClientMsg;
   first->object = marker->getId();
   router().SendMsg(first, KVG::MRT_NETWORK);
   ToClientMsg* second = new ToClientMsg;
   second->object = 999999; // no such object
   router().SendMsg(second, KVG::MRT_NETWORK);
   networkStep();
   handler.ProcessQueue();
   ASSERT_EQ(handler.handled.size(), 2u);
   EXPECT_EQ(handler.handled[0].object, ghost->getId());
   EXPECT_EQ(handler.handled[1].object, 0u);
   delete unghosted;
   marker->deleteObject();
}

// Without a connection for the direction, or for a class without a direction, the message is
// dropped and the router's reference released.
TEST_F(MsgNetworkTest, NoConnectionOrNoDirectionDropsTheMessage)
{
   router().SendMsg(new UndirectedMsg, KVG::MRT_NETWORK);
   EXPECT_EQ(CountedMsg::deletions, 1u);
   client->deleteObject(); // the pair goes
   router().SendMsg(new ToClientMsg, KVG::MRT_NETWORK);
   router().SendMsg(new ToServerMsg, KVG::MRT_NETWORK);
   router().PostMsg(new ToServerMsg, KVG::MRT_NETWORK);
   router().ProcessQueue();
   EXPECT_EQ(CountedMsg::deletions, 4u);
   networkStep();
   EXPECT_EQ(handler.GetQueuedCount(), 0u);
}

// The engine refuses a message whose class does not match the connection it arrives on.
TEST_F(MsgNetworkTest, WrongDirectionIsRefused)
{
   ToClientMsg* wrongWay = new ToClientMsg;
   ASSERT_TRUE(client->postNetEvent(wrongWay)); // client end to server end
   ToServerMsg* alsoWrong = new ToServerMsg;
   ASSERT_TRUE(server->postNetEvent(alsoWrong)); // server end to client end
   networkStep();
   EXPECT_TRUE(printed("Invalid Packet."));
   EXPECT_EQ(handler.GetQueuedCount(), 0u);
   EXPECT_EQ(router().GetDeferredCount(), 0u);
   // The sent objects are released after packing; the refused arrivals are never kept.
   EXPECT_EQ(CountedMsg::deletions, 4u);
}

// A payload that reads past what was written is refused with a clear error; the messages
// after it in the packet still arrive.
TEST_F(MsgNetworkTest, DamagedMessageIsDroppedAndTheRestArrive)
{
   router().SendMsg(new TruncatedMsg, KVG::MRT_NETWORK);
   ToClientMsg* after = new ToClientMsg;
   after->value = 7;
   router().SendMsg(after, KVG::MRT_NETWORK);
   networkStep();
   EXPECT_TRUE(printed("Invalid Packet."));
   handler.ProcessQueue();
   ASSERT_EQ(handler.handled.size(), 1u);
   EXPECT_EQ(handler.handled[0].value, 7);
   EXPECT_EQ(CountedMsg::deletions, 4u);
}

} // namespace
