// The named-timer section of a saved game on any bytes. The manager holds one named timer
// before the load; a refused section must leave exactly that, an accepted one must add one
// registered timer per saved record.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Game/World/Timer/os_timer.h"
#include "Game/World/Timer/os_timerman.h"
#include "engine/sim/simBase.h"
#include "fuzz/fuzzSupport.h"
#include "src/kvFileStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
   fuzz::StartQuietConsole();
   const std::string& path = fuzz::ScratchFile("timers.sav");
   if (!fuzz::WriteScratch(path, data, size))
      return 0;

   KVG::KVTimerMan manager;
   manager.CreateNamedTimer(StringTable->insert("Live"), 5.0f);
   bool loaded = false;
   {
      KVG::FileStream stream(path.c_str(), true);
      loaded = manager.LoadFromFile(stream);
   }
   const U32 added = manager.GetNamedTimerCount() - 1;
   if (manager.GetTimerCount() != added + 1 || (!loaded && added != 0))
      std::abort();
   if (loaded && size < 4 + std::size_t(added) * 9)
      std::abort();
   manager.ClearFireMessages();
   if (manager.GetTimerCount() != 0)
      std::abort();
   return 0;
}
