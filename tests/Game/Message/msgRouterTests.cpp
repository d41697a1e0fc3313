// The router on the local route: posting and sending, handler queues, references, the
// deferred queue across build and shutdown, registration checks.

#include <cstdlib>
#include <functional>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "Game/Utilities/exception.h"
#include "engine/game/gameHooks.h"
#include "tests/Game/Message/msgTestSupport.h"

using namespace msgTest;
using KVG::KVMsgRouter;

namespace {

class MsgRouterTest : public RouterTest
{};

// The world tick's first step delivers what was posted; nothing is delivered before it.
TEST_F(MsgRouterTest, PostedMessageReachesEveryHandlerAtTheNextWorldTickByReference)
{
   RecordingHandler first({KVG::MSG_KVGOBJDESTROY});
   RecordingHandler second({KVG::MSG_KVGOBJDESTROY, KVG::MSG_KVGOBJQUIT});
   RecordingHandler other({KVG::MSG_KVGOBJQUIT});
   for (RecordingHandler* h : {&first, &second, &other})
      h->RegisterForMsgs();

   LocalMsg* message = new LocalMsg(KVG::MSG_KVGOBJDESTROY);
   EXPECT_EQ(message->getRefCount(), 0);
   router().PostMsg(message, KVG::MRT_LOCAL);
   EXPECT_EQ(message->getRefCount(), 1);
   EXPECT_EQ(first.GetQueuedCount(), 0u);

   Game::getHooks().worldTick(16.0f);
   // One object in both queues, nothing copied; the deferred queue let go of its reference.
   EXPECT_EQ(first.GetQueuedCount(), 1u);
   EXPECT_EQ(second.GetQueuedCount(), 1u);
   EXPECT_EQ(other.GetQueuedCount(), 0u);
   EXPECT_EQ(message->getRefCount(), 2);
   EXPECT_FALSE(message->IsImmediate());

   first.ProcessQueue();
   EXPECT_EQ(CountedMsg::deletions, 0u);
   second.ProcessQueue();
   EXPECT_EQ(CountedMsg::deletions, 1u);
   ASSERT_EQ(first.handled.size(), 1u);
   ASSERT_EQ(second.handled.size(), 1u);
   EXPECT_EQ(first.handled[0].message, second.handled[0].message);
   EXPECT_EQ(first.handled[0].refCount, 2);
   EXPECT_EQ(second.handled[0].refCount, 1);
}

TEST_F(MsgRouterTest, SentMessageIsQueuedAtOnceAndMarkedImmediate)
{
   RecordingHandler handler({KVG::MSG_TIMERFIRE});
   handler.RegisterForMsgs();
   LocalMsg* message = new LocalMsg(KVG::MSG_TIMERFIRE);
   router().SendMsg(message, KVG::MRT_LOCAL);
   EXPECT_EQ(router().GetDeferredCount(), 0u);
   ASSERT_EQ(handler.GetQueuedCount(), 1u);
   EXPECT_EQ(message->getRefCount(), 1);
   EXPECT_TRUE(message->IsImmediate());
   handler.ProcessQueue();
   EXPECT_EQ(CountedMsg::deletions, 1u);
}

// Handlers receive in registration order, each in its own queue; a handler registered twice
// for a type still receives each message once.
TEST_F(MsgRouterTest, RegistrationOrderAndNoDuplicates)
{
   RecordingHandler a, b;
   EXPECT_TRUE(router().RegisterHandler(&b, KVG::MSG_XPBUY));
   EXPECT_TRUE(router().RegisterHandler(&a, KVG::MSG_XPBUY));
   EXPECT_TRUE(router().RegisterHandler(&b, KVG::MSG_XPBUY));
   EXPECT_EQ(router().GetHandlerCount(KVG::MSG_XPBUY), 2u);

   for (S32 v : {1, 2}) {
      LocalMsg* message = new LocalMsg(KVG::MSG_XPBUY);
      message->value = v;
      router().SendMsg(message, KVG::MRT_LOCAL);
   }
   EXPECT_EQ(b.GetQueuedCount(), 2u);
   EXPECT_EQ(a.GetQueuedCount(), 2u);
   b.ProcessMsg();
   ASSERT_EQ(b.handled.size(), 1u);
   EXPECT_EQ(b.handled[0].value, 1);
   b.ProcessQueue();
   a.ProcessQueue();
   ASSERT_EQ(b.handled.size(), 2u);
   EXPECT_EQ(b.handled[1].value, 2);
   EXPECT_EQ(CountedMsg::deletions, 2u);

   router().UnregisterHandler(&b, KVG::MSG_XPBUY);
   router().SendMsg(new LocalMsg(KVG::MSG_XPBUY), KVG::MRT_LOCAL);
   EXPECT_EQ(b.GetQueuedCount(), 0u);
   EXPECT_EQ(a.GetQueuedCount(), 1u);
}

// Messages with nowhere to go are freed by the operation that held them last.
TEST_F(MsgRouterTest, MessagesWithoutReceiversAreReleased)
{
   // Sent with no handler: deleted before the send returns.
   router().SendMsg(new LocalMsg(KVG::MSG_KVGOBJREPAIR), KVG::MRT_LOCAL);
   EXPECT_EQ(CountedMsg::deletions, 1u);

   // An unknown route: kept until the next processing, then released without effect.
   RecordingHandler handler({KVG::MSG_KVGOBJREPAIR});
   handler.RegisterForMsgs();
   router().PostMsg(new LocalMsg(KVG::MSG_KVGOBJREPAIR), 5);
   EXPECT_EQ(CountedMsg::deletions, 1u);
   router().ProcessQueue();
   EXPECT_EQ(CountedMsg::deletions, 2u);
   EXPECT_EQ(handler.GetQueuedCount(), 0u);

   // Null messages are ignored.
   router().PostMsg(nullptr, KVG::MRT_LOCAL);
   router().SendMsg(nullptr, KVG::MRT_LOCAL);
   EXPECT_EQ(router().GetDeferredCount(), 0u);

   // Types 3 and 16 exist as constants only: registering for them works, nothing arrives.
   EXPECT_TRUE(router().RegisterHandler(&handler, KVG::MSG_FADE));
   EXPECT_TRUE(router().RegisterHandler(&handler, KVG::MSG_KVGOBJACTION));
}

// A message posted while the router is not started waits for the build; the first world
// tick after it delivers. Messages posted during processing go out in the same processing.
TEST_F(MsgRouterTest, DeferredQueueAcrossShutdownAndBuild)
{
   router().Shutdown();
   RecordingHandler handler({KVG::MSG_TASKACTIVE});
   handler.RegisterForMsgs();
   router().PostMsg(new LocalMsg(KVG::MSG_TASKACTIVE), KVG::MRT_LOCAL);
   router().ProcessQueue();
   EXPECT_EQ(router().GetDeferredCount(), 1u);
   EXPECT_EQ(handler.GetQueuedCount(), 0u);

   Con::evaluate("kvgBuildMessageRouter();");
   EXPECT_TRUE(router().IsStarted());
   router().ProcessQueue();
   EXPECT_EQ(router().GetDeferredCount(), 0u);
   EXPECT_EQ(handler.GetQueuedCount(), 1u);

   // Shutdown drops what is still posted (released) and empties the lists; the handler's own
   // queue keeps what it holds.
   router().PostMsg(new LocalMsg(KVG::MSG_TASKACTIVE), KVG::MRT_LOCAL);
   Con::evaluate("kvgShutdownMessageRouter();");
   EXPECT_FALSE(router().IsStarted());
   EXPECT_EQ(router().GetDeferredCount(), 0u);
   EXPECT_EQ(CountedMsg::deletions, 1u);
   EXPECT_FALSE(router().IsHandlerRegistered(&handler, KVG::MSG_TASKACTIVE));
   EXPECT_EQ(handler.GetQueuedCount(), 1u);
   handler.ProcessQueue();
   EXPECT_EQ(CountedMsg::deletions, 2u);
}

TEST_F(MsgRouterTest, RegistrationChecksThrowTheGameRecord)
{
   RecordingHandler handler;
   struct Case
   {
      KVG::KVMsgHandler* handler;
      S32 type;
      const char* message;
   };
   const Case cases[] = {
      {nullptr, KVG::MSG_XPBUY, "Registering message handler is invalid"},
      {&handler, -1, "Out of bounds integer"},
      {&handler, KVG::MSG_COUNT, "Out of bounds integer"},
   };
   for (const Case& c : cases) {
      for (bool registering : {true, false}) {
         SCOPED_TRACE(::testing::Message() << c.message << " type " << c.type << " register " << registering);
         try {
            if (registering)
               router().RegisterHandler(c.handler, c.type);
            else
               router().UnregisterHandler(c.handler, c.type);
            ADD_FAILURE() << "no exception";
         } catch (KVG::Exception* record) {
            EXPECT_STREQ(record->GetInnerMessage().CStr(), c.message);
            EXPECT_STREQ(record->GetFunction().CStr(), registering ? "KVG::KVMsgRouter::RegisterHandler"
                                                                   : "KVG::KVMsgRouter::UnregisterHandler");
            delete record;
         }
      }
   }
   router().UnregisterHandlerFromAll(nullptr);
}

// A failing handler: the record carries the queue function, the failed message is released,
// the rest stay queued for the next call; other handlers are unaffected.
TEST_F(MsgRouterTest, HandlerFailureKeepsTheRestQueued)
{
   RecordingHandler failing({KVG::MSG_TOOLUSE});
   RecordingHandler calm({KVG::MSG_TOOLUSE});
   failing.RegisterForMsgs();
   calm.RegisterForMsgs();
   failing.failOnValue = 2;
   for (S32 v : {1, 2, 3}) {
      LocalMsg* message = new LocalMsg(KVG::MSG_TOOLUSE);
      message->value = v;
      router().SendMsg(message, KVG::MRT_LOCAL);
   }
   auto expectFailure = [](const std::function<void()>& call, const char* function) {
      try {
         call();
         ADD_FAILURE() << "no exception from " << function;
      } catch (KVG::Exception* record) {
         EXPECT_STREQ(record->GetFunction().CStr(), function);
         EXPECT_STREQ(record->GetFile().CStr(), "Game/Message/ms_msgsys");
         EXPECT_STREQ(record->GetInnerMessage().CStr(), "handler failed");
         delete record;
      }
   };
   expectFailure([&] { failing.ProcessQueue(); }, "KVG::KVMsgHandler::ProcessQueue");
   EXPECT_EQ(failing.handled.size(), 2u);
   EXPECT_EQ(failing.GetQueuedCount(), 1u);
   failing.failOnValue = 3;
   expectFailure([&] { failing.ProcessMsg(); }, "KVG::KVMsgHandler::ProcessMsg");
   EXPECT_EQ(failing.GetQueuedCount(), 0u);
   EXPECT_EQ(CountedMsg::deletions, 0u);
   calm.ProcessQueue();
   EXPECT_EQ(CountedMsg::deletions, 3u);
}

// A handler that goes away while registered leaves the lists and releases its queue.
TEST_F(MsgRouterTest, DeletedHandlerLeavesTheRouter)
{
   auto* handler = new RecordingHandler({KVG::MSG_KVGOBJEMPLOY, KVG::MSG_KVGOBJMOVE});
   handler->RegisterForMsgs();
   router().SendMsg(new LocalMsg(KVG::MSG_KVGOBJEMPLOY), KVG::MRT_LOCAL);
   delete handler;
   EXPECT_EQ(CountedMsg::deletions, 1u);
   EXPECT_EQ(router().GetHandlerCount(KVG::MSG_KVGOBJEMPLOY), 0u);
   EXPECT_EQ(router().GetHandlerCount(KVG::MSG_KVGOBJMOVE), 0u);
   router().SendMsg(new LocalMsg(KVG::MSG_KVGOBJEMPLOY), KVG::MRT_LOCAL);
   EXPECT_EQ(CountedMsg::deletions, 2u);
}

TEST_F(MsgRouterTest, BuildPublishesTypeAndRouteConstants)
{
   Con::evaluate("kvgBuildMessageRouter();");
   struct Case
   {
      const char* name;
      S32 value;
   };
   const Case cases[] = {
      {"$MSG_INVALID", -1},     {"$MSG_COMBAT_START", 0},  {"$MSG_FADE", 3},
      {"$MSG_KVGOBJSELECT", 4}, {"$MSG_KVGOBJACTION", 16}, {"$MSG_KVGOBJTEAMCHANGE", 17},
      {"$MSG_CMDREQUEST", 21},  {"$MSG_TIMERFIRE", 26},    {"$MSG_COUNT", 27},
      {"$MRT_LOCAL", 0},        {"$MRT_NETWORK", 1},
   };
   for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_TRUE(Con::isVariableSet(c.name));
      EXPECT_EQ(Con::getIntVariable(c.name, -99), c.value);
   }
   for (S32 type = KVG::MSG_INVALID; type <= KVG::MSG_COUNT; type++)
      EXPECT_EQ(Con::getIntVariable(KVG::GetMsgTypeConstantName(type), -99), type);
}

} // namespace

namespace {

// A message whose release at process end would end the process badly.
class ExitTrapMsg : public msgTest::LocalMsg
{
public:
   ExitTrapMsg() : LocalMsg(KVG::MSG_TIMERFIRE) {}
   ~ExitTrapMsg() override { std::abort(); }
};

// At process end the router only frees its lists and queue: what is still posted is not
// released (its classes may need an engine that is gone), and handlers that outlive it leave
// nothing behind.
TEST(MsgRouterExitTest, ProcessEndLeavesQueuedMessagesAlone)
{
   GTEST_FLAG_SET(death_test_style, "threadsafe");
   EXPECT_EXIT(
      {
         static msgTest::RecordingHandler lateHandler({KVG::MSG_TIMERFIRE});
         lateHandler.RegisterForMsgs();
         ExitTrapMsg* trap = new ExitTrapMsg;
#if defined(__SANITIZE_ADDRESS__)
         __lsan_ignore_object(trap);
#endif
         KVG::KVMsgRouter::Get().PostMsg(trap, KVG::MRT_LOCAL);
         std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

} // namespace
