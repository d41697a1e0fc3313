// Every message class over the local connection: what its builder puts in, what arrives on the
// far side, and the argument text scripts receive.

#include <functional>

#include "Game/Message/ms_cmdmsgs.h"
#include "Game/Message/ms_combatmsgs.h"
#include "Game/Message/ms_taskmsgs.h"
#include "Game/Message/ms_timermsg.h"
#include "Game/Message/ms_toolmsgs.h"
#include "engine/core/bitStream.h"
#include "tests/Game/Message/msgClassTestSupport.h"

using namespace msgTest;
using namespace KVG;

namespace {

// Uses EXPECT because the ASSERT macros work only in functions that return void. A wrong class
// records a failure and returns null.
template <typename T> T* as(KVMsg* message)
{
   T* typed = dynamic_cast<T*>(message);
   EXPECT_NE(typed, nullptr);
   return typed;
}

// Fills the optional parts as well, with two costs, three keys and one negative number, so that a
// part lost or reordered on the way shows up. It is called once to send and again to compare, and
// gives equal values both times.
TaskDlgFields sampleDialog()
{
   TaskDlgFields dialog;
   dialog.leading[0] = 4;
   dialog.leading[1] = -2;
   dialog.leading[2] = 7;
   dialog.leading[3] = 1000;
   dialog.dialogKeys = {11, 12, 13};
   dialog.onClickDlg = true;
   dialog.acceptDlg = 1;
   dialog.acceptCosts = {{2, 50}, {5, 3}};
   dialog.dlgDataId = 77;
   dialog.image = 3;
   return dialog;
}

// Compares by value, field by field, since the dialog that arrives is a separate copy.
bool sameDialog(const TaskDlgFields& x, const TaskDlgFields& y)
{
   bool same = x.dialogKeys == y.dialogKeys && x.onClickDlg == y.onClickDlg && x.acceptDlg == y.acceptDlg &&
               x.acceptCosts.size() == y.acceptCosts.size() && x.dlgDataId == y.dlgDataId &&
               x.image == y.image;
   for (int i = 0; i < 4; i++)
      same = same && x.leading[i] == y.leading[i];
   // The sizes were compared above and the loop runs only while same holds, so y is never indexed
   // past its end: with 2 costs against 1, the loop does not start.
   for (std::size_t i = 0; same && i < x.acceptCosts.size(); i++)
      same = x.acceptCosts[i].resourceKind == y.acceptCosts[i].resourceKind &&
             x.acceptCosts[i].amount == y.acceptCosts[i].amount;
   return same;
}

// A row says how to make a message, which type arrives, what the arrival must hold and which
// argument text it gives. The rows run in order in one fixture and share its list, so a row that
// needs certain contents refills the list first.
TEST_F(MsgClassTest, EveryClassCrossesTheConnectionWithItsPayloadAndArguments)
{
   // Client-to-server classes are raised with the client's ghosts and arrive with the server's
   // objects; server-to-client ones the other way round.
   const S32 A = idOf(a), B = idOf(b), GA = idOf(ga), GB = idOf(gb);
   struct Case
   {
      const char* name;
      // Making is put off until the loop reaches the row, so the shared list is filled just before
      // its message is built.
      std::function<KVMsg*()> make;
      // The type expected on arrival, which for the pickup row is not the type that was raised.
      S32 type;
      std::function<void(KVMsg*)> check;
      std::function<std::string(KVMsg*)> args;
   };
   // The list id is read from the arrived message, because its list is a new object whose id
   // cannot be written into the table.
   auto listArgs = [](KVMsg* m) { return listIdOf(m); };
   auto noArgs = [](KVMsg*) { return std::string(); };
   // Refills the shared list with both ghosts on every call, since other rows change it.
   auto ghostList = [&]() {
      list->Clear();
      list->AddId(GA);
      list->AddId(GB);
      return list;
   };
   const Case cases[] = {
      {"select", [&] { return builder().BuildSelectMsg(ghostList()); }, MSG_KVGOBJSELECT,
       [&](KVMsg* m) {
          EXPECT_EQ(idsOf(m), (std::vector<S32>{A, B}));
       },
       listArgs},
      {"unselect", [&] { return builder().BuildUnselectMsg(ghostList()); }, MSG_KVGOBJUNSELECT,
       [&](KVMsg* m) {
          EXPECT_EQ(idsOf(m), (std::vector<S32>{A, B}));
       },
       listArgs},
      {"create", [&] { return builder().BuildCreateMsg(ga); }, MSG_KVGOBJCREATE,
       [&](KVMsg* m) { EXPECT_EQ(idsOf(m), (std::vector<S32>{A})); }, listArgs},
      {"zone",
       [&] {
          // This array is gone once the lambda returns, before the message is sent, so the message
          // cannot rely on the pointer to it.
          const char* names[] = {"North", "Lake"};
          return builder().BuildZoneMsg(names, 2, ga);
       },
       MSG_KVGOBJZONE,
       [&](KVMsg* m) {
          EXPECT_EQ(idsOf(m), (std::vector<S32>{A}));
          KVGameObjZoneMsg* zone = as<KVGameObjZoneMsg>(m);
          ASSERT_EQ(zone->GetZoneCount(), 2u);
          EXPECT_STREQ(zone->GetZoneName(1), "Lake");
       },
       [](KVMsg* m) { return listIdOf(m) + " 2 North Lake"; }},
      {"employ", [&] { return builder().BuildEmployMsg(a, b); }, MSG_KVGOBJEMPLOY,
       [&](KVMsg* m) {
          // Employ stores its second object first, so a, b is raised as B, A and arrives as the
          // ghosts GB, GA.
          EXPECT_EQ(idsOf(m), (std::vector<S32>{GB, GA}));
       },
       listArgs},
      {"move", [&] { return builder().BuildMoveMsg(A, B); }, MSG_KVGOBJMOVE,
       [&](KVMsg* m) {
          EXPECT_EQ(idsOf(m), (std::vector<S32>{GA, GB}));
       },
       listArgs},
      {"destroy", [&] { return builder().BuildDestroyMsg(a); }, MSG_KVGOBJDESTROY,
       [&](KVMsg* m) { EXPECT_EQ(idsOf(m), (std::vector<S32>{GA})); }, listArgs},
      {"quit", [&] { return builder().BuildQuitMsg(a, b); }, MSG_KVGOBJQUIT,
       [&](KVMsg* m) {
          EXPECT_EQ(idsOf(m), (std::vector<S32>{GB, GA}));
       },
       listArgs},
      // The type is not on the wire: a pickup arrives as a quick job.
      {"pickup",
       [&] {
          // Made directly, because the builder wants a prop component on the target and A has none
          // in this fixture.
          KVGameObjPropActionMsg* m = new KVGameObjPropActionMsg(true);
          m->AddObjectId(A);
          return m;
       },
       MSG_KVGOBJQUICKJOB, [&](KVMsg* m) { EXPECT_EQ(idsOf(m), (std::vector<S32>{GA})); }, listArgs},
      {"repair", [&] { return builder().BuildRepairMsg(A, B); }, MSG_KVGOBJREPAIR,
       [&](KVMsg* m) {
          EXPECT_EQ(idsOf(m), (std::vector<S32>{GA, GB}));
       },
       listArgs},
      {"reform", [&] { return builder().BuildReformMsg(B, A); }, MSG_KVGOBJREFORM,
       [&](KVMsg* m) {
          EXPECT_EQ(idsOf(m), (std::vector<S32>{GB, GA}));
       },
       listArgs},
      // The teams stay on the raising side.
      {"team change",
       [&] {
          KVGameObjTeamChangeMsg* m = new KVGameObjTeamChangeMsg;
          m->SetFirstObject(a);
          m->SetPreviousTeam(1);
          m->SetNewTeam(2);
          // The text is checked here, before sending, because the teams do not cross: the arrival
          // gives 0 0 where this side gives 1 2.
          EXPECT_EQ(argsOf(m), listIdOf(m) + " 1 2");
          return m;
       },
       MSG_KVGOBJTEAMCHANGE,
       [&](KVMsg* m) {
          EXPECT_EQ(idsOf(m), (std::vector<S32>{GA}));
          EXPECT_EQ(as<KVGameObjTeamChangeMsg>(m)->GetPreviousTeam(), 0);
       },
       [](KVMsg* m) { return listIdOf(m) + " 0 0"; }},
      {"task active", [&] { return builder().BuildTaskActiveMsg("Harvest", true); }, MSG_TASKACTIVE,
       [&](KVMsg* m) {
          KVTaskActiveMsg* task = as<KVTaskActiveMsg>(m);
          EXPECT_TRUE(task->IsActive());
          EXPECT_STREQ(task->GetTaskName(), "Harvest");
       },
       noArgs},
      {"task dialog",
       [&] {
          // The dialog is a local that ends with this lambda, so the message must hold its own
          // copy for the later comparison to work.
          const TaskDlgFields dialog = sampleDialog();
          return builder().BuildTaskDlgMsg(&dialog, A);
       },
       MSG_TASKDLG,
       [&](KVMsg* m) {
          KVTaskDlgMsg* task = as<KVTaskDlgMsg>(m);
          EXPECT_EQ(idsOf(m), (std::vector<S32>{GA}));
          // The stored id crosses unchanged as the server's id, while the object list is
          // translated to the client's ghost. GetObject answers with the ghost as well.
          EXPECT_EQ(task->GetStoredObjectId(), A);
          ASSERT_TRUE(task->HasDialogData());
          EXPECT_TRUE(sameDialog(*task->GetDialogData(), sampleDialog()));
          EXPECT_EQ(task->GetObject(), ga);
       },
       listArgs},
      {"dialog done", [&] { return builder().BuildDialogDoneMsg(GA, 3); }, MSG_DIALOGDONE,
       [&](KVMsg* m) {
          // Raised with the ghost's id and translated back to the server's object, as for the
          // other client-to-server rows.
          EXPECT_EQ(idsOf(m), (std::vector<S32>{A}));
          EXPECT_EQ(as<KVDialogDoneMsg>(m)->GetValue(), 3);
       },
       [](KVMsg* m) { return listIdOf(m) + " 3"; }},
      {"command on an object",
       [&] {
          // The list holds who is commanded and gb is the target. Both are ghosts here and arrive
          // as A and b.
          list->Clear();
          list->AddId(GA);
          return builder().BuildRequestCmdMsgForObject(5, gb, list, true, client);
       },
       MSG_CMDREQUEST,
       [&](KVMsg* m) {
          KVRequestCmdMsg* request = as<KVRequestCmdMsg>(m);
          EXPECT_EQ(idsOf(m), (std::vector<S32>{A}));
          EXPECT_EQ(request->GetCommand(), 5);
          EXPECT_EQ(request->GetTargetKind(), KVRequestCmdMsg::kTargetObject);
          EXPECT_EQ(request->GetTargetObject(), b);
          EXPECT_TRUE(request->WantsResponse());
          // The request is raised with the client's end of the pair and arrives holding the
          // server's end.
          EXPECT_EQ(request->GetConnection(), server);
       },
       listArgs},
      {"command on a point",
       [&] {
          const Point3F point(1.5f, 2.25f, -3.0f);
          // 15 is the largest command id that four bits can hold. The list still contains what the
          // row before put in it.
          return builder().BuildRequestCmdMsgForPoint(15, &point, list, false, client);
       },
       MSG_CMDREQUEST,
       [&](KVMsg* m) {
          KVRequestCmdMsg* request = as<KVRequestCmdMsg>(m);
          EXPECT_EQ(request->GetCommand(), 15);
          ASSERT_NE(request->GetTargetPoint(), nullptr);
          // Compared within 0.01 to leave room for rounding on the way.
          EXPECT_NEAR(request->GetTargetPoint()->y, 2.25f, 0.01f);
          EXPECT_NEAR(request->GetTargetPoint()->z, -3.0f, 0.01f);
          EXPECT_FALSE(request->WantsResponse());
       },
       listArgs},
      {"command response",
       [&] {
          KVCmdResponseMsg* m = new KVCmdResponseMsg;
          m->SetSuccess(true);
          return m;
       },
       MSG_CMDRESPONSE, [&](KVMsg* m) { EXPECT_TRUE(as<KVCmdResponseMsg>(m)->IsSuccess()); }, noArgs},
      {"experience buy", [&] { return builder().BuildXpBuyMsg("Granary"); }, MSG_XPBUY,
       [&](KVMsg* m) { EXPECT_STREQ(as<KVXpBuyMsg>(m)->GetItemName(), "Granary"); },
       [](KVMsg*) { return std::string("Granary"); }},
      {"tool use", [&] { return builder().BuildToolUseMsg(7, A, B); }, MSG_TOOLUSE,
       [&](KVMsg* m) {
          EXPECT_EQ(S32(as<KVToolUseMsg>(m)->GetFirstObject()), GA);
          EXPECT_EQ(S32(as<KVToolUseMsg>(m)->GetSecondObject()), GB);
       },
       [&](KVMsg*) { return "7 " + std::to_string(GA) + " " + std::to_string(GB); }},
      {"tool purchase", [&] { return builder().BuildToolPurchaseMsg(9); }, MSG_TOOLPURCHASE,
       [&](KVMsg* m) { EXPECT_EQ(as<KVToolPurchaseMsg>(m)->GetToolId(), 9); },
       [](KVMsg*) { return std::string("9"); }},
      {"timer fire", [&] { return builder().BuildTimerFireMsg(StringTable->insert("Harvest")); },
       MSG_TIMERFIRE, [&](KVMsg* m) { EXPECT_STREQ(as<KVTimerFireMsg>(m)->GetTimerName(), "Harvest"); },
       [](KVMsg*) { return std::string("Harvest"); }},
      // What combat messages hold stays on the raising side.
      {"combat start",
       [&] {
          // Attacker and target are set so that the zero expected on arrival shows they were not
          // carried over, and was not simply the value sent.
          CombatStartMsg* m = new CombatStartMsg;
          m->SetAttacker(a->getId());
          m->SetTarget(b->getId());
          return m;
       },
       MSG_COMBAT_START, [&](KVMsg* m) { EXPECT_EQ(as<CombatStartMsg>(m)->GetAttacker(), 0u); }, noArgs},
      {"combat end", [&] { return new CombatEndMsg; }, MSG_COMBAT_END, [](KVMsg*) {}, noArgs},
      {"battle end",
       [&] {
          BattleEndMsg* m = new BattleEndMsg;
          m->SetName("Ford");
          return m;
       },
       MSG_BATTLE_END, [&](KVMsg* m) { EXPECT_STREQ(as<BattleEndMsg>(m)->GetName().CStr(), ""); }, noArgs},
   };
   for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      KVMsg* sent = c.make();
      ASSERT_NE(sent, nullptr);
      // The message is handed to the router here and must not be deleted by the test; the arrival
      // belongs to the handler.
      KVMsg* arrived = roundTrip(sent);
      ASSERT_NE(arrived, nullptr);
      // A different object shows that the arrival was rebuilt from the stream and not passed
      // across as a pointer.
      EXPECT_NE(arrived, sent);
      EXPECT_EQ(arrived->GetMsgType(), c.type);
      EXPECT_TRUE(arrived->IsImmediate());
      // An ASSERT that fails inside a check leaves only that lambda, so the argument text below is
      // still compared.
      c.check(arrived);
      EXPECT_EQ(argsOf(arrived), c.args(arrived));
   }
}

// An object that has no ghost yet, and one deleted before the message was packed, travel as
// -1: the far side keeps the others in their order.
TEST_F(MsgClassTest, ObjectsWithoutAGhostOrDeletedAreLeftOutInOrder)
{
   Con::evaluate("new KVGameObj(C) { dataBlock = MsgTestData; };");
   KVGameObj* c = Sim::findObject<KVGameObj>("C");
   ASSERT_NE(c, nullptr);
   // No network step has run since C was created, and the case depends on that: with a ghost, C
   // would travel as a real index.
   ASSERT_EQ(ghostOf(c), nullptr);

   const S32 deleted = idOf(b);
   Con::evaluate("B.delete();");
   // The id was saved above because the pointer dangles after the delete; clearing b keeps later
   // code from using it.
   b = nullptr;
   // Packed and unpacked by hand, without the router, so it can live on the stack.
   KVGameObjMoveMsg message;
   message.AddObjectId(idOf(c));
   message.AddObjectId(idOf(a));
   message.AddObjectId(999999);
   message.AddObjectId(deleted);
   BitStream written;
   message.pack(server, &written);
   // Reads straight from the written buffer, so the first stream has to outlive this one.
   BitStream read(written.getBuffer(), written.getByteSize());
   // The layout starts with one flag, then the count, then one ghost index per object. The flag
   // must be consumed first or the later reads would start one bit off.
   read.readFlag();
   S32 count = 0;
   read.read(&count);
   // All four entries are counted, including those that cannot be resolved; the gaps are dropped
   // only on unpacking.
   EXPECT_EQ(count, 4);
   // In the order added: C without a ghost, A with its index, an id that names nothing, and the
   // deleted B.
   for (S32 expected : {S32(-1), S32(server->getGhostIndex(a)), S32(-1), S32(-1)}) {
      S32 index = 0;
      read.read(&index);
      EXPECT_EQ(index, expected);
   }

   // Goes back to the first bit, because unpack reads the whole message again, flag and count
   // included.
   read.setBitPosition(0);
   KVGameObjMoveMsg arrived;
   arrived.unpack(client, &read);
   EXPECT_FALSE(read.hasError());
   // Four entries went in and one comes out, A's ghost.
   EXPECT_EQ(idsOf(&arrived), (std::vector<S32>{idOf(ga)}));
}

// A request for a point with no point held packs a clear flag: kind 2 arrives without a
// point. A target object without a ghost leaves kind 1 with no object.
TEST_F(MsgClassTest, RequestTargetsThatDoNotTravel)
{
   KVRequestCmdMsg* point = new KVRequestCmdMsg;
   // A null point leaves the kind at none. This message is only inspected and then deleted, never
   // sent.
   point->SetTargetPoint(nullptr);
   EXPECT_EQ(point->GetTargetKind(), KVRequestCmdMsg::kTargetNone);
   delete point;

   // C is the server's own object and not a ghost, so the client's end has no index to send for
   // it. The kind still arrives and tells the receiver that an object was meant.
   Con::evaluate("new KVGameObj(C) { dataBlock = MsgTestData; };");
   KVRequestCmdMsg* request =
      builder().BuildRequestCmdMsgForObject(2, Sim::findObject<KVGameObj>("C"), list, false, client);
   KVRequestCmdMsg* arrived = dynamic_cast<KVRequestCmdMsg*>(roundTrip(request));
   ASSERT_NE(arrived, nullptr);
   EXPECT_EQ(arrived->GetTargetKind(), KVRequestCmdMsg::kTargetObject);
   EXPECT_EQ(arrived->GetTargetObject(), nullptr);
}

TEST_F(MsgClassTest, ZoneAndTaskDialogMessagesWithoutTheirOptionalParts)
{
   KVGameObjZoneMsg* zone =
      dynamic_cast<KVGameObjZoneMsg*>(roundTrip(builder().BuildZoneMsg(nullptr, 0, ga)));
   ASSERT_NE(zone, nullptr);
   EXPECT_EQ(zone->GetZoneCount(), 0u);
   // A count of 0 is still written after the list id, so the text keeps its shape when there are
   // no names.
   EXPECT_EQ(argsOf(zone), listIdOf(zone) + " 0");

   // Made directly so that it has an object but no dialog fields; the object's id must still
   // arrive.
   KVTaskDlgMsg* bare = new KVTaskDlgMsg;
   bare->SetObject(a);
   KVTaskDlgMsg* arrived = dynamic_cast<KVTaskDlgMsg*>(roundTrip(bare));
   ASSERT_NE(arrived, nullptr);
   EXPECT_FALSE(arrived->HasDialogData());
   EXPECT_EQ(arrived->GetStoredObjectId(), idOf(a));
}

// Calls 1 to 100 answer true and call 101 answers false. The refused call is not counted, so the
// total stays at 100.
TEST_F(MsgClassTest, TaskDialogRetriesAHundredTimes)
{
   KVTaskDlgMsg message;
   for (int i = 0; i < 100; i++)
      ASSERT_TRUE(message.CountRetry()) << i;
   EXPECT_FALSE(message.CountRetry());
   EXPECT_EQ(message.GetRetryCount(), 100);
}

// The dialog's object is the client's view of it: the ghost once it has one, none before.
TEST_F(MsgClassTest, TaskDialogObjectIsMappedToItsGhost)
{
   KVTaskDlgMsg message;
   message.SetObject(a);
   message.CopyObjects(nullptr);
   EXPECT_TRUE(message.ObjectIdIsGameObj());
   // With the list emptied, GetObject has only the stored reference to go on and must find the
   // ghost through it.
   message.GetObjectList()->Clear();
   EXPECT_EQ(message.GetObject(), ga);

   Con::evaluate("new KVGameObj(C) { dataBlock = MsgTestData; };");
   KVTaskDlgMsg early;
   early.SetObject(Sim::findObject<KVGameObj>("C"));
   early.GetObjectList()->Clear();
   // C has no ghost until a network step runs. The null object together with HasObjectRef being
   // true tells this state apart from a message that was given no object.
   EXPECT_EQ(early.GetObject(), nullptr);
   EXPECT_TRUE(early.HasObjectRef());

   // A ghost is not kept by id.
   KVTaskDlgMsg onClient;
   onClient.SetObject(ga);
   // 0 stands for no stored id.
   EXPECT_EQ(onClient.GetStoredObjectId(), 0);
}

// A message's list is an object of its own that a script can delete. The message must then answer
// null for the list, count no objects and write "0" as its text, without touching the freed list.
TEST_F(MsgClassTest, ScriptThatDeletesAMessagesListLeavesTheMessageWhole)
{
   KVGameObjMsg* message = builder().BuildDestroyMsg(a);
   ASSERT_NE(message, nullptr);
   message->GetObjectList()->deleteObject();
   EXPECT_EQ(message->GetObjectList(), nullptr);
   EXPECT_EQ(message->GetObjectCount(), 0u);
   EXPECT_EQ(argsOf(message), "0");
   // Deleting the message after its list is gone must also work, without freeing the list a second
   // time.
   delete message;
}

} // namespace

namespace {

// Raise takes the object and its previous team and reads the new team from the object. Raising on
// a null object sends nothing.
TEST_F(MsgClassTest, TeamChangeIsSentAtOnceWithBothTeams)
{
   KVGameObjTeamChangeMsg::Raise(nullptr, 1);
   EXPECT_EQ(handler.GetQueuedCount(), 0u);
   KVGameObjTeamChangeMsg::Raise(a, 3);
   // The message is in the handler's queue without a router ProcessQueue call, so it was sent and
   // not posted.
   ASSERT_EQ(handler.GetQueuedCount(), 1u);
   handler.ProcessQueue();
   KVGameObjTeamChangeMsg* message = dynamic_cast<KVGameObjTeamChangeMsg*>(handler.kept.back());
   ASSERT_NE(message, nullptr);
   EXPECT_TRUE(message->IsImmediate());
   EXPECT_EQ(idsOf(message), (std::vector<S32>{idOf(a)}));
   // The text is the list id, the previous team 3, then the team A has now.
   EXPECT_EQ(argsOf(message), listIdOf(message) + " 3 " + std::to_string(a->GetTeam()));
}

} // namespace

namespace {

// The running game's services raise the message when a game object changes team.
TEST_F(MsgClassTest, ChangingAGameObjectsTeamRaisesTheMessage)
{
   // Anything delivered during setup is cleared out, so that the count of one below belongs to the
   // team change alone.
   handler.ProcessQueue();
   handler.Release();
   const S32 before = a->GetTeam();
   // Picks a team that differs from the current one: 1 becomes 0, and anything else becomes 1.
   // Setting the same team would be no change to report.
   a->SetTeam(before == 1 ? 0 : 1, true);
   handler.ProcessQueue();
   ASSERT_EQ(handler.kept.size(), 1u);
   KVGameObjTeamChangeMsg* message = dynamic_cast<KVGameObjTeamChangeMsg*>(handler.kept.back());
   ASSERT_NE(message, nullptr);
   EXPECT_EQ(message->GetPreviousTeam(), before);
   // Compared with the object's team after the call, so the check holds for either choice above.
   EXPECT_EQ(message->GetNewTeam(), a->GetTeam());
}

} // namespace
