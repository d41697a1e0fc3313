#pragma once
// What the world tick and the shutdown ask of the train manager. Until the train manager exists an
// empty stand-in answers; the manager installs itself when it is built.

#include "engine/core/types.h"

namespace KVG {

class ITrainMan
{
public:
   virtual ~ITrainMan() = default;
   // The per-frame step, after the stimulus list.
   virtual void Update(F32 seconds) = 0;

   // The installed manager, else the empty stand-in.
   static ITrainMan& Get();
   // Null puts the stand-in back.
   static void Install(ITrainMan* manager);
};

} // namespace KVG
