#pragma once
// What the world tick and the shutdown ask of the command manager. Until the command manager exists an
// empty stand-in answers; the manager installs itself when it is built.

#include "engine/core/types.h"

namespace KVG {

class ICmdManager
{
public:
   virtual ~ICmdManager() = default;
   // The per-frame step, after the task manager.
   virtual void Update(F32 milliseconds) = 0;
   // Takes the command system of this side down.
   virtual void Shutdown() = 0;

   // The installed manager, else the empty stand-in.
   static ICmdManager& Get();
   // Null puts the stand-in back.
   static void Install(ICmdManager* manager);
};

} // namespace KVG
