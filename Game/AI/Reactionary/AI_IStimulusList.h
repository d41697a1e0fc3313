#pragma once
// What the world tick and the shutdown ask of the stimulus list. Until the stimulus list exists an
// empty stand-in answers; the manager installs itself when it is built.

#include "engine/core/types.h"

namespace KVG {

class IAIStimulusList
{
public:
   virtual ~IAIStimulusList() = default;
   // The per-frame step, after the combat manager.
   virtual void Update(F32 seconds) = 0;

   // The installed manager, else the empty stand-in.
   static IAIStimulusList& Get();
   // Null puts the stand-in back.
   static void Install(IAIStimulusList* manager);
};

} // namespace KVG
