// The grids under a settlement: placing and removing a building's footprint (the land layer
// and the object cells with it), and a target building's resource scan flooding across an
// open map.

#include <benchmark/benchmark.h>

#include <memory>

#include "Game/AI/Pathing/AI_IPathing.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "Game/World/Object/go_objectdatabase.h"
#include "Game/World/Object/go_placementservices.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/console/console.h"
#include "engine/sim/simBase.h"
#include "engine/terrain/hw2terrcommon.h"
#include "engine/terrain/hw2terrext.h"
#include "engine/terrain/terrainBlock.h"

namespace gridBench {

// Every object is a target building; nothing holds resources, so the scan walks the whole area.
class OpenTargets : public KVG::IPlacementServices
{
public:
   bool IsTargetBuilding(const KVG::KVGameObj*) override { return true; }
};

// A fresh console, a flat map of mapSize squares with its grids and land grid, and a building
// of a 6 x 6 footprint of walls in its middle.
class GridFixture
{
public:
   explicit GridFixture(S32 mapSize)
   {
      Con::init();
      manager = std::make_unique<KVG::ObjectMan>();
      database = std::make_unique<KVG::KVObjectDatabase>();
      database->Build();
      KVG::IPlacementServices::Install(&targets);
      auto file = TerrainFile::createFlat(2.0f);
      file->mapSizeX = mapSize;
      file->mapSizeY = mapSize;
      TerrainBlock* block = new TerrainBlock;
      block->setSquareSize(4);
      block->attachFile(std::move(file));
      block->clearGhostable();
      block->setPosition(Point3F(-512.0f, -512.0f, 0.0f));
      ok = block->registerObject("Terrain");
      hw2terr::ResizeGrids(U32(mapSize), U32(mapSize));
      hw2terr::ResetAllGrids();
      KVG::AIStandInPathing::Instance().BuildLandGrid(U32(mapSize) * 4, U32(mapSize) * 4).LabelAllRegions();
      Con::evaluate("datablock KVGameObjData(BenchHall) { footprintXSize = 6; footprintYSize = 6; };"
                    "new KVGameObj(BenchHallObject) { dataBlock = BenchHall; };"
                    "new KVGameObjList(BenchTargets);");
      hall = Sim::findObject<KVG::KVGameObj>("BenchHallObject");
      list = Sim::findObject<KVG::KVGameObjList>("BenchTargets");
      const F32 middle = -512.0f + F32(mapSize) * 2.0f + 0.5f;
      if (hall)
         hall->setPosition(Point3F(middle, middle, 2.0f));
      for (U32 c = 0; hall && c < hall->GetFootprint().GetCellCount(); c++)
         hall->GetFootprint().cells[c].code = 0;
      ok = ok && hall && list;
   }
   ~GridFixture()
   {
      KVG::IPlacementServices::Install(nullptr);
      KVG::AIStandInPathing::Instance().DestroyLandGrid();
      Con::shutdown();
      database.reset();
      manager.reset();
      hw2terr::DestroyTerrainGrid();
      hw2terr::DestroyObjectGrid();
      hw2terr::DestroyDetailGrid();
   }
   GridFixture(const GridFixture&) = delete;
   GridFixture& operator=(const GridFixture&) = delete;

   OpenTargets targets;
   std::unique_ptr<KVG::ObjectMan> manager;
   std::unique_ptr<KVG::KVObjectDatabase> database;
   KVG::KVGameObj* hall = nullptr;
   KVG::KVGameObjList* list = nullptr;
   bool ok = false;
};

void BM_PlaceAndRemoveBuilding(benchmark::State& state)
{
   GridFixture fixture(64);
   if (!fixture.ok) {
      state.SkipWithError("no building on a terrain");
      return;
   }
   for (auto _ : state) {
      hw2terr::PlaceObjectOnGrids(fixture.hall, false);
      hw2terr::RemoveObjectFromGrids(fixture.hall);
   }
}

// The radius in footprint cells; the flood covers about pi r^2 cells.
void BM_TargetScanOpenMap(benchmark::State& state)
{
   GridFixture fixture(256);
   if (!fixture.ok) {
      state.SkipWithError("no building on a terrain");
      return;
   }
   const F32 radius = F32(state.range(0));
   for (auto _ : state) {
      hw2terr::CollectTargetObjects(fixture.hall, radius, *fixture.list);
      benchmark::DoNotOptimize(fixture.list->GetSize());
   }
   state.SetItemsProcessed(state.iterations() * S64(3.14159f * radius * radius));
}

} // namespace gridBench

BENCHMARK(gridBench::BM_PlaceAndRemoveBuilding);
BENCHMARK(gridBench::BM_TargetScanOpenMap)->Arg(30)->Arg(300);
