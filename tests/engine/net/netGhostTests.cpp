// Ghosting through the local pair: creation from the first update, dirty groups, retained
// bits, deletion, ghost indices and scoping.

#include "tests/engine/net/netTestSupport.h"

using namespace netTest;

// Drives a connected server and client and checks what the server's objects turn into on the
// client. A test makes or changes objects on the server end, calls step() to let packets cross,
// then finds the counterpart through ghostOf or a ghost index. Changes to server objects reach
// their ghosts with a step, so checks placed before one describe state still pending. Beacon
// counts its reads, scope marks and detaches and journals its adds, which lets a test tell what
// was sent as well as where things ended up.
class NetGhostTest : public PairTest
{};

TEST_F(NetGhostTest, FirstUpdateCreatesASeparateGhostBeforeItsAdd)
{
   Beacon::makeHelperInConstructor = true;
   // Starts at the opposite of the expected result, so the check for false further down passes
   // only if the constructor's helper really wrote the flag.
   Beacon::helperWasGhost = true;
   Beacon* beacon = new Beacon;
   beacon->light = 7;
   beacon->colour = 3;
   ASSERT_TRUE(beacon->registerObject());
   step();

   Beacon* ghost = ghostOf(beacon);
   ASSERT_NE(ghost, nullptr);
   EXPECT_NE(ghost, beacon);
   EXPECT_TRUE(ghost->isGhost());
   EXPECT_TRUE(ghost->isClientObject());
   EXPECT_TRUE(beacon->isServerObject());
   EXPECT_TRUE(ghost->isProperlyAdded());
   EXPECT_NE(ghost->getId(), beacon->getId());
   EXPECT_EQ(ghost->getGroup(), nullptr);
   EXPECT_EQ(ghost->light, 7);
   EXPECT_EQ(ghost->colour, 3);
   // The constructor could tell it was making a ghost, and onAdd saw the unpacked state.
   EXPECT_TRUE(ghost->constructedAsGhost);
   EXPECT_TRUE(ghost->ghostInConstructor);
   EXPECT_FALSE(Beacon::helperWasGhost);
   EXPECT_FALSE(beacon->constructedAsGhost);
   EXPECT_FALSE(beacon->ghostInConstructor);
   Beacon::makeHelperInConstructor = false;
   EXPECT_EQ(journal(), (std::vector<std::string>{"add server light 7", "add ghost light 7"}));
}

TEST_F(NetGhostTest, LaterUpdatesCarryOnlyTheDirtyGroups)
{
   Beacon* beacon = makeServerObject();
   step();
   Beacon* ghost = ghostOf(beacon);
   ASSERT_NE(ghost, nullptr);
   // Creation itself reads each group once, so the counts below are measured from 1, not 0.
   EXPECT_EQ(ghost->lightReads, 1u);
   EXPECT_EQ(ghost->colourReads, 1u);

   beacon->setLight(11);
   step();
   EXPECT_EQ(ghost->light, 11);
   EXPECT_EQ(ghost->lightReads, 2u);
   EXPECT_EQ(ghost->colourReads, 1u);

   // Nothing dirty: nothing is sent.
   step();
   EXPECT_EQ(ghost->lightReads, 2u);

   beacon->setColour(5);
   // Two changes before one step merge into a single update: the ghost gets 6, and colourReads
   // goes from 1 to 2, not 3.
   beacon->setColour(6);
   step();
   EXPECT_EQ(ghost->colour, 6);
   EXPECT_EQ(ghost->colourReads, 2u);
   EXPECT_EQ(ghost->lightReads, 2u);
}

// The owner-link race: the referring object's ghost is created first, its target's a packet
// later; the reference is retained and arrives with a later update.
TEST_F(NetGhostTest, ReferenceToAGhostNotYetCreatedArrivesLater)
{
   // Creations go out in id order, so with one per packet the component, made first, reaches the
   // client a packet before the owner it links to.
   server->setMaxGhostCreatesPerPacket(1);
   Beacon* component = makeServerObject();
   Beacon* owner = makeServerObject();
   component->setLink(owner);

   step();
   Beacon* componentGhost = ghostOf(component);
   ASSERT_NE(componentGhost, nullptr);
   EXPECT_EQ(server->getGhostIndex(owner), -1);
   EXPECT_EQ(componentGhost->linkIndex, -1);
   EXPECT_TRUE(componentGhost->linkGhost.isNull());

   // Up to three more packets are allowed, because the test requires that the link arrives but not
   // in which packet. The loop ends as soon as it does.
   for (int i = 0; i < 3 && componentGhost->linkGhost.isNull(); i++)
      step();
   Beacon* ownerGhost = ghostOf(owner);
   ASSERT_NE(ownerGhost, nullptr);
   EXPECT_EQ(componentGhost->linkGhost.getObject(), ownerGhost);
   EXPECT_EQ(componentGhost->linkIndex, server->getGhostIndex(owner));

   // Once delivered, the link is not sent again.
   const S32 before = componentGhost->linkIndex;
   // Overwrites the ghost's copy with a marker. If the link were sent again, unpacking would
   // replace -99 with the real index.
   componentGhost->linkIndex = -99;
   step();
   EXPECT_EQ(componentGhost->linkIndex, -99);
   // Guards the marker: had the real index been -99, the check above could not tell a resend from
   // silence.
   EXPECT_NE(before, -99);
}

TEST_F(NetGhostTest, GhostIndexIsMinusOneUntilTheCreationIsWritten)
{
   Beacon* beacon = makeServerObject();
   EXPECT_EQ(server->getGhostIndex(beacon), -1);
   EXPECT_EQ(client->getGhostIndex(beacon), -1);
   step();
   const S32 index = server->getGhostIndex(beacon);
   ASSERT_GE(index, 0);
   Beacon* ghost = ghostOf(beacon);
   ASSERT_NE(ghost, nullptr);
   // The client gives a ghost its own index; the server has none for a ghost.
   EXPECT_EQ(client->getGhostIndex(ghost), index);
   EXPECT_EQ(server->getGhostIndex(ghost), -1);
   EXPECT_EQ(server->resolveObjectFromGhostIndex(index), beacon);
   EXPECT_EQ(server->getGhostIndex(nullptr), -1);
}

TEST_F(NetGhostTest, ResolvingOutOfRangeOrEmptyIndicesGivesNull)
{
   Beacon* beacon = makeServerObject();
   step();
   const S32 used = server->getGhostIndex(beacon);
   ASSERT_GE(used, 0);
   // Covers negative values, the slot after the only one in use, and both ends of S32: the cast
   // turns 0x80000000 into the lowest S32. Each must give null instead of reading outside the
   // table.
   for (S32 index : {-1, -5, used + 1, 8191, 8192, 100000, S32(0x7FFFFFFF), S32(0x80000000)}) {
      SCOPED_TRACE(index);
      EXPECT_EQ(client->resolveGhost(index), nullptr);
      EXPECT_EQ(server->resolveObjectFromGhostIndex(index), nullptr);
   }
   // Each end answers only for its own table.
   EXPECT_EQ(server->resolveGhost(used), nullptr);
   EXPECT_EQ(client->resolveObjectFromGhostIndex(used), nullptr);
}

TEST_F(NetGhostTest, DeletingTheServerObjectDeletesItsGhostAndFreesTheIndex)
{
   Beacon* first = makeServerObject();
   Beacon* second = makeServerObject();
   step();
   const S32 firstIndex = server->getGhostIndex(first);
   // SimObjectPtr becomes null when its object is deleted, so the test can watch the ghost go. A
   // raw pointer would be left dangling.
   SimObjectPtr<Beacon> ghost = ghostOf(first);
   ASSERT_FALSE(ghost.isNull());

   first->deleteObject();
   EXPECT_FALSE(ghost.isNull()); // goes with the next packet
   step();
   EXPECT_TRUE(ghost.isNull());
   EXPECT_EQ(client->resolveGhost(firstIndex), nullptr);
   EXPECT_NE(ghostOf(second), nullptr);

   // The lowest free index is used again.
   Beacon* third = makeServerObject();
   step();
   EXPECT_EQ(server->getGhostIndex(third), firstIndex);
   EXPECT_NE(ghostOf(third), nullptr);
}

TEST_F(NetGhostTest, ObjectDeletedBeforeItsCreationLeavesNoGhost)
{
   // Taken before the beacon exists, so equal counts at the end show both that the server object
   // is gone and that no ghost was made for it.
   const U32 liveBefore = Beacon::liveCount;
   Beacon* beacon = makeServerObject();
   beacon->deleteObject();
   step();
   EXPECT_EQ(Beacon::liveCount, liveBefore);
}

TEST_F(NetGhostTest, CreationsArriveInIdOrderAndRespectTheLimit)
{
   server->setMaxGhostCreatesPerPacket(2);
   std::vector<Beacon*> beacons;
   for (S32 i = 0; i < 5; i++) {
      beacons.push_back(makeServerObject());
      beacons.back()->light = i;
   }
   step();
   std::vector<std::string> ghostAdds;
   // The journal holds server adds too. Searching backwards from position 0 can match only at the
   // start of a line, so this keeps just the ghost adds, in order of arrival.
   for (const std::string& line : journal())
      if (line.rfind("add ghost", 0) == 0)
         ghostAdds.push_back(line);
   EXPECT_EQ(ghostAdds, (std::vector<std::string>{"add ghost light 0", "add ghost light 1"}));
   // Three beacons are left at two per packet, so two more steps are needed: one for 2 and 3, one
   // for 4.
   step(2);
   for (Beacon* b : beacons)
      EXPECT_NE(ghostOf(b), nullptr);
}

TEST_F(NetGhostTest, ClientOnlyObjectsAreNeverGhosted)
{
   Beacon* local = new Beacon;
   local->setClientOnly();
   ASSERT_TRUE(local->registerObject());
   // Even an explicit request to scope the object does not override client-only; its index is
   // still -1 after the step.
   server->objectLocalScopeAlways(local);
   step();
   EXPECT_TRUE(local->isClientObject());
   EXPECT_FALSE(local->isServerObject());
   EXPECT_EQ(server->getGhostIndex(local), -1);
   EXPECT_EQ(client->getGhostIndex(local), -1);
}

TEST_F(NetGhostTest, ExplicitScopeGhostsObjectsThatAreNotGhostable)
{
   Beacon* hidden = new Beacon;
   hidden->makeUnscoped();
   ASSERT_TRUE(hidden->registerObject());
   step();
   EXPECT_EQ(server->getGhostIndex(hidden), -1);

   // Scoping through the connection is separate from the object's own setting, so this brings in
   // an object that the step above left out.
   server->objectLocalScopeAlways(hidden);
   step();
   SimObjectPtr<Beacon> ghost = ghostOf(hidden);
   ASSERT_FALSE(ghost.isNull());
   EXPECT_GE(hidden->scopeMarks, 1u);

   server->objectLocalClearAlways(hidden);
   // The detach is counted on the server at once, while the ghost's removal is checked after the
   // step that carries it.
   EXPECT_EQ(hidden->detaches, 1u);
   step();
   EXPECT_TRUE(ghost.isNull());
   EXPECT_EQ(server->getGhostIndex(hidden), -1);
}

TEST_F(NetGhostTest, ScopeMarkedEveryPacketAndDetachedWhenScopeAlwaysClears)
{
   Beacon* beacon = makeServerObject();
   step(3);
   // A lower bound of one mark per step; extra marks do not fail the test.
   EXPECT_GE(beacon->scopeMarks, 3u);
   SimObjectPtr<Beacon> ghost = ghostOf(beacon);
   ASSERT_FALSE(ghost.isNull());

   beacon->clearScopeAlways();
   EXPECT_EQ(beacon->detaches, 1u);
   step();
   EXPECT_TRUE(ghost.isNull());

   // Setting it again brings a fresh ghost.
   beacon->setScopeAlways();
   step();
   EXPECT_NE(ghostOf(beacon), nullptr);
}

TEST_F(NetGhostTest, ScopeAlwaysKeepsAnExplicitlyScopedObjectAfterClearing)
{
   Beacon* beacon = makeServerObject();
   // The object now has two reasons to be in scope. Clearing its own flag leaves this one, so the
   // ghost stays and no detach is counted.
   server->objectLocalScopeAlways(beacon);
   step();
   SimObjectPtr<Beacon> ghost = ghostOf(beacon);
   beacon->clearScopeAlways();
   step();
   EXPECT_FALSE(ghost.isNull());
   EXPECT_EQ(beacon->detaches, 0u);
}

TEST_F(NetGhostTest, DetachObjectDeletesTheGhost)
{
   Beacon* beacon = makeServerObject();
   // Taken out of automatic scoping before any step, so the ghost comes from the explicit call on
   // the next line.
   beacon->makeUnscoped();
   server->objectLocalScopeAlways(beacon);
   step();
   SimObjectPtr<Beacon> ghost = ghostOf(beacon);
   ASSERT_FALSE(ghost.isNull());
   server->detachObject(beacon);
   step();
   EXPECT_TRUE(ghost.isNull());
   EXPECT_EQ(beacon->detaches, 1u);
}

TEST_F(NetGhostTest, ResetGhostingDeletesEveryGhostUntilActivatedAgain)
{
   Beacon* a = makeServerObject();
   Beacon* b = makeServerObject();
   step();
   SimObjectPtr<Beacon> ghostA = ghostOf(a);
   SimObjectPtr<Beacon> ghostB = ghostOf(b);
   ASSERT_FALSE(ghostA.isNull());

   // Ghosting reads as off immediately, but the ghosts themselves are deleted by the next packet,
   // hence the step before they are checked.
   server->resetGhosting();
   EXPECT_FALSE(server->isGhostingTo());
   step();
   EXPECT_TRUE(ghostA.isNull());
   EXPECT_TRUE(ghostB.isNull());
   EXPECT_EQ(server->getGhostIndex(a), -1);

   // No scope calls are repeated here: both beacons are still scope-always, so activation alone
   // brings their ghosts back.
   server->activateGhosting();
   step();
   EXPECT_NE(ghostOf(a), nullptr);
   EXPECT_NE(ghostOf(b), nullptr);
}

TEST_F(NetGhostTest, ScopingBeforeActivationTakesEffectWhenGhostingStarts)
{
   // The pair starts with ghosting already active, so it is switched off first to get a connection
   // waiting for activation.
   server->resetGhosting();
   step();
   Beacon* beacon = makeServerObject();
   beacon->makeUnscoped();
   // The request is remembered while ghosting is off. A step leaves the index at -1, and the ghost
   // appears after activation without a second call.
   server->objectInScope(beacon);
   step();
   EXPECT_EQ(server->getGhostIndex(beacon), -1);
   server->activateGhosting();
   step();
   EXPECT_NE(ghostOf(beacon), nullptr);
}

TEST_F(NetGhostTest, AnUpdateReadWrongDoesNotCorruptTheNextOne)
{
   // Made first, so its badly read record comes ahead of the tidy one. Light 2 on the tidy ghost
   // then shows that reading resumed at the right place.
   SloppyBeacon* sloppy = makeServerObject<SloppyBeacon>();
   sloppy->light = 1;
   Beacon* tidy = makeServerObject();
   tidy->light = 2;
   step();
   EXPECT_TRUE(printed("Invalid Packet."));
   ASSERT_NE(ghostOf(tidy), nullptr);
   EXPECT_EQ(ghostOf(tidy)->light, 2);
   ASSERT_NE(ghostOf<SloppyBeacon>(sloppy), nullptr);
   // The misread is reported, yet the ghost is kept along with the value it did read.
   EXPECT_EQ(ghostOf<SloppyBeacon>(sloppy)->light, 1);
}

TEST_F(NetGhostTest, DisconnectDeletesGhostsAndIsolatesTheEnds)
{
   Beacon* beacon = makeServerObject();
   step();
   SimObjectPtr<Beacon> ghost = ghostOf(beacon);
   ASSERT_FALSE(ghost.isNull());
   client->disconnect();
   // Closing the connection deletes ghosts on the spot; unlike a deletion on the server, it needs
   // no step.
   EXPECT_TRUE(ghost.isNull());
   EXPECT_FALSE(server->isEstablished());
   EXPECT_FALSE(client->isEstablished());
   EXPECT_EQ(server->getGhostIndex(beacon), -1);
   beacon->setLight(4); // no connection left to mark
   step();
}

TEST_F(NetGhostTest, DeletingTheClientEndDeletesItsGhosts)
{
   Beacon* beacon = makeServerObject();
   step();
   SimObjectPtr<Beacon> ghost = ghostOf(beacon);
   ASSERT_FALSE(ghost.isNull());
   client->deleteObject();
   // The client end no longer exists, so the fixture's pointer is cleared before step() runs
   // again.
   client = nullptr;
   EXPECT_TRUE(ghost.isNull());
   EXPECT_FALSE(server->isEstablished());
   step();
}

TEST_F(NetGhostTest, GhostDeletedOnTheClientLeavesAnEmptySlot)
{
   Beacon* beacon = makeServerObject();
   step();
   const S32 index = server->getGhostIndex(beacon);
   Beacon* ghost = ghostOf(beacon);
   ASSERT_NE(ghost, nullptr);
   ghost->deleteObject();
   EXPECT_EQ(client->resolveGhost(index), nullptr);
   // Later updates for that index are skipped.
   beacon->setLight(9);
   step();
   // The slot stays empty: an update to an existing ghost does not create it anew.
   EXPECT_EQ(client->resolveGhost(index), nullptr);
}

TEST_F(NetGhostTest, ScopeHooksCarryAPartInAndOutWithItsOwner)
{
   Beacon* part = makeServerObject();
   // Neither object is scoped automatically, so the part can reach the client only through the
   // keeper that refers to it.
   part->makeUnscoped();
   Keeper* owner = new Keeper;
   owner->makeUnscoped();
   owner->part = part;
   ASSERT_TRUE(owner->registerObject());

   server->objectLocalScopeAlways(owner);
   // Two steps leave room for the part to follow its owner in a later packet.
   step(2);
   SimObjectPtr<Beacon> partGhost = ghostOf(part);
   ASSERT_NE(ghostOf<Keeper>(owner), nullptr);
   ASSERT_FALSE(partGhost.isNull());

   server->objectLocalClearAlways(owner);
   step();
   EXPECT_TRUE(partGhost.isNull());
   EXPECT_EQ(server->getGhostIndex(part), -1);
   EXPECT_EQ(part->detaches, 1u);
}

TEST_F(NetGhostTest, AThrowingPackDropsOnlyItsOwnRecord)
{
   // The failing object is registered before the sound one, so its record is tried first. The
   // sound ghost and the event both arriving shows that the rest of the packet survives.
   BrittleBeacon::failing = true;
   BrittleBeacon* brittle = makeServerObject<BrittleBeacon>();
   Beacon* sound = makeServerObject();
   sound->light = 6;
   server->postNetEvent(new TallyEvent(1));
   step();
   EXPECT_EQ(ghostOf<BrittleBeacon>(brittle), nullptr);
   ASSERT_NE(ghostOf(sound), nullptr);
   EXPECT_EQ(ghostOf(sound)->light, 6);
   ASSERT_EQ(TallyEvent::arrivals.size(), 1u);

   // The creation is tried again.
   BrittleBeacon::failing = false;
   step();
   EXPECT_NE(ghostOf<BrittleBeacon>(brittle), nullptr);
}

TEST_F(NetGhostTest, AThrowingPackKeepsItsDirtyBitsForTheNextPacket)
{
   BrittleBeacon* brittle = makeServerObject<BrittleBeacon>();
   step();
   ASSERT_NE(ghostOf<BrittleBeacon>(brittle), nullptr);

   brittle->setLight(9);
   // Set only after the creation has got through, so an update fails here rather than a creation.
   // The flag is static and applies to every BrittleBeacon, so it is cleared right after the step.
   BrittleBeacon::failing = true;
   step();
   BrittleBeacon::failing = false;
   // The ghost still has its old value, which proves that the failed update did not reach it.
   EXPECT_EQ(ghostOf<BrittleBeacon>(brittle)->light, 0);
   // Nothing changed since: the state the failed packet was to carry still arrives.
   step();
   EXPECT_EQ(ghostOf<BrittleBeacon>(brittle)->light, 9);
}

namespace {

TEST_F(NetGhostTest, PastTheGhostIndexLimitEachObjectIsReportedOnce)
{
   const U32 extra = 3;
   for (U32 i = 0; i < U32(NetConnection::MaxGhostCount) + extra; i++)
      makeServerObject();
   // Several steps are what test the "once": a report for each object in each packet could reach 9
   // lines, 3 objects over 3 steps, instead of 3.
   step(3);
   U32 reports = 0;
   for (const auto& line : lines())
      if (line.text.rfind("NetConnection: no ghost index left for", 0) == 0)
         reports++;
   EXPECT_EQ(reports, extra);
}

} // namespace

// Its ghost refuses to be added on the client.
class UnwelcomeBeacon : public Beacon
{
public:
   typedef Beacon Parent;
   DECLARE_CONOBJECT(UnwelcomeBeacon);
   // A ghost returns false before the parent's onAdd runs, while the server object takes the
   // normal path. Registration therefore works on the server and fails only on the client.
   bool onAdd() override { return !isGhost() && Parent::onAdd(); }
};
IMPLEMENT_CO_NETOBJECT(UnwelcomeBeacon);

namespace {

TEST_F(NetGhostTest, AGhostTheClientCannotAddIsReportedOnceAndNoLongerSent)
{
   UnwelcomeBeacon* unwelcome = makeServerObject<UnwelcomeBeacon>();
   step(2);
   const S32 index = server->getGhostIndex(unwelcome);
   EXPECT_NE(index, -1);
   EXPECT_EQ(client->resolveGhost(index), nullptr);

   // Marks a group dirty so the server has something to send. Without suppression, the three steps
   // that follow could produce further reports.
   unwelcome->setLight(4);
   step(3);
   U32 clientReports = 0, serverReports = 0;
   for (const auto& line : lines()) {
      // Each comparison adds 1 on a match and 0 otherwise. The client's line must match in full,
      // while the server's need only contain the text.
      clientReports += line.text == "NetConnection: the ghost of a UnwelcomeBeacon could not be added.";
      serverReports +=
         line.text.find("the client could not add the ghost of UnwelcomeBeacon") != std::string::npos;
   }
   // Before, the server went on sending updates to a ghost that did not exist.
   EXPECT_EQ(clientReports, 1u);
   EXPECT_EQ(serverReports, 1u);
   // The refused object keeps its index, so the slot stays taken rather than going to the next
   // object.
   EXPECT_EQ(server->getGhostIndex(unwelcome), index);

   // Other objects still arrive.
   Beacon* welcome = makeServerObject();
   step();
   EXPECT_NE(ghostOf(welcome), nullptr);
}

} // namespace
