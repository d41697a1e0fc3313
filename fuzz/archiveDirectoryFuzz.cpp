// The archive directory reader on any file: mount it, then read every entry to its end, keyed.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "src/archiveDirectory.h"

namespace {

// Writes the input to a file in a private temporary folder, mounts it as an archive and reads up
// to 64 of its entries through keyed streams. The folder is made on first use and removed at exit;
// its name is static so that the exit handler can still read it.
const std::string& Folder()
{
   static const std::string folder = [] {
      static char pattern[] = "/tmp/hwfuzzarchiveXXXXXX";
      if (!mkdtemp(pattern))
         std::abort();
      std::atexit([] {
         std::remove((std::string(pattern) + "/fuzz.data").c_str());
         rmdir(pattern);
      });
      return std::string(pattern) + "/";
   }();
   return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
   const std::string path = Folder() + "fuzz.data";
   std::FILE* const file = std::fopen(path.c_str(), "wb");
   if (!file)
      return 0;
   std::fwrite(data, 1, size, file);
   std::fclose(file);

   KVG::ArchiveDirectory archives;
   if (archives.Mount("fuzz.data", Folder().c_str()) != KVG::ArchiveDirectory::kMounted)
      return 0;
   char buffer[97]; // not a multiple of the key's length
   for (S32 i = 0; i < archives.GetCount() && i < 64; ++i) {
      const KVG::ArchiveEntry* const entry = archives.GetEntryAt(i);
      KVG::StuffFilePtr stream =
         archives.OpenEntryKeyed(Folder().c_str(), entry->entryName, "fuzzkeyfuzzkeyfuzz12");
      if (!stream)
         continue;
      // Each read asks for 3 * 32 = 96 bytes, which fits the buffer; the round limit bounds the
      // time spent on one entry.
      S32 rounds = 0;
      while (stream->Read(buffer, 3, 32) > 0 && ++rounds < 4096) {
      }
      // Reads again from offset 1, so keyed reading is also tried away from the start.
      stream->Seek(1, KVG::StuffFile::kSeekSet);
      stream->Read(buffer, 1, sizeof(buffer));
   }
   return 0;
}
