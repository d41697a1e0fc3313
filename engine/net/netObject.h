#pragma once
// NetObject: an object that a server-side connection can ghost to its client. The server
// object keeps dirty mask bits per connection; the client side holds a separate ghost object
// built from the updates.
//
// Mask bits belong to the classes: NetObject keeps none. SceneObject uses 0x1 and 0x2, GameBase
// 0x40000000, ShapeBase 0x40..0x1000; the game's classes use the rest. The first update of
// a ghost carries the mask 0xFFFFFFFF.

#include "engine/core/tVector.h"
#include "engine/core/types.h"
#include "engine/sim/simObject.h"

class BitStream;
class GameConnection;
class NetConnection;
class CameraScopeQuery;

class NetObject : public SimObject
{
public:
   typedef SimObject Parent;

   enum NetFlags : U32
   {
      IsGhost = 1u << 0,     // a client ghost, or a client-only object
      ScopeAlways = 1u << 1, // ghosted to every ghosting connection (with Ghostable)
      ScopeLocal = 1u << 2,  // kept in scope by the local connection
      Ghostable = 1u << 3,
   };

   NetObject();
   ~NetObject() override;
   DECLARE_CONOBJECT(NetObject);

   bool onAdd() override;
   void onRemove() override;

   //--- flags
   U32 getNetFlags() const { return mNetFlags; }
   bool isGhost() const { return (mNetFlags & IsGhost) != 0; }
   bool isClientObject() const { return isGhost(); }
   bool isServerObject() const { return !isGhost(); }
   bool isScopeAlways() const { return (mNetFlags & ScopeAlways) != 0; }
   bool isScopeLocal() const { return (mNetFlags & ScopeLocal) != 0; }
   bool isGhostable() const { return (mNetFlags & Ghostable) != 0; }
   // Setting ScopeAlways on a registered ghostable object ghosts it to every ghosting
   // connection; clearing it detaches the ghosts that only ScopeAlways kept (not a
   // connection's control or camera object, nor ones scoped explicitly).
   void setScopeAlways();
   void clearScopeAlways();
   // Clearing Ghostable detaches the ghosts kept by ScopeAlways alone, like clearScopeAlways.
   void setGhostable();
   void clearGhostable();
   // Before registration: a client-only object, never ghosted and a client object everywhere.
   void setClientOnly();

   // True while a connection constructs a ghost. The ghost's isGhost() is already true in
   // every class constructor (NetObject's constructor sets it first).
   static bool isConstructingGhost();

   //--- dirty state, per connection this object is ghosted to
   void setMaskBits(U32 orMask);
   void clearMaskBits(U32 andNotMask);

   // Writes the state of the bits in `mask` and answers the bits that still need sending;
   // they stay dirty for that connection. Each class packs its parent's part first.
   virtual U32 packUpdate(NetConnection* conn, U32 mask, BitStream* stream);
   virtual void unpackUpdate(NetConnection* conn, BitStream* stream);

   //--- hooks
   // Each time a connection marks this object in scope (ScopeAlways objects too).
   virtual void onScopeMarked(NetConnection* conn);
   // When a connection detaches this object's ghost.
   virtual void onGhostDetached(NetConnection* conn);
   // The control object's scope query; adds nothing by default.
   virtual void onCameraScopeQuery(NetConnection* conn, CameraScopeQuery* query);
   // The control object's packet data: written by the server end in every packet after the
   // object's ghost index, read into its ghost by the client end.
   virtual void writePacketData(GameConnection* conn, BitStream* stream);
   virtual void readPacketData(GameConnection* conn, BitStream* stream);

   //--- for NetConnection
   struct GhostRef
   {
      NetConnection* connection;
      S32 index;
   };
   const Vector<GhostRef>& getGhostRefs() const { return mGhostRefs; }
   void addGhostRef(NetConnection* conn, S32 index);
   void removeGhostRef(NetConnection* conn);
   // On a ghost: the connection that made it and its index there (-1 otherwise).
   NetConnection* getGhostOwner() const { return mGhostOwner; }
   S32 getOwnGhostIndex() const { return mOwnGhostIndex; }
   void setGhostIdentity(NetConnection* conn, S32 index);
   void setGhostFlagFromFactory() { mNetFlags |= IsGhost; }
   static void setConstructingGhost(bool constructing);

protected:
   U32 mNetFlags = 0;

private:
   Vector<GhostRef> mGhostRefs; // server side: the connections holding a ghost of this
   NetConnection* mGhostOwner = nullptr;
   S32 mOwnGhostIndex = -1;
};

// The scope query a connection hands to its control object.
class CameraScopeQuery
{
public:
   NetObject* camera = nullptr;
   F32 visibleDistance = 0.0f;
};
