#pragma once
// What the world tick and the shutdown ask of the AI manager. Until the AI manager exists an
// empty stand-in answers; the manager installs itself when it is built.

#include "engine/core/types.h"

namespace KVG {

class IAIMan
{
public:
   virtual ~IAIMan() = default;
   // The per-frame step, after the command manager.
   virtual void Update(F32 seconds) = 0;
   // Drops the pending work; the first step of the shutdown.
   virtual void ClearAll() = 0;
   // Clears the lists and deletes the pathing grid.
   virtual void Destroy() = 0;

   // The installed manager, else the empty stand-in.
   static IAIMan& Get();
   // Null puts the stand-in back.
   static void Install(IAIMan* manager);
};

} // namespace KVG
