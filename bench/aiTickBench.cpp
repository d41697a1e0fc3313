// One world tick of a settlement of 500 settlers under AI on the 500 x 500 land grid: half of
// them work (their state machine's script node runs every tick), half walk, asking for a new
// path whenever they arrive. A tick is the object manager's component updates, the move step
// and the AI manager's update (which serves one queued path search per tick). Reports the
// AI's share (the AI components and the AI manager) per tick beside the whole tick.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Game/AI/AI_Manager.h"
#include "Game/AI/Pathing/AI_Pathing.h"
#include "Game/AI/Pathing/AI_PathingGrid.h"
#include "Game/AI/Pathing/AI_PathingGrids.h"
#include "Game/Components/com_ccmpai.h"
#include "Game/Components/com_ccmpaidata.h"
#include "Game/Message/ms_msgsys.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_objectdatabase.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/console/console.h"
#include "engine/game/gameHooks.h"
#include "engine/sim/simBase.h"
#include "src/errorHandler.h"
#include "src/stuffFile.h"
#include "src/xmlDocument.h"
#include "src/xmlNode.h"

namespace aiTickBench {

// Only the Work node does anything: it counts its calls in $benchWork, which the benchmark reads
// back at the end. The aicmp value "settler" matches the component section of that name in
// kSettings.
const char* const kScripts = R"(
function AISMN_Work::Update(%this, %ai) { $benchWork++; }
function AISMN_Walk::Update(%this, %ai) { }
function AISMN_Idle::Update(%this, %ai) { }
datablock KVGameObjData(BenchSettlerObj) {};
datablock CCmpAIData(BenchSettlerAI) { aicmp = "settler"; speed = 4; };
)";

// Each state machine has a single state, whose node name matches one of the AISMN_ script
// functions. The settler section ties the action names "work" and "walk", which the constructor
// passes to PerformAction, to their machines.
const char* const kSettings =
   "<ai_manager><states><Work/><Walk/><Idle/></states><state_machines>"
   "<work_sm><state node=\"Work\"><exit>STATE COMPLETE</exit></state></work_sm>"
   "<walk_sm><state node=\"Walk\"><exit>STATE COMPLETE</exit></state></walk_sm>"
   "<idle_sm><state node=\"Idle\"><exit>STATE COMPLETE</exit></state></idle_sm>"
   "</state_machines><pathing_grids><g>land</g></pathing_grids>"
   "<actions><work priority=\"5\" retained=\"1\"/><walk priority=\"4\" retained=\"1\"/></actions>"
   "<components><settler><behavior><idle_sm weight=\"1\"/></behavior><pathing speed=\"4\">land</pathing>"
   "<actions><work>work_sm</work><walk>walk_sm</walk></actions></settler></components></ai_manager>";

// Swallows the messages of the XML loader, quit included, so a failed load shows up only as the
// false result kept in ok.
class Silent : public KVG::ErrorHandler
{
public:
   void error(const char*) override {}
   void alert(const char*) override {}
   void quit() override {}
};

// Sets up the console, managers, settings and settlers, and takes them down again in its
// destructor. It deletes raw pointers there, so it must not be copied.
class Settlement
{
public:
   explicit Settlement(int count)
   {
      Con::init();
      Game::waiting = false;
      KVG::KVMsgRouter::Get().Build();
      manager = new KVG::ObjectMan;
      KVG::CCmpAI::RegisterComponent(*manager);
      database = new KVG::KVObjectDatabase;
      database->Build();
      Con::evaluate(kScripts);
      Silent handler;
      KVG::XMLDocument document;
      KVG::StuffFilePtr stream = KVG::OpenMemory(kSettings, S32(std::strlen(kSettings)));
      ok = document.Load("bench.xml", stream.get(), &handler);
      // The tree is taken out of the local document and kept in a member, so it lives as long as
      // the settlement does.
      settings.reset(document.TakeTopNode());
      KVG::AIMan::Shared().LoadFromXML(settings.get());
      // The datablock comes from kScripts, so this lookup has to follow their evaluation.
      KVG::IDataComponentData* data = Sim::findObject<KVG::IDataComponentData>("BenchSettlerAI");
      // Starting points lie at least 100 units from the edges of the 500-unit land.
      std::uniform_real_distribution<F32> spot(100.0f, 400.0f);
      for (int i = 0; i < count && ok; i++) {
         // The new object's id comes back through a global script variable, which the next line
         // reads.
         Con::evaluate("$benchNew = new KVGameObj() { dataBlock = BenchSettlerObj; teamNumber = 1; };");
         KVG::KVGameObj* owner = KVG::GameObjectFromId(SimObjectId(Con::getIntVariable("$benchNew")));
         owner->setPosition(Point3F(spot(random), spot(random), 0.0f));
         KVG::IComponent* made = manager->CreateComponent(data);
         ok = made && manager->AddComponentToObject(owner->getId(), made);
         KVG::CCmpAI* ai = dynamic_cast<KVG::CCmpAI*>(made);
         if (!ok || !ai)
            break;
         // Even indices walk and odd ones work, so 500 settlers give 250 of each.
         const bool walks = i % 2 == 0;
         ai->PerformAction(walks ? "walk" : "work", nullptr);
         (walks ? walkers : workers).push_back(ai);
      }
   }
   ~Settlement()
   {
      // The components go first, while the console and the object manager still exist. The
      // database and the manager are deleted only after the console has shut down.
      manager->DestroyAllComponents();
      KVG::AIMan::Shared().Destroy();
      KVG::AIMan::Shared().ClearAll();
      Con::shutdown();
      delete database;
      KVG::KVMsgRouter::Get().Shutdown();
      delete manager;
   }
   Settlement(const Settlement&) = delete;
   Settlement& operator=(const Settlement&) = delete;

   // Walkers that arrived ask for a path to a point near them, as their walk node would.
   void SendWalkers()
   {
      std::uniform_real_distribution<F32> step(-30.0f, 30.0f);
      for (KVG::CCmpAI* ai : walkers)
         if (!ai->IsFollowingPath()) {
            const Point2F at = ai->GetPathingPosition();
            // The clamp keeps targets on the land with a margin of 5: from x = 480, a step of 25
            // would give 505 and becomes 495.
            ai->RequestPath(std::clamp(at.x + step(random), 5.0f, 495.0f),
                            std::clamp(at.y + step(random), 5.0f, 495.0f));
         }
   }

   KVG::ObjectMan* manager = nullptr;
   KVG::KVObjectDatabase* database = nullptr;
   std::unique_ptr<KVG::XMLNode> settings;
   // These pointers are not owned. They are valid until the destructor has the manager destroy its
   // components.
   std::vector<KVG::CCmpAI*> walkers;
   std::vector<KVG::CCmpAI*> workers;
   // The fixed seed repeats the same starting points and steps from run to run, which keeps
   // timings comparable. The constructor and SendWalkers draw from this one sequence.
   std::mt19937 random{5};
   bool ok = false;
};

void BM_SettlementAITick(benchmark::State& state)
{
   // Built before the timed loop, so the set-up is not part of the measured tick.
   Settlement town(int(state.range(0)));
   if (!town.ok) {
      state.SkipWithError("the settlement could not be made");
      return;
   }
   using Clock = std::chrono::steady_clock;
   Clock::duration ai{};
   for (auto _ : state) {
      // Counts towards the whole tick but not the AI share, since the clock is first read after
      // it.
      town.SendWalkers();
      const Clock::time_point start = Clock::now();
      town.manager->Update(0.032f);
      const Clock::time_point components = Clock::now();
      town.database->Update(0.032f);
      const Clock::time_point moved = Clock::now();
      KVG::AIMan::Shared().Update(0.032f);
      // Adds the two AI spans and leaves out the move step between them. With 2 ms for components,
      // 1 ms for moving and 3 ms for the AI manager, 5 ms are added.
      ai += (components - start) + (Clock::now() - moved);
   }
   state.counters["AI ms/tick"] =
      benchmark::Counter(std::chrono::duration<F64, std::milli>(ai).count() / F64(state.iterations()));
   // What the ticks did: work node steps per tick and the walkers on their way at the end.
   state.counters["work steps/tick"] =
      benchmark::Counter(F64(Con::getIntVariable("$benchWork")) / F64(state.iterations()));
   S32 waiting = 0, moving = 0;
   for (KVG::CCmpAI* ai : town.walkers) {
      const KVG::AIPathing* pathing = dynamic_cast<const KVG::AIPathing*>(ai->GetPathing());
      waiting += pathing->IsWaiting() ? 1 : 0;
      // A walker waiting for its search is not counted as moving, even if it also reports a path.
      // Walkers in neither count have no path under way.
      moving += !pathing->IsWaiting() && pathing->IsFollowingPath() ? 1 : 0;
   }
   state.counters["waiting"] = F64(waiting);
   state.counters["moving"] = F64(moving);
   // An item is one settler in one tick, so the rate reads as settlers per second.
   state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_SettlementAITick)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace aiTickBench
