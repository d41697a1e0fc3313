// The terrain file reader on any bytes. A file it accepts must write back and read again to
// the same heights, materials and scripts.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/memStream.h"
#include "engine/terrain/terrainFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
   if (size > TerrainFile::MaxFileSize)
      return 0;
   MemStream in(data, U32(size));
   std::string error;
   const std::shared_ptr<TerrainFile> file = TerrainFile::read(in, &error);
   if (!file) {
      if (error.empty())
         std::abort(); // a refusal always says why
      return 0;
   }
   file->getHeight(-1, 300);
   file->isEmpty(255, 255);

   MemStream out;
   if (!file->writeEngineLayout(out))
      std::abort();
   MemStream again(out.getBuffer(), out.getStreamSize());
   const std::shared_ptr<TerrainFile> back = TerrainFile::read(again, &error);
   if (!back || std::memcmp(back->heights, file->heights, sizeof(file->heights)) != 0 ||
       std::memcmp(back->baseMaterials, file->baseMaterials, sizeof(file->baseMaterials)) != 0 ||
       back->textureScript != file->textureScript || back->heightfieldScript != file->heightfieldScript)
      std::abort();
   return 0;
}
