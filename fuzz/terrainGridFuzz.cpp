// The terrain grid's section of a saved game on any bytes. The first byte sizes the live
// grids (0..7 squares each way); the rest is the file. A refused section must leave the live
// tiles as they were; an accepted one must hold exactly the saved tiles.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/terrain/hw2terrGrid.h"
#include "engine/terrain/hw2terrcommon.h"
#include "engine/terrain/terrainBlock.h"
#include "engine/terrain/terrainFile.h"
#include "fuzz/fuzzSupport.h"
#include "src/kvFileStream.h"

namespace {

// The console and the block "Terrain" that a loaded section belongs to, made once.
void StartWorld()
{
   static const bool started = [] {
      fuzz::StartQuietConsole();
      TerrainBlock* const block = new TerrainBlock;
      block->setSquareSize(4);
      block->attachFile(TerrainFile::createFlat(0.0f));
      if (!block->registerObject("Terrain"))
         std::abort();
      return true;
   }();
   (void)started;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
   if (size == 0)
      return 0;
   StartWorld();
   const std::string& path = fuzz::ScratchFile("grid.sav");
   if (!fuzz::WriteScratch(path, data + 1, size - 1))
      return 0;

   hw2terr::ResizeGrids(data[0] & 7u, (data[0] >> 3) & 7u);
   hw2terr::ResetAllGrids();
   hw2terr::terGrid& grid = *hw2terr::GetTerrainGrid();
   const std::size_t count = grid.GetTileCount();
   for (std::size_t i = 0; i < count; ++i)
      grid.tiles[i].value = S32(1000 + i);

   bool loaded = false;
   {
      KVG::FileStream stream(path.c_str(), true);
      loaded = grid.Load(stream);
   }
   if (grid.GetTileCount() != count)
      std::abort();
   for (std::size_t i = 0; i < count; ++i) {
      S32 saved = 0;
      if (loaded)
         std::memcpy(&saved, data + 1 + 8 + 4 * i, 4);
      if (grid.tiles[i].value != (loaded ? saved : S32(1000 + i)))
         std::abort();
   }
   return 0;
}
