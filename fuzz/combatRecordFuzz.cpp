// The combat manager's and the stimulus list's sections of a saved game on any bytes. The
// first byte picks the section. A refused section leaves the manager or the list as it was;
// nothing reads past the file or allocates for a count the file cannot hold.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Game/AI/Combat/AI_CombatMan.h"
#include "Game/AI/Reactionary/AI_StimulusList.h"
#include "fuzz/fuzzSupport.h"
#include "src/kvFileStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
   if (size == 0)
      return 0;
   fuzz::StartQuietConsole();
   const std::string& path = fuzz::ScratchFile("combat.sav");
   if (!fuzz::WriteScratch(path, data + 1, size - 1))
      return 0;
   KVG::FileStream stream(path.c_str(), true);

   if (data[0] % 2 == 0) {
      KVG::CombatMan combat;
      if (!combat.Load(stream) && !combat.GetBattles().empty())
         std::abort();
      for (const auto& battle : combat.GetBattles())
         battle->IsOver();
   } else {
      KVG::AIStimulusList stimuli;
      stimuli.Add(KVG::AIStimulus("kept", 0, 1.0f, 0.0f, 0.0f, true));
      if (!stimuli.Load(stream) && (stimuli.GetCount() != 1 || stimuli.GetNextId() != 1))
         std::abort();
   }
   return 0;
}
