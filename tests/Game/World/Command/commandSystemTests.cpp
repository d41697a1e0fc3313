// The command system: command datablocks, the client's record and tracker, and requests from
// the tracker travelling to the server's dispatcher and the answer coming back over the local
// connection pair.

#include <memory>
#include <string>

#include "Game/Message/ms_cmdmsgs.h"
#include "Game/Message/ms_msgbuilder.h"
#include "Game/Message/ms_msgsys.h"
#include "Game/Utilities/stateMachine.h"
#include "Game/World/Command/cs_cmdconstants.h"
#include "Game/World/Command/cs_cmddispatcher.h"
#include "Game/World/Command/cs_cmdinterpreter.h"
#include "Game/World/Command/cs_cmdmanager.h"
#include "Game/World/Command/cs_cmdstatetracker.h"
#include "Game/World/Command/cs_commanddata.h"
#include "engine/core/bitStream.h"
#include "engine/core/stringFunctions.h"
#include "src/gameApp.h"
#include "tests/engine/console/registryFixture.h"
#include "tests/support/localPair.h"

using namespace KVG;

namespace {

class CommandSystemTest : public registryTest::RegistryTest
{
protected:
   void SetUp() override
   {
      RegistryTest::SetUp();
      KVMsgRouter::Get().Build();
      manager = std::make_unique<CmdManager>();
   }
   void TearDown() override
   {
      manager->Shutdown();
      manager.reset();
      KVMsgRouter::Get().Shutdown();
      RegistryTest::TearDown();
   }

   // Both sides built and started, over the local pair.
   void BuildBothSides()
   {
      hwtest::connectLocalPair(client, server);
      manager->Init(true);
      manager->Init(false);
      manager->Start();
      ASSERT_NE(manager->GetDispatcher(), nullptr);
      ASSERT_NE(manager->GetTracker(), nullptr);
   }

   // One world tick's command step and the frame's packets.
   void Frame()
   {
      manager->Update(0.0f);
      hwtest::networkSteps();
   }

   CmdStateTracker* Tracker() const { return manager->GetTracker(); }
   CmdDispatcher* Dispatcher() const { return manager->GetDispatcher(); }

   void AimAtPoint(S32 command)
   {
      const Point3F point(1.0f, 2.0f, 3.0f);
      Tracker()->GetData()->SetCommand(command);
      Tracker()->GetData()->SetLocTarget(&point);
   }

   static std::string Var(const char* name) { return Con::getVariable(name); }

   std::unique_ptr<CmdManager> manager;
   GameConnection* client = nullptr;
   GameConnection* server = nullptr;
};

const char* const kHandlers = R"(
function onBuildRequest(%target, %list, %conn)
{
   $calls = $calls @ "a";
   $target = %target;
   $list = %list;
   $conn = %conn;
   return $answerA;
}
function secondBuildHandler(%target, %list, %conn)
{
   $calls = $calls @ "b";
   return $answerB;
}
function selfRemovingHandler(%target, %list, %conn)
{
   $calls = $calls @ "s";
   CmdDispatcher.stopCmdRequestNotification($CSC_BUILD, "selfRemovingHandler");
   return 1;
}
)";

// A request raised on the client travels to the server, reaches the script handler with the
// target text and the requesting connection, and the answer comes back to the tracker.
TEST_F(CommandSystemTest, RequestFromTrackerReachesHandlerAndResponseReturns)
{
   BuildBothSides();
   Con::evaluate(kHandlers);
   struct Case
   {
      const char* answerA;
      const char* answerB;
      bool success;
   };
   const Case cases[] = {{"1", "true", true}, {"0", "1", false}, {"TRUE", "", false}};
   Con::evaluate("CmdDispatcher.notifyOnCmdRequest($CSC_BUILD, \"onBuildRequest\");"
                 "CmdDispatcher.notifyOnCmdRequest($CSC_BUILD, \"secondBuildHandler\");");
   for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.answerA) + "/" + c.answerB);
      Con::setVariable("answerA", c.answerA);
      Con::setVariable("answerB", c.answerB);
      Con::setVariable("calls", "");
      Tracker()->ClearResponse();
      AimAtPoint(CSC_BUILD);
      ASSERT_TRUE(Tracker()->SendCmdRequest());
      EXPECT_EQ(Var("calls"), ""); // still on the wire
      hwtest::networkSteps();
      Frame(); // the dispatcher serves it and answers
      EXPECT_EQ(Var("calls"), "ab");
      EXPECT_EQ(Var("target"), "1.000000 2.000000 3.000000");
      EXPECT_EQ(Var("conn"), std::to_string(server->getId()));
      EXPECT_NE(Var("list"), "0");
      EXPECT_FALSE(Tracker()->IsResponseReceived());
      Frame(); // the manager takes the answer
      EXPECT_TRUE(Tracker()->IsResponseReceived());
      EXPECT_EQ(Tracker()->IsRequestSuccess(), c.success);
   }
   // The record is kept after sending.
   EXPECT_EQ(Tracker()->GetData()->GetCommand(), CSC_BUILD);
}

// Only requests from the local client (or raised on the server) are served.
TEST_F(CommandSystemTest, RequestOnForeignConnectionIsDroppedWithoutResponse)
{
   BuildBothSides();
   Con::evaluate(kHandlers);
   Con::evaluate("CmdDispatcher.notifyOnCmdRequest($CSC_BUILD, \"onBuildRequest\");");
   Con::setVariable("answerA", "1");
   const Point3F point(4.0f, 5.0f, 6.0f);
   for (NetConnection* from : {static_cast<NetConnection*>(client), static_cast<NetConnection*>(nullptr)}) {
      SCOPED_TRACE(from ? "client end" : "no connection");
      Con::setVariable("calls", "");
      Tracker()->ClearResponse();
      KVRequestCmdMsg* request = KVMsgRouter::Get().GetMsgBuilder()->BuildRequestCmdMsgForPoint(
         CSC_BUILD, &point, nullptr, true, from);
      ASSERT_NE(request, nullptr);
      KVMsgRouter::Get().SendMsg(request, MRT_LOCAL);
      Frame();
      Frame();
      EXPECT_EQ(Var("calls"), from ? "" : "a");
      EXPECT_EQ(Tracker()->IsResponseReceived(), from == nullptr);
   }
}

// The handler list is copied for each request: a handler that unsubscribes itself is still
// called for this request and not for the next.
TEST_F(CommandSystemTest, HandlerRemovingItselfRunsOnceMore)
{
   BuildBothSides();
   Con::evaluate(kHandlers);
   Con::evaluate("CmdDispatcher.notifyOnCmdRequest($CSC_BUILD, \"selfRemovingHandler\");"
                 "CmdDispatcher.notifyOnCmdRequest($CSC_BUILD, \"secondBuildHandler\");");
   Con::setVariable("answerB", "1");
   Con::setVariable("calls", "");
   for (int i = 0; i < 2; i++) {
      AimAtPoint(CSC_BUILD);
      ASSERT_TRUE(Tracker()->SendCmdRequest());
      hwtest::networkSteps();
      Frame();
   }
   EXPECT_EQ(Var("calls"), "sbb");
   EXPECT_EQ(Dispatcher()->GetHandlerCount(CSC_BUILD), 1u);
}

bool gNativeCalled = false;
bool NativeHandler(CmdStateData* record, NetConnection*)
{
   gNativeCalled = record && record->GetCommand() == CSC_MOVE && record->HasLocTarget();
   return false;
}

TEST_F(CommandSystemTest, NativeHandlersAndUnknownCommands)
{
   EXPECT_EQ(manager->RegisterCommandHandler(CSC_MOVE, &NativeHandler), 0); // no dispatcher yet
   BuildBothSides();
   EXPECT_EQ(manager->RegisterCommandHandler(CSC_COUNT, &NativeHandler), 0);
   EXPECT_NE(manager->RegisterCommandHandler(CSC_MOVE, &NativeHandler), 0);
   gNativeCalled = false;
   AimAtPoint(CSC_MOVE);
   ASSERT_TRUE(Tracker()->SendCmdRequest());
   hwtest::networkSteps();
   Frame();
   Frame();
   EXPECT_TRUE(gNativeCalled);
   EXPECT_TRUE(Tracker()->IsResponseReceived());
   EXPECT_FALSE(Tracker()->IsRequestSuccess());

   // A command without a list is dropped without an answer.
   Tracker()->ClearResponse();
   AimAtPoint(CSC_INVALID + 1);
   ASSERT_TRUE(Tracker()->SendCmdRequest());
   hwtest::networkSteps();
   Frame();
   Frame();
   EXPECT_FALSE(Tracker()->IsResponseReceived());
}

// Nothing is sent without a command and a target; the response flags stay apart.
TEST_F(CommandSystemTest, TrackerRecordAndStates)
{
   BuildBothSides();
   CmdStateTracker* tracker = Tracker();
   CmdStateData* data = tracker->GetData();
   EXPECT_FALSE(tracker->SendCmdRequest()); // no command
   data->SetCommand(CSC_REPAIR);
   EXPECT_FALSE(tracker->SendCmdRequest()); // no target
   const Point3F point(1.0f, 1.0f, 1.0f);
   data->SetLocTarget(&point);
   EXPECT_TRUE(data->HasLocTarget());
   data->SetObjTarget(nullptr);
   EXPECT_FALSE(data->HasTarget());
   EXPECT_EQ(data->GetLocTarget(), nullptr);

   tracker->SetResponse(true);
   tracker->ClearResponse();
   EXPECT_FALSE(tracker->IsResponseReceived());
   EXPECT_TRUE(tracker->IsRequestSuccess());

   // Built in state 0 with the previous state 12; equal indices change nothing.
   EXPECT_EQ(tracker->GetStateIndex(), CSS_WAIT);
   EXPECT_EQ(tracker->GetPreviousState(), CSC_INVALID);
   for (S32 index : {1, 1, 3})
      tracker->SetStateIndex(index);
   EXPECT_EQ(tracker->GetPreviousState(), 1);
   EXPECT_EQ(tracker->GetStateIndex(), 3);
}

TEST_F(CommandSystemTest, ShutdownAndRebuildRestartsTheTracker)
{
   BuildBothSides();
   Tracker()->SetStateIndex(CSS_TARGET);
   manager->Shutdown();
   EXPECT_EQ(Sim::findObject("CmdStateTracker"), nullptr);
   EXPECT_EQ(Sim::findObject("CmdDispatcher"), nullptr);
   EXPECT_EQ(Sim::findObject("CmdInterpreter"), nullptr);
   manager->Init(false);
   ASSERT_NE(Tracker(), nullptr);
   EXPECT_EQ(Tracker()->GetStateIndex(), CSS_WAIT);
   EXPECT_EQ(Dispatcher(), nullptr);
   EXPECT_EQ(Con::getIntVariable("CSEI_EXECUTECOUNT"), 3);
}

TEST_F(CommandSystemTest, InterpreterKnowsThePlayersCommands)
{
   manager->Init(false);
   ASSERT_NE(manager->GetInterpreter(), nullptr);
   const struct
   {
      S32 id;
      bool valid;
   } cases[] = {{CSC_NONE, false},    {CSC_BUILD, true}, {CSC_REFORM, true}, {CSC_COUNT, false},
                {CSC_INVALID, false}, {13, false},       {-1, false}};
   for (const auto& c : cases) {
      const std::string call = "return CmdInterpreter.isValidCommand(" + std::to_string(c.id) + ");";
      EXPECT_EQ(dAtob(Con::evaluate(call.c_str())), c.valid) << c.id;
   }
}

// Requirements collect in order; the offset's zero x travels as a clear flag.
TEST_F(CommandSystemTest, CommandDataRequirementsAndTransmission)
{
   Con::evaluate("datablock CommandData(TestBuildCmd) { btnText = \"Build\"; btnRequire = \"a()\";"
                 "btnRequire = \"b()\"; btnRequire = \"c()\"; btnIconOffset = \"0 5\"; goldCost = 30;"
                 "chance = 0.25; btnIconEnabled = \"icons/build.png\"; };");
   CommandData* db = dynamic_cast<CommandData*>(Sim::findObject("TestBuildCmd"));
   ASSERT_NE(db, nullptr);
   EXPECT_STREQ(Con::evaluate("return TestBuildCmd.getReq(1);"), "b()");
   EXPECT_STREQ(Con::evaluate("return TestBuildCmd.getReq(3);"), "");
   EXPECT_STREQ(Con::evaluate("return TestBuildCmd.btnRequire;"), "");

   BitStream stream;
   db->packData(&stream);
   std::unique_ptr<CommandData> fresh(new CommandData);
   fresh->btnIconOffset = Point2I(7, 7);
   for (int pass = 0; pass < 2; pass++) {
      BitStream reader(stream.getBuffer(), stream.getByteSize());
      fresh->unpackData(&reader);
      EXPECT_FALSE(reader.hasError());
      EXPECT_STREQ(fresh->btnText, "Build");
      EXPECT_EQ(fresh->GetRequirementCount(), 3);
      EXPECT_STREQ(fresh->GetRequirement(2), "c()");
      EXPECT_EQ(fresh->btnIconOffset, Point2I(7, 5));
      EXPECT_EQ(fresh->goldCost, 30);
      EXPECT_FLOAT_EQ(fresh->chance, 0.25f);
      EXPECT_STREQ(fresh->btnIconEnabled, "icons/build.png");
      EXPECT_STREQ(fresh->btnSelect, "");
   }
}

// The sample settings give the five states; the machine steps the tracker through their
// script updates, and a completed machine leaves the tracker in state 0.
TEST_F(CommandSystemTest, StatesFromTheSampleSettingsDriveTheTracker)
{
   GameApp app("assets/xml", "", (std::string(HW_SOURCE_DIR) + "/content").c_str());
   for (int i = 0, n = app.GetLoadCount(); i <= n; ++i)
      app.LoadNextXML();
   Con::evaluate("function CmdStateWait::onUpdate(%this) { return $CSWI_SELECT; }"
                 "function CmdStateSelect::onEnter(%this) { $entered = %this.getName(); }"
                 "function CmdStateSelect::onUpdate(%this) { return $CSSI_SELECTCOUNT; }");
   manager->Init(false);
   manager->Start();
   EXPECT_EQ(manager->GetStateCount(), 5u);
   ASSERT_NE(manager->GetStateMachine(), nullptr);
   EXPECT_EQ(manager->GetStateMachine()->GetStateCount(), 5);
   CmdStateTracker* tracker = Tracker();
   ASSERT_NE(tracker, nullptr);
   for (int i = 0; i < 3 && tracker->GetStateIndex() != CSS_SELECT; i++)
      manager->Update(0.0f);
   EXPECT_EQ(tracker->GetStateIndex(), CSS_SELECT);
   EXPECT_EQ(tracker->GetPreviousState(), CSS_WAIT);
   EXPECT_EQ(Var("entered"), "CmdStateSelect");
   // An exit past the state's exits completes the machine.
   manager->Update(0.0f);
   EXPECT_EQ(tracker->GetStateIndex(), CSS_WAIT);
   EXPECT_NE(tracker->GetPreviousState(), StateMachine::kComplete);
}

} // namespace
