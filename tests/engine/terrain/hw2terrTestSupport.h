#pragma once
// A fresh console per test with an optional terrain block "Terrain", and the process-wide
// grids deleted afterwards.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/memStream.h"
#include "engine/terrain/hw2terrcommon.h"
#include "engine/terrain/terrainBlock.h"
#include "tests/engine/console/registryFixture.h"
#include "tests/engine/scene/worldTestSupport.h"
#include "tests/support/flatTerrain.h"

namespace hw2terrTest {

// Heights: x + 2y metres at grid point (x, y), for every point.
inline std::shared_ptr<TerrainFile> makeSlope()
{
   std::vector<F32> h(TerrainFile::PointCount, 0.0f);
   for (S32 y = 0; y < S32(TerrainFile::BlockSize); y++)
      for (S32 x = 0; x < S32(TerrainFile::BlockSize); x++)
         h[TerrainFile::index(x, y)] = F32(x + 2 * y) * 0.25f;
   return TerrainFile::createFromHeights(h.data());
}

inline std::string terrainBytes(F32 height)
{
   return hwtest::flatTerrainBytes(height);
}

class GridTest : public registryTest::RegistryTest
{
protected:
   void TearDown() override
   {
      hw2terr::DestroyTerrainGrid();
      hw2terr::DestroyObjectGrid();
      hw2terr::DestroyDetailGrid();
      RegistryTest::TearDown();
   }

   // A block named "Terrain" of mapSize x mapSize squares at the game's origin
   // (-128 squares on both axes).
   TerrainBlock* addTerrain(S32 squareSize = 4, S32 mapSize = 64, std::shared_ptr<TerrainFile> file = nullptr)
   {
      return hwtest::addTerrainBlock(std::move(file), {squareSize, mapSize, true});
   }

   hwtest::TempDir dir;
};

} // namespace hw2terrTest
