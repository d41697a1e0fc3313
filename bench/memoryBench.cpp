// The memory manager's common path: short-lived plain allocations such as the strings script
// calls make, from one thread and from several at once.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/memory.h"

namespace {

void BM_Memory_PlainAllocation(benchmark::State& state)
{
   for (auto _ : state) {
      std::string text(64, 'x');
      benchmark::DoNotOptimize(text.data());
   }
}

void BM_Memory_RecordedAllocation(benchmark::State& state)
{
   for (auto _ : state) {
      char* block = hwNew char[64];
      benchmark::DoNotOptimize(block);
      delete[] block;
   }
}

} // namespace

BENCHMARK(BM_Memory_PlainAllocation)->Threads(1)->Threads(4);
BENCHMARK(BM_Memory_RecordedAllocation)->Threads(1)->Threads(4);
