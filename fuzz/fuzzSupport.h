#pragma once
// Shared by the targets that need a file on disk or a running console.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/console/console.h"

namespace fuzz {

// A file in a private temporary folder, rewritten for every input and removed at exit.
inline const std::string& ScratchFile(const char* name)
{
   static char pattern[] = "/tmp/hwfuzzXXXXXX";
   static std::string path;
   if (path.empty()) {
      if (!mkdtemp(pattern))
         std::abort();
      path = std::string(pattern) + "/" + name;
      std::atexit([] {
         std::remove(path.c_str());
         rmdir(pattern);
      });
   }
   return path;
}

inline bool WriteScratch(const std::string& path, const std::uint8_t* data, std::size_t size)
{
   std::FILE* const file = std::fopen(path.c_str(), "wb");
   if (!file)
      return false;
   const bool written = std::fwrite(data, 1, size, file) == size;
   return std::fclose(file) == 0 && written;
}

// The console, started once for the whole run. Its echo of every line to stdout and of
// errors to stderr would flood the log, so both streams go to /dev/null; sanitizer reports
// write to descriptor 2 itself and libFuzzer keeps its own copy of the old stream, so those
// still reach the log.
inline void StartQuietConsole()
{
   static const bool started = [] {
      if (!std::freopen("/dev/null", "w", stdout))
         std::abort();
      if (std::FILE* const sink = std::fopen("/dev/null", "w"))
         stderr = sink;
      Con::init();
      return true;
   }();
   (void)started;
}

} // namespace fuzz
