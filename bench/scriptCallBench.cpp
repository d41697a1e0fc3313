// Script calls from C++ as the game makes them every frame (callbacks such as onUpdate), and
// a small loop evaluated from text.

#include <benchmark/benchmark.h>

#include "engine/console/console.h"
#include "engine/sim/simBase.h"

namespace {

// A fresh console with a few script functions, and a named object whose class has a method.
class ScriptFixture
{
public:
   ScriptFixture()
   {
      Con::init();
      Con::evaluate(R"(
         function addTax(%price, %rate) { return %price + %price * %rate; }
         function Granary::store(%this, %amount) { %this.stock += %amount; return %this.stock; }
         new ScriptObject(MainGranary) { class = "Granary"; stock = 0; };
      )",
                    false, "bench.cs");
      granary = Sim::findObject("MainGranary");
   }
   ~ScriptFixture() { Con::shutdown(); }
   ScriptFixture(const ScriptFixture&) = delete;
   ScriptFixture& operator=(const ScriptFixture&) = delete;

   SimObject* granary = nullptr;
};

void BM_ScriptCall_Function(benchmark::State& state)
{
   ScriptFixture fixture;
   for (auto _ : state)
      benchmark::DoNotOptimize(Con::executef("addTax", 120, 0.25f));
}

void BM_ScriptCall_Method(benchmark::State& state)
{
   ScriptFixture fixture;
   if (!fixture.granary) {
      state.SkipWithError("MainGranary was not made");
      return;
   }
   for (auto _ : state)
      benchmark::DoNotOptimize(Con::executef(fixture.granary, "store", 3));
}

// Parsing and running the text each time, as console input and evaluated strings do.
void BM_ScriptEvaluate_Loop(benchmark::State& state)
{
   ScriptFixture fixture;
   const char* text = "%sum = 0; for (%i = 0; %i < 100; %i++) %sum += %i * 2; return %sum;";
   for (auto _ : state)
      benchmark::DoNotOptimize(Con::evaluate(text, false, "loop.cs"));
}

// The same loop inside a script function: only the run, the text compiled once.
void BM_ScriptCall_LoopFunction(benchmark::State& state)
{
   ScriptFixture fixture;
   Con::evaluate(
      "function sumLoop(%n) { %sum = 0; for (%i = 0; %i < %n; %i++) %sum += %i * 2; return %sum; }", false,
      "loopfn.cs");
   for (auto _ : state)
      benchmark::DoNotOptimize(Con::executef("sumLoop", 100));
}

} // namespace

BENCHMARK(BM_ScriptCall_Function);
BENCHMARK(BM_ScriptCall_Method);
BENCHMARK(BM_ScriptEvaluate_Loop);
BENCHMARK(BM_ScriptCall_LoopFunction);
