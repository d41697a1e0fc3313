// One world tick of a settlement with 500 producing buildings: each building's state step and
// production tick on the server, then the network steps that carry the changes to the client
// ghosts.

#include <benchmark/benchmark.h>

#include <vector>

#include "Game/Components/com_buildingproduction.h"
#include "Game/Components/com_ccmpbuilding.h"
#include "Game/Message/ms_msgsys.h"
#include "Game/UI/HUD/ui_resources.h"
#include "Game/UI/HUD/ui_resourcesStack.h"
#include "Game/World/Object/go_objectdatabase.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/console/console.h"
#include "engine/game/gameHooks.h"
#include "engine/net/gameConnection.h"
#include "engine/sim/simBase.h"

namespace buildingBench {

// The mill needs no employees. The caps of 2000000000 leave a long run much room before the stock
// is full and still fit a signed 32-bit integer. The empty production handler gives the server's
// script call a target that adds no work.
const char* const kScripts = R"(
datablock KVGameObjData(BenchHouseObj) {};
datablock CCmpBuildingData(BenchMill) { employeeMax = 0; produceGold = "3"; produceWood = "1"; };
datablock KVResourceData(BenchResources) { goldMax = 2000000000; woodMax = 2000000000; };
function BuildingServer::onProductionUpdate(%this, %ids) { }
)";

class BuildingFixture
{
public:
   explicit BuildingFixture(int count)
   {
      Con::init();
      Game::waiting = false;
      // This state belongs to the process and not to the fixture, so it is cleared here in case an
      // earlier fixture left something behind.
      KVG::BuildingProduction::Get().ResetAll();
      KVG::KVMsgRouter::Get().Build();
      manager = new KVG::ObjectMan;
      KVG::CCmpBuilding::RegisterComponent(*manager);
      database = new KVG::KVObjectDatabase;
      database->Build();
      Con::evaluate(kScripts);
      stack = new KVG::KVResourceStack;
      // The datablock is set before the stack is registered, and Initialize follows once it is.
      stack->setDataBlock(Sim::findObject<KVG::KVResourceData>("BenchResources"));
      ok = stack->registerObject("PlayerResources");
      stack->Initialize();
      KVG::IDataComponentData* data = Sim::findObject<KVG::IDataComponentData>("BenchMill");
      for (int i = 0; i < count && ok; i++) {
         Con::evaluate("$benchNew = new KVGameObj() { dataBlock = BenchHouseObj; teamNumber = 1; };");
         const SimObjectId owner = SimObjectId(Con::getIntVariable("$benchNew"));
         KVG::IComponent* made = manager->CreateComponent(data);
         ok = made && manager->AddComponentToObject(owner, made);
         if (ok) {
            KVG::ICmpBuilding* building = dynamic_cast<KVG::ICmpBuilding*>(made);
            // Puts the building into production at once, so the timed loop does not begin with
            // buildings in some other state.
            building->ForceState(KVG::ICmpBuilding::Production);
            buildings.push_back(building);
         }
      }
      GameConnection* client = new GameConnection;
      // The chain stops at the first failure, so no connection is tried when a building could not
      // be made.
      ok = ok && client->registerObject("ServerConnection") && client->connectLocal();
      if (ok && GameConnection::getLocalGhostingConnection())
         GameConnection::getLocalGhostingConnection()->activateGhosting();
      // Runs one network step before timing starts, so the first traffic after connecting is not
      // charged to the loop.
      Step();
   }
   ~BuildingFixture()
   {
      // The stack and the connection are registered objects and are not deleted here. The database
      // and the manager are deleted after the console has shut down.
      Con::shutdown();
      KVG::KVResourceStack::ClearProcessState();
      delete database;
      KVG::KVMsgRouter::Get().Shutdown();
      delete manager;
   }
   BuildingFixture(const BuildingFixture&) = delete;
   BuildingFixture& operator=(const BuildingFixture&) = delete;

   static void Step()
   {
      // The server goes first so that the client can read this tick's changes in the same step.
      // The other way round, they would wait for the next one.
      NetConnection::serverStep();
      NetConnection::clientStep();
   }

   KVG::ObjectMan* manager = nullptr;
   KVG::KVObjectDatabase* database = nullptr;
   KVG::KVResourceStack* stack = nullptr;
   std::vector<KVG::ICmpBuilding*> buildings;
   bool ok = false;
};

void BM_ProducingBuildingsTick(benchmark::State& state)
{
   BuildingFixture fixture(int(state.range(0)));
   if (!fixture.ok) {
      state.SkipWithError("the settlement could not be made");
      return;
   }
   for (auto _ : state) {
      for (KVG::ICmpBuilding* building : fixture.buildings) {
         building->Update(0.032f, nullptr);
         // Called directly on each pass, so every tick is a production tick for all the buildings.
         building->ProduceResources(false);
      }
      // One network step follows the whole round of buildings, so their changes travel together.
      BuildingFixture::Step();
   }
   state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_ProducingBuildingsTick)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace buildingBench
