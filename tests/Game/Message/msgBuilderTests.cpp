// Building messages from script arguments, and the "MsgSender" object that posts and sends
// them.

#include <string>

#include "Game/Message/ms_cmdmsgs.h"
#include "Game/Message/ms_msgsender.h"
#include "Game/World/ObjectSystem/os_datacomponent.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "tests/Game/Message/msgClassTestSupport.h"

using namespace msgTest;
using namespace KVG;

namespace {

// Extends the connection fixture with a way to build a message from plain strings, as a script
// call would, and with the ids of its objects as decimal text. Some tests call the builder
// directly, others go through MsgSender in the console, and the prop test sets up its own
// ObjectMan.
class MsgBuilderTest : public MsgClassTest
{
protected:
   // Takes args by value because argv only points into those strings, and they must live until the
   // builder returns. The count covers the message arguments alone, so {A(), B()} passes 2. The
   // result is null when nothing was built; otherwise the caller deletes it.
   KVMsg* build(S32 type, std::vector<std::string> args)
   {
      std::vector<const char*> argv;
      // The loop variable has to be a reference: a copy would die at the end of its pass and leave
      // a dangling pointer in argv.
      for (const std::string& arg : args)
         argv.push_back(arg.c_str());
      return builder().BuildFromArgs(type, S32(argv.size()), argv.data());
   }
   // Ids are read at the time of the call, so these helpers work only after SetUp has found the
   // objects.
   std::string A() const { return std::to_string(a->getId()); }
   std::string B() const { return std::to_string(b->getId()); }
   std::string L() const { return std::to_string(list->getId()); }
   std::string C() const { return std::to_string(client->getId()); }
};

// Each type with its arguments builds its class; one argument fewer or more builds nothing.
TEST_F(MsgBuilderTest, EveryTypeWithTooFewAndTooManyArguments)
{
   struct Case
   {
      S32 type;
      std::vector<std::string> args;
      S32 builtType;
      // Dropping the last argument of the zone row leaves an object and three names, and of the
      // tool row a tool and one object; both still build.
      bool fewerIsValid; // types with optional arguments
   };
   // The table sits inside the test because the ids exist only after SetUp. Most rows name objects
   // by id, but the destroy row uses the name "A", so lookup by name is covered too. Pickup and
   // quick job are left to the prop test, as they need a prop component.
   const Case cases[] = {
      {MSG_KVGOBJSELECT, {L()}, MSG_KVGOBJSELECT, false},
      {MSG_KVGOBJUNSELECT, {L()}, MSG_KVGOBJUNSELECT, false},
      {MSG_KVGOBJCREATE, {A()}, MSG_KVGOBJCREATE, false},
      {MSG_KVGOBJZONE, {A(), "N", "E", "S", "W"}, MSG_KVGOBJZONE, true},
      {MSG_KVGOBJEMPLOY, {A(), B()}, MSG_KVGOBJEMPLOY, false},
      {MSG_KVGOBJMOVE, {A(), B()}, MSG_KVGOBJMOVE, false},
      {MSG_KVGOBJDESTROY, {"A"}, MSG_KVGOBJDESTROY, false},
      {MSG_KVGOBJQUIT, {A(), B()}, MSG_KVGOBJQUIT, false},
      {MSG_KVGOBJREPAIR, {A(), B()}, MSG_KVGOBJREPAIR, false},
      {MSG_KVGOBJREFORM, {A(), B()}, MSG_KVGOBJREFORM, false},
      {MSG_TASKACTIVE, {"Harvest", "true"}, MSG_TASKACTIVE, false},
      {MSG_DIALOGDONE, {A(), "2"}, MSG_DIALOGDONE, false},
      {MSG_CMDREQUEST, {"3", "B", "L", "1", C()}, MSG_CMDREQUEST, false},
      {MSG_XPBUY, {"Granary"}, MSG_XPBUY, false},
      {MSG_TOOLUSE, {"4", A(), B()}, MSG_TOOLUSE, true},
      {MSG_TOOLPURCHASE, {"4"}, MSG_TOOLPURCHASE, false},
      {MSG_TIMERFIRE, {"Harvest"}, MSG_TIMERFIRE, false},
   };
   for (const Case& c : cases) {
      SCOPED_TRACE(c.type);
      KVMsg* message = build(c.type, c.args);
      ASSERT_NE(message, nullptr);
      EXPECT_EQ(message->GetMsgType(), c.builtType);
      delete message;

      std::vector<std::string> more = c.args;
      more.push_back("1");
      // A surplus argument is refused even for the types with optional ones: the zone row then has
      // six, one above its object and four names.
      EXPECT_EQ(build(c.type, more), nullptr);

      // No row is empty, so end() - 1 is valid. A row of one argument becomes an empty call with a
      // count of 0.
      std::vector<std::string> fewer(c.args.begin(), c.args.end() - 1);
      KVMsg* short_ = build(c.type, fewer);
      EXPECT_EQ(short_ != nullptr, c.fewerIsValid);
      delete short_;
   }
}

// Types raised by the game alone build nothing from script, whatever the arguments.
TEST_F(MsgBuilderTest, TypesThatBuildNothingFromScript)
{
   for (S32 type : {MSG_INVALID, MSG_COMBAT_START, MSG_COMBAT_END, MSG_BATTLE_END, MSG_FADE, MSG_KVGOBJACTION,
                    MSG_KVGOBJTEAMCHANGE, MSG_TASKDLG, MSG_CMDRESPONSE, MSG_COUNT}) {
      SCOPED_TRACE(type);
      for (S32 count = 0; count <= 3; count++) {
         // Parentheses pick the constructor that makes count copies of A's id; the first pass
         // therefore calls with no arguments.
         std::vector<std::string> args(std::size_t(count), A());
         EXPECT_EQ(build(type, args), nullptr);
      }
   }
}

// The number of arguments is right in these calls, so a null result comes from what an argument
// holds and not from the count.
TEST_F(MsgBuilderTest, ArgumentsThatDoNotResolve)
{
   EXPECT_EQ(build(MSG_KVGOBJSELECT, {A()}), nullptr); // not a list
   EXPECT_EQ(build(MSG_KVGOBJCREATE, {C()}), nullptr); // neither object nor list
   EXPECT_EQ(build(MSG_KVGOBJEMPLOY, {A(), "999999"}), nullptr);
   EXPECT_EQ(build(MSG_KVGOBJREPAIR, {"999999", B()}), nullptr);
   // An object without a prop component is no prop.
   EXPECT_EQ(build(MSG_KVGOBJPICKUP, {A(), B()}), nullptr);
   EXPECT_EQ(build(MSG_TASKACTIVE, {"", "1"}), nullptr);
   EXPECT_EQ(build(MSG_XPBUY, {""}), nullptr);
   EXPECT_EQ(build(MSG_CMDREQUEST, {"3", "B", "NoList", "1", C()}), nullptr);
   EXPECT_EQ(build(MSG_CMDREQUEST, {"3", "B", "L", "1", "NoConnection"}), nullptr);
   // The command id travels in four bits.
   EXPECT_EQ(build(MSG_CMDREQUEST, {"17", "B", "L", "1", C()}), nullptr);
   // Four bits hold 0 to 15. 17 would need a fifth bit and -1 is below the range, so the builder
   // refuses both before anything is packed.
   EXPECT_EQ(build(MSG_CMDREQUEST, {"-1", "B", "L", "1", C()}), nullptr);
}

// Employ puts its second argument first, while move keeps the order given. With ids 10 for A and
// 11 for B, employ holds 11, 10 and move holds 10, 11.
TEST_F(MsgBuilderTest, PairsKeepTheirOrderOrSwapIt)
{
   KVMsg* employ = build(MSG_KVGOBJEMPLOY, {A(), B()});
   EXPECT_EQ(idsOf(employ), (std::vector<S32>{idOf(b), idOf(a)}));
   delete employ;
   KVMsg* move = build(MSG_KVGOBJMOVE, {A(), B()});
   EXPECT_EQ(idsOf(move), (std::vector<S32>{idOf(a), idOf(b)}));
   delete move;
   // One object twice is one entry.
   KVMsg* twice = build(MSG_KVGOBJMOVE, {A(), A()});
   EXPECT_EQ(idsOf(twice), (std::vector<S32>{idOf(a)}));
   delete twice;
   // The repairer may be a list: the target, then the list's objects.
   list->Clear();
   list->AddId(idOf(b));
   // A is both the target and a member of the list. Adding A, then B, then A again leaves A, B,
   // because a repeated id is dropped.
   list->AddId(idOf(a));
   KVMsg* repair = build(MSG_KVGOBJREPAIR, {A(), L()});
   EXPECT_EQ(idsOf(repair), (std::vector<S32>{idOf(a), idOf(b)}));
   delete repair;
}

// The target text is tried as an object first, then as three numbers. Text that is neither still
// builds a request, with no target, where a bad list or connection would give null.
TEST_F(MsgBuilderTest, CommandTargetIsAnObjectOrAPoint)
{
   KVRequestCmdMsg* onObject =
      dynamic_cast<KVRequestCmdMsg*>(build(MSG_CMDREQUEST, {"3", "B", "L", "1", C()}));
   ASSERT_NE(onObject, nullptr);
   EXPECT_EQ(onObject->GetTargetObject(), b);
   EXPECT_TRUE(onObject->WantsResponse());
   EXPECT_EQ(onObject->GetConnection(), client);
   delete onObject;

   // Three numbers that name no object are a point.
   KVRequestCmdMsg* onPoint =
      dynamic_cast<KVRequestCmdMsg*>(build(MSG_CMDREQUEST, {"3", "999991 2 3", "L", "0", C()}));
   ASSERT_NE(onPoint, nullptr);
   ASSERT_NE(onPoint->GetTargetPoint(), nullptr);
   // 999991 is below 2 to the 24th, so a float holds it exactly.
   EXPECT_FLOAT_EQ(onPoint->GetTargetPoint()->x, 999991.0f);
   EXPECT_FALSE(onPoint->WantsResponse());
   delete onPoint;

   KVRequestCmdMsg* onNothing =
      dynamic_cast<KVRequestCmdMsg*>(build(MSG_CMDREQUEST, {"3", "x", "L", "0", C()}));
   ASSERT_NE(onNothing, nullptr);
   EXPECT_EQ(onNothing->GetTargetKind(), KVRequestCmdMsg::kTargetNone);
   delete onNothing;
}

//------------------------------------------------------------------------------------------
// MsgSender

TEST_F(MsgBuilderTest, BuildingTheRouterMakesTheSenderAndTheBuilderOnce)
{
   // The router is already built when the body starts, so the Build call below is a repeat and
   // must leave the same sender and builder in place.
   MsgSender* sender = Sim::findObject<MsgSender>("MsgSender");
   ASSERT_NE(sender, nullptr);
   EXPECT_EQ(router().GetMsgSender(), sender);
   MsgBuilder* made = router().GetMsgBuilder();
   router().Build();
   EXPECT_EQ(Sim::findObject<MsgSender>("MsgSender"), sender);
   EXPECT_EQ(router().GetMsgBuilder(), made);

   // From here until the next Build there is no builder, so the fixture's builder() helper must
   // not be called.
   router().Shutdown();
   EXPECT_EQ(Sim::findObject("MsgSender"), nullptr);
   EXPECT_EQ(router().GetMsgBuilder(), nullptr);
   // Without a builder nothing is built.
   Con::evaluate(("MsgSender.postMsg($MSG_KVGOBJMOVE, $MRT_LOCAL, " + A() + ", " + B() + ");").c_str());
   EXPECT_EQ(router().GetDeferredCount(), 0u);
   router().Build();
   EXPECT_NE(Sim::findObject<MsgSender>("MsgSender"), nullptr);
   // Registers the handler again for the rebuilt router, so that it does not depend on
   // registrations made before Shutdown.
   handler.RegisterForMsgs();
}

// The limits count the type and the route too, which leaves at most five message arguments.
// Posting parks the message in the router, while sending puts it in the handler's queue at once.
TEST_F(MsgBuilderTest, PostAndSendTakeTwoToSevenArguments)
{
   const std::string move = "$MSG_KVGOBJMOVE, $MRT_LOCAL, " + A() + ", " + B();
   Con::evaluate(("MsgSender.postMsg(" + move + ");").c_str());
   EXPECT_EQ(router().GetDeferredCount(), 1u);
   EXPECT_EQ(handler.GetQueuedCount(), 0u);
   Con::evaluate(("MsgSender.sendMsg(" + move + ");").c_str());
   // The sent message overtakes the posted one, which is still waiting in the router.
   EXPECT_EQ(handler.GetQueuedCount(), 1u);
   router().ProcessQueue();
   // Draining the router moves the posted message on, so the handler now holds 1 + 1 = 2.
   EXPECT_EQ(handler.GetQueuedCount(), 2u);
   // Empties the handler so that the zero expected below counts only the calls that follow.
   handler.ProcessQueue();

   // Too few for the console (type only), too many (six message arguments), and a count that
   // does not match the type: nothing in each case.
   Con::evaluate("MsgSender.postMsg($MSG_KVGOBJMOVE);");
   // The move text already holds four arguments; four more make eight, one over the limit.
   Con::evaluate(("MsgSender.postMsg(" + move + ", 1, 2, 3, 4);").c_str());
   // Five arguments pass the console's limit, but three of them are for the message and a move
   // takes two, so the builder refuses.
   Con::evaluate(("MsgSender.sendMsg(" + move + ", 1);").c_str());
   Con::evaluate("MsgSender.postMsg($MSG_KVGOBJSELECT, $MRT_LOCAL, 999999);");
   Con::evaluate(("MsgSender.postMsg($MSG_KVGOBJTEAMCHANGE, $MRT_LOCAL, " + A() + ", " + B() + ");").c_str());
   EXPECT_EQ(router().GetDeferredCount(), 0u);
   EXPECT_EQ(handler.GetQueuedCount(), 0u);

   // The zone type takes the most: an object and four names.
   Con::evaluate(("MsgSender.sendMsg($MSG_KVGOBJZONE, $MRT_LOCAL, " + A() + ", N, E, S, W);").c_str());
   // Type, route, object and four names make seven, exactly the upper limit.
   EXPECT_EQ(handler.GetQueuedCount(), 1u);
}

// A client-to-server class sent on the network route leaves through the client's connection
// and arrives immediate.
TEST_F(MsgBuilderTest, SendOnTheNetworkRouteArrivesImmediate)
{
   list->Clear();
   // The list holds the client's ghost because this class travels from client to server. The
   // server end turns it back into A, which the last check expects.
   list->AddId(idOf(ga));
   Con::evaluate(("MsgSender.sendMsg($MSG_KVGOBJSELECT, $MRT_NETWORK, " + L() + ");").c_str());
   // Nothing reaches the handler until the network step carries the packet across.
   EXPECT_EQ(handler.GetQueuedCount(), 0u);
   networkStep();
   ASSERT_EQ(handler.GetQueuedCount(), 1u);
   handler.ProcessQueue();
   ASSERT_EQ(handler.kept.size(), 1u);
   EXPECT_TRUE(handler.kept[0]->IsImmediate());
   // The source is the server's end of the connection pair, the one the message came in on.
   EXPECT_EQ(handler.kept[0]->getSourceId(), server->getId());
   EXPECT_EQ(idsOf(handler.kept[0]), (std::vector<S32>{idOf(a)}));
}

} // namespace

namespace msgTest {

// A prop component, for prop action requests.
class MsgPropCmp : public IDataComponent
{
public:
   typedef IDataComponent Parent;
   DECLARE_CONOBJECT(MsgPropCmp);
   void Update(F32, const Move*) override {}
   // Must match the id given to RegisterComponentType and RegisterInterfaceWithComponent in the
   // prop test.
   S32 GetComponentID() const override { return CID_PROP; }
};
IMPLEMENT_CO_NETOBJECT(MsgPropCmp);

} // namespace msgTest

namespace {

// Factory that the manager calls for the "Prop" type; the component data is not used. It returns
// null when registration fails.
IComponent* CreateProp(IDataComponentData*)
{
   MsgPropCmp* made = new MsgPropCmp;
   if (!made->registerObject()) {
      // An object that failed to register is freed with a plain delete; a registered one is
      // removed through deleteObject, as DestroyProp does.
      delete made;
      return nullptr;
   }
   return made;
}

S32 DestroyProp(IComponent* component)
{
   // A null component, or one without a net object, is skipped and still answers 0.
   if (NetObject* object = component ? component->GetNetObject() : nullptr)
      object->deleteObject();
   return 0;
}

// The prop comes first, then the actor or every object of the actors' list.
TEST_F(MsgBuilderTest, PropActionNeedsAPropAndAnActorOrAList)
{
   ObjectMan manager;
   // The interface is tied to the component id and the type is given its name before "Prop" can be
   // attached to an object.
   manager.RegisterInterfaceWithComponent(IID_PROP, CID_PROP);
   manager.RegisterComponentType(CID_PROP, &CreateProp, &DestroyProp, "Prop");
   // Only A becomes a prop, which is why the same pair in reverse order builds nothing further
   // down.
   ASSERT_TRUE(manager.AddComponentToObject(a->getId(), "Prop"));

   KVMsg* pickup = build(MSG_KVGOBJPICKUP, {A(), B()});
   ASSERT_NE(pickup, nullptr);
   EXPECT_EQ(pickup->GetMsgType(), MSG_KVGOBJPICKUP);
   EXPECT_EQ(idsOf(pickup), (std::vector<S32>{idOf(a), idOf(b)}));
   delete pickup;

   list->Clear();
   list->AddId(idOf(b));
   KVMsg* quickJob = build(MSG_KVGOBJQUICKJOB, {A(), L()});
   ASSERT_NE(quickJob, nullptr);
   EXPECT_EQ(quickJob->GetMsgType(), MSG_KVGOBJQUICKJOB);
   EXPECT_EQ(idsOf(quickJob), (std::vector<S32>{idOf(a), idOf(b)}));
   delete quickJob;

   EXPECT_EQ(build(MSG_KVGOBJPICKUP, {A(), C()}), nullptr); // the actor is neither
   EXPECT_EQ(build(MSG_KVGOBJPICKUP, {B(), A()}), nullptr); // B is no prop
   // Components are destroyed while the manager and A both still exist; the manager leaves scope
   // before TearDown runs.
   manager.DestroyAllComponents();
}

} // namespace
