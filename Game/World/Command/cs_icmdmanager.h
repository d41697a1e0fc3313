#pragma once
// What the world tick and the shutdown ask of the command manager. Until the command manager exists an
// empty stand-in answers; the manager installs itself when it is built.

#include "Game/Utilities/service.h"
#include "engine/core/types.h"

namespace KVG {

class ICmdManager : public Service<ICmdManager>
{
public:
   virtual ~ICmdManager() = default;
   // The per-frame step, after the task manager.
   virtual void Update(F32 milliseconds) = 0;
   // Takes the command system of this side down.
   virtual void Shutdown() = 0;
};

template <> ICmdManager& Service<ICmdManager>::StandIn();

} // namespace KVG
