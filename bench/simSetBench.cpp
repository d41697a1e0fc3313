// Sets and groups with many members: adding, removing and deleting at the sizes a large
// settlement reaches.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/console/console.h"
#include "engine/sim/simBase.h"

namespace {

class SimFixture
{
public:
   SimFixture() { Con::init(); }
   ~SimFixture() { Con::shutdown(); }
   SimFixture(const SimFixture&) = delete;
   SimFixture& operator=(const SimFixture&) = delete;
};

std::vector<SimObject*> makeObjects(S64 count)
{
   std::vector<SimObject*> objects;
   objects.reserve(std::size_t(count));
   for (S64 i = 0; i < count; ++i) {
      SimObject* obj = new SimObject();
      obj->registerObject();
      objects.push_back(obj);
   }
   return objects;
}

void deleteObjects(const std::vector<SimObject*>& objects)
{
   for (SimObject* obj : objects)
      obj->deleteObject();
}

// Adding every object to a set (each add tests membership first).
void BM_SimSet_Add(benchmark::State& state)
{
   SimFixture fixture;
   const std::vector<SimObject*> objects = makeObjects(state.range(0));
   for (auto _ : state) {
      SimSet set;
      for (SimObject* obj : objects)
         set.addObject(obj);
      state.PauseTiming();
      set.clear();
      state.ResumeTiming();
   }
   deleteObjects(objects);
}

// Removing every member of a full set, oldest first: the rest keep their order.
void BM_SimSet_RemoveOldestFirst(benchmark::State& state)
{
   SimFixture fixture;
   const std::vector<SimObject*> objects = makeObjects(state.range(0));
   for (auto _ : state) {
      state.PauseTiming();
      SimSet set;
      for (SimObject* obj : objects)
         set.addObject(obj);
      state.ResumeTiming();
      for (SimObject* obj : objects)
         set.removeObject(obj);
   }
   deleteObjects(objects);
}

// Filling a group and deleting it with all its members.
void BM_SimGroup_FillAndDelete(benchmark::State& state)
{
   SimFixture fixture;
   for (auto _ : state) {
      SimGroup* group = new SimGroup();
      group->registerObject();
      for (S64 i = 0; i < state.range(0); ++i) {
         SimObject* obj = new SimObject();
         obj->registerObject();
         group->addObject(obj);
      }
      group->deleteObject();
   }
}

// Objects deleted at the end of the frame, as script deletes from inside callbacks.
void BM_Sim_DeferredDeletes(benchmark::State& state)
{
   SimFixture fixture;
   for (auto _ : state) {
      state.PauseTiming();
      const std::vector<SimObject*> objects = makeObjects(state.range(0));
      state.ResumeTiming();
      for (SimObject* obj : objects)
         obj->safeDeleteObject();
      Sim::advanceTime(0);
   }
}

} // namespace

BENCHMARK(BM_SimSet_Add)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimSet_RemoveOldestFirst)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimGroup_FillAndDelete)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sim_DeferredDeletes)->Arg(40000)->Unit(benchmark::kMillisecond);
