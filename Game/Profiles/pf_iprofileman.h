#pragma once
// What the world tick and the shutdown ask of the profile manager. Until the profile manager exists an
// empty stand-in answers; the manager installs itself when it is built.

#include "Game/Utilities/service.h"
#include "engine/core/types.h"

namespace KVG {

class IProfileMan : public Service<IProfileMan>
{
public:
   virtual ~IProfileMan() = default;
   // Releases the loaded profiles; a second call does nothing.
   virtual void ReleaseProfiles() = 0;
};

template <> IProfileMan& Service<IProfileMan>::StandIn();

} // namespace KVG
