// One component scheduler pass over a settlement's components: buildings, characters and
// props attached to their owners, each update doing a little work of its own.

#include <benchmark/benchmark.h>

#include <vector>

#include "Game/Message/ms_msgsys.h"
#include "Game/World/ObjectSystem/os_componentids.h"
#include "Game/World/ObjectSystem/os_componentutil.h"
#include "Game/World/ObjectSystem/os_datacomponent.h"
#include "Game/World/ObjectSystem/os_iobjectman.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "Game/World/ObjectSystem/os_scheduler.h"
#include "engine/console/console.h"
#include "engine/game/gameHooks.h"
#include "engine/net/netObject.h"

namespace schedulerBench {

// What a component's owner needs to be: an object that hears of its components.
class BenchOwner : public NetObject, public KVG::IComponentOwner
{
public:
   typedef NetObject Parent;
   DECLARE_CONOBJECT(BenchOwner);
   // With the detach call below, this keeps the number of components now on the owner.
   void OnComponentAttached(S32) override { attached++; }
   void OnComponentDetached(S32) override { attached--; }
   S32 attached = 0;
};

IMPLEMENT_CO_NETOBJECT(BenchOwner);

// Each kind's update accumulates its time, as a production timer would.
template <S32 Id> class BenchComponent : public KVG::IDataComponent
{
public:
   void Update(F32 dt, const Move*) override
   {
      elapsed += dt;
      updates++;
   }
   // The id comes from the template argument, so it has to be the same id the class is registered
   // under in SchedulerFixture.
   S32 GetComponentID() const override { return Id; }
   F32 elapsed = 0.0f;
   U32 updates = 0;
};

// Each kind needs a named class of its own for the console class macros, which a bare template
// instance does not offer. The last line has no semicolon, so each use supplies it.
#define BENCH_COMPONENT_CLASS(name, id)                                                                      \
   class name : public BenchComponent<id>                                                                    \
   {                                                                                                         \
   public:                                                                                                   \
      typedef BenchComponent<id> Parent;                                                                     \
      DECLARE_CONOBJECT(name);                                                                               \
   };                                                                                                        \
   IMPLEMENT_CO_NETOBJECT(name)

BENCH_COMPONENT_CLASS(BenchBuildingCmp, KVG::CID_BUILDING);
BENCH_COMPONENT_CLASS(BenchCharacterCmp, KVG::CID_CHARACTER);
BENCH_COMPONENT_CLASS(BenchPropCmp, KVG::CID_PROP);

#undef BENCH_COMPONENT_CLASS

// Each instance is a plain function whose address can be registered as a create function. The data
// argument is ignored. A component that fails to register is deleted here, as no one else holds
// it, and the caller gets null.
template <class T> KVG::IComponent* Create(KVG::IDataComponentData*)
{
   T* component = new T;
   if (!KVG::SafeRegisterObject(component)) {
      delete component;
      return nullptr;
   }
   return component;
}

// The counterpart of Create, shared by the three kinds. A null component is passed on as a null
// object.
S32 Destroy(KVG::IComponent* component)
{
   KVG::SafeDeleteObject(component ? component->GetNetObject() : nullptr);
   return 0;
}

// The interface and the type name are both looked up from the id, so a caller supplies only the id
// and a matching create function.
void Register(KVG::ObjectMan& manager, S32 componentId, KVG::ComponentCreateFn create)
{
   manager.RegisterInterfaceWithComponent(KVG::GetComponentInterface(componentId), componentId);
   manager.RegisterComponentType(componentId, create, &Destroy, KVG::GetComponentTypeName(componentId));
}

// A fresh console and manager; a fifth of the components buildings, three fifths characters,
// the rest props, each on its own owner.
class SchedulerFixture
{
public:
   // The order matters: the console comes up before objects are registered, and the manager knows
   // the three types before it is asked to create them. The first failure clears ok and ends the
   // loop, and the benchmarks then skip their run.
   explicit SchedulerFixture(int count)
   {
      Con::init();
      Game::waiting = false;
      // These switches and the flag above are global, so each fixture sets them itself and does
      // not depend on what ran before.
      for (S32 id = 0; id < KVG::NUM_COMPONENT_IDS; id++)
         KVG::SetComponentTypeEnabled(id, true);
      KVG::KVMsgRouter::Get().Build();
      manager = new KVG::ObjectMan;
      Register(*manager, KVG::CID_BUILDING, &Create<BenchBuildingCmp>);
      Register(*manager, KVG::CID_CHARACTER, &Create<BenchCharacterCmp>);
      Register(*manager, KVG::CID_PROP, &Create<BenchPropCmp>);
      ok = true;
      for (int i = 0; i < count && ok; i++) {
         // The pattern repeats every five: i = 0 is a building, 1 to 3 are characters and 4 is a
         // prop. A count of 100 gives 20, 60 and 20.
         const S32 kind = i % 5 == 0 ? KVG::CID_BUILDING : i % 5 == 4 ? KVG::CID_PROP : KVG::CID_CHARACTER;
         BenchOwner* owner = new BenchOwner;
         // An owner that fails to register gets no component, which leaves the pointer null and
         // clears ok on the next line.
         KVG::IComponent* component = owner->registerObject() ? manager->CreateComponent(kind) : nullptr;
         ok = component && manager->AddComponentToObject(owner->getId(), component);
      }
   }
   // The manager is deleted last, so it still exists while the console and the message router shut
   // down.
   ~SchedulerFixture()
   {
      Con::shutdown();
      KVG::KVMsgRouter::Get().Shutdown();
      delete manager;
   }
   // The fixture owns the manager through a raw pointer, and a copy would delete it a second time.
   SchedulerFixture(const SchedulerFixture&) = delete;
   SchedulerFixture& operator=(const SchedulerFixture&) = delete;

   KVG::ObjectMan* manager = nullptr;
   bool ok = false;
};

// The object manager's frame update: the scheduler pass and the message queue.
void BM_Scheduler_ManagerUpdate(benchmark::State& state)
{
   SchedulerFixture fixture(int(state.range(0)));
   if (!fixture.ok) {
      state.SkipWithError("the components were not made");
      return;
   }
   for (auto _ : state)
      fixture.manager->Update(0.02f);
   // One item is one component in one pass, so the rates for 100 and 1000 components can be
   // compared directly.
   state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A paused frame: every timestamp caught up, then the pass.
void BM_Scheduler_ManagerUpdatePaused(benchmark::State& state)
{
   SchedulerFixture fixture(int(state.range(0)));
   if (!fixture.ok) {
      state.SkipWithError("the components were not made");
      return;
   }
   // A step of zero is what marks the frame as paused. A component updated with it would add
   // nothing to its elapsed time.
   for (auto _ : state)
      fixture.manager->Update(0.0f);
   state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace schedulerBench

BENCHMARK(schedulerBench::BM_Scheduler_ManagerUpdate)->Arg(100)->Arg(1000);
BENCHMARK(schedulerBench::BM_Scheduler_ManagerUpdatePaused)->Arg(100)->Arg(1000);
