#pragma once
// Small message classes for the router's tests, a handler that records what it handled, and a
// console with the local connection pair.

#include <vector>

#include "Game/Message/ms_msg.h"
#include "Game/Message/ms_msgsys.h"
#include "Game/Utilities/exception.h"
#include "engine/core/bitStream.h"
#include "engine/net/gameConnection.h"
#include "tests/engine/console/registryFixture.h"
#include "tests/support/localPair.h"

namespace msgTest {

// Counts the deletions of every test message.
class CountedMsg : public KVG::KVMsg
{
public:
   typedef KVG::KVMsg Parent;
   explicit CountedMsg(S32 type) : KVMsg(type) {}
   ~CountedMsg() override { deletions++; }

   // A payload with the wire items of the game's messages: a flag, an int32 and an object
   // reference.
   void pack(NetConnection* conn, BitStream* stream) override;
   void unpack(NetConnection* conn, BitStream* stream) override;

   bool flag = false;
   S32 value = 0;
   SimObjectId object = 0; // resolved on arrival; 0 when it did not resolve

   static U32 deletions;
};

// Server to client, guaranteed (as most of the game's messages).
class ToClientMsg : public CountedMsg
{
public:
   typedef CountedMsg Parent;
   DECLARE_CONOBJECT(ToClientMsg);
   ToClientMsg() : CountedMsg(KVG::MSG_KVGOBJDESTROY) { setGuaranteeType(Guaranteed); }
};

// Server to client, ordered (as the timer and task dialog messages).
class OrderedToClientMsg : public CountedMsg
{
public:
   typedef CountedMsg Parent;
   DECLARE_CONOBJECT(OrderedToClientMsg);
   OrderedToClientMsg() : CountedMsg(KVG::MSG_TIMERFIRE) {}
};

// Client to server, guaranteed (as the select and command request messages).
class ToServerMsg : public CountedMsg
{
public:
   typedef CountedMsg Parent;
   DECLARE_CONOBJECT(ToServerMsg);
   ToServerMsg() : CountedMsg(KVG::MSG_KVGOBJSELECT) { setGuaranteeType(Guaranteed); }
};

// A network event class registered without a direction.
class UndirectedMsg : public CountedMsg
{
public:
   typedef CountedMsg Parent;
   DECLARE_CONOBJECT(UndirectedMsg);
   UndirectedMsg() : CountedMsg(KVG::MSG_KVGOBJMOVE) { setGuaranteeType(Guaranteed); }
};

// Never registered with the engine: only for the local route.
class LocalMsg : public CountedMsg
{
public:
   explicit LocalMsg(S32 type) : CountedMsg(type) {}
};

// Writes a shorter payload than it reads, as a damaged packet would carry.
class TruncatedMsg : public CountedMsg
{
public:
   typedef CountedMsg Parent;
   DECLARE_CONOBJECT(TruncatedMsg);
   TruncatedMsg() : CountedMsg(KVG::MSG_KVGOBJQUIT) { setGuaranteeType(Guaranteed); }
   void pack(NetConnection* conn, BitStream* stream) override { KVMsg::pack(conn, stream); }
};

// Records each message it handles and the message's reference count at that time.
class RecordingHandler : public KVG::KVMsgHandler
{
public:
   explicit RecordingHandler(std::vector<S32> wanted = {}) : types(std::move(wanted)) {}

   void RegisterForMsgs() override
   {
      for (S32 type : types)
         KVG::KVMsgRouter::Get().RegisterHandler(this, type);
   }
   void HandleMsg(KVG::KVMsg* message) override
   {
      Handled entry;
      entry.message = message;
      entry.type = message->GetMsgType();
      entry.refCount = message->getRefCount();
      entry.immediate = message->IsImmediate();
      entry.source = message->getSourceId();
      if (const CountedMsg* counted = dynamic_cast<const CountedMsg*>(message)) {
         entry.value = counted->value;
         entry.flag = counted->flag;
         entry.object = counted->object;
      }
      handled.push_back(entry);
      if (failOnValue != 0 && entry.value == failOnValue)
         throw KVG::Exception::Create("RecordingHandler::HandleMsg", "msgTestSupport", 1, "handler failed",
                                      1);
   }

   struct Handled
   {
      KVG::KVMsg* message = nullptr; // for identity only: it may be gone
      S32 type = -1;
      S32 refCount = 0;
      bool immediate = false;
      SimObjectId source = 0;
      S32 value = 0;
      bool flag = false;
      SimObjectId object = 0;
   };
   std::vector<S32> types;
   std::vector<Handled> handled;
   S32 failOnValue = 0;
};

// A fresh console and a started router for each test; the router is shut down afterwards.
class RouterTest : public registryTest::RegistryTest
{
protected:
   void SetUp() override
   {
      RegistryTest::SetUp();
      CountedMsg::deletions = 0;
      KVG::KVMsgRouter::Get().Build();
   }
   void TearDown() override
   {
      KVG::KVMsgRouter::Get().Shutdown();
      RegistryTest::TearDown();
   }

   static KVG::KVMsgRouter& router() { return KVG::KVMsgRouter::Get(); }
};

// RouterTest with the local connection pair, ghosting on.
class NetworkRouterTest : public RouterTest
{
protected:
   void SetUp() override
   {
      RouterTest::SetUp();
      hwtest::connectLocalPair(client, server);
   }

   // One frame's network steps: the server's packet, then the client's.
   static void networkStep() { hwtest::networkSteps(); }

   GameConnection* client = nullptr;
   GameConnection* server = nullptr;
};

} // namespace msgTest
