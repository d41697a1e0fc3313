/*
 * Creates two game objects and a list through script, steps the network until the client has
 * ghosts of both objects, and registers one handler for the message types. roundTrip sends a
 * message to the other end of the pair and finds the result in the handler's kept vector. The
 * handler holds a reference to what it keeps, so tests can look at a message after delivery and
 * must not delete it. TearDown drains and releases those messages before the base fixture goes
 * down.
 */
#pragma once
// The local connection pair with two ghosted game objects, A and B, a handler that keeps
// every message it is given, and the round trip of a message over the network route.

#include <string>
#include <vector>

#include "Game/Message/ms_gameobjmsg.h"
#include "Game/Message/ms_msgbuilder.h"
#include "Game/Utilities/charStream.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "tests/Game/Message/msgTestSupport.h"

namespace msgTest {

// Keeps a reference to each message it handles until the test ends.
class KeepingHandler : public KVG::KVMsgHandler
{
public:
   ~KeepingHandler() override { Release(); }
   void RegisterForMsgs() override
   {
      for (S32 type = 0; type < KVG::MSG_COUNT; type++)
         KVG::KVMsgRouter::Get().RegisterHandler(this, type);
   }
   void HandleMsg(KVG::KVMsg* message) override
   {
      // The extra reference keeps the message alive after delivery; Release gives it back.
      message->incRef();
      kept.push_back(message);
   }
   void Release()
   {
      for (KVG::KVMsg* message : kept)
         message->decRef();
      // Clearing makes a second Release, such as the destructor's after TearDown, do nothing.
      kept.clear();
   }
   std::vector<KVG::KVMsg*> kept;
};

class MsgClassTest : public NetworkRouterTest
{
protected:
   void SetUp() override
   {
      NetworkRouterTest::SetUp();
      handler.RegisterForMsgs();
      Con::evaluate("datablock KVGameObjData(MsgTestData) {};"
                    "new KVGameObj(A) { dataBlock = MsgTestData; };"
                    "new KVGameObj(B) { dataBlock = MsgTestData; };"
                    "new KVGameObjList(L);");
      a = Sim::findObject<KVG::KVGameObj>("A");
      b = Sim::findObject<KVG::KVGameObj>("B");
      list = Sim::findObject<KVG::KVGameObjList>("L");
      ASSERT_TRUE(a && b && list);
      // Ghosts exist only after this step, so ghostOf would answer null before it.
      networkStep();
      ga = ghostOf(a);
      gb = ghostOf(b);
      ASSERT_TRUE(ga && gb);
   }
   void TearDown() override
   {
      // Messages still queued move into kept first, so that Release covers them too.
      handler.ProcessQueue();
      handler.Release();
      NetworkRouterTest::TearDown();
   }

   KVG::KVGameObj* ghostOf(SimObject* object) const
   {
      // The server's ghost index for the object is looked up on the client. A null object ends as
      // null.
      NetObject* net = dynamic_cast<NetObject*>(object);
      return net ? dynamic_cast<KVG::KVGameObj*>(client->resolveGhost(server->getGhostIndex(net))) : nullptr;
   }

   // Sends the message on the network route and answers the one that arrived (null when none).
   KVG::KVMsg* roundTrip(KVG::KVMsg* message)
   {
      if (!message)
         return nullptr;
      // Older messages are delivered first, so that the count taken next leaves just the new
      // arrival to find.
      handler.ProcessQueue();
      const std::size_t before = handler.kept.size();
      router().SendMsg(message, KVG::MRT_NETWORK);
      networkStep();
      handler.ProcessQueue();
      // Null also when more than one message arrived.
      return handler.kept.size() == before + 1 ? handler.kept.back() : nullptr;
   }

   static std::string argsOf(KVG::KVMsg* message)
   {
      KVG::CharStream text(1024);
      message->AppendArgs(text);
      return text.GetBuffer();
   }
   static std::vector<S32> idsOf(const KVG::KVMsg* message)
   {
      const KVG::KVGameObjMsg* objects = dynamic_cast<const KVG::KVGameObjMsg*>(message);
      // A message of another class, or one without a list, gives an empty vector.
      return objects && objects->GetObjectList() ? objects->GetObjectList()->GetIds() : std::vector<S32>{};
   }
   static std::string listIdOf(const KVG::KVMsg* message)
   {
      const KVG::KVGameObjMsg* objects = dynamic_cast<const KVG::KVGameObjMsg*>(message);
      return std::to_string(objects && objects->GetObjectList() ? objects->GetObjectList()->getId() : 0);
   }
   static S32 idOf(const SimObject* object) { return object ? S32(object->getId()) : 0; }

   KVG::MsgBuilder& builder() { return *router().GetMsgBuilder(); }

   KeepingHandler handler;
   KVG::KVGameObj* a = nullptr;
   KVG::KVGameObj* b = nullptr;
   KVG::KVGameObj* ga = nullptr;
   KVG::KVGameObj* gb = nullptr;
   KVG::KVGameObjList* list = nullptr;
};

} // namespace msgTest
