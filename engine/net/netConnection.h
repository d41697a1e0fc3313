#pragma once
// NetConnection: one end of the in-process connection pair. The server end ghosts objects
// to the client end and both ends carry network events; everything travels as BitStream
// packets, one per direction and network step.
//
// Packet order, server to client: head (control-object data), ghost deletions, ghost
// creations and updates in object-id order, then events. Client to server: head (moves),
// then events.

#include <deque>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/types.h"
#include "engine/net/netStringTable.h"
#include "engine/sim/simGroup.h"

class BitStream;
class NetEvent;
class NetObject;

// Game state hung on a connection and freed with it.
class ConnectionData
{
public:
   virtual ~ConnectionData() = default;
};

class NetConnection : public SimGroup
{
public:
   typedef SimGroup Parent;

   enum : S32
   {
      MaxGhostCount = 8192,
      GhostIndexBitSize = 13,
   };

   NetConnection();
   ~NetConnection() override;
   DECLARE_CONOBJECT(NetConnection);

   bool onAdd() override;
   void onRemove() override;

   //--- the pair
   // Links two registered connections: `server` ghosts to `client`. Both must be unconnected.
   static bool connectPair(NetConnection* client, NetConnection* server);
   // Closes both ends: ghosts are deleted on the client end, queued events released.
   void disconnect();
   bool isEstablished() const { return mRemote != nullptr; }
   bool isConnectionToServer() const { return mIsConnectionToServer; }
   NetConnection* getRemoteConnection() const { return mRemote; }

   //--- ghosting
   // Server end: starts sending ghosts. Client end: nothing to do.
   void activateGhosting();
   // Server end: stops ghosting and, with the next packet, the client deletes every ghost.
   void resetGhosting();
   bool isGhosting() const { return mGhosting; }
   // This end sends ghosts (a server end with ghosting active).
   bool isGhostingTo() const { return !mIsConnectionToServer && mGhosting; }
   // This end receives ghosts (a client end).
   bool isGhostingFrom() const { return mIsConnectionToServer; }

   // Server end: the object's ghost index once its creation has been written; client end:
   // a ghost's own index. -1 otherwise.
   S32 getGhostIndex(NetObject* obj) const;
   // Client end: the ghost at index; null when out of range or empty.
   NetObject* resolveGhost(S32 index) const;
   // Server end: the object ghosted at index; null when out of range or empty.
   NetObject* resolveObjectFromGhostIndex(S32 index) const;

   // Scoping beyond ScopeAlways. objectInScope and objectLocalScopeAlways keep the object in
   // scope (Ghostable or not) until objectLocalClearAlways / detachObject.
   void objectInScope(NetObject* obj);
   void objectLocalScopeAlways(NetObject* obj);
   void objectLocalClearAlways(NetObject* obj);
   // Drops the object's ghost: the client deletes it with the next packet.
   void detachObject(NetObject* obj);

   // At most n ghost creations per packet (0: no limit). Lets tests make an owner's ghost
   // arrive after its component's.
   void setMaxGhostCreatesPerPacket(U32 n) { mMaxGhostCreatesPerPacket = n; }
   U32 getMaxGhostCreatesPerPacket() const { return mMaxGhostCreatesPerPacket; }

   //--- events
   // Queues the event for this step's packet and takes a reference. Refused (false, no
   // reference taken) when the connection is not established.
   bool postNetEvent(NetEvent* event);

   //--- strings on the wire
   void packStringHandle(BitStream* stream, const NetStringHandle& handle);
   NetStringHandle unpackStringHandle(BitStream* stream);

   //--- game data slot
   void setGameData(std::unique_ptr<ConnectionData> data) { mGameData = std::move(data); }
   ConnectionData* getGameData() const { return mGameData.get(); }

   //--- packets
   // Writes one packet to the remote end and has it read there.
   void sendPacket();
   // The parts of a packet subclasses add before the ghosts and events.
   virtual void writePacketHead(BitStream* stream);
   virtual void readPacketHead(BitStream* stream);
   // Called at the start of every packet this end sends, before scoping and writing.
   virtual void beginPacket() {}
   // Called after the remote end has read the packet.
   virtual void endPacket() {}
   // True once a packet failed to read; the connection then stops reading.
   bool hasPacketError() const { return mPacketError; }
   // A malformed packet: "Invalid Packet." and the rest is dropped.
   void setPacketError(const char* why);

   // Every connection, registered or not, in creation order.
   static const std::vector<NetConnection*>& getConnectionList();

   //--- the network steps of the frame
   // The server step: every server end sends its packet.
   static void serverStep();
   // The client step: every client end sends its packet.
   static void clientStep();

   //--- for NetObject
   void setGhostMaskBits(S32 index, U32 bits);
   void clearGhostMaskBits(S32 index, U32 bits);
   // The object leaves this connection's ghosting (server end) or its ghost table (client end).
   void objectDestroyed(NetObject* obj);
   // A net object is being unregistered or freed: every connection forgets it.
   static void netObjectRemoved(NetObject* obj);
   static void scopeAlwaysObjectAdded(NetObject* obj);
   static void scopeAlwaysObjectCleared(NetObject* obj);

   // Registered ghostable, ScopeAlways server objects.
   static const std::vector<NetObject*>& getScopeAlwaysList();

protected:
   // Keeps obj in scope for this connection while `reason` flags are set.
   enum ScopeReason : U32
   {
      ScopedAlways = 1u << 0,  // ScopeAlways + Ghostable
      ScopedLocal = 1u << 1,   // objectLocalScopeAlways / objectInScope
      ScopedControl = 1u << 2, // control object
      ScopedCamera = 1u << 3,  // camera object
   };
   // False when the object cannot be ghosted here (client-only, unregistered, a ghost, or
   // no ghost index left).
   bool addScopeReason(NetObject* obj, U32 reason);
   void removeScopeReason(NetObject* obj, U32 reason);
   // Scoping of a subclass, run in every server-end packet after the ScopeAlways objects.
   virtual void scopeObjects() {}
   // After activateGhosting, once the ScopeAlways objects are in scope.
   virtual void onGhostingActivated() {}

private:
   struct GhostInfo
   {
      NetObject* obj = nullptr;
      U32 updateMask = 0;
      U32 reasons = 0;
      U32 markStamp = 0;
      bool created = false; // the creation has been written
      bool refused = false; // the client could not add the ghost: nothing more is sent
   };


   S32 allocateGhostIndex();
   S32 findGhostInfo(const NetObject* obj) const;
   // Frees the slot; the client deletes the ghost with the next packet when it was created.
   void freeGhost(S32 index, bool callDetached);
   void markScoped(S32 index);
   void clearAllGhosts(bool callDetached);
   void writeGhosts(BitStream* stream);
   void readGhosts(BitStream* stream);
   // The client end tells its server which ghosts it could not add.
   void writeGhostRefusals(BitStream* stream);
   void readGhostRefusals(BitStream* stream);
   void writeEvents(BitStream* stream);
   void readEvents(BitStream* stream);
   void readPacket(BitStream* stream);
   void ghostRemovedLocally(NetObject* ghost);
   void deleteLocalGhosts();
   void releaseQueuedEvents();
   void scopePass();
   bool readGhostRecord(BitStream* stream);
   bool readEventRecord(BitStream* stream);

   NetConnection* mRemote = nullptr;
   bool mIsConnectionToServer = false;
   bool mGhosting = false;
   bool mResetPending = false;
   bool mPacketError = false;
   U32 mMaxGhostCreatesPerPacket = 0;

   // server end
   std::vector<GhostInfo> mGhosts;         // by ghost index
   std::vector<S32> mFreeIndices;          // a min-heap
   S32 mGhostHighWater = 0;                // indices below have been used
   std::vector<S32> mKilledGhosts;         // deletions for the next packet
   std::vector<SimObjectId> mPendingScope; // scoped while ghosting was off
   // Objects already told that no ghost index was left: each is reported once, not per packet.
   std::unordered_set<SimObjectId> mIndexRefused;
   U32 mScopeStamp = 0;

   // client end
   std::vector<S32> mRefusedGhosts;      // ghosts it could not add, for the next packet
   std::vector<NetObject*> mLocalGhosts; // by ghost index

   std::deque<NetEvent*> mSendQueue;
   std::vector<NetEvent*> mSentEvents; // packed, released after the remote read
   std::unique_ptr<ConnectionData> mGameData;
};
