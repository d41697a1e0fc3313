// GameConnection: the local pair made from script, control and camera objects with their
// packet data, moves from the $mv globals, the camera field of view and the datablock phase.

#include "engine/console/consoleTypes.h"
#include "engine/core/stringFunctions.h"
#include "engine/game/demoGame.h"
#include "engine/game/gameBase.h"
#include "engine/game/processList.h"
#include "tests/engine/net/netTestSupport.h"

using namespace netTest;

namespace netGameTest {

// Not ghostable: it reaches the client only as a control or camera object.
class NetTestPawn : public GameBase
{
public:
   typedef GameBase Parent;
   DECLARE_CONOBJECT(NetTestPawn);

   // Every tick is counted, but a move is recorded only if one was passed. Objects that nobody
   // controls get a null pointer here, while a control object without a waiting move gets
   // NullMove, which is recorded.
   void processTick(const Move* move) override
   {
      ticks++;
      if (move)
         moves.push_back(*move);
   }
   void writePacketData(GameConnection*, BitStream* stream) override { stream->write(stance); }
   // Must read exactly what writePacketData wrote, or the rest of the packet would be read from
   // the wrong place. The counter shows how many packets carried the data.
   void readPacketData(GameConnection*, BitStream* stream) override
   {
      stream->read(&stance);
      packetReads++;
   }

   S32 stance = 0;
   U32 packetReads = 0;
   U32 ticks = 0;
   std::vector<Move> moves;
};
IMPLEMENT_CO_NETOBJECT(NetTestPawn);

// A datablock with an integer, a string and a float, to follow all three through script and
// packing. It also counts its preloads separately for the server and the client, so tests can
// check that neither is repeated.
class NetTestWellData : public GameBaseData
{
public:
   typedef GameBaseData Parent;
   DECLARE_CONOBJECT(NetTestWellData);
   static void initPersistFields()
   {
      Parent::initPersistFields();
      // Fields added here can be set from script, as in the datablock declarations with depth =
      // 40.
      addField("depth", TypeS32, Offset(depth, NetTestWellData));
      addField("label", TypeString, Offset(label, NetTestWellData));
      addField("flow", TypeF32, Offset(flow, NetTestWellData));
   }
   bool preload(bool server, char errorBuffer[256]) override
   {
      (server ? serverPreloads : clientPreloads)++;
      return Parent::preload(server, errorBuffer);
   }
   void packData(BitStream* stream) override
   {
      Parent::packData(stream);
      // Sixteen bits hold 0 to 65535, so depth must stay within that range to arrive unchanged.
      // Both sides must use the same width.
      stream->writeInt(depth, 16);
      // A label that was never set is null, so an empty string is written in its place.
      stream->writeString(label ? label : "");
      stream->write(flow);
   }
   void unpackData(BitStream* stream) override
   {
      Parent::unpackData(stream);
      depth = stream->readInt(16);
      // Holds 255 characters and the end mark. The buffer is gone when the method returns, so the
      // label must point to the string table's copy.
      char buf[256];
      stream->readString(buf);
      label = StringTable->insert(buf, true);
      stream->read(&flow);
   }

   S32 depth = 0;
   StringTableEntry label = nullptr;
   F32 flow = 0.0f;
   U32 serverPreloads = 0;
   U32 clientPreloads = 0;
};
IMPLEMENT_CO_DATABLOCK(NetTestWellData);

class GameConnectionTest : public registryTest::RegistryTest
{
protected:
   void SetUp() override
   {
      RegistryTest::SetUp();
      // The script callbacks only store their arguments in globals, where the tests can read which
      // end was called and with what.
      Con::evaluate("function GameConnection::onConnect(%this) { $connectedName = %this.getName(); }"
                    "function GameConnection::onDataBlocksDone(%this, %seq) { $dataBlocksDone = %seq; }"
                    "function GameConnection::onDrop(%this, %why) { $dropped = %why; }");
   }

   // The pair as the game's scripts make it.
   void connect()
   {
      Con::evaluate("new GameConnection(ServerConnection); ServerConnection.connectLocal();");
      // The names cross over: the connection that leads to the server is the client's end, and the
      // one that ghosts to the local client is the server's end.
      client = GameConnection::getServerGameConnection();
      server = GameConnection::getLocalGhostingConnection();
      ASSERT_NE(client, nullptr);
      ASSERT_NE(server, nullptr);
   }

   // The server sends first, so what it writes can reach the client within the same step. Tests
   // that need only one direction call a single half.
   void step()
   {
      NetConnection::serverStep();
      NetConnection::clientStep();
   }

   NetTestPawn* makePawn()
   {
      NetTestPawn* p = new NetTestPawn;
      EXPECT_TRUE(p->registerObject());
      return p;
   }

   // Asks the server end for the index of its object and the client end for the copy at that
   // index. The result is null if that copy is not a T, so callers check it before use.
   template <typename T> T* ghostOf(NetObject* obj)
   {
      return dynamic_cast<T*>(client->resolveGhost(server->getGhostIndex(obj)));
   }

   // Both stay null until connect() is called. They are plain pointers and do not notice when a
   // connection is deleted.
   GameConnection* client = nullptr;
   GameConnection* server = nullptr;
};

} // namespace netGameTest

using namespace netGameTest;

TEST_F(GameConnectionTest, ConnectLocalMakesTheNamedServerEndAndCallsOnConnect)
{
   EXPECT_EQ(GameConnection::getServerGameConnection(), nullptr);
   EXPECT_EQ(GameConnection::getLocalGhostingConnection(), nullptr);
   connect();
   EXPECT_STREQ(client->getName(), "ServerConnection");
   EXPECT_STREQ(server->getName(), "LocalClientConnection");
   EXPECT_EQ(server->getGroup(), Sim::getClientGroup());
   EXPECT_EQ(server->getRemoteConnection(), client);
   EXPECT_TRUE(client->isConnectionToServer());
   EXPECT_FALSE(server->isConnectionToServer());
   EXPECT_TRUE(client->isGhostingFrom());
   // onConnect was called on the server's end, not on the one that script created.
   EXPECT_STREQ(Con::getVariable("$connectedName"), "LocalClientConnection");
   EXPECT_EQ(dAtoi(Con::evaluate("return getServerConnection();")), S32(client->getId()));
   EXPECT_EQ(dAtoi(Con::evaluate("return getLocalClientConnection();")), S32(server->getId()));

   // A second connect is refused and makes nothing.
   EXPECT_FALSE(client->connectLocal());
   Vector<SimObject*> named;
   Sim::findObjectsByName("LocalClientConnection", named);
   // Counting by name shows that the refused call left no second server end behind.
   EXPECT_EQ(named.size(), 1u);
}

TEST_F(GameConnectionTest, DeletingTheClientEndDropsTheServerEnd)
{
   connect();
   // This pointer becomes null by itself when its object is deleted, which makes it possible to
   // ask later whether the server end is gone.
   SimObjectPtr<GameConnection> serverEnd(server);
   Con::evaluate("ServerConnection.delete();");
   EXPECT_EQ(GameConnection::getServerGameConnection(), nullptr);
   EXPECT_EQ(GameConnection::getLocalGhostingConnection(), nullptr);
   EXPECT_STREQ(Con::getVariable("$dropped"), "Disconnected");
   // Dropping the server end takes it out of use at once, but it need not be deleted yet. Moving
   // simulated time on lets the deletion take place before the check.
   Sim::advanceTime(1);
   EXPECT_TRUE(serverEnd.isNull());
}

TEST_F(GameConnectionTest, ControlObjectReachesTheClientAlthoughNotGhostableWithItsPacketData)
{
   connect();
   server->activateGhosting();
   NetTestPawn* pawn = makePawn();
   ASSERT_FALSE(pawn->isGhostable());
   // A packet without any control object comes first, to show that the pawn is not ghosted for its
   // own sake.
   step();
   EXPECT_EQ(server->getGhostIndex(pawn), -1);

   pawn->stance = 3;
   server->setControlObject(pawn);
   step();
   // One step is enough to create the ghost; the client learns only with the next packet that it
   // is the control object.
   NetTestPawn* ghost = ghostOf<NetTestPawn>(pawn);
   ASSERT_NE(ghost, nullptr);
   // The control data leads the packet, ahead of the creations: it follows one packet later.
   EXPECT_EQ(client->getControlObject(), nullptr);
   step();
   EXPECT_EQ(client->getControlObject(), ghost);
   // No camera object was set, so the control object serves as the camera too.
   EXPECT_EQ(client->getCameraObject(), ghost);
   EXPECT_EQ(ghost->stance, 3);

   // Packet data travels in every packet, dirty or not.
   const U32 reads = ghost->packetReads;
   pawn->stance = 8;
   step();
   EXPECT_EQ(ghost->stance, 8);
   // The pawn is both control and camera object here, yet its data is read just once per packet.
   EXPECT_EQ(ghost->packetReads, reads + 1);

   // A new control object: the old one's ghost goes, it was only there as control object.
   SimObjectPtr<NetTestPawn> oldGhost(ghost);
   NetTestPawn* next = makePawn();
   server->setControlObject(next);
   // Two steps again: the first packet creates the new ghost, the second names it as the control
   // object.
   step();
   step();
   EXPECT_TRUE(oldGhost.isNull());
   EXPECT_EQ(client->getControlObject(), ghostOf<NetTestPawn>(next));
}

TEST_F(GameConnectionTest, CameraObjectIsGhostedAndFallsBackToTheControlObject)
{
   connect();
   server->activateGhosting();
   NetTestPawn* pawn = makePawn();
   NetTestPawn* eye = makePawn();
   server->setControlObject(pawn);
   // Before a camera object is set, the server end answers with the control object.
   EXPECT_EQ(server->getCameraObject(), pawn);
   // The second pawn is not ghostable either, so it can reach the client only by being the camera
   // object.
   server->setCameraObject(eye);
   EXPECT_EQ(server->getCameraObject(), eye);
   step();
   step();
   ASSERT_NE(ghostOf<NetTestPawn>(eye), nullptr);
   EXPECT_EQ(client->getCameraObject(), ghostOf<NetTestPawn>(eye));
   EXPECT_EQ(client->getControlObject(), ghostOf<NetTestPawn>(pawn));
   // Script on the server end gets the id of the real object, not of the client's ghost.
   EXPECT_EQ(dAtoi(Con::evaluate("return LocalClientConnection.getCameraObject();")), S32(eye->getId()));
}

TEST_F(GameConnectionTest, MovesFromTheGlobalsTickBothCopiesOfTheControlObject)
{
   connect();
   server->activateGhosting();
   NetTestPawn* pawn = makePawn();
   // A pawn that nobody controls, to compare with the one that receives moves.
   NetTestPawn* bystander = makePawn();
   server->setControlObject(pawn);
   step();
   step();
   NetTestPawn* ghost = ghostOf<NetTestPawn>(pawn);
   ASSERT_NE(ghost, nullptr);

   // Opposite actions are subtracted and the result is limited to 1: forward gives 1 - 0.25 =
   // 0.75, right gives 3 - 0 = 3 and is cut to 1, and up gives 0 - 1 = -1.
   Con::evaluate("$mvForwardAction = 1; $mvBackwardAction = 0.25; $mvRightAction = 3;"
                 "$mvLeftAction = 0; $mvUpAction = 0; $mvDownAction = 1; $mvYaw = 0.5; $mvPitch = -0.25;");
   // One tick on the client gathers the globals into a move and applies it to the ghost straight
   // away, before the server has seen it.
   ASSERT_TRUE(gClientProcessList.advanceTime(ProcessList::TickMs));
   ASSERT_EQ(ghost->moves.size(), 1u);
   const Move sent = ghost->moves[0];
   EXPECT_FLOAT_EQ(sent.y, 0.75f);
   EXPECT_FLOAT_EQ(sent.x, 1.0f);
   EXPECT_FLOAT_EQ(sent.z, -1.0f);
   EXPECT_FLOAT_EQ(sent.yaw, 0.5f);
   EXPECT_FLOAT_EQ(sent.pitch, -0.25f);
   // The rotations are per-tick deltas.
   EXPECT_FLOAT_EQ(Con::getFloatVariable("$mvYaw"), 0.0f);
   EXPECT_FLOAT_EQ(Con::getFloatVariable("$mvPitch"), 0.0f);

   // Only the client's half of a step runs, so the move is sent and then waits in the server's
   // queue until the server ticks.
   NetConnection::clientStep();
   EXPECT_EQ(server->getQueuedMoveCount(), 1u);
   const U32 bystanderTicks = bystander->ticks;
   ASSERT_TRUE(gServerProcessList.advanceTime(ProcessList::TickMs));
   ASSERT_FALSE(pawn->moves.empty());
   // Compares the whole move, so the server's copy acts on exactly what the ghost acted on.
   EXPECT_EQ(pawn->moves.back(), sent);
   // Other objects tick without a move.
   EXPECT_EQ(bystander->ticks, bystanderTicks + 1);
   EXPECT_TRUE(bystander->moves.empty());

   // No move waiting: the control object ticks with the null move.
   ASSERT_TRUE(gServerProcessList.advanceTime(ProcessList::TickMs));
   EXPECT_EQ(pawn->moves.back(), NullMove);
}

TEST_F(GameConnectionTest, NetworkStepsAreInstalledInTheMainLoop)
{
   // Nothing in the test sets the steps; they start as null here and must be filled with those the
   // main loop already has.
   Game::NetworkStep serverStep = nullptr, clientStep = nullptr;
   Game::getNetworkSteps(serverStep, clientStep);
   EXPECT_EQ(serverStep, &NetConnection::serverStep);
   EXPECT_EQ(clientStep, &NetConnection::clientStep);
}

TEST_F(GameConnectionTest, CameraFieldOfViewTravelsToTheClient)
{
   connect();
   server->activateGhosting();
   // Without a control object there is nothing to apply the angle to, so the call reports false.
   EXPECT_FALSE(server->setControlCameraFov(45.0f));
   server->setCameraFov(60.0f);
   step();
   // setCameraFov changes the current angle and the target together, so both arrive as 60.
   EXPECT_FLOAT_EQ(client->getCameraFov(), 60.0f);
   EXPECT_FLOAT_EQ(client->getTargetCameraFov(), 60.0f);

   server->setControlObject(makePawn());
   EXPECT_TRUE(server->setControlCameraFov(500.0f)); // clamped
   step();
   // The request of 500 is cut to 179 and arrives as the target alone. The current angle is still
   // 60 just after the packet.
   EXPECT_FLOAT_EQ(client->getTargetCameraFov(), 179.0f);
   EXPECT_FLOAT_EQ(client->getCameraFov(), 60.0f);
}

TEST_F(GameConnectionTest, DatablockPhasePreloadsEachSharedDatablockOnceThenCallsScript)
{
   Con::evaluate("datablock NetTestWellData(DeepWell) { depth = 40; };");
   NetTestWellData* deep = Sim::findDataBlock<NetTestWellData>("DeepWell");
   ASSERT_NE(deep, nullptr);
   // Declaring the datablock already preloads it for the server, before any connection exists.
   EXPECT_EQ(deep->serverPreloads, 1u);
   connect();
   Con::evaluate("LocalClientConnection.transmitDataBlocks(7);");
   EXPECT_EQ(deep->clientPreloads, 1u);
   // The number given to transmitDataBlocks comes back in the callback, so script can tell which
   // phase has ended.
   EXPECT_STREQ(Con::getVariable("$dataBlocksDone"), "7");
   // A second phase finds the datablock preloaded for the client and must not do it again, so the
   // count stays 1.
   server->transmitDataBlocks(8);
   EXPECT_EQ(deep->clientPreloads, 1u);

   // Declared while connected: preloaded before the next packet.
   Con::evaluate("datablock NetTestWellData(ShallowWell) { depth = 2; };");
   NetTestWellData* shallow = Sim::findDataBlock<NetTestWellData>("ShallowWell");
   ASSERT_NE(shallow, nullptr);
   // Declaring it does not preload it for the client at once; that waits for the next step.
   EXPECT_EQ(shallow->clientPreloads, 0u);
   step();
   EXPECT_EQ(shallow->clientPreloads, 1u);
   // The step handles only the new datablock and leaves the old one's count alone.
   EXPECT_EQ(deep->clientPreloads, 1u);
}

TEST_F(GameConnectionTest, GhostsUseTheServersDatablockObject)
{
   Con::evaluate("datablock NetTestWellData(StoneWell) { depth = 12; };");
   NetTestWellData* data = Sim::findDataBlock<NetTestWellData>("StoneWell");
   ASSERT_NE(data, nullptr);
   connect();
   server->activateGhosting();
   NetTestPawn* pawn = new NetTestPawn;
   // The datablock is set before the pawn is registered and ghosted, so the ghost's creation
   // already carries it.
   pawn->setDataBlock(data);
   ASSERT_TRUE(pawn->registerObject());
   server->setControlObject(pawn);
   step();
   NetTestPawn* ghost = ghostOf<NetTestPawn>(pawn);
   ASSERT_NE(ghost, nullptr);
   // The same object and not an equal copy, so a change to the datablock is seen by the ghost as
   // well.
   EXPECT_EQ(ghost->getDataBlock(), data);
}

TEST_F(GameConnectionTest, DatablockPackRoundTripIntoAFreshInstance)
{
   // Neither instance is registered: packing works on the fields alone, apart from any connection
   // or declaration by script.
   NetTestWellData original;
   original.depth = 1234;
   original.label = StringTable->insert("Village well");
   original.flow = 2.5f;
   BitStream out;
   original.packData(&out);
   BitStream in(out.getBuffer(), out.getByteSize());
   NetTestWellData copy;
   copy.unpackData(&in);
   EXPECT_FALSE(in.hasError());
   EXPECT_EQ(copy.depth, 1234);
   // The text is compared, not the pointer, because the label was read from the stream and entered
   // in the table anew.
   EXPECT_STREQ(copy.label, "Village well");
   EXPECT_FLOAT_EQ(copy.flow, 2.5f);
}

TEST_F(GameConnectionTest, ScriptGhostMethodsAnswerNeutrallyForUnknownObjects)
{
   connect();
   server->activateGhosting();
   NetTestPawn* pawn = makePawn();
   char cmd[128];
   dSprintf(cmd, sizeof(cmd), "return LocalClientConnection.getGhostID(%u);", pawn->getId());
   // The pawn exists but has no ghost, and the answer is -1 because 0 is a valid index. The same
   // command is run again below, once the pawn is the control object.
   EXPECT_EQ(dAtoi(Con::evaluate(cmd)), -1);
   server->setControlObject(pawn);
   step();
   const S32 index = dAtoi(Con::evaluate(cmd));
   EXPECT_GE(index, 0);
   dSprintf(cmd, sizeof(cmd), "return ServerConnection.resolveGhostID(%d);", index);
   // Index and id differ: the index is shared by both ends, while the id belongs to the client's
   // own copy.
   EXPECT_EQ(dAtoi(Con::evaluate(cmd)), S32(ghostOf<NetTestPawn>(pawn)->getId()));
   // An index without a ghost gives 0 where an object's id would stand, unlike the -1 used for an
   // unknown index.
   EXPECT_EQ(dAtoi(Con::evaluate("return ServerConnection.resolveGhostID(9000);")), 0);
   EXPECT_EQ(dAtoi(Con::evaluate("return LocalClientConnection.getGhostID(NoSuchThing);")), -1);
   EXPECT_EQ(dAtoi(Con::evaluate("return LocalClientConnection.setControlObject(NoSuchThing);")), 0);
   // The failed call must leave the earlier control object in place and not clear it.
   EXPECT_EQ(server->getControlObject(), pawn);
}
