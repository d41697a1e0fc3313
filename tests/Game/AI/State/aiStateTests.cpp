// AI states running the shared machines whose nodes are script objects: the callbacks in
// order, the variables' lifetimes, the record, and the vocabulary's failures.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Game/AI/AI_Vocabulary.h"
#include "Game/AI/State/AI_StateMachine.h"
#include "Game/AI/State/AI_StateMachineNode.h"
#include "Game/AI/State/AI_Structures.h"
#include "Game/Components/com_ccmpai.h"
#include "Game/Components/com_ccmpaiaction.h"
#include "Game/Utilities/exception.h"
#include "src/kvFileStream.h"
#include "tests/Game/AI/State/aiStateTestSupport.h"

namespace {

using aiTest::AIStateTest;
using KVG::AIState;
using KVG::AIVocabulary;
using Lines = std::vector<std::string>;

// Exits are chosen by their index in the node's list in the settings. Each Run updates one node;
// when that node picks an exit, the same Run calls its OnExit and the next node's OnEnter, while
// the next node's first Update waits for the following Run.
TEST_F(AIStateTest, RunsTheMachineThroughEveryNodeToTheEnd)
{
   AIState state(owner);
   // testExit steers the state that current points to and does nothing while it is null, so this
   // has to come before the first Run.
   current = &state;
   state.SetMachine("job");
   ASSERT_NE(state.GetMachine(), nullptr);
   const std::string id = Id();

   EXPECT_FALSE(state.Run(0.5f)); // no exit chosen: Walk goes on
   EXPECT_EQ(Take(), (Lines{"enter Walk " + id, "update Walk " + id}));

   // Walk's list is Work, THIS; index 0 leads to Work, the machine's second node, hence the state
   // index 1 below.
   SetExit("Walk", "0");
   EXPECT_FALSE(state.Run(0.5f));
   EXPECT_EQ(Take(), (Lines{"update Walk " + id, "exit Walk " + id, "enter Work " + id}));
   EXPECT_EQ(state.GetTracker().GetStateIndex(), 1);

   // Work's exit 0 names "Nap", the lookup name of the node whose script is Rest. The printed
   // lines and $exit therefore use "Rest".
   SetExit("Work", "0");
   EXPECT_FALSE(state.Run(0.5f));
   EXPECT_EQ(Take(), (Lines{"update Work " + id, "exit Work " + id, "enter Rest " + id}));

   // Nap's list holds a single exit, so 10001 lies outside it. The machine ends, and Run says so
   // by returning true.
   SetExit("Rest", "10001");
   EXPECT_TRUE(state.Run(0.5f));
   EXPECT_EQ(Take(), (Lines{"update Rest " + id, "exit Rest " + id}));
   // Ended: the next run starts again from the first node.
   EXPECT_TRUE(state.GetTracker().GetRestart());
   EXPECT_EQ(state.GetTracker().GetStateIndex(), 0);
}

TEST_F(AIStateTest, AnUpdateThatChoosesNothingKeepsTheNode)
{
   AIState state(owner);
   current = &state;
   state.SetMachine("job");
   for (int i = 0; i < 3; ++i)
      EXPECT_FALSE(state.Run(0.25f));
   // -1 stands for no exit chosen; 0 would be the first exit in the list.
   EXPECT_EQ(state.GetTracker().GetPendingExit(), -1);
   EXPECT_EQ(state.GetTracker().GetStateIndex(), 0);
   // Entering sets the time in node to 0 after the first step added its dt.
   EXPECT_FLOAT_EQ(state.GetTracker().GetTimeInState(), 0.5f);
}

TEST_F(AIStateTest, ANewNodeDoesNotInheritThePreviousExit)
{
   AIState state(owner);
   current = &state;
   state.SetMachine("job");
   SetExit("Walk", "0");
   // If the 0 chosen by Walk were still pending, Work would leave through its own exit 0 without
   // having chosen anything. Entering a node therefore puts the pending exit back to -1.
   state.Run(0.1f); // Walk chooses exit 0 and Work is entered
   EXPECT_EQ(state.GetTracker().GetPendingExit(), -1);
   state.Run(0.1f);
   EXPECT_EQ(state.GetTracker().GetStateIndex(), 1) << "Work chose nothing and stays";
}

TEST_F(AIStateTest, AnExitOutsideTheNodesListEndsTheMachine)
{
   AIState state(owner);
   current = &state;
   state.SetMachine("job");
   // Walk has exits 0 and 1. With 7 its OnExit still runs, but no other node is entered.
   SetExit("Walk", "7");
   EXPECT_TRUE(state.Run(0.1f));
   EXPECT_EQ(Take(), (Lines{"enter Walk " + Id(), "update Walk " + Id(), "exit Walk " + Id()}));
}

// Changing nodes sets the numbers back to 0 but keeps how many there are: after SetNumber(1) the
// count stays 2. Texts survive the change. The end of the machine clears both.
TEST_F(AIStateTest, NumbersLiveForOneNodeAndTextsUntilTheEnd)
{
   AIState state(owner);
   current = &state;
   state.SetMachine("job");
   state.Run(0.1f);
   state.SetNumber(1, 4.0f);
   ASSERT_TRUE(state.SetText("goal", "inn"));
   SetExit("Walk", "0");
   state.Run(0.1f);
   EXPECT_EQ(state.GetNumberCount(), 2);
   EXPECT_EQ(state.GetNumber(1), 0.0f);
   KVG::String text;
   EXPECT_TRUE(state.GetText("goal", text));
   EXPECT_EQ(text, "inn");

   SetExit("Work", "1"); // STATE COMPLETE
   EXPECT_TRUE(state.Run(0.1f));
   EXPECT_EQ(state.GetNumberCount(), 0);
   EXPECT_FALSE(state.GetText("goal", text));
}

TEST_F(AIStateTest, NumbersGrowWithTheDefaultAndAnswerTheDefaultOutside)
{
   AIState state(owner);
   // Writing index 3 grows the list to four entries, with 0 to 2 filled with 0. Reading outside
   // the list gives 0 without growing it, and writing to a negative index is ignored.
   state.SetNumber(3, 2.5f);
   EXPECT_EQ(state.GetNumberCount(), 4);
   const struct
   {
      S32 index;
      F32 value;
   } cases[] = {{-1, 0.0f}, {0, 0.0f}, {2, 0.0f}, {3, 2.5f}, {4, 0.0f}, {100, 0.0f}};
   for (const auto& c : cases)
      EXPECT_EQ(state.GetNumber(c.index), c.value) << c.index;
   state.SetNumber(-2, 9.0f);
   EXPECT_EQ(state.GetNumberCount(), 4);
}

TEST_F(AIStateTest, SetMachineByName)
{
   AIState state(owner);
   state.SetMachine("job");
   state.SetNumber(0, 1.0f);
   // The empty name and "NULL" must not be confused: the first leaves machine and numbers alone,
   // the second takes the machine away and clears the numbers.
   state.SetMachine("");
   EXPECT_NE(state.GetMachine(), nullptr) << "an empty name changes nothing";
   EXPECT_EQ(state.GetNumberCount(), 1);

   state.SetMachine("NULL");
   EXPECT_EQ(state.GetMachine(), nullptr);
   EXPECT_EQ(state.GetNumberCount(), 0);
   EXPECT_TRUE(state.Run(0.1f)) << "a state without machine finishes at once";

   // An unknown name raises no error here. It shows in the missing machine and in GetMachineName
   // returning false.
   state.SetMachine("nosuchmachine");
   EXPECT_EQ(state.GetMachine(), nullptr);
   KVG::String name;
   EXPECT_FALSE(state.GetMachineName(name));
   state.SetMachine("job");
   EXPECT_TRUE(state.GetMachineName(name));
   EXPECT_EQ(name, "job");
}

// Prime and Restart differ in two ways. Prime(true) asks for a restart, clears the pending exit to
// -1 and keeps the time; Restart sets the pending exit to 0 and the time to 0. The numbers survive
// both.
TEST_F(AIStateTest, PrimeKeepsTimeAndVariables)
{
   AIState state(owner);
   current = &state;
   state.SetMachine("job");
   state.Run(0.1f);
   state.Run(0.2f);
   state.SetNumber(0, 3.0f);
   state.Prime(true);
   EXPECT_TRUE(state.GetTracker().GetRestart());
   EXPECT_EQ(state.GetTracker().GetPendingExit(), -1);
   // Runs of 0.1 and 0.2 leave 0.2, because entering Walk during the first run reset the time.
   EXPECT_FLOAT_EQ(state.GetTracker().GetTimeInState(), 0.2f);
   EXPECT_EQ(state.GetNumber(0), 3.0f);
   state.Restart();
   EXPECT_EQ(state.GetTracker().GetPendingExit(), 0);
   EXPECT_EQ(state.GetTracker().GetTimeInState(), 0.0f);
   EXPECT_EQ(state.GetNumber(0), 3.0f);
}

TEST_F(AIStateTest, AssignmentKeepsItsOwnOwner)
{
   AIState source(owner);
   source.SetMachine("job");
   source.SetNumber(1, 5.0f);
   source.SetText("a", "b");
   int other = 0;
   // The owner is just an address that differs from the source's. No SimObject stands behind it,
   // so this state may be assigned and compared but must not be run.
   AIState target(reinterpret_cast<SimObject*>(&other));
   target = source;
   EXPECT_EQ(target.GetMachine(), source.GetMachine());
   EXPECT_EQ(target.GetNumber(1), 5.0f);
   EXPECT_EQ(target.GetTracker().GetOwner(), &other);
}

TEST_F(AIStateTest, TheCurrentNodeCarriesItsSelectionFlags)
{
   AIState state(owner);
   current = &state;
   // Without a machine there is no current node. Once one is set, its first node is current even
   // before the first Run.
   EXPECT_EQ(state.GetCurrentNode(), nullptr);
   state.SetMachine("job");
   ASSERT_NE(state.GetCurrentNode(), nullptr);
   EXPECT_EQ(state.GetCurrentNode()->GetName(), "Walk");
   // Walk gives neither attribute in the settings, so these are the defaults: selecting does not
   // end the machine but does stop the animation. Work sets both to the opposite.
   EXPECT_FALSE(state.GetCurrentNode()->GetSelectEndsMachine());
   EXPECT_TRUE(state.GetCurrentNode()->GetSelectStopsAnimation());
   state.Run(0.1f);
   SetExit("Walk", "0");
   state.Run(0.1f);
   EXPECT_TRUE(state.GetCurrentNode()->GetSelectEndsMachine());
   EXPECT_FALSE(state.GetCurrentNode()->GetSelectStopsAnimation());
}

TEST_F(AIStateTest, EndStateRunsTheCurrentExit)
{
   AIState state(owner);
   current = &state;
   state.SetMachine("job");
   state.Run(0.1f);
   // Drops the lines from entering and updating Walk, so that what remains comes from EndState
   // alone.
   Take();
   state.EndState();
   EXPECT_EQ(Take(), (Lines{"exit Walk " + Id()}));
   AIState empty(owner);
   empty.EndState(); // nothing without machine
   EXPECT_TRUE(Take().empty());
}

//------------------------------------------------------------------------------------------
// The record

TEST_F(AIStateTest, TheRecordRoundTrips)
{
   AIState saved(owner);
   current = &saved;
   saved.SetMachine("job");
   saved.Run(0.1f);
   SetExit("Walk", "0");
   // By now the state is in its second node with a time of its own, so a load that left the
   // tracker at its starting values would be noticed.
   saved.Run(0.3f);
   saved.SetNumber(0, 1.5f);
   saved.SetNumber(1, -2.0f);
   saved.SetText("target", "woodcutter");
   {
      KVG::FileStream out("state.sav", false);
      ASSERT_TRUE(saved.Save(out));
      ASSERT_TRUE(out.Close());
   }
   AIState loaded(owner);
   // The machine is set by hand before loading, and the checks below cover the numbers, the
   // tracker and the texts.
   loaded.SetMachine("job");
   KVG::FileStream in("state.sav", true);
   ASSERT_TRUE(loaded.Load(in));
   EXPECT_EQ(loaded.GetNumberCount(), 2);
   EXPECT_EQ(loaded.GetNumber(0), 1.5f);
   EXPECT_EQ(loaded.GetNumber(1), -2.0f);
   EXPECT_EQ(loaded.GetTracker().GetStateIndex(), 1);
   EXPECT_EQ(loaded.GetTracker().GetRestart(), saved.GetTracker().GetRestart());
   EXPECT_EQ(loaded.GetTracker().GetPendingExit(), saved.GetTracker().GetPendingExit());
   EXPECT_FLOAT_EQ(loaded.GetTracker().GetTimeInState(), saved.GetTracker().GetTimeInState());
   KVG::String text;
   EXPECT_TRUE(loaded.GetText("target", text));
   EXPECT_EQ(text, "woodcutter");
}

TEST_F(AIStateTest, ADamagedRecordIsRefusedAndChangesNothing)
{
   // A record starts with the count of numbers in four bytes, lowest first, followed by the
   // tracker, whose first byte is the restart flag, and then the texts. Each case is sound up to
   // the fault it is named after. A restart byte of 7 is refused because it is neither 0 nor 1.
   const struct
   {
      const char* what;
      std::string bytes;
   } cases[] = {
      {"empty", ""},
      {"huge number count", hwtest::Bytes({0xff, 0xff, 0xff, 0x7f, 0, 0, 0, 0})},
      {"negative number count", hwtest::Bytes({0xff, 0xff, 0xff, 0xff})},
      {"cut inside the tracker", hwtest::Bytes({0, 0, 0, 0, 1, 0, 0})},
      {"restart byte 7", hwtest::Bytes({0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
      {"no text table", hwtest::Bytes({0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
   };
   for (const auto& c : cases) {
      dir.writeFile("bad.sav", c.bytes);
      AIState state(owner);
      // Some of the damaged records announce zero numbers. Had Load stored what it read before
      // reaching the fault, this number would be gone, so the data has to be read completely
      // before the state is touched.
      state.SetNumber(0, 8.0f);
      state.SetText("keep", "me");
      KVG::FileStream in("bad.sav", true);
      EXPECT_FALSE(state.Load(in)) << c.what;
      EXPECT_EQ(state.GetNumberCount(), 1) << c.what;
      EXPECT_EQ(state.GetNumber(0), 8.0f) << c.what;
      KVG::String text;
      EXPECT_TRUE(state.GetText("keep", text)) << c.what;
   }
}

//------------------------------------------------------------------------------------------
// Nodes and machines

TEST_F(AIStateTest, NodesAreScriptObjectsUnderSimObject)
{
   // The settings give the Rest node the name "Nap". That becomes its one key in the vocabulary,
   // while the script functions are still found under AISMN_Rest.
   KVG::AIStateMachineNode* const rest = AIVocabulary::Shared().GetState("Nap");
   ASSERT_NE(rest, nullptr);
   EXPECT_STREQ(rest->getName(), "AISMN_Rest") << "the lookup name changes, the script name stays";
   EXPECT_EQ(AIVocabulary::Shared().GetState("Rest"), nullptr);
   // The node is not registered with the simulation, so its methods have to be found through its
   // namespace and not through an object lookup.
   EXPECT_FALSE(rest->isRegistered());
   EXPECT_TRUE(rest->isMethod("OnEnter"));
   // Methods of SimObject reach the node through its namespace's parent.
   EXPECT_TRUE(rest->isMethod("getId"));
}

TEST_F(AIStateTest, ANodeCallsItsScriptOnAdd)
{
   // The function must exist before the node is made, because the constructor is what calls it.
   Con::evaluate("function AISMN_Greeter::onAdd(%this) { echo(\"added\"); }");
   KVG::AIStateMachineNode node("Greeter");
   EXPECT_EQ(Take(), (Lines{"added"}));
}

TEST_F(AIStateTest, GetStateRefusesAnEmptyName)
{
   try {
      AIVocabulary::Shared().GetState("");
      FAIL() << "no error";
   } catch (KVG::Exception* failure) {
      EXPECT_EQ(failure->GetInnerMessage(), "Supplied AIStateMachineNode name is NULL.");
      EXPECT_EQ(failure->GetCode(), 1);
      delete failure;
   }
}

// The block lists the sound machine before the broken one, which makes the reading order visible:
// "good" is kept, "bad" is not, and the vocabulary does not count as loaded.
TEST_F(AIStateTest, AMachineWhoseExitNamesAMissingStateIsRefused)
{
   AIVocabulary vocabulary;
   const auto block =
      hwtest::ParseSettings("<ai_manager><states><Walk/></states><state_machines>"
                            "<good><state node=\"Walk\"><exit>STATE COMPLETE</exit></state></good>"
                            "<bad><state node=\"Walk\"><exit>Swim</exit></state></bad>"
                            "</state_machines><pathing_grids/><actions/><components/></ai_manager>");
   try {
      vocabulary.LoadFromXML(block.get());
      FAIL() << "no error";
   } catch (KVG::Exception* failure) {
      EXPECT_EQ(failure->GetInnerMessage(), "State machine is invalid! Missing state: Swim");
      // The call stack runs from the outermost function to the one that failed and is compared as
      // a whole, so a renamed step in it breaks this test.
      EXPECT_EQ(failure->GetCallStack(), "KVG::AIMan::LoadFromXML->KVG::AIMan::LoadStateMachines->"
                                         "KVG::StateMachine::LoadFromXML->KVG::StateMachine::Validate");
      delete failure;
   }
   EXPECT_NE(vocabulary.GetStateMachine("good"), nullptr) << "what was read before stays";
   EXPECT_EQ(vocabulary.GetStateMachine("bad"), nullptr);
   EXPECT_FALSE(vocabulary.IsLoaded());
}

TEST_F(AIStateTest, TheSettingsBlockIsChecked)
{
   // After the wrong root element, the rows leave out states, state_machines together with
   // pathing_grids, actions, pathing_grids alone, and components. An empty element is enough to
   // satisfy the check; a missing one ends in "NULL pointer".
   const struct
   {
      const char* text;
      const char* message;
   } cases[] = {
      {"<ai_stuff/>", "Unexpected XML block: ai_stuff, Expected: ai_manager"},
      {"<ai_manager><state_machines/><pathing_grids/><actions/><components/></ai_manager>", "NULL pointer"},
      {"<ai_manager><states/><actions/><components/></ai_manager>", "NULL pointer"},
      {"<ai_manager><states/><state_machines/><pathing_grids/><components/></ai_manager>", "NULL pointer"},
      {"<ai_manager><states/><state_machines/><actions/><components/></ai_manager>", "NULL pointer"},
      {"<ai_manager><states/><state_machines/><pathing_grids/><actions/></ai_manager>", "NULL pointer"},
   };
   for (const auto& c : cases) {
      // A new vocabulary for each row, so nothing read from an earlier block can hide a missing
      // one.
      AIVocabulary vocabulary;
      const auto block = hwtest::ParseSettings(c.text);
      try {
         vocabulary.LoadFromXML(block.get());
         ADD_FAILURE() << c.text;
      } catch (KVG::Exception* failure) {
         EXPECT_EQ(failure->GetInnerMessage(), c.message) << c.text;
         delete failure;
      }
   }
}

TEST_F(AIStateTest, ActionDefinitionsTakeTheirKeysOrDefaults)
{
   AIVocabulary vocabulary;
   const auto block = hwtest::ParseSettings(
      "<ai_manager><states/><state_machines/><pathing_grids/><actions>"
      "<idle/>"
      "<flee priority=\"-3\" pushfront=\"0\" retained=\"true\" neutral=\"1\" toolDisabled=\"1\""
      " displace=\"0\" reacts=\"0\"/>"
      "</actions><components/></ai_manager>");
   vocabulary.LoadFromXML(block.get());
   const KVG::AIActionDef* const idle = vocabulary.GetAction("idle");
   ASSERT_NE(idle, nullptr);
   // An element without attributes shows the defaults: priority 0, with reacts, pushfront and
   // displace on and the other three off. The flee action turns each of them round, and its flags
   // show that "true" and "1" both read as true.
   EXPECT_EQ(idle->priority, 0);
   EXPECT_TRUE(idle->reacts && idle->pushfront && idle->displace);
   EXPECT_FALSE(idle->retained || idle->neutral || idle->toolDisabled);
   const KVG::AIActionDef* const flee = vocabulary.GetAction("flee");
   ASSERT_NE(flee, nullptr);
   EXPECT_EQ(flee->priority, -3);
   EXPECT_FALSE(flee->reacts || flee->pushfront || flee->displace);
   EXPECT_TRUE(flee->retained && flee->neutral && flee->toolDisabled);
   // An empty action name simply finds nothing, whereas GetState throws for an empty node name.
   EXPECT_EQ(vocabulary.GetAction(""), nullptr);
}

TEST_F(AIStateTest, DestroyingAMachineInUseIsLoggedAndTheMachineGoes)
{
   handler->SetLogDuringRuntime(true);
   {
      // The lookup that finds no node is enough here, since this machine is given no states. Two
      // uses added and one removed leave a count of 1 when the block ends and the destructor runs.
      KVG::AIStateMachine machine([](const KVG::String&) -> KVG::StateMachineNode* { return nullptr; });
      machine.AddUse();
      machine.AddUse();
      machine.RemoveUse();
      EXPECT_EQ(machine.GetUseCount(), 1);
   }
   // The log is written to the working directory, which the fixture points at its temporary
   // folder. It is read after the inner block, because the message comes from the destructor.
   const std::string log = dir.readFile("error_log.txt");
   EXPECT_NE(log.find("KVG::AIStateMachine::~AIStateMachine"), std::string::npos) << log;
   EXPECT_NE(log.find("Cannot delete AIStateMachine because it is still in use."), std::string::npos) << log;
   handler->Reset();
}

TEST_F(AIStateTest, ClearingAVocabularyWithAMachineInUseGoesOn)
{
   handler->SetLogDuringRuntime(true);
   // This use is not given back, so Clear meets a machine that still counts as used. It logs that
   // and empties the vocabulary all the same. TearDown then clears the already empty vocabulary
   // once more.
   AIVocabulary::Shared().GetStateMachine("job")->AddUse();
   AIVocabulary::Shared().Clear();
   EXPECT_EQ(AIVocabulary::Shared().GetMachineCount(), 0);
   EXPECT_EQ(AIVocabulary::Shared().GetNodeCount(), 0);
   EXPECT_NE(dir.readFile("error_log.txt").find("still in use"), std::string::npos);
   handler->Reset();
}

TEST_F(AIStateTest, TheSampleVocabularyLoads)
{
   const auto block = hwtest::ParseContentFile("assets/xml/ai_manager.xml");
   AIVocabulary vocabulary;
   vocabulary.LoadFromXML(block.get());
   EXPECT_TRUE(vocabulary.IsLoaded());
   // The exact counts are tied to the sample settings file: adding a state or a component
   // definition there means changing the number here. Machines and actions are looked up by name
   // instead, so new ones do not disturb the test.
   EXPECT_EQ(vocabulary.GetNodeCount(), 10);
   for (const char* machine : {"idle_sm", "walk_sm", "work_sm", "eat_sm", "day_sm", "employ_sm", "labour_sm",
                               "dine_sm", "home_sm", "goto_sm", "scatter_sm"})
      EXPECT_NE(vocabulary.GetStateMachine(machine), nullptr) << machine;
   for (const char* action : {"move", "work", "eat", "employ", "labour", "dine", "gohome", "scatter"})
      EXPECT_NE(vocabulary.GetAction(action), nullptr) << action;
   EXPECT_EQ(vocabulary.GetComponentCount(), 2);
   // Every definition walks on a grid the settings make, so every AI of the sample can be saved.
   for (const char* definition : {"settler", "villager"})
      EXPECT_NE(vocabulary.GetComponent(definition)->GetPathing(), nullptr) << definition;
}

} // namespace
