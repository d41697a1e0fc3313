/*
 * Runs both ends of the local client and server pair with one class; isConnectionToServer()
 * decides which half of a method applies. On the client end beginTick builds a move and queues it,
 * and writePacketHead empties that queue into a packet. The server end's readPacketHead queues the
 * moves again, and its beginTick takes one per tick for getTickMove to hand to the control object.
 * In the other direction the packet head brings the camera object, the field of view and the
 * control object's own data. The record of preloaded datablocks is static, shared by all
 * connections.
 */
#include "engine/net/gameConnection.h"

#include <algorithm>
#include <unordered_map>

#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/bitStream.h"
#include "engine/core/stringFunctions.h"
#include "engine/net/netObject.h"
#include "engine/sim/simBase.h"

IMPLEMENT_CONOBJECT(GameConnection);

namespace {

// Seven bits count up to 127; six would stop at 63, one short of a full queue of 64.
constexpr U32 kMoveCountBits = 7; // up to MaxQueuedMoves
// Six 32-bit values, the free look bit and one bit per trigger. readPacketHead checks the move
// count against this size, so it has to follow the layout of a packed move.
constexpr U32 kMoveBits = 6 * 32 + 1 + Move::MaxTriggerKeys;

// The datablocks that had their client preload, by address. Each entry watches its datablock,
// so a freed one (or a later one at the same address) never counts as done.
std::unordered_map<const SimDataBlock*, SimObjectPtr<SimDataBlock>>& clientPreloaded()
{
   static std::unordered_map<const SimDataBlock*, SimObjectPtr<SimDataBlock>> sDone;
   return sDone;
}

bool hadClientPreload(const SimDataBlock* db)
{
   auto it = clientPreloaded().find(db);
   return it != clientPreloaded().end() && it->second.getObject() == db;
}

void markClientPreloaded(SimDataBlock* db)
{
   clientPreloaded()[db] = db;
}

template <typename Fn> void forEachGameConnection(Fn&& fn)
{
   // Iterates over a copy, so the loop stays valid if fn changes the connection list.
   for (NetConnection* conn : std::vector<NetConnection*>(NetConnection::getConnectionList()))
      if (GameConnection* gc = dynamic_cast<GameConnection*>(conn))
         if (gc->isEstablished())
            fn(gc);
}

F32 clampFov(F32 fov)
{
   // NaN fails both comparisons below and would pass through the clamp unchanged. Other values are
   // limited: 0.5 becomes 1 and 200 becomes 179.
   if (!(fov == fov)) // NaN
      return 90.0f;
   return fov < 1.0f ? 1.0f : (fov > 179.0f ? 179.0f : fov);
}

} // namespace

GameConnection::GameConnection() = default;

GameConnection::~GameConnection() = default;

void GameConnection::onRemove()
{
   // The local client going away takes its server end with it.
   GameConnection* server =
      isConnectionToServer() ? dynamic_cast<GameConnection*>(getRemoteConnection()) : nullptr;
   // The server end is looked up before this call, while the two are still linked.
   disconnect();
   // Skips a server end that is already being removed, so it is not dropped and deleted twice. On
   // the server end itself the pointer is null and only its own link is closed.
   if (server && server->isProperlyAdded() && !server->isRemoved()) {
      Con::executef(server, "onDrop", "Disconnected");
      server->safeDeleteObject();
   }
   Parent::onRemove();
}

//--- the pair

bool GameConnection::connectLocal()
{
   if (isEstablished()) {
      Con::errorf("GameConnection::connectLocal: the connection is connected already.");
      return false;
   }
   if (!isProperlyAdded()) {
      Con::errorf("GameConnection::connectLocal: the connection is not registered.");
      return false;
   }
   // Created through the class rep, so a derived connection class gets a server end of its own
   // kind.
   GameConnection* server = dynamic_cast<GameConnection*>(getClassRep()->create());
   if (!server)
      return false;
   if (!server->registerObject("LocalClientConnection")) {
      // Not registered, so a plain delete is right here; once registration has succeeded, the
      // failure path below has to use deleteObject.
      delete server;
      return false;
   }
   if (SimGroup* clients = Sim::getClientGroup())
      clients->addObject(server);
   if (!connectPair(this, server)) {
      server->deleteObject();
      return false;
   }
   // Called only after the two ends are linked, so the script can use the connection at once.
   Con::executef(server, "onConnect");
   return true;
}

GameConnection* GameConnection::getServerGameConnection()
{
   // Only established connections are considered; with several client ends the first in the list
   // wins.
   GameConnection* found = nullptr;
   forEachGameConnection([&](GameConnection* gc) {
      if (!found && gc->isConnectionToServer())
         found = gc;
   });
   return found;
}

GameConnection* GameConnection::getLocalGhostingConnection()
{
   GameConnection* found = nullptr;
   forEachGameConnection([&](GameConnection* gc) {
      if (!found && !gc->isConnectionToServer())
         found = gc;
   });
   return found;
}

//--- control and camera

NetObject* GameConnection::getControlObject() const
{
   // The pointer is held as a SimObject. The downcast is valid because only NetObjects are stored:
   // by setControlObject, or as ghosts by readPacketHead.
   return static_cast<NetObject*>(mControlObject.getRaw());
}

NetObject* GameConnection::getCameraObject() const
{
   if (SimObject* cam = mCameraObject.getRaw())
      return static_cast<NetObject*>(cam);
   return getControlObject();
}

void GameConnection::setControlObject(NetObject* obj)
{
   NetObject* old = getControlObject();
   if (old == obj)
      return;
   mControlObject.reset(obj);
   // The client end only remembers the object; scoping is the server end's work.
   if (isConnectionToServer())
      return;
   // Control and camera are separate reasons, so an object that fills both roles keeps its camera
   // reason when it loses control.
   if (old)
      removeScopeReason(old, ScopedControl);
   // Before ghosting starts no reason is added here; onGhostingActivated adds it later from the
   // stored pointer.
   if (obj && isGhostingTo())
      addScopeReason(obj, ScopedControl);
}

void GameConnection::setCameraObject(NetObject* obj)
{
   NetObject* old = static_cast<NetObject*>(mCameraObject.getRaw());
   if (old == obj)
      return;
   mCameraObject.reset(obj);
   if (isConnectionToServer())
      return;
   // Mirrors setControlObject with the camera's own reason, which leaves the control reason of the
   // old object alone.
   if (old)
      removeScopeReason(old, ScopedCamera);
   if (obj && isGhostingTo())
      addScopeReason(obj, ScopedCamera);
}

void GameConnection::scopeControlAndCamera()
{
   if (NetObject* ctrl = getControlObject())
      addScopeReason(ctrl, ScopedControl);
   if (NetObject* cam = static_cast<NetObject*>(mCameraObject.getRaw()))
      addScopeReason(cam, ScopedCamera);
}

void GameConnection::onGhostingActivated()
{
   scopeControlAndCamera();
}

// The control object answers the scope query, even when the camera is a different object. Without
// a control object only the camera object is scoped here.
void GameConnection::scopeObjects()
{
   scopeControlAndCamera();
   if (NetObject* ctrl = getControlObject()) {
      CameraScopeQuery query;
      query.camera = getCameraObject();
      ctrl->onCameraScopeQuery(this, &query);
   }
}

//--- field of view

void GameConnection::setCameraFov(F32 fov)
{
   // Current and target change together, which leaves no difference to move through;
   // setTargetCameraFov changes only the target.
   mCameraFov = mTargetFov = clampFov(fov);
   mFovDirty = true;
}

void GameConnection::setTargetCameraFov(F32 fov)
{
   mTargetFov = clampFov(fov);
   mFovDirty = true;
}

bool GameConnection::getControlCameraFov(F32* fov) const
{
   if (!getControlObject())
      return false;
   // A null pointer is allowed, for callers that only want to know whether there is a control
   // object.
   if (fov)
      *fov = mCameraFov;
   return true;
}

bool GameConnection::setControlCameraFov(F32 fov)
{
   if (!getControlObject())
      return false;
   setTargetCameraFov(fov);
   return true;
}

//--- moves

Move GameConnection::collectMoveFromGlobals()
{
   // Besides reading the globals this clears the rotation deltas, so a second call in the same
   // tick would return a move without rotation.
   Move m;
   m.x = Move::axisFrom(Con::getFloatVariable("$mvRightAction"), Con::getFloatVariable("$mvLeftAction"));
   m.y =
      Move::axisFrom(Con::getFloatVariable("$mvForwardAction"), Con::getFloatVariable("$mvBackwardAction"));
   m.z = Move::axisFrom(Con::getFloatVariable("$mvUpAction"), Con::getFloatVariable("$mvDownAction"));
   m.yaw = Move::finiteOrZero(Con::getFloatVariable("$mvYaw"));
   m.pitch = Move::finiteOrZero(Con::getFloatVariable("$mvPitch"));
   m.roll = Move::finiteOrZero(Con::getFloatVariable("$mvRoll"));
   m.freeLook = Con::getBoolVariable("$mvFreeLook");
   for (U32 i = 0; i < Move::MaxTriggerKeys; i++) {
      char name[32];
      dSprintf(name, sizeof(name), "$mvTriggerCount%u", i);
      // Each press and each release counts one: odd means held.
      m.trigger[i] = (Con::getIntVariable(name) & 1) != 0;
   }
   // The rotations are deltas: each tick uses them once.
   Con::setFloatVariable("$mvYaw", 0.0f);
   Con::setFloatVariable("$mvPitch", 0.0f);
   Con::setFloatVariable("$mvRoll", 0.0f);
   return m;
}

void GameConnection::beginTick(bool serverList)
{
   if (!isEstablished())
      return;
   if (serverList) {
      if (isConnectionToServer())
         return;
      // One move per tick, in arrival order. An empty queue gives NullMove, so the control object
      // still gets a move and the previous one is not repeated.
      if (!mMoveQueue.empty()) {
         mTickMove = mMoveQueue.front();
         mMoveQueue.pop_front();
      } else
         mTickMove = NullMove;
      mHasTickMove = true;
      return;
   }
   if (!isConnectionToServer())
      return;
   // The same move is kept for the local control ghost and queued for the server, so both ends
   // tick with the same input.
   mTickMove = collectMoveFromGlobals();
   mMoveQueue.push_back(mTickMove);
   // Bounds the queue when no packet takes the moves away: the 65th pushes out the oldest.
   while (mMoveQueue.size() > MaxQueuedMoves)
      mMoveQueue.pop_front();
   mHasTickMove = true;
}

const Move* GameConnection::getTickMove(const NetObject* obj) const
{
   // Null until the first beginTick and for every object but the control object. The pointer
   // refers to a member that the next beginTick overwrites, so use it within the tick.
   if (!mHasTickMove || !obj || obj != getControlObject())
      return nullptr;
   return &mTickMove;
}

//--- datablocks

U32 GameConnection::preloadClientDataBlocks()
{
   SimGroup* group = Sim::getDataBlockGroup();
   if (!group)
      return 0;
   // Datablocks join the group at its end: the same size and last member mean none is new.
   static SimObjectPtr<SimObject> sLastSeen;
   // Static, as the datablocks are shared: a preload run for one connection counts for all of
   // them.
   static U32 sLastSize = 0;
   const U32 size = group->size();
   SimObject* last = size ? group->at(size - 1) : nullptr;
   // Keeps the call cheap, since it runs before each server packet once the datablock phase is
   // done.
   if (size == sLastSize && last == sLastSeen.getRaw())
      return 0;
   // Collected before any preload runs, because a preload may add datablocks to the group while it
   // is being walked.
   std::vector<SimDataBlock*> blocks;
   for (SimObject* obj : *group)
      if (SimDataBlock* db = dynamic_cast<SimDataBlock*>(obj))
         if (!hadClientPreload(db))
            blocks.push_back(db);
   std::sort(blocks.begin(), blocks.end(),
             [](const SimDataBlock* a, const SimDataBlock* b) { return a->getId() < b->getId(); });
   U32 failed = 0;
   for (SimDataBlock* db : blocks) {
      // Marked before the preload, so a datablock that fails is reported once and not tried again
      // with each packet.
      markClientPreloaded(db);
      char err[256] = "";
      if (!db->preload(false, err)) {
         failed++;
         Con::errorf("%s: client preload failed: %s", db->getName() ? db->getName() : db->getClassName(),
                     err);
      }
   }
   // As seen before the preloads: one that declares another datablock leaves it for next time.
   sLastSize = size;
   // If 10 datablocks were seen and a preload declared another, the size kept is 10; the next call
   // finds 11 and handles the new one.
   sLastSeen.reset(last);
   return failed;
}

void GameConnection::transmitDataBlocks(S32 sequence)
{
   if (isConnectionToServer()) {
      Con::errorf("GameConnection::transmitDataBlocks: only the server end sends datablocks.");
      return;
   }
   // Both ends share the datablocks, so nothing is written to a packet; the client preload is all
   // they need.
   preloadClientDataBlocks();
   // Set before the script call, so isDataBlockPhaseDone() is already true inside
   // onDataBlocksDone.
   mDataBlocksDone = true;
   Con::executef(this, "onDataBlocksDone", sequence);
}

//--- packets

void GameConnection::beginPacket()
{
   // Until transmitDataBlocks has run, the first preload is left to it.
   if (!isConnectionToServer() && mDataBlocksDone)
      preloadClientDataBlocks();
}

// readPacketHead on the other end has to read the same fields in the same order; a change to one
// needs the matching change to the other.
void GameConnection::writePacketHead(BitStream* stream)
{
   Parent::writePacketHead(stream);
   if (isConnectionToServer()) {
      // Moves collected since the last packet.
      const U32 count = std::min<U32>(U32(mMoveQueue.size()), MaxQueuedMoves);
      stream->writeInt(S32(count), kMoveCountBits);
      for (U32 i = 0; i < count; i++)
         mMoveQueue[i].pack(stream);
      // Each move is sent once; the queue then starts again for the next packet.
      mMoveQueue.clear();
      return;
   }

   NetObject* cam = static_cast<NetObject*>(mCameraObject.getRaw());
   // An object without a ghost on the client yet gives -1. The flag is then 0 and the client
   // clears its camera object, so its getCameraObject falls back to the control object.
   const S32 camIndex = cam ? getGhostIndex(cam) : -1;
   if (stream->writeFlag(camIndex >= 0))
      stream->writeInt(camIndex, GhostIndexBitSize);
   // mFovDirty starts true, so the first packet carries the field of view; later ones only after a
   // setter was called.
   if (stream->writeFlag(mFovDirty)) {
      stream->write(mCameraFov);
      stream->write(mTargetFov);
      mFovDirty = false;
   }
   NetObject* ctrl = getControlObject();
   const S32 ctrlIndex = ctrl ? getGhostIndex(ctrl) : -1;
   if (stream->writeFlag(ctrlIndex >= 0)) {
      stream->writeInt(ctrlIndex, GhostIndexBitSize);
      // Sized, so the client can skip it when the ghost is gone.
      const U32 lenPos = stream->getBitPosition();
      // Holds the place of the length, filled in once the data is written. With lenPos 100 the
      // data starts at 132; if it ends at 180, 48 is written at 100 and the position goes back to
      // 180.
      stream->writeInt(0, 32);
      const U32 start = stream->getBitPosition();
      ctrl->writePacketData(this, stream);
      const U32 end = stream->getBitPosition();
      stream->setBitPosition(lenPos);
      stream->writeInt(S32(end - start), 32);
      stream->setBitPosition(end);
   }
}

void GameConnection::readPacketHead(BitStream* stream)
{
   Parent::readPacketHead(stream);
   if (!isConnectionToServer()) {
      const U32 count = U32(stream->readInt(kMoveCountBits));
      // Checked before any move is unpacked, so a bad count leaves the queue as it was.
      if (!stream->countFits(count, kMoveBits)) {
         setPacketError("more moves than the packet holds");
         return;
      }
      for (U32 i = 0; i < count; i++) {
         Move m;
         m.unpack(stream);
         mMoveQueue.push_back(m);
      }
      // With 60 moves waiting and 10 arriving, the 6 oldest are dropped.
      while (mMoveQueue.size() > MaxQueuedMoves)
         mMoveQueue.pop_front();
      return;
   }

   if (stream->readFlag())
      mCameraObject.reset(resolveGhost(stream->readInt(GhostIndexBitSize)));
   else
      mCameraObject.reset(nullptr);
   if (stream->readFlag()) {
      stream->read(&mCameraFov);
      stream->read(&mTargetFov);
      // Clamped again on arrival, so a NaN or out-of-range value from the stream never stays in
      // the members.
      mCameraFov = clampFov(mCameraFov);
      mTargetFov = clampFov(mTargetFov);
   }
   if (stream->readFlag()) {
      NetObject* ghost = resolveGhost(stream->readInt(GhostIndexBitSize));
      const U32 length = U32(stream->readInt(32));
      // Rejected before the control object changes, so the previous one stays in place.
      if (length > stream->getRemainingBits()) {
         setPacketError("the control object's data runs past the end");
         return;
      }
      const U32 start = stream->getBitPosition();
      // Set before readPacketData, so code running in there already sees this ghost as the control
      // object. With an unresolved ghost it becomes null.
      mControlObject.reset(ghost);
      if (ghost)
         ghost->readPacketData(this, stream);
      if (ghost && stream->getBitPosition() != start + length)
         Con::warnf("GameConnection: %s read %u bits of its %u-bit packet data.", ghost->getClassName(),
                    stream->getBitPosition() - start, length);
      // Moves to the end of the data whether the ghost read too little, too much or was missing,
      // so what follows in the packet is read from the right bit.
      stream->setBitPosition(start + length);
   } else
      mControlObject.reset(nullptr);
}

//------------------------------------------------------------------------------
// Script methods

ConsoleMethod(GameConnection, connectLocal, bool, 2, 2, "conn.connectLocal()")
{
   return object->connectLocal();
}

ConsoleMethod(GameConnection, activateGhosting, void, 2, 2, "conn.activateGhosting()")
{
   object->activateGhosting();
}

ConsoleMethod(GameConnection, resetGhosting, void, 2, 2, "conn.resetGhosting()")
{
   object->resetGhosting();
}

ConsoleMethod(GameConnection, getGhostID, S32, 3, 3, "conn.getGhostID(obj): the ghost index, -1 when none")
{
   // A name or id that finds no NetObject gives -1, the same answer as an object without a ghost.
   NetObject* obj = Sim::findObject<NetObject>(argv[2]);
   return obj ? object->getGhostIndex(obj) : -1;
}

ConsoleMethod(GameConnection, resolveGhostID, S32, 3, 3,
              "conn.resolveGhostID(index): the ghost's id, 0 when none")
{
   NetObject* ghost = object->resolveGhost(dAtoi(argv[2]));
   return ghost ? S32(ghost->getId()) : 0;
}

ConsoleMethod(GameConnection, resolveObjectFromGhostIndex, S32, 3, 3,
              "conn.resolveObjectFromGhostIndex(index): the server object's id, 0 when none")
{
   NetObject* obj = object->resolveObjectFromGhostIndex(dAtoi(argv[2]));
   return obj ? S32(obj->getId()) : 0;
}

ConsoleMethod(GameConnection, transmitDataBlocks, void, 3, 3, "conn.transmitDataBlocks(sequence)")
{
   object->transmitDataBlocks(dAtoi(argv[2]));
}

ConsoleMethod(GameConnection, isConnectionToServer, bool, 2, 2, "conn.isConnectionToServer()")
{
   return object->isConnectionToServer();
}

ConsoleMethod(GameConnection, getControlCameraFov, F32, 2, 2,
              "conn.getControlCameraFov(): 0 without a control object")
{
   // The current value, so a read straight after setControlCameraFov, which sets the target, can
   // still give the old angle.
   F32 fov = 0.0f;
   return object->getControlCameraFov(&fov) ? fov : 0.0f;
}

ConsoleMethod(GameConnection, setControlCameraFov, bool, 3, 3, "conn.setControlCameraFov(degrees)")
{
   return object->setControlCameraFov(F32(dAtof(argv[2])));
}

ConsoleMethod(GameConnection, setMaxGhostCreatesPerPacket, void, 3, 3,
              "conn.setMaxGhostCreatesPerPacket(n): 0 for no limit")
{
   const S32 n = dAtoi(argv[2]);
   // A negative number becomes 0, no limit, instead of wrapping to a huge unsigned one.
   object->setMaxGhostCreatesPerPacket(n > 0 ? U32(n) : 0);
}

ConsoleFunction(getServerConnection, S32, 1, 1,
                "getServerConnection(): the client's connection to the server, 0 when none")
{
   GameConnection* conn = GameConnection::getServerGameConnection();
   // Object ids are handed to script as numbers, so 0 can be tested as false.
   return conn ? S32(conn->getId()) : 0;
}

ConsoleFunction(getLocalClientConnection, S32, 1, 1,
                "getLocalClientConnection(): the server's connection to the local client, 0 when none")
{
   GameConnection* conn = GameConnection::getLocalGhostingConnection();
   return conn ? S32(conn->getId()) : 0;
}
