// The save stream's reads on any file. The first bytes choose the reads, as a loader of
// unknown data would make them; the rest is the file.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "src/kvFileStream.h"

namespace {

// Splits the input into a short program and a file, then lets the program bytes pick which read to
// call on a stream over that file. The file is rewritten for each input, in a temporary folder
// that is removed at exit.
const std::string& Path()
{
   static const std::string path = [] {
      static char pattern[] = "/tmp/hwfuzzstreamXXXXXX";
      if (!mkdtemp(pattern))
         std::abort();
      std::atexit([] {
         std::remove((std::string(pattern) + "/fuzz.sav").c_str());
         std::remove((std::string(pattern) + "/fuzz.sav.tmp").c_str());
         rmdir(pattern);
      });
      return std::string(pattern) + "/fuzz.sav";
   }();
   return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
   // An input of 100 bytes gives 16 program bytes and an 84-byte file; one of 10 gives an empty
   // file.
   const std::size_t programSize = size < 16 ? size : 16;
   std::FILE* const file = std::fopen(Path().c_str(), "wb");
   if (!file)
      return 0;
   std::fwrite(data + programSize, 1, size - programSize, file);
   std::fclose(file);

   KVG::FileStream stream(Path().c_str(), true);
   char bytes[64];
   // The program repeats until the stream fails or 512 steps are done. An empty program never
   // enters the loop, so the modulo cannot divide by zero.
   for (int step = 0; step < 512 && stream.IsOK() && programSize > 0; ++step) {
      switch (data[step % programSize] % 9) {
      case 0: stream.ReadBool(); break;
      case 1: stream.ReadInt(); break;
      case 2: stream.ReadFloat(); break;
      case 3: stream.ReadString(); break;
      case 4: stream.ReadWString(); break;
      // The next program byte gives the length, 0 to 63, which stays within the buffer.
      case 5: stream.ReadBytes(bytes, S32(data[(step + 1) % programSize] % sizeof(bytes))); break;
      case 6: stream.CheckMarker(); break;
      case 7: stream.CountFits(stream.ReadInt(), 4); break;
      default: stream.ReadChar(); break;
      }
   }
   stream.Close();
   return 0;
}
