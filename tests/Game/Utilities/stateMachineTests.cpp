/*
 * Steps a StateMachine through scripted nodes and checks its results, the calls its nodes receive
 * and the errors it throws. A NodeRegistry owns the nodes and hands them to the machine through a
 * factory, and its nodes write to one shared log that tests empty with Take. The position lives in
 * a StateTracker, which the machine reads at each Update and which the owner moves on. Catch turns
 * a thrown exception chain into plain strings, and the last tests cover nodes that are destroyed
 * while in use.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Utilities/exception.h"
#include "Game/Utilities/exceptionHandler.h"
#include "Game/Utilities/stateMachine.h"
#include "Game/Utilities/stateMachineNode.h"
#include "Game/Utilities/stateTracker.h"
#include "engine/core/memory.h"
#include "tests/Game/Utilities/settingsText.h"
#include "tests/src/srcTestSupport.h"

namespace {

using KVG::Exception;
using KVG::StateMachine;
using KVG::StateMachineNode;
using KVG::StateTracker;
typedef std::vector<std::string> Log;

// A node that logs its calls and answers the exits queued for it (-1 when none is queued).
class ScriptedNode : public StateMachineNode
{
public:
   ScriptedNode(const char* name, Log& log) : StateMachineNode(name), log(log) {}

   void Enter(StateTracker*) override { log.push_back(std::string("enter ") + GetName().CStr()); }
   void Exit(StateTracker*) override { log.push_back(std::string("exit ") + GetName().CStr()); }
   // The call is logged before a failure is thrown. A queued choice is used once, so a test must
   // queue one for each update that should not stay.
   S32 Update(StateTracker*) override
   {
      log.push_back(std::string("update ") + GetName().CStr());
      if (throwOnUpdate)
         throw Exception::Create("ScriptedNode::Update", "node.cpp", 7, "node failed", 17);
      if (choices.empty())
         return -1;
      const S32 choice = choices.front();
      choices.pop_front();
      return choice;
   }

   // Positions in the current state's exit list, not state indices, taken from the front.
   std::deque<S32> choices;
   bool throwOnUpdate = false;

private:
   // Belongs to the registry, which must outlive the node.
   Log& log;
};

// The registry a machine's owner would keep: nodes by name.
class NodeRegistry
{
public:
   ScriptedNode* Add(const char* name)
   {
      // Adding a name again destroys the earlier node, so pointers to it must not be kept.
      nodes[name] = std::make_unique<ScriptedNode>(name, log);
      return nodes[name].get();
   }
   // An unknown name makes at() throw, so a typing error in a test does not pass as a null node.
   ScriptedNode* Get(const char* name) { return nodes.at(name).get(); }
   StateMachine::NodeFactory Factory()
   {
      // The function holds the registry's address, so the registry must stay in place while a
      // machine can call it. The returned pointer is borrowed, and null reports an unknown name.
      return [this](const KVG::String& name) -> StateMachineNode* {
         const auto found = nodes.find(name.CStr());
         return found == nodes.end() ? nullptr : found->second.get();
      };
   }
   // The log since the last call.
   Log Take()
   {
      Log out;
      out.swap(log);
      return out;
   }

private:
   // Declared before the nodes so that it is destroyed after them, as they hold a reference to it.
   Log log;
   std::map<std::string, std::unique_ptr<ScriptedNode>> nodes;
};

// The innermost record of a caught chain, with the chain's functions.
struct Failure
{
   std::string function;
   std::string message;
   std::string stack;
   S32 code = 0;
};

// Runs the call and expects it to throw an Exception pointer; anything else thrown passes through.
// If nothing is thrown, the test is marked as failed and an empty Failure with code 0 comes back.
template <typename Call> Failure Catch(Call call)
{
   Failure out;
   try {
      call();
      ADD_FAILURE() << "nothing was thrown";
   } catch (Exception* thrown) {
      // The strings are copied out before the delete, because the exception owns the text that
      // CStr() points to.
      out = {thrown->GetInnerFunction().CStr(), thrown->GetInnerMessage().CStr(),
             thrown->GetCallStack().CStr(), thrown->GetCode()};
      delete thrown;
   }
   return out;
}

class HarvestMachine : public ::testing::Test
{
protected:
   void SetUp() override
   {
      // The nodes must be registered before the load, because the machine asks the factory for
      // them while it reads the block.
      for (const char* name : {"Gather", "Haul", "Rest"})
         nodes.Add(name);
      const auto file = hwtest::ParseContentFile("assets/xml/statemachine.xml");
      ASSERT_TRUE(file);
      machine.LoadFromXML(file->FindNode("harvest"));
      // Empties the log so that a test sees just its own calls.
      nodes.Take();
   }

   // Steps the tracker as an owner does: a new index goes to SetStateIndex.
   S32 Step()
   {
      const S32 result = machine.Update(&tracker);
      // A negative result means the state stays. kComplete is no state index and must not be
      // stored; by then the machine has already set the tracker back to 0.
      if (result >= 0 && result != StateMachine::kComplete)
         tracker.SetStateIndex(result);
      return result;
   }

   // The registry comes before the machine, so it is built first and destroyed last, and the
   // machine's node pointers stay valid.
   NodeRegistry nodes;
   StateMachine machine{nodes.Factory()};
   StateTracker tracker;
};

TEST_F(HarvestMachine, LoadsTheSampleBlock)
{
   EXPECT_EQ(machine.GetName(), "harvest");
   // Stops the test here on a wrong count, before states that may not be there are used.
   ASSERT_EQ(machine.GetStateCount(), 3);
   EXPECT_EQ(machine.GetState(1)->node, nodes.Get("Haul")); // named by a child element
   EXPECT_EQ(machine.GetState(2)->exits.size(), 2u);        // the empty exit is ignored
   EXPECT_EQ(machine.GetState(2)->index, 2);
   EXPECT_EQ(machine.GetStateWrapper("Rest"), machine.GetState(2));
   EXPECT_EQ(machine.GetStateWrapper("rest"), nullptr); // node names are exact
}

TEST_F(HarvestMachine, StepsThroughItsStatesAndRestarts)
{
   struct Row
   {
      const char* node; // the node whose next update chooses
      S32 choice;
      S32 result;
      Log calls;
      S32 stateAfter;
   };
   // The choice is a place in the node's exit list, and the result is the index of the state that
   // exit names. Rest is state 2 and its exit 1 names Gather, so choice 1 gives result 0. On a
   // change the old node is updated and left and the new one entered, but the new one gets its
   // first update in the next step.
   const Row rows[] = {
      // A fresh tracker enters state 0 and updates it in the same step.
      {"Gather", -1, -1, {"enter Gather", "update Gather"}, 0},
      // "THIS" stays without leaving the state.
      {"Gather", 1, -1, {"update Gather"}, 0},
      {"Gather", 0, 1, {"update Gather", "exit Gather", "enter Haul"}, 1},
      {"Haul", 0, 2, {"update Haul", "exit Haul", "enter Rest"}, 2},
      {"Rest", 1, 0, {"update Rest", "exit Rest", "enter Gather"}, 0},
      {"Gather", 0, 1, {"update Gather", "exit Gather", "enter Haul"}, 1},
      {"Haul", 0, 2, {"update Haul", "exit Haul", "enter Rest"}, 2},
      {"Rest", 0, StateMachine::kComplete, {"update Rest", "exit Rest"}, 0},
      // After completion the next step enters state 0 again.
      {"Gather", -1, -1, {"enter Gather", "update Gather"}, 0},
   };
   int step = 0;
   for (const Row& row : rows) {
      SCOPED_TRACE(step++);
      // Queued on the node that this step will update, which for the first row and the row after
      // completion is the one being entered.
      nodes.Get(row.node)->choices.push_back(row.choice);
      EXPECT_EQ(Step(), row.result);
      EXPECT_EQ(nodes.Take(), row.calls);
      EXPECT_EQ(tracker.GetStateIndex(), row.stateAfter);
      // Restart may be set after a step only if that step completed the machine.
      EXPECT_FALSE(tracker.GetRestart() && row.result != StateMachine::kComplete);
   }
}

TEST_F(HarvestMachine, CompletionPrimesTheTracker)
{
   // The tracker starts with values that differ from the expected ones, so each reset can be seen.
   // Update is called directly, not through Step, which shows that the machine makes these changes
   // itself.
   tracker.SetRestart(false);
   tracker.SetStateIndex(2);
   tracker.SetPendingExit(0);
   tracker.SetTimeInState(4.5f);
   nodes.Get("Rest")->choices.push_back(0);
   EXPECT_EQ(machine.Update(&tracker), StateMachine::kComplete);
   EXPECT_TRUE(tracker.GetRestart());
   EXPECT_EQ(tracker.GetStateIndex(), 0);
   EXPECT_EQ(tracker.GetPendingExit(), -1);
   EXPECT_EQ(tracker.GetTimeInState(), 4.5f); // the owner keeps the time
}

TEST_F(HarvestMachine, AnExitOutsideTheListCompletesTheMachine)
{
   // Gather has two exits; -1 alone means "stay".
   for (const S32 choice : {2, 5, -2, StateMachine::kComplete}) {
      SCOPED_TRACE(choice);
      // Completion sets restart, and without this reset the next turn would log "enter Gather"
      // first.
      tracker.SetRestart(false);
      tracker.SetStateIndex(0);
      nodes.Get("Gather")->choices.push_back(choice);
      EXPECT_EQ(machine.Update(&tracker), StateMachine::kComplete);
      // The node is still left properly on completion, and no other node is entered.
      EXPECT_EQ(nodes.Take(), (Log{"update Gather", "exit Gather"}));
      EXPECT_TRUE(tracker.GetRestart());
   }
}

TEST_F(HarvestMachine, AStateThatOnlyStaysNeverExits)
{
   NodeRegistry own;
   own.Add("Idle");
   StateMachine idle(own.Factory());
   // The parsed block is a temporary that ends with this statement, so the updates below run on
   // what the machine kept from it.
   idle.LoadFromXML(
      hwtest::ParseSettings("<idle><state node=\"Idle\"><exit>THIS</exit></state></idle>").get());
   StateTracker runner;
   for (int i = 0; i < 3; ++i) {
      // Exit 0 is "THIS", so the choice is valid and still causes no exit or new entry.
      own.Get("Idle")->choices.push_back(0);
      EXPECT_EQ(idle.Update(&runner), StateMachine::kNoChange);
   }
   EXPECT_EQ(own.Take(), (Log{"enter Idle", "update Idle", "update Idle", "update Idle"}));
}

TEST_F(HarvestMachine, ARestartingTrackerStartsInStateZero)
{
   // The restart flag wins over the index: state 0 is entered, not state 2, and the step clears
   // the flag.
   tracker.SetStateIndex(2); // restart is still set
   EXPECT_EQ(machine.Update(&tracker), StateMachine::kNoChange);
   EXPECT_EQ(nodes.Take(), (Log{"enter Gather", "update Gather"}));
   EXPECT_EQ(tracker.GetStateIndex(), 0);
   EXPECT_FALSE(tracker.GetRestart());
   EXPECT_EQ(tracker.GetPendingExit(), -1);
}

TEST_F(HarvestMachine, AnIndexOutsideTheMachineIsSteppedInStateZero)
{
   tracker.SetRestart(false);
   // The machine has states 0 to 2. Update falls back to state 0 for this index, without entering
   // it because restart is off, while EndState and GetCurrentNode refuse the same index with an
   // exception.
   tracker.SetStateIndex(7);
   EXPECT_EQ(machine.Update(&tracker), StateMachine::kNoChange);
   EXPECT_EQ(nodes.Take(), Log{"update Gather"});
   EXPECT_EQ(tracker.GetStateIndex(), 7); // the tracker is not changed

   const Failure end = Catch([&] { machine.EndState(&tracker); });
   EXPECT_EQ(end.code, 1);
   EXPECT_EQ(end.message, "StateTracker contains an invalid state index.");
   const Failure current = Catch([&] { machine.GetCurrentNode(&tracker); });
   EXPECT_EQ(current.function, "KVG::StateMachine::GetCurrentNode");
   EXPECT_EQ(current.message, "StateTracker contains an invalid state index.");
}

TEST_F(HarvestMachine, EndStateExitsTheCurrentNode)
{
   // Restart is still set here, yet both calls go by the index alone.
   tracker.SetStateIndex(1);
   EXPECT_EQ(machine.GetCurrentNode(&tracker), nodes.Get("Haul"));
   machine.EndState(&tracker);
   EXPECT_EQ(nodes.Take(), Log{"exit Haul"});
}

TEST_F(HarvestMachine, ANullTrackerIsRefused)
{
   // Wrapped as functions without a result, so that calls with different return types fit in one
   // array.
   const std::function<void()> calls[] = {
      [&] { machine.Update(nullptr); },
      [&] { machine.EndState(nullptr); },
      [&] { machine.GetCurrentNode(nullptr); },
   };
   for (const auto& call : calls) {
      const Failure failure = Catch(call);
      EXPECT_EQ(failure.code, 1);
      EXPECT_EQ(failure.message, "StateTracker supplied is NULL.");
   }
   // The check comes before any node is called.
   EXPECT_TRUE(nodes.Take().empty());
}

TEST_F(HarvestMachine, ANodeFailureIsWrappedWithTheStep)
{
   nodes.Get("Gather")->throwOnUpdate = true;
   const Failure failure = Catch([&] { machine.Update(&tracker); });
   // The stack lists the functions from the outermost to the one that threw. Message and code are
   // those of the innermost record, so wrapping does not hide the cause.
   EXPECT_EQ(failure.stack, "KVG::StateMachine::Update->ScriptedNode::Update");
   EXPECT_EQ(failure.message, "node failed");
   EXPECT_EQ(failure.code, 17);
}

TEST(StateMachineUnvalidated, AnExitToAMissingStateCompletesTheMachine)
{
   // States added one by one are not validated: an exit may name a state that is not there.
   NodeRegistry nodes;
   // Exit 0 is queued for the first update. That update enters A, leaves it, and finds no state
   // called Ghost to enter.
   nodes.Add("A")->choices = {0};
   StateMachine machine(nodes.Factory());
   machine.AddState(hwtest::ParseSettings("<state node=\"A\"><exit>Ghost</exit></state>").get());
   StateTracker tracker;
   EXPECT_EQ(machine.Update(&tracker), StateMachine::kComplete);
   EXPECT_EQ(nodes.Take(), (Log{"enter A", "update A", "exit A"}));
   EXPECT_TRUE(tracker.GetRestart());
}

TEST(StateMachineEmpty, UpdateOfAMachineWithoutStatesThrows)
{
   // Without states there is no state 0 to start in, so the step throws even though the tracker is
   // fresh.
   StateMachine machine(nullptr);
   StateTracker tracker;
   EXPECT_EQ(machine.GetName(), "No Name");
   const Failure failure = Catch([&] { machine.Update(&tracker); });
   EXPECT_EQ(failure.code, 1);
   EXPECT_EQ(failure.message, "StateTracker contains an invalid state index.");
   // An empty name is an error, unlike an unknown name, for which the lookup returns null.
   const Failure lookup = Catch([&] { machine.GetStateWrapper(""); });
   EXPECT_EQ(lookup.message, "Invalid state node name.");
}

TEST(StateMachineLoading, RefusesBadBlocksAndKeepsTheStatesBefore)
{
   struct Row
   {
      const char* xml;
      S32 code;
      const char* message;
      const char* stack;
      S32 statesKept;
   };
   // States are added in document order, and those before the failing child stay. A missing exit
   // target is found by Validate after the states are added, so state A remains in the first row.
   // The version attribute counts as a child ahead of the state element, so that row fails with 0
   // states. Code 14 marks a child of the wrong type, and 15 marks a state whose content is wrong.
   const Row rows[] = {
      {"<m><state node=\"A\"><exit>Nowhere</exit></state></m>", 15,
       "State machine is invalid! Missing state: Nowhere",
       "KVG::StateMachine::LoadFromXML->KVG::StateMachine::Validate", 1},
      {"<m><state node=\"A\"><exit></exit><exit/></state></m>", 15,
       "State 'A' in xml does not contain any exit destinations. State machine is infinite, "
       "and thus invalid.",
       "KVG::StateMachine::LoadFromXML->KVG::StateMachine::AddState", 0},
      {"<m><state node=\"A\"><exit>THIS</exit></state><step node=\"B\"/></m>", 14,
       "Cannot add state to state machine. The XML block is not of type <state>",
       "KVG::StateMachine::LoadFromXML->KVG::StateMachine::AddState", 1},
      {"<m version=\"2\"><state node=\"A\"><exit>THIS</exit></state></m>", 14,
       "Cannot add state to state machine. The XML block is not of type <state>",
       "KVG::StateMachine::LoadFromXML->KVG::StateMachine::AddState", 0},
      {"<m><state><exit>THIS</exit></state></m>", 15, "Cannot locate state's name in XML.",
       "KVG::StateMachine::LoadFromXML->KVG::StateMachine::AddState", 0},
      {"<m><state node=\"A\"><exit>THIS</exit></state><state node=\"Sleep\"><exit>A</exit>"
       "</state></m>",
       15, "Supplied state machine node 'Sleep' does not exist.",
       "KVG::StateMachine::LoadFromXML->KVG::StateMachine::AddState", 1},
   };
   for (const Row& row : rows) {
      SCOPED_TRACE(row.xml);
      // A new registry and machine per row keep the count of kept states free of earlier rows.
      NodeRegistry nodes;
      nodes.Add("A");
      StateMachine machine(nodes.Factory());
      const auto block = hwtest::ParseSettings(row.xml);
      const Failure failure = Catch([&] { machine.LoadFromXML(block.get()); });
      EXPECT_EQ(failure.code, row.code);
      EXPECT_EQ(failure.message, row.message);
      EXPECT_EQ(failure.stack, row.stack);
      EXPECT_EQ(machine.GetStateCount(), row.statesKept);
   }
}

TEST(StateMachineLoading, AddStateChecksItsInputs)
{
   const auto state = hwtest::ParseSettings("<state node=\"A\"><exit>THIS</exit></state>");
   NodeRegistry nodes;
   nodes.Add("A");

   // A machine can be built without a factory; the lack of one shows when a state is added.
   StateMachine withoutFactory(nullptr);
   const Failure noFactory = Catch([&] { withoutFactory.AddState(state.get()); });
   EXPECT_EQ(noFactory.code, 2);
   EXPECT_EQ(noFactory.message, "Get State function pointer is NULL. Cannot add state.");

   StateMachine machine(nodes.Factory());
   const Failure null = Catch([&] { machine.AddState(nullptr); });
   EXPECT_EQ(null.stack, "KVG::StateMachine::AddState->KVG::ValidatePointer");
   EXPECT_EQ(null.message, "NULL pointer");

   // Makes the next allocation fail. Setting the count back to 0 afterwards keeps a failure that
   // was not used up from hitting later code.
   Memory::failNextAllocations(1);
   const Failure noMemory = Catch([&] { machine.AddState(state.get()); });
   Memory::failNextAllocations(0);
   EXPECT_EQ(noMemory.code, 6);
   EXPECT_EQ(noMemory.message, "Could not allocate memory for pState.");
   EXPECT_EQ(machine.GetStateCount(), 0);

   // The same block loads after the refusals, so they left the machine usable.
   machine.AddState(state.get());
   ASSERT_EQ(machine.GetStateCount(), 1);
   // The exit is stored by its text, and "THIS" is not replaced by the state's own name.
   EXPECT_EQ(machine.GetState(0)->exits, std::vector<KVG::String>{"THIS"});
}

TEST(StateMachineLoading, AFactoryFailureIsWrapped)
{
   StateMachine machine([](const KVG::String&) -> StateMachineNode* {
      throw Exception::Create("Registry::GetState", "registry.cpp", 3, "Supplied node name is NULL.", 1);
   });
   // The node name is present but empty. It still reaches the factory, whereas a state without the
   // attribute is refused before that.
   const auto block = hwtest::ParseSettings("<m><state node=\"\"><exit>THIS</exit></state></m>");
   const Failure failure = Catch([&] { machine.LoadFromXML(block.get()); });
   EXPECT_EQ(failure.stack,
             "KVG::StateMachine::LoadFromXML->KVG::StateMachine::AddState->Registry::GetState");
}

class NodeInUse : public ::testing::Test
{
protected:
   // The smallest node that can be created; its Update stays in the state.
   class Plain : public StateMachineNode
   {
   public:
      Plain() : StateMachineNode("Plain") {}
      void Enter(StateTracker*) override {}
      void Exit(StateTracker*) override {}
      S32 Update(StateTracker*) override { return -1; }
   };

   // The order matters: the handler is destroyed first, then the old working directory returns,
   // and the temporary folder goes last. The log is written under a relative name and so lands in
   // this folder.
   hwtest::TempDir dir;
   hwtest::ScopedWorkingDir cwd{dir.path()};
   std::unique_ptr<KVG::ExceptionHandler> handler = std::make_unique<KVG::ExceptionHandler>();
};

TEST_F(NodeInUse, ReleaseRefusesANodeInUse)
{
   // Created with new because a successful Release destroys the node. The refused one leaves it
   // alive, so the test can go on using it.
   Plain* const node = new Plain;
   node->AddUse();
   const Failure refused = Catch([&] { StateMachineNode::Release(node); });
   EXPECT_EQ(refused.code, 7);
   EXPECT_EQ(refused.message, "Cannot delete StateMachineNode because it is still in use.");
   EXPECT_EQ(refused.function, "KVG::StateMachineNode::~StateMachineNode");
   EXPECT_EQ(node->GetName(), "Plain"); // still there
   node->RemoveUse();
   // One removal more than there were uses: the count stays at 0 and does not turn negative.
   node->RemoveUse();
   EXPECT_EQ(node->GetUseCount(), 0);
   StateMachineNode::Release(node);
}

TEST_F(NodeInUse, DestroyingANodeInUseIsLoggedNotThrown)
{
   // Lets the message reach the file while the handler is still alive, so it can be read below.
   handler->SetLogDuringRuntime(true);
   {
      // The inner block makes the destructor run before the log is read. The destructor has no
      // caller to refuse, so the error goes to the log.
      Plain node;
      node.AddUse();
   }
   const std::string log = dir.readFile("error_log.txt");
   EXPECT_NE(log.find("KVG::StateMachineNode::~StateMachineNode"), std::string::npos) << log;
   EXPECT_NE(log.find("Cannot delete StateMachineNode because it is still in use."), std::string::npos);
   handler->Reset();
}

} // namespace
