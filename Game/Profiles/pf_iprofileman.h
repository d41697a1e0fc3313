#pragma once
// What the world tick and the shutdown ask of the profile manager. Until the profile manager exists an
// empty stand-in answers; the manager installs itself when it is built.

#include "engine/core/types.h"

namespace KVG {

class IProfileMan
{
public:
   virtual ~IProfileMan() = default;
   // Releases the loaded profiles; a second call does nothing.
   virtual void ReleaseProfiles() = 0;

   // The installed manager, else the empty stand-in.
   static IProfileMan& Get();
   // Null puts the stand-in back.
   static void Install(IProfileMan* manager);
};

} // namespace KVG
