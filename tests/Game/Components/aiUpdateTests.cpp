// The AI component's tick: monitors beside exactly one state (reaction, front action or idle
// behaviour), the halted restart, neutral owners, protest, selection and reactions.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Game/AI/State/AI_StateMachine.h"
#include "Game/Utilities/exception.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "engine/core/random.h"
#include "tests/Game/Components/aiComponentTestSupport.h"

namespace {

using aiCmpTest::AIComponentTest;
using Lines = std::vector<std::string>;
using Names = std::vector<std::string>;

TEST_F(AIComponentTest, ACloneTakesTheTemplate)
{
   KVG::CCmpAI* const ai = MakeSettler("Clone");
   ASSERT_NE(ai, nullptr);
   EXPECT_EQ(ai->GetDefinitionName(), "settler");
   EXPECT_STREQ(ai->GetDefinitionEntry(), "settler");
   EXPECT_EQ(ai->GetBehaviours().Count(), 1);
   EXPECT_NE(ai->GetProtest(), nullptr);
   EXPECT_EQ(ai->GetMonitors().size(), 1u);
   EXPECT_NE(ai->FindAvailableAction("work"), nullptr);
   EXPECT_NE(ai->GetActionState("work_sm"), nullptr);
   EXPECT_TRUE(ai->getType() & KVG::ICmpAI::AIObjectTypeBit);
   // The lookup goes from the owner's id back to the component, which shows that the clone is
   // attached and not merely created.
   EXPECT_EQ(manager->QueryInterface(Owner(ai)->getId(), KVG::CID_AI), ai);
}

TEST_F(AIComponentTest, TheFrontActionRunsItsNodesAndLeavesTheQueue)
{
   KVG::CCmpAI* const ai = MakeSettler("Worker");
   // With monitors off, the trace holds just the lines of the one state under test.
   ai->SetMonitorsEnabled(false);
   ASSERT_TRUE(ai->PerformAction("work", nullptr));
   Take(); // the idle behaviour never ran, so nothing ended
   Tick(ai);
   EXPECT_EQ(Take(), (Lines{"enter Go", "update Go"}));
   // An exit value of 0 moves the machine on from Go. The tick that leaves Go also enters Chop,
   // but Chop's first update waits for the following tick.
   SetExit("Go", "0");
   Tick(ai);
   EXPECT_EQ(Take(), (Lines{"update Go", "exit Go", "enter Chop"}));
   // Chop is the last node of work_sm, so the same 0 that led from Go to Chop now finishes the
   // machine, and the action leaves the queue in that tick.
   SetExit("Chop", "0");
   Tick(ai);
   EXPECT_EQ(Take(), (Lines{"update Chop", "exit Chop"}));
   EXPECT_EQ(ai->GetQueueLength(), 0);
   // With the queue empty the idle behaviour runs.
   Tick(ai);
   EXPECT_EQ(Take(), (Lines{"enter Idle", "update Idle"}));
   EXPECT_EQ(ai->GetRunMode(), 2);
}

TEST_F(AIComponentTest, MonitorsRunBesideTheState)
{
   KVG::CCmpAI* const ai = MakeSettler("Watcher");
   ai->PerformAction("eat", nullptr);
   Take();
   Tick(ai);
   // The monitor's lines come first: monitors run before the state within one tick.
   EXPECT_EQ(Take(), (Lines{"enter Look", "update Look", "enter Eat", "update Eat"}));
   // A monitor's exit goes to the monitor while it runs.
   SetExit("Look", "10001");
   // Look ends with 10001 during the monitor pass. If that exit were credited to the front action,
   // eat would leave the queue; its update in the same tick and the length of 1 show that it does
   // not.
   Tick(ai);
   EXPECT_EQ(Take(), (Lines{"update Look", "exit Look", "update Eat"}));
   EXPECT_EQ(ai->GetQueueLength(), 1);
}

TEST_F(AIComponentTest, AHaltedComponentRestartsItsStatesEveryTick)
{
   KVG::CCmpAI* const ai = MakeSettler("Halted");
   ai->PerformAction("r7", nullptr);
   ai->PerformAction("work", nullptr); // more urgent: in front
   // Letting Go finish moves work to its second node, so that a rewind to index 0 can be told from
   // a machine that never advanced.
   SetExit("Go", "0");
   Tick(ai, 2); // work stands in Chop
   KVG::AIState* const work = ai->GetActionState("work_sm");
   ASSERT_EQ(work->GetTracker().GetStateIndex(), 1);
   ai->SetHalted(true);
   Take();
   Tick(ai);
   // Chop's exit does not run when the component halts; the machine is rewound silently.
   EXPECT_EQ(Take(), (Lines{"update Look"})) << "only the monitors run";
   EXPECT_TRUE(work->GetTracker().GetRestart());
   EXPECT_EQ(work->GetTracker().GetStateIndex(), 0);
   // The rewind reaches the waiting action too, not just the one in front, and both stay queued.
   EXPECT_TRUE(ai->GetActionState("m_r7")->GetTracker().GetRestart());
   EXPECT_EQ(ai->GetQueueLength(), 2);

   ai->SetHalted(false);
   // Go's exit is cleared so that the action remains in Go; with the old value the trace would run
   // on into Chop.
   SetExit("Go", "");
   Tick(ai);
   EXPECT_EQ(Take(), (Lines{"update Look", "enter Go", "update Go"})) << "from the first node";
}

TEST_F(AIComponentTest, ANeutralOwnerDropsWhatItMayNotRun)
{
   // Team 0 makes the owner neutral.
   KVG::CCmpAI* const ai = MakeSettler("Stray", 0);
   ai->PerformAction("calm_walk", nullptr); // neutral flag
   Tick(ai);
   EXPECT_EQ(Take(), (Lines{"enter Step", "update Step"})) << "no monitor for a neutral owner";
   // The queue is emptied first so that walk becomes the front action; behind calm_walk it would
   // not be the one judged by the next tick.
   ai->PopAllActions();
   ai->PerformAction("walk", nullptr);
   Tick(ai);
   EXPECT_TRUE(Take().empty());
   EXPECT_EQ(ai->GetQueueLength(), 0) << "dropped without running";
}

TEST_F(AIComponentTest, AProtestingCharacterRunsTheProtest)
{
   KVG::CCmpAI* const ai = MakeSettler("Striker", 1, true);
   // The protest depends on the state of the owner's character component, so the test fetches that
   // component and sets its state directly. MakeSettler is asked for one with its last argument.
   auto* const character = dynamic_cast<aiCmpTest::TestCharacter*>(
      manager->QueryInterface(Owner(ai)->getId(), KVG::CID_CHARACTER));
   ASSERT_NE(character, nullptr);
   ai->SetMonitorsEnabled(false);
   character->state = KVG::ICmpCharacter::WorkProtest;
   Tick(ai);
   EXPECT_EQ(Take(), (Lines{"enter Shout", "update Shout"}));
   // The protest takes the place of the current behaviour while it runs, although it is held apart
   // from the weighted list.
   EXPECT_EQ(ai->GetCurrentBehaviour(), ai->GetProtest());
   // The protest over, a behaviour is picked again.
   character->state = 0;
   Tick(ai);
   EXPECT_EQ(Take(), (Lines{"enter Idle", "update Idle"}));
}

TEST_F(AIComponentTest, BehavioursArePickedByWeight)
{
   KVG::CCmpAI* const ai = MakeSettler("Idler");
   ai->SetMonitorsEnabled(false);
   KVG::AIState* const light = static_cast<KVG::AIState*>(ai->GetBehaviours().GetValue(0));
   KVG::AIState* const heavy = ai->AddBehaviour("eat_sm", 2);
   // A weight of 0 is refused with null and leaves the list as it was. The total of 3 is the
   // settler's own behaviour with weight 1 plus the heavy one with 2.
   EXPECT_EQ(ai->AddBehaviour("walk_sm", 0), nullptr);
   EXPECT_EQ(ai->GetBehaviours().GetTotal(), 3);
   // The fixed seed makes the picks repeatable from run to run.
   dSrand(11);
   S32 heavyPicks = 0;
   const S32 rounds = 3000;
   for (S32 i = 0; i < rounds; ++i) {
      KVG::AIState* const picked = static_cast<KVG::AIState*>(ai->GetBehaviours().Pick());
      ASSERT_TRUE(picked == light || picked == heavy);
      heavyPicks += picked == heavy;
   }
   // The heavy behaviour should win 2 of 3 picks. Over 3000 rounds the standard deviation of that
   // share is sqrt(2/9/3000), about 0.009, so 0.03 leaves more than three deviations of room.
   EXPECT_NEAR(F32(heavyPicks) / rounds, 2.0f / 3.0f, 0.03f);

   // A behaviour that finishes is replaced by a fresh choice on the next tick.
   SetExit("Idle", "10001");
   // Either behaviour may be picked by the tick, so both first nodes are told to finish.
   SetExit("Eat", "10001");
   Tick(ai);
   // The finished behaviour is cleared within its own tick, and the gap lasts until the next tick
   // picks again.
   EXPECT_EQ(ai->GetCurrentBehaviour(), nullptr);
}

TEST_F(AIComponentTest, ASelectedSettlerStopsItsIdleBehaviour)
{
   KVG::CCmpAI* const ai = MakeSettler("Chosen");
   ai->SetMonitorsEnabled(false);
   // The machine is moved off its first node, so that the restart at the end can be seen to begin
   // at Idle and not at Step.
   SetExit("Idle", "0");
   Tick(ai); // into Step
   Take();
   auto* const selection = new KVG::KVGameObjList;
   ASSERT_TRUE(selection->registerObject());
   // The selection holds object ids, so the owner's id goes in, not the component's.
   selection->AddId(S32(Owner(ai)->getId()));
   database->SetSelectedGroup(selection);
   Tick(ai);
   Tick(ai);
   // Two ticks are taken together: the first runs the exit of Step, and the second must add
   // nothing to the trace.
   EXPECT_EQ(Take(), (Lines{"exit Step"})) << "the exit runs once and nothing advances";
   EXPECT_FALSE(ai->IsStateActive());
   // The group is withdrawn from the database before it is deleted, so that the database is not
   // left pointing at a dead object.
   database->SetSelectedGroup(nullptr);
   selection->deleteObject();
   // Without this reset Idle would finish at once and the trace would go on past its update.
   SetExit("Idle", "");
   Tick(ai);
   EXPECT_EQ(Take(), (Lines{"enter Idle", "update Idle"})) << "from its first node again";
}

TEST_F(AIComponentTest, AReactionRunsAloneAndThrowsOutAnActionNotRetained)
{
   KVG::CCmpAI* const ai = MakeSettler("Scared");
   ai->SetReactionSet(new aiCmpTest::TestReactions(ai));
   ai->SetMonitorsEnabled(false);
   ai->PerformAction("n5", nullptr);
   Tick(ai);
   Take();
   // An empty reaction name is refused, and the action n5 keeps running.
   EXPECT_FALSE(ai->StartReaction("", 1));
   EXPECT_TRUE(ai->StartReaction("fear", 1));
   EXPECT_EQ(Take(), (Lines{"exit Step"})) << "the running action's node exits";
   EXPECT_EQ(ai->GetQueueLength(), 0);
   EXPECT_TRUE(ai->IsReacting());
   // The second argument differs from the first call, yet the call still succeeds because the
   // state is already the running one; the empty trace shows that it was not restarted.
   EXPECT_TRUE(ai->StartReaction("fear", 0)) << "the same state again changes nothing";
   EXPECT_TRUE(Take().empty());
   // The action is accepted while the reaction holds the component, but it waits in the queue
   // until the reaction is over.
   ai->PerformAction("r7", nullptr);
   EXPECT_EQ(Take(), (Lines{"exit Calm"})) << "queuing on an empty queue ends the reaction's node";
   Tick(ai);
   EXPECT_EQ(Take(), (Lines{"enter Calm", "update Calm"})) << "the reaction runs, not the action";
   SetExit("Calm", "10001");
   // This tick ends the reaction and does not start the action. The trace is read after one more
   // tick, so it covers both: Calm finishing in the first, Step starting in the second.
   Tick(ai);
   EXPECT_FALSE(ai->IsReacting());
   EXPECT_FALSE(ai->IsReactionStarted());
   Tick(ai);
   EXPECT_EQ(Take(), (Lines{"update Calm", "exit Calm", "enter Step", "update Step"}))
      << "the action goes on";
   // A reaction that cannot be started returns false and leaves the component out of the reacting
   // state.
   EXPECT_FALSE(ai->StartReaction("joy", 1));
   EXPECT_FALSE(ai->IsReacting());
}

TEST_F(AIComponentTest, AfterStopReactionTheNextExitReachesTheAction)
{
   KVG::CCmpAI* const ai = MakeSettler("Calmed");
   // With an empty list no monitor can take the exit value. The flag left set by StopReaction must
   // therefore not stop the exit from reaching the action in the next tick.
   ai->GetMonitors().clear(); // no monitors at all
   ai->PerformAction("eat", nullptr);
   Tick(ai);
   EXPECT_TRUE(ai->StopReaction());
   EXPECT_TRUE(ai->IsInMonitorPass());
   SetExit("Eat", "10001");
   Tick(ai);
   EXPECT_EQ(ai->GetQueueLength(), 0) << "ReturnValue ended the action";
}

TEST_F(AIComponentTest, SelectionCanEndTheMachine)
{
   KVG::CCmpAI* const ai = MakeSettler("Picked");
   ai->SetPathing(new aiCmpTest::TestPathing);
   ai->SetMonitorsEnabled(false);
   ai->PerformAction("work", nullptr);
   SetExit("Go", "0");
   Tick(ai, 2); // in Chop, whose node ends the machine on selection
   Take();
   ai->OnSelected();
   // Selection also halts movement: the pathing counts one stop.
   EXPECT_EQ(static_cast<aiCmpTest::TestPathing*>(ai->GetPathing())->stops, 1);
   // The end of the machine takes effect inside OnSelected, without waiting for a tick.
   EXPECT_EQ(ai->GetQueueLength(), 0) << "the running action is removed";

   // On an idle behaviour whose node does not end the machine nothing more happens.
   Tick(ai);
   // Discards the idle behaviour's start, so that the empty trace below speaks for OnSelected
   // alone.
   Take();
   ai->OnSelected();
   EXPECT_NE(ai->GetCurrentBehaviour(), nullptr);
   EXPECT_TRUE(Take().empty());
}

TEST_F(AIComponentTest, ErrorsInTheTickAreWrapped)
{
   KVG::CCmpAI* const ai = MakeSettler("Broken");
   ai->SetMonitorsEnabled(false);
   ai->PerformAction("eat", nullptr);
   Tick(ai);
   ai->GetActionState("eat_sm")->GetTracker().SetStateIndex(0);
   // A machine without states fails its update.
   KVG::AIStateMachine empty([](const KVG::String&) -> KVG::StateMachineNode* { return nullptr; });
   // The machine is a local object and is lent to the state, so it has to be taken out again
   // before this function returns.
   ai->GetActionState("eat_sm")->SetMachine(&empty);
   try {
      Tick(ai);
      FAIL() << "no error";
   } catch (KVG::Exception* failure) {
      // Each level that passes the error on puts its own name in front, so the text reads from the
      // outermost call to the one that failed.
      EXPECT_EQ(failure->GetCallStack(), "KVG::CCmpAI::Update->KVG::AIState::Run->KVG::StateMachine::Update");
      delete failure;
   }
   // Detaches the local machine while it still exists; afterwards the state no longer refers to
   // it.
   ai->GetActionState("eat_sm")->SetMachine(static_cast<KVG::AIStateMachine*>(nullptr));
}

TEST_F(AIComponentTest, NothingRunsWhileInactiveOrWithoutTime)
{
   KVG::CCmpAI* const ai = MakeSettler("Sleeping");
   ai->SetActive(false);
   Tick(ai);
   ai->SetActive(true);
   // A tick of zero length is refused even though the component is active again.
   ai->Update(0.0f, nullptr);
   EXPECT_TRUE(Take().empty());
}

TEST_F(AIComponentTest, FaceObjectTurnsInTheGroundPlane)
{
   KVG::CCmpAI* const ai = MakeSettler("Facer");
   // NorthUp stands 10 units high and 5 north, so a turn that took height into account would tilt
   // the owner. East has no northward part and gives a clean quarter turn.
   Con::evaluate("new KVGameObj(NorthUp) { dataBlock = AITestSettlerData; position = \"0 5 10\"; };"
                 "new KVGameObj(East) { dataBlock = AITestSettlerData; position = \"5 0 0\"; };");
   KVG::KVGameObj* const owner = Owner(ai);
   ai->FaceObject(Sim::findObject<KVG::KVGameObj>("NorthUp"));
   EXPECT_NEAR(owner->getTransform()(0, 0), 1.0f, 1e-5f) << "due north and above: heading 0";
   EXPECT_NEAR(owner->getTransform()(0, 1), 0.0f, 1e-5f);
   ai->FaceObject(Sim::findObject<KVG::KVGameObj>("East"));
   // East is a turn of -90 degrees: first row (cos, -sin) = (0, 1).
   EXPECT_NEAR(owner->getTransform()(0, 0), 0.0f, 1e-5f);
   EXPECT_NEAR(owner->getTransform()(0, 1), 1.0f, 1e-5f);
   // The up axis still points straight up, so the turn was about the vertical alone.
   EXPECT_NEAR(owner->getTransform()(2, 2), 1.0f, 1e-5f);
   // A null target must be tolerated; the call passes if it returns.
   ai->FaceObject(nullptr);
}

} // namespace
