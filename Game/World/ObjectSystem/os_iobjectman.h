#pragma once
// What the world tick and the shutdown ask of the object manager. Until the object manager exists an
// empty stand-in answers; the manager installs itself when it is built.

#include "engine/core/types.h"

namespace KVG {

class IObjectMan
{
public:
   virtual ~IObjectMan() = default;
   // Runs the component scheduler and the manager's own message queue.
   virtual void Update(F32 seconds) = 0;

   // The installed manager, else the empty stand-in.
   static IObjectMan& Get();
   // Null puts the stand-in back.
   static void Install(IObjectMan* manager);
};

} // namespace KVG
