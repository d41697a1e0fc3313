// The terrain file reader (every version, zones included) on any bytes. A file it accepts
// must write back, and what it writes must read again. The writer clears the names of slots
// painted nowhere where they stand and the reader packs names down, so the first rewrite may
// move names; from the second on the bytes must not change.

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

// What the bytes read back as, written again; a refusal ends the run.
std::string rewritten(const std::string& bytes)
{
   MemStream in(bytes.data(), U32(bytes.size()));
   std::string error;
   const std::shared_ptr<TerrainFile> file = TerrainFile::read(in, &error);
   if (!file)
      std::abort();
   return bytesOf(*file);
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
   const std::string second = rewritten(first);
   if (rewritten(second) != second)
      std::abort();
   return 0;
}
