/*
 * Builds a small AI world for each test: a component manager, an object database, scripted state
 * nodes and an AI vocabulary parsed from generated XML. The script nodes echo each enter, exit and
 * update to the console log, so tests observe the state machines by reading that log through Take.
 * SetExit writes the script variables that make a node finish, and Tick drives a settler's updates
 * by hand. SetUp has to run before settlers are made, because they rely on the datablocks and
 * component types it registers.
 */
#include "tests/Game/Components/aiComponentTestSupport.h"

#include "Game/AI/State/AI_StateMachine.h"
#include "Game/Components/com_ccmpaidata.h"
#include "Game/Message/ms_msgsys.h"
#include "engine/game/gameHooks.h"
#include "engine/sim/simBase.h"
#include "src/kvFileStream.h"
#include "tests/Game/Utilities/settingsText.h"

namespace aiCmpTest {

IMPLEMENT_CO_NETOBJECT(TestCharacter);

namespace {

// Creation callback for the Character component. The datablock is optional, but when given it is
// set before registration so that the object already has it when it is added to the sim. A failed
// registration frees the object and yields null.
KVG::IComponent* CreateCharacter(KVG::IDataComponentData* data)
{
   TestCharacter* const character = new TestCharacter;
   if (data)
      character->setDataBlock(data);
   if (!character->registerObject()) {
      delete character;
      return nullptr;
   }
   return character;
}

// Counterpart of CreateCharacter. The object is registered with the sim, so it goes through
// deleteObject rather than a plain delete; a null component is accepted.
S32 DestroyCharacter(KVG::IComponent* component)
{
   if (NetObject* const object = component ? component->GetNetObject() : nullptr)
      object->deleteObject();
   return 0;
}

// Each defineNode call generates three functions in a namespace of its own: defineNode("Go") makes
// AISMN_Go::OnEnter, which echoes "enter Go", and likewise OnExit and Update. Update reports a
// result through ReturnValue only while $exit["Go"] is non-empty; otherwise it just echoes. The
// node names must match the states listed in Settings.
const char* const kNodeScripts = R"(
function defineNode(%name)
{
   eval("function AISMN_" @ %name @ "::OnEnter(%this, %ai) { echo(\"enter " @ %name @ "\"); }");
   eval("function AISMN_" @ %name @ "::OnExit(%this, %ai) { echo(\"exit " @ %name @ "\"); }");
   eval("function AISMN_" @ %name @ "::Update(%this, %ai) { echo(\"update " @ %name @ "\");"
        @ " if ($exit[\"" @ %name @ "\"] !$= \"\") ReturnValue(%ai, $exit[\"" @ %name @ "\"]); }");
}
defineNode("Go"); defineNode("Chop"); defineNode("Eat"); defineNode("Idle"); defineNode("Look");
defineNode("Shout"); defineNode("Step"); defineNode("Calm"); defineNode("Panic");
datablock KVGameObjData(AITestSettlerData) {};
datablock CCmpAIData(SettlerAI) { aicmp = "settler"; speed = 3; };
datablock CCmpAIData(WorkerAI) { aicmp = "worker"; };
)";

// Chains the nodes in order, each one's exit naming the next and the last one's being STATE
// COMPLETE. With Go and Chop, Go exits to Chop and Chop completes the machine.
std::string Machine(const std::string& name, const std::vector<std::string>& nodes)
{
   std::string text = "<" + name + ">";
   for (std::size_t i = 0; i < nodes.size(); ++i)
      text += "<state node=\"" + nodes[i] + "\"><exit>" +
              (i + 1 < nodes.size() ? nodes[i + 1] : "STATE COMPLETE") + "</exit></state>";
   return text + "</" + name + ">";
}

// The QueueActions table is walked three times: for the machines, for the action definitions and
// for the settler's mapping from action to machine. All three must build the same m_ name, or an
// action would point at a machine that is not defined.
std::string Settings()
{
   std::string text = "<ai_manager><states><Go/><Chop select_endsm=\"1\"/><Eat/><Idle/><Look/><Shout/>"
                      "<Step/><Calm/><Panic/></states><state_machines>";
   text += Machine("walk_sm", {"Go"}) + Machine("work_sm", {"Go", "Chop"}) + Machine("eat_sm", {"Eat"}) +
           Machine("idle_sm", {"Idle", "Step"}) + Machine("monitor_sm", {"Look"}) +
           Machine("other_monitor_sm", {"Look"}) + Machine("protest_sm", {"Shout"}) +
           Machine("react1", {"Calm"}) + Machine("react2", {"Panic"});
   // All these machines run the single node Step, so the log cannot tell the queue actions apart;
   // QueueNames can.
   for (const TestActionDef& def : QueueActions())
      text += Machine(std::string("m_") + def.name, {"Step"});
   text += "</state_machines><pathing_grids/><actions>"
           "<work priority=\"5\"/><eat priority=\"5\" pushfront=\"0\"/><walk priority=\"4\"/>";
   for (const TestActionDef& def : QueueActions())
      text += std::string("<") + def.name + " priority=\"" + std::to_string(def.priority) + "\" retained=\"" +
              (def.retained ? "1" : "0") + "\" pushfront=\"" + (def.pushfront ? "1" : "0") + "\"" +
              (std::string(def.name) == "tool" ? " toolDisabled=\"1\"" : "") +
              (std::string(def.name) == "calm_walk" ? " neutral=\"1\"" : "") + "/>";
   text += "</actions><components>"
           "<settler><behavior><idle_sm weight=\"1\"/></behavior><protest>protest_sm</protest>"
           "<actions><work>work_sm</work><eat>eat_sm</eat><walk>walk_sm</walk>";
   for (const TestActionDef& def : QueueActions())
      text += std::string("<") + def.name + ">m_" + def.name + "</" + def.name + ">";
   text += "</actions><monitorlist><m>monitor_sm</m></monitorlist></settler>"
           "<worker><actions><work>work_sm</work><eat>eat_sm</eat><initial>eat</initial></actions></worker>"
           "<drunk><actions><walk>walk_sm</walk></actions>"
           "<monitorlist><a>other_monitor_sm</a><b>monitor_sm</b></monitorlist></drunk>"
           "</components></ai_manager>";
   return text;
}

} // namespace

// Built once, on the first call. The names become XML element names, so they must be valid as such
// and unique.
const std::vector<TestActionDef>& QueueActions()
{
   static const std::vector<TestActionDef> defs = {
      {"r5", 5, true, false}, {"s5", 5, true, false},   {"r2", 2, true, true},         {"r7", 7, true, true},
      {"n5", 5, false, true}, {"q5", 5, false, false},  {"n9", 9, false, true},        {"n3", 3, false, true},
      {"n8", 8, false, true}, {"tool", 5, false, true}, {"calm_walk", 5, false, true},
   };
   return defs;
}

bool TestPathing::Save(KVG::FileStream& stream) const
{
   return stream.WriteInt(mark) == 4;
}

// Checks for the four bytes that Save writes before reading, so a short stream returns false and
// leaves mark unchanged.
bool TestPathing::Load(KVG::FileStream& stream)
{
   if (stream.BytesLeft() < 4)
      return false;
   mark = stream.ReadInt();
   return true;
}

TestReactions::TestReactions(SimObject* owner) : calm(owner), panic(owner)
{
   calm.SetMachine("react1");
   panic.SetMachine("react2");
}

// Knows only the reaction "fear". A level of exactly 1 still gives calm, while 1.5 gives panic.
// The returned states are members of this object, so callers must not delete them or outlive it.
KVG::AIState* TestReactions::FindState(const KVG::String& reaction, F32 level)
{
   if (reaction != "fear")
      return nullptr;
   return level <= 1.0f ? &calm : &panic;
}

void AIComponentTest::SetUp()
{
   RegistryTest::SetUp();
   // The pause counter is global, so a value left by an earlier test would carry over into this
   // one.
   Game::pauseCounter = 0;
   KVG::KVMsgRouter::Get().Build();
   manager = new KVG::ObjectMan;
   KVG::CCmpAI::RegisterComponent(*manager);
   manager->RegisterInterfaceWithComponent(KVG::IID_CHARACTER, KVG::CID_CHARACTER);
   manager->RegisterComponentType(KVG::CID_CHARACTER, &CreateCharacter, &DestroyCharacter, "Character");
   database = new KVG::KVObjectDatabase;
   database->Build();
   Con::evaluate(kNodeScripts);
   settings = hwtest::ParseSettings(Settings());
   // The vocabulary is shared between tests, which is why TearDown clears it. The parsed document
   // stays owned by the fixture.
   KVG::AIVocabulary::Shared().LoadFromXML(settings.get());
   lines().clear();
}

void AIComponentTest::TearDown()
{
   // Components go first, while the manager and its destroy callbacks still exist;
   // DestroyCharacter also deletes sim objects, so this comes before the base class tears down.
   manager->DestroyAllComponents();
   KVG::AIVocabulary::Shared().Clear();
   RegistryTest::TearDown();
   delete database;
   database = nullptr;
   KVG::KVMsgRouter::Get().Shutdown();
   delete manager;
   manager = nullptr;
   handler->Reset();
}

// Creates the object by script and finds it again by name, so names should be unique within a
// test. Returns null if the object, the component or their attachment fails. Lines logged along
// the way are dropped, so a test sees only what happens afterwards.
KVG::CCmpAI* AIComponentTest::MakeSettler(const char* name, S32 team, bool character)
{
   const std::string text = std::string("new KVGameObj(") + name +
                            ") { dataBlock = AITestSettlerData; teamNumber = " + std::to_string(team) +
                            "; };";
   Con::evaluate(text.c_str());
   KVG::KVGameObj* const owner = Sim::findObject<KVG::KVGameObj>(name);
   EXPECT_NE(owner, nullptr);
   if (!owner)
      return nullptr;
   KVG::IComponent* const made = manager->CreateComponent(Sim::findObject<KVG::CCmpAIData>("SettlerAI"));
   EXPECT_NE(made, nullptr);
   if (!made || !manager->AddComponentToObject(owner->getId(), made))
      return nullptr;
   if (character)
      manager->AddComponentToObject(owner->getId(), "Character");
   lines().clear();
   return dynamic_cast<KVG::CCmpAI*>(made);
}

KVG::KVGameObj* AIComponentTest::Owner(const KVG::CCmpAI* ai) const
{
   return ai ? KVG::GameObjectFromId(ai->GetOwner()) : nullptr;
}

// Empties the log as it reads, so a second call returns only lines written since the first.
std::vector<std::string> AIComponentTest::Take()
{
   std::vector<std::string> out;
   for (const registryTest::Line& line : lines())
      out.push_back(line.text);
   lines().clear();
   return out;
}

// The value holds until it is set again, and an empty one lets the node run on. It is pasted
// between quotes unescaped, so it must not contain quotes itself.
void AIComponentTest::SetExit(const char* node, const char* value)
{
   Con::evaluate((std::string("$exit[\"") + node + "\"] = \"" + value + "\";").c_str());
}

std::vector<std::string> AIComponentTest::QueueNames(const KVG::CCmpAI& ai)
{
   std::vector<std::string> names;
   for (const KVG::CCmpAI_Action& action : ai.GetQueue())
      names.push_back(action.actionName.CStr());
   return names;
}

// Steps the component directly at 32 ms a tick, so 10 ticks make 0.32 seconds. The settler must
// not be null.
void AIComponentTest::Tick(KVG::CCmpAI* ai, S32 ticks)
{
   for (S32 i = 0; i < ticks; ++i)
      ai->Update(0.032f, nullptr);
}

} // namespace aiCmpTest
