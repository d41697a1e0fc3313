// The terrain file reader (every version, zones included) on any bytes. A file it accepts
// must write back, and what it writes must read again and write the same bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/memStream.h"
#include "engine/terrain/terrainFile.h"

namespace {

std::string bytesOf(TerrainFile& file)
{
   MemStream out;
   if (!file.write(out))
      std::abort();
   return std::string(reinterpret_cast<const char*>(out.getBuffer()), out.getStreamSize());
}

} // namespace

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

   const std::string first = bytesOf(*file);
   MemStream again(first.data(), U32(first.size()));
   const std::shared_ptr<TerrainFile> back = TerrainFile::read(again, &error);
   if (!back || bytesOf(*back) != first)
      std::abort();
   return 0;
}
