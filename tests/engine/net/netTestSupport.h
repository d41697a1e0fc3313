#pragma once
// A connected local pair per test and small network classes whose updates and events say
// what crossed the pipe.

#include <string>
#include <vector>

#include "engine/core/bitStream.h"
#include "engine/net/gameConnection.h"
#include "engine/net/netConnection.h"
#include "engine/net/netEvent.h"
#include "engine/net/netObject.h"
#include "engine/sim/simObjectPtr.h"
#include "tests/engine/console/registryFixture.h"
#include "tests/support/localPair.h"

namespace netTest {

// What happened to test objects, in order ("add 3", "unpack 3 a b", ...).
std::vector<std::string>& journal();

// A ghostable, always-scoped object with two independent groups of state and a reference to
// another object that waits for that object's ghost.
class Beacon : public NetObject
{
public:
   typedef NetObject Parent;
   enum : U32
   {
      LightMask = 1u << 0,
      ColourMask = 1u << 1,
      LinkMask = 1u << 2,
   };

   Beacon();
   ~Beacon() override;
   DECLARE_CONOBJECT(Beacon);

   bool onAdd() override;
   U32 packUpdate(NetConnection* conn, U32 mask, BitStream* stream) override;
   void unpackUpdate(NetConnection* conn, BitStream* stream) override;
   void onScopeMarked(NetConnection* conn) override;
   void onGhostDetached(NetConnection* conn) override;

   void setLight(S32 v)
   {
      light = v;
      setMaskBits(LightMask);
   }
   void setColour(S32 v)
   {
      colour = v;
      setMaskBits(ColourMask);
   }
   void setLink(NetObject* obj)
   {
      link = obj;
      setMaskBits(LinkMask);
   }
   void makeUnscoped()
   {
      clearScopeAlways();
      clearGhostable();
   }

   S32 light = 0;
   S32 colour = 0;
   SimObjectPtr<NetObject> link; // server side
   S32 linkIndex = -1;           // ghost side: as received
   SimObjectPtr<NetObject> linkGhost;
   U32 lightReads = 0;
   U32 colourReads = 0;
   U32 scopeMarks = 0;
   U32 detaches = 0;
   bool constructedAsGhost = false;
   bool ghostInConstructor = false;

   static U32 liveCount;
   static bool makeHelperInConstructor;
   static bool helperWasGhost;
};

// Writes more bits than it reads: the connection must still read the updates after it.
class SloppyBeacon : public Beacon
{
public:
   typedef Beacon Parent;
   DECLARE_CONOBJECT(SloppyBeacon);
   U32 packUpdate(NetConnection* conn, U32 mask, BitStream* stream) override;
};

// Scopes its part along with itself and detaches it with itself, as owners do with their
// components.
class Keeper : public Beacon
{
public:
   typedef Beacon Parent;
   DECLARE_CONOBJECT(Keeper);
   void onScopeMarked(NetConnection* conn) override;
   void onGhostDetached(NetConnection* conn) override;
   SimObjectPtr<NetObject> part;
};

// Its packUpdate throws while `failing` is set.
class BrittleBeacon : public Beacon
{
public:
   typedef Beacon Parent;
   DECLARE_CONOBJECT(BrittleBeacon);
   U32 packUpdate(NetConnection* conn, U32 mask, BitStream* stream) override;
   static bool failing;
};

// An event that counts its deletions. Its process follows the game's messages: an event that
// is not ordered takes the reference that balances the engine's release (unless
// balanceUnordered is off, as for a plain event), and `keep` takes one more, stored in `kept`.
class TallyEvent : public NetEvent
{
public:
   typedef NetEvent Parent;
   DECLARE_CONOBJECT(TallyEvent);
   TallyEvent() = default;
   explicit TallyEvent(S32 v, GuaranteeType g = GuaranteedOrdered, bool keepIt = false)
      : value(v), keep(keepIt)
   {
      setGuaranteeType(g);
   }
   ~TallyEvent() override { deletions++; }

   void pack(NetConnection*, BitStream* stream) override
   {
      stream->write(value);
      stream->writeFlag(keep);
   }
   void unpack(NetConnection*, BitStream* stream) override
   {
      stream->read(&value);
      keep = stream->readFlag();
   }
   void process(NetConnection* conn) override;

   S32 value = 0;
   bool keep = false;
   S32 refsInProcess = -1;

   static U32 deletions;
   static bool balanceUnordered;
   static std::vector<TallyEvent*> kept;
   struct Arrival
   {
      S32 value;
      bool atClientEnd;
      S32 refsInProcess;
      SimObjectId source;
   };
   static std::vector<Arrival> arrivals;
   static void reset();
};

class ToClientEvent : public TallyEvent
{
public:
   typedef TallyEvent Parent;
   DECLARE_CONOBJECT(ToClientEvent);
   using TallyEvent::TallyEvent;
};

class ToServerEvent : public TallyEvent
{
public:
   typedef TallyEvent Parent;
   DECLARE_CONOBJECT(ToServerEvent);
   using TallyEvent::TallyEvent;
};

// Carries a ghost reference and a net string; records what it resolved to on arrival.
class LinkEvent : public NetEvent
{
public:
   typedef NetEvent Parent;
   DECLARE_CONOBJECT(LinkEvent);
   ~LinkEvent() override { NetStringTable::releaseHandle(name); }

   void pack(NetConnection* conn, BitStream* stream) override
   {
      NetObject* obj = target.getObject();
      stream->write(obj ? conn->getGhostIndex(obj) : S32(-1));
      conn->packStringHandle(stream, name);
   }
   void unpack(NetConnection* conn, BitStream* stream) override
   {
      stream->read(&index);
      name = conn->unpackStringHandle(stream);
   }
   void process(NetConnection* conn) override
   {
      resolved.push_back({index, conn->resolveGhost(index), name.getString()});
   }

   SimObjectPtr<NetObject> target;
   S32 index = -1;
   NetStringHandle name;

   struct Resolution
   {
      S32 index;
      NetObject* ghost;
      std::string name;
   };
   static std::vector<Resolution> resolved;
};

// A console, then a registered server end ghosting to a registered client end.
class PairTest : public registryTest::RegistryTest
{
protected:
   void SetUp() override
   {
      RegistryTest::SetUp();
      journal().clear();
      TallyEvent::reset();
      LinkEvent::resolved.clear();
      client = new NetConnection;
      server = new NetConnection;
      ASSERT_TRUE(client->registerObject());
      ASSERT_TRUE(server->registerObject());
      ASSERT_TRUE(NetConnection::connectPair(client, server));
      server->activateGhosting();
   }
   void TearDown() override
   {
      for (TallyEvent* ev : TallyEvent::kept)
         ev->decRef();
      TallyEvent::kept.clear();
      BrittleBeacon::failing = false;
      RegistryTest::TearDown();
   }

   // One frame's network steps: the server's packet, then the client's.
   void step(U32 frames = 1) { hwtest::networkSteps(frames); }

   template <typename T = Beacon> T* makeServerObject()
   {
      T* obj = new T;
      EXPECT_TRUE(obj->registerObject());
      return obj;
   }

   template <typename T = Beacon> T* ghostOf(NetObject* obj)
   {
      return dynamic_cast<T*>(client->resolveGhost(server->getGhostIndex(obj)));
   }

   NetConnection* client = nullptr;
   NetConnection* server = nullptr;
};

} // namespace netTest
