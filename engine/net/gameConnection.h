#pragma once
// GameConnection: the game's connection - the local pair made by connectLocal, the control
// and camera objects (ghosted to the connection even when not ghostable), moves, the camera
// field of view and the datablock phase.
//
// Server-end packets start with the control object's ghost index and its packet data (then
// the camera object's index and the field of view); client-end packets start with the moves
// collected since the last one. Each client tick collects one move from $mvLeftAction,
// $mvRightAction, $mvForwardAction, $mvBackwardAction, $mvUpAction, $mvDownAction, $mvYaw,
// $mvPitch, $mvRoll ($mvFreeLook, $mvTriggerCount0..3 too); the yaw, pitch and roll deltas are
// reset after each tick. The client's control ghost ticks with that move, and the server's
// control object ticks with it once it arrived (one move per server tick, in order).

#include <deque>

#include "engine/net/move.h"
#include "engine/net/netConnection.h"
#include "engine/sim/simObjectPtr.h"

class GameConnection : public NetConnection
{
public:
   typedef NetConnection Parent;

   // Moves waiting on the server end beyond this are dropped, oldest first.
   enum : U32
   {
      MaxQueuedMoves = 64
   };

   GameConnection();
   ~GameConnection() override;
   DECLARE_CONOBJECT(GameConnection);

   void onRemove() override;

   //--- the local pair
   // On the client end: makes the server end (a registered connection of the same class named
   // "LocalClientConnection", in ClientGroup), links the two and calls the server end's script
   // method "onConnect". False when this end is connected already.
   bool connectLocal();
   // The client end connected to a server, or null.
   static GameConnection* getServerGameConnection();
   // The server end that ghosts to the local client, or null.
   static GameConnection* getLocalGhostingConnection();

   //--- control and camera objects: server objects on the server end, their ghosts on the
   // client end (where they follow the packets). The game hands over game-base objects (the
   // script methods refuse others); the connection needs only what every net object has.
   void setControlObject(NetObject* obj);
   NetObject* getControlObject() const;
   void setCameraObject(NetObject* obj);
   // The camera object, else the control object.
   NetObject* getCameraObject() const;

   //--- camera field of view (degrees), current and target; sent to the client end.
   F32 getCameraFov() const { return mCameraFov; }
   F32 getTargetCameraFov() const { return mTargetFov; }
   // Both at once.
   void setCameraFov(F32 fov);
   void setTargetCameraFov(F32 fov);
   // The current value; false without a control object.
   bool getControlCameraFov(F32* fov) const;
   // Sets the target value; false without a control object.
   bool setControlCameraFov(F32 fov);

   //--- moves
   // The move built from the $mv* globals; resets the yaw, pitch and roll deltas.
   static Move collectMoveFromGlobals();
   // The move of the current tick for the control object (null when obj is not it).
   const Move* getTickMove(const NetObject* obj) const;
   U32 getQueuedMoveCount() const { return U32(mMoveQueue.size()); }

   //--- datablock phase (server end)
   // Every datablock gets its client preload once (they are shared by the pair), then the
   // script method "onDataBlocksDone"(sequence) runs on this connection. Datablocks declared
   // later get theirs before the next packet.
   void transmitDataBlocks(S32 sequence);
   bool isDataBlockPhaseDone() const { return mDataBlocksDone; }
   // Runs the client preload of the datablocks that have not had it; answers how many failed.
   static U32 preloadClientDataBlocks();

   // Before each tick of the server's process list (serverList) or the client's: takes the
   // tick's move from the queue on the server end, collects one on the client end.
   void beginTick(bool serverList);

protected:
   void writePacketHead(BitStream* stream) override;
   void readPacketHead(BitStream* stream) override;
   void beginPacket() override;
   void scopeObjects() override;
   void onGhostingActivated() override;

private:
   void scopeControlAndCamera();

   SimObjectPtr<SimObject> mControlObject;
   SimObjectPtr<SimObject> mCameraObject;
   F32 mCameraFov = 90.0f;
   F32 mTargetFov = 90.0f;
   bool mFovDirty = true;
   bool mDataBlocksDone = false;

   std::deque<Move> mMoveQueue; // server end: received, not yet used; client end: to send
   Move mTickMove;
   bool mHasTickMove = false;
};
