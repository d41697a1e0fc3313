// The version 8 terrain file: reading and writing a map of 120 x 120 squares with two zones,
// as a mission load and an editor save do.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/console/console.h"
#include "engine/core/memStream.h"
#include "engine/terrain/terrainFile.h"
#include "engine/terrain/zone.h"

namespace {

// Builds the file with the real writer, so both benchmarks start from bytes in the current format.
std::string sampleBytes()
{
   std::shared_ptr<TerrainFile> file = TerrainFile::createFlat(4.0f);
   file->mapSizeX = 120;
   file->mapSizeY = 120;
   TerrainZoneList* zones = hw2terr::GetZoneList(file.get());
   for (const char* name : {"Village", "Riverside"}) {
      TerrainZone* zone = zones->CreateZone(name);
      for (S32 i = 0; i < 120; i++)
         zone->AddSquare(i, name[0] == 'V' ? 60 : 40);
   }
   MemStream out;
   file->write(out);
   // The length is passed explicitly because binary data may hold zero bytes, which would cut a
   // plain C string short.
   return std::string(reinterpret_cast<const char*>(out.getBuffer()), out.getStreamSize());
}

void BM_TerrainFileRead(benchmark::State& state)
{
   const std::string bytes = sampleBytes();
   for (auto _ : state) {
      // A new stream each time, as the previous pass has read its own to the end.
      MemStream in(bytes.data(), U32(bytes.size()));
      std::string error;
      benchmark::DoNotOptimize(TerrainFile::read(in, &error));
   }
   state.SetBytesProcessed(S64(state.iterations()) * S64(bytes.size()));
}
BENCHMARK(BM_TerrainFileRead)->Unit(benchmark::kMillisecond);

void BM_TerrainFileWrite(benchmark::State& state)
{
   const std::string bytes = sampleBytes();
   MemStream in(bytes.data(), U32(bytes.size()));
   std::string error;
   // Writes a map that was itself loaded, as an editor saving an opened mission would.
   std::shared_ptr<TerrainFile> file = TerrainFile::read(in, &error);
   for (auto _ : state) {
      MemStream out;
      benchmark::DoNotOptimize(file->write(out));
   }
}
BENCHMARK(BM_TerrainFileWrite)->Unit(benchmark::kMillisecond);

} // namespace
