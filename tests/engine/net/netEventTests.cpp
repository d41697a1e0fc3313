// Network events through the local pair: delivery order, directions, reference counts.

#include "tests/engine/net/netTestSupport.h"

using namespace netTest;

class NetEventTest : public PairTest
{
protected:
   std::vector<S32> arrivedValues(bool atClientEnd) const
   {
      std::vector<S32> values;
      for (const TallyEvent::Arrival& a : TallyEvent::arrivals)
         if (a.atClientEnd == atClientEnd)
            values.push_back(a.value);
      return values;
   }
};

TEST_F(NetEventTest, EventsPostedOnEitherEndArriveInOrderInTheSameFrame)
{
   for (S32 v : {1, 2, 3})
      EXPECT_TRUE(server->postNetEvent(new TallyEvent(v)));
   for (S32 v : {10, 20})
      EXPECT_TRUE(client->postNetEvent(new TallyEvent(v)));
   EXPECT_TRUE(TallyEvent::arrivals.empty());
   step();
   EXPECT_EQ(arrivedValues(true), (std::vector<S32>{1, 2, 3}));
   EXPECT_EQ(arrivedValues(false), (std::vector<S32>{10, 20}));
   // The posted copies and the arrived ones.
   EXPECT_EQ(TallyEvent::deletions, 10u);
   // Each arrival knows the connection it came in on.
   for (const TallyEvent::Arrival& a : TallyEvent::arrivals)
      EXPECT_EQ(a.source, a.atClientEnd ? client->getId() : server->getId());
}

// The arrival rule: an ordered event is held across process; any other is processed unheld
// and released once afterwards, which the reference its process takes balances. An event
// kept by a holder lives until the holder releases it; a plain event is freed either way.
TEST_F(NetEventTest, ReferenceCountsOfArrivingEvents)
{
   struct Case
   {
      NetEvent::GuaranteeType guarantee;
      bool balance;
      bool keep;
      S32 refsInProcess;
      U32 deletedAfterStep;
   };
   const Case cases[] = {
      {NetEvent::GuaranteedOrdered, true, false, 1, 1}, {NetEvent::GuaranteedOrdered, true, true, 2, 0},
      {NetEvent::Guaranteed, true, false, 1, 1},        {NetEvent::Guaranteed, true, true, 2, 0},
      {NetEvent::Guaranteed, false, false, 0, 1},       {NetEvent::Unguaranteed, true, false, 1, 1},
      {NetEvent::Unguaranteed, true, true, 2, 0},       {NetEvent::Unguaranteed, false, false, 0, 1},
   };
   for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message()
                   << "guarantee " << c.guarantee << " balance " << c.balance << " keep " << c.keep);
      TallyEvent::reset();
      TallyEvent::balanceUnordered = c.balance;
      TallyEvent* ev = new TallyEvent(5, c.guarantee, c.keep);
      EXPECT_EQ(ev->getRefCount(), 0);
      ASSERT_TRUE(server->postNetEvent(ev));
      EXPECT_EQ(ev->getRefCount(), 1);
      step();
      ASSERT_EQ(TallyEvent::arrivals.size(), 1u);
      EXPECT_EQ(TallyEvent::arrivals[0].refsInProcess, c.refsInProcess);
      // The sender's copy is released once packed; the far end's copy follows the rule.
      EXPECT_EQ(TallyEvent::deletions, 1u + c.deletedAfterStep);
      if (c.keep) {
         ASSERT_EQ(TallyEvent::kept.size(), 1u);
         EXPECT_EQ(TallyEvent::kept[0]->getRefCount(), 1);
         EXPECT_EQ(TallyEvent::kept[0]->getGuaranteeType(), c.guarantee);
         TallyEvent::kept[0]->decRef();
         TallyEvent::kept.clear();
         EXPECT_EQ(TallyEvent::deletions, 2u);
      }
   }
}

TEST_F(NetEventTest, PostingWithoutAConnectionTakesNoReference)
{
   NetConnection* lone = new NetConnection;
   ASSERT_TRUE(lone->registerObject());
   TallyEvent* ev = new TallyEvent(1);
   EXPECT_FALSE(lone->postNetEvent(ev));
   EXPECT_EQ(ev->getRefCount(), 0);
   client->disconnect();
   EXPECT_FALSE(server->postNetEvent(ev));
   EXPECT_EQ(ev->getRefCount(), 0);
   delete ev;
   EXPECT_EQ(TallyEvent::deletions, 1u);
   EXPECT_FALSE(server->postNetEvent(nullptr));
}

TEST_F(NetEventTest, QueuedEventsAreReleasedWhenTheConnectionCloses)
{
   server->postNetEvent(new TallyEvent(1));
   client->postNetEvent(new TallyEvent(2));
   client->disconnect();
   EXPECT_EQ(TallyEvent::deletions, 2u);
   step();
   EXPECT_TRUE(TallyEvent::arrivals.empty());
}

TEST_F(NetEventTest, EventsArrivingTheWrongWayAreRejected)
{
   struct Case
   {
      bool postOnServer;
      bool serverToClientClass;
      bool delivered;
   };
   const Case cases[] = {
      {true, true, true},
      {false, false, true},
      {true, false, false},
      {false, true, false},
   };
   for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message()
                   << "on server " << c.postOnServer << " to-client class " << c.serverToClientClass);
      TallyEvent::reset();
      lines().clear();
      NetEvent* ev = c.serverToClientClass ? static_cast<NetEvent*>(new ToClientEvent(3))
                                           : static_cast<NetEvent*>(new ToServerEvent(3));
      ASSERT_TRUE((c.postOnServer ? server : client)->postNetEvent(ev));
      // A following event still arrives.
      (c.postOnServer ? server : client)->postNetEvent(new TallyEvent(4));
      step();
      EXPECT_EQ(printed("Invalid Packet."), !c.delivered);
      std::vector<S32> values;
      for (const TallyEvent::Arrival& a : TallyEvent::arrivals)
         values.push_back(a.value);
      const std::vector<S32> expected = c.delivered ? std::vector<S32>{3, 4} : std::vector<S32>{4};
      EXPECT_EQ(values, expected);
      // Rejected or not, every copy is freed once: two posted, two made on arrival.
      EXPECT_EQ(TallyEvent::deletions, 4u);
   }
}

TEST_F(NetEventTest, AnEventPackedWithAGhostCreationResolvesIt)
{
   Beacon* beacon = makeServerObject();
   // Posted before the ghost exists; packed after its creation in the same packet.
   LinkEvent* ev = new LinkEvent;
   ev->target = beacon;
   ASSERT_TRUE(server->postNetEvent(ev));
   step();
   ASSERT_EQ(LinkEvent::resolved.size(), 1u);
   EXPECT_GE(LinkEvent::resolved[0].index, 0);
   EXPECT_EQ(LinkEvent::resolved[0].ghost, ghostOf(beacon));
   EXPECT_NE(LinkEvent::resolved[0].ghost, nullptr);
}

TEST_F(NetEventTest, StringHandlesCrossAsTextAndTheReceiverHoldsItsOwnReference)
{
   LinkEvent* ev = new LinkEvent;
   NetStringTable::addHandle(ev->name, "North Gate");
   const U32 index = ev->name.getIndex();
   ASSERT_NE(index, 0u);
   ASSERT_TRUE(server->postNetEvent(ev));
   step();
   ASSERT_EQ(LinkEvent::resolved.size(), 1u);
   EXPECT_EQ(LinkEvent::resolved[0].name, "North Gate");
   // Both events released theirs when deleted.
   EXPECT_EQ(NetStringTable::getRefCount(index), 0u);
   EXPECT_STREQ(NetStringTable::lookupString(index), "");
}
