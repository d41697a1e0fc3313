// The program's entry point. Until the script console exists it reports what the engine layer
// offers on this machine and which entry script it would run.

#include <cstdio>
#include <string>

#include "engine/core/random.h"
#include "engine/core/stringTable.h"
#include "engine/platform/platform.h"

int main(int argc, char** argv)
{
   Platform::init();
   const std::string exeDir = Platform::getExecutableDirectory();
   const std::string script = argc > 1 ? argv[1] : exeDir + "/main.cs";

   std::printf("Harnwick engine layer\n");
   std::printf("  executable folder: %s\n", exeDir.c_str());
   std::printf("  OS major version: %d\n", Platform::getOSMajorVersion());
   std::printf("  saved games: %s\n", Platform::getSavedGamesDirectory().c_str());
   std::printf("  performance counter: %lld ticks per second\n",
               (long long)Platform::getPerformanceFrequency());
   dSrand(1);
   const S32 r1 = dRand(), r2 = dRand(), r3 = dRand();
   std::printf("  C-style random from seed 1: %d %d %d\n", r1, r2, r3);
   std::printf("  type hash of \"KVGameObj\": %u\n", _StringTable::hashString("KVGameObj"));

   const S64 size = Platform::getFileSize(script.c_str());
   if (size < 0) {
      std::printf("  entry script %s: not found\n", script.c_str());
      Platform::shutdown();
      return 1;
   }
   std::printf("  entry script %s: %lld bytes (the console runs it once it exists)\n",
               script.c_str(), (long long)size);
   Platform::shutdown();
   return 0;
}
