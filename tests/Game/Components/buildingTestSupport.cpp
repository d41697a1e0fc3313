/*
 * Sets up and tears down the small world in which building components are tested. SetUp clears the
 * state that outlives a test, registers the component types and loads scripts whose building
 * callbacks echo their own names. The helpers then create objects through the script console and
 * attach components through the manager, so they need a finished SetUp. Echoed callbacks collect
 * in the fixture's line list, from which Take hands them to a test in order.
 */
#include "tests/Game/Components/buildingTestSupport.h"

#include "Game/Message/ms_msgsys.h"
#include "engine/console/console.h"
#include "engine/game/gameHooks.h"
#include "engine/sim/simBase.h"
#include "tests/Game/Components/aiComponentTestSupport.h"

namespace buildingTest {

namespace {

// Ownership depends on registration: a character that fails to register can be deleted directly,
// while a registered one is later removed through deleteObject in DestroyCharacter. The datablock
// argument is not used.
KVG::IComponent* CreateCharacter(KVG::IDataComponentData*)
{
   aiCmpTest::TestCharacter* character = new aiCmpTest::TestCharacter;
   if (!character->registerObject()) {
      delete character;
      return nullptr;
   }
   return character;
}

// Tolerates a null component and one without a net object; in both cases nothing is deleted and
// the result is still 0.
S32 DestroyCharacter(KVG::IComponent* component)
{
   if (NetObject* object = component ? component->GetNetObject() : nullptr)
      object->deleteObject();
   return 0;
}

// In TestHouse employeeMax stands before produceGold, because a level list is sized at its
// assignment: a maximum of 2 gives the three levels 0, 2 and 4. echoCall trims its text, so a
// callback without arguments echoes its bare name with no trailing spaces, which keeps the
// expected lines simple.
const char* const kScripts = R"(
datablock KVGameObjData(TestHouseObj) {};
datablock KVGameObjData(TestStopObj) { isTrainStop = true; };
datablock CCmpBuildingData(TestHouse) {
   employeeMax = 2; tenantMax = 2; hiderMax = 1;
   produceGold = "0 2 4";
   produceTime = 5;
};
datablock CCmpBuildingData(TestShed) { employeeMax = 0; flammable = false; };
function echoCall(%name, %a, %b) { echo(trim(%name SPC %a SPC %b)); }
function BuildingServer::onConstructionEnter(%this, %ids) { echoCall("onConstructionEnter"); }
function BuildingServer::onConstructionUpdate(%this, %ids) { echoCall("onConstructionUpdate"); }
function BuildingServer::onConstructionExit(%this, %ids) { echoCall("onConstructionExit"); }
function BuildingServer::onProductionEnter(%this, %ids) { echoCall("onProductionEnter"); }
function BuildingServer::onProductionUpdate(%this, %ids) { echoCall("onProductionUpdate"); }
function BuildingServer::onProductionExit(%this, %ids) { echoCall("onProductionExit"); }
function BuildingServer::onDestructionEnter(%this, %ids) { echoCall("onDestructionEnter"); }
function BuildingServer::onDestructionUpdate(%this, %ids) { echoCall("onDestructionUpdate"); }
function BuildingServer::onNoStateUpdate(%this, %ids) { echoCall("onNoStateUpdate"); }
function BuildingServer::onStatusChange(%this, %n, %on) { echoCall("onStatusChange", %n, %on); }
function BuildingServer::onCatchFire(%this) { echoCall("onCatchFire"); }
function BuildingServer::onExtinguishFire(%this) { echoCall("onExtinguishFire"); }
function BuildingServer::removeProduce(%this, %ids) { echoCall("removeProduce"); }
function BuildingServer::SendProduction(%this, %amounts, %f) { echoCall("SendProduction", %amounts, %f); }
function BuildingServer::onDestroyMsg(%this, %text) { echoCall("onDestroyMsg", %text); }
function BuildingClient::onEmployeeChange(%this) { echoCall("client onEmployeeChange"); }
function BuildingClient::onStatusChange(%this, %n, %on) { echoCall("client onStatusChange", %n, %on); }
)";

} // namespace

void BuildingTest::SetUp()
{
   RegistryTest::SetUp();
   Game::pauseCounter = 0;
   // Production and resource stacks live for the whole process, so what an earlier test left there
   // would otherwise leak into this one.
   KVG::BuildingProduction::Get().ResetAll();
   KVG::KVResourceStack::ClearProcessState();
   KVG::KVMsgRouter::Get().Build();
   manager = new KVG::ObjectMan;
   KVG::CCmpBuilding::RegisterComponent(*manager);
   manager->RegisterInterfaceWithComponent(KVG::IID_CHARACTER, KVG::CID_CHARACTER);
   manager->RegisterComponentType(KVG::CID_CHARACTER, &CreateCharacter, &DestroyCharacter, "Character");
   database = new KVG::KVObjectDatabase;
   database->Build();
   Con::evaluate(kScripts);

   resourceData = new KVG::KVResourceData;
   resourceData->caps[KVG::RES_GOLD] = {0, 0, 100000};
   resourceData->caps[KVG::RES_WOOD] = {5, 0, 100000};
   resourceData->caps[KVG::RES_WATER] = {0, 0, 100000};
   resourceData->caps[KVG::RES_FOOD] = {0, 0, 100000};
   // A fatal failure here ends SetUp, and the test body is then not run on a half-built world.
   ASSERT_TRUE(resourceData->registerObject("TestResourceData"));
   KVG::KVResourceStack* stack = new KVG::KVResourceStack;
   stack->setDataBlock(resourceData);
   ASSERT_TRUE(stack->registerObject("PlayerResources"));
   stack->Initialize();
   // Drops whatever the set-up itself printed, so that a test starts with an empty list.
   lines().clear();
}

void BuildingTest::TearDown()
{
   // Components go first, while the objects behind them are still registered, since
   // DestroyCharacter deletes through the object itself. The manager is freed near the end, after
   // the base fixture and the database.
   manager->DestroyAllComponents();
   RegistryTest::TearDown();
   KVG::KVResourceStack::ClearProcessState();
   KVG::BuildingProduction::Get().ResetAll();
   delete database;
   database = nullptr;
   KVG::KVMsgRouter::Get().Shutdown();
   delete manager;
   manager = nullptr;
   handler->Reset();
}

// TestStop is not a datablock but a combination: the train stop object with the building data of
// TestHouse. For other kinds the name is that of the building data, and the object is a plain
// TestHouseObj.
KVG::CCmpBuilding* BuildingTest::MakeBuilding(const char* kind, S32 team)
{
   const std::string objKind = std::string(kind) == "TestStop" ? "TestStopObj" : "TestHouseObj";
   const std::string dataName = std::string(kind) == "TestStop" ? "TestHouse" : kind;
   Eval("$testNew = new KVGameObj() { dataBlock = " + objKind + "; teamNumber = " + std::to_string(team) +
        "; };");
   // The script variable carries the new object's id back as text, which is turned into a number
   // below.
   const std::string id = Con::getVariable("$testNew");
   KVG::IComponent* made =
      manager->CreateComponent(Sim::findObject<KVG::IDataComponentData>(dataName.c_str()));
   // A fatal assertion cannot be used in a function that returns a value, so the failure is
   // recorded here and null is returned below.
   EXPECT_NE(made, nullptr);
   if (!made || !manager->AddComponentToObject(SimObjectId(std::stoi(id)), made))
      return nullptr;
   // Lines echoed while the building was created and attached are discarded, so the next Take
   // shows what the test itself caused.
   lines().clear();
   return dynamic_cast<KVG::CCmpBuilding*>(made);
}

SimObjectId BuildingTest::MakeSettler()
{
   Eval("$testNew = new KVGameObj() { dataBlock = TestHouseObj; teamNumber = 1; };");
   const std::string id = Con::getVariable("$testNew");
   const SimObjectId settler = SimObjectId(std::stoi(id));
   // The component is created by its registered type name, which leads to CreateCharacter. Unlike
   // MakeBuilding, this helper keeps the lines already collected.
   EXPECT_TRUE(manager->AddComponentToObject(settler, "Character"));
   settlers++;
   return settler;
}

KVG::KVResourceCap* BuildingTest::Cap(S32 code) const
{
   // The server resource is looked up afresh on each call, and its absence gives null instead of a
   // crash.
   KVG::KVResource* resource = KVG::KVResourceStack::GetServerResource();
   return resource ? resource->GetCap(code) : nullptr;
}

std::vector<std::string> BuildingTest::Take()
{
   std::vector<std::string> out;
   for (const registryTest::Line& line : lines())
      out.push_back(line.text);
   // Emptying the list makes each call return just what was echoed since the one before.
   lines().clear();
   return out;
}

std::string BuildingTest::Eval(const std::string& code)
{
   // The result is copied into a string, so it no longer depends on the console's own buffer when
   // more script is run.
   return Con::evaluate(code.c_str());
}

} // namespace buildingTest
