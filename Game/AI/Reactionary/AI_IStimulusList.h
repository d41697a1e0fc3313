#pragma once
// What the world tick and the shutdown ask of the stimulus list. Until the stimulus list exists an
// empty stand-in answers; the manager installs itself when it is built.

#include "Game/Utilities/service.h"
#include "engine/core/types.h"

namespace KVG {

class IAIStimulusList : public Service<IAIStimulusList>
{
public:
   virtual ~IAIStimulusList() = default;
   // The per-frame step, after the combat manager.
   virtual void Update(F32 seconds) = 0;
};

template <> IAIStimulusList& Service<IAIStimulusList>::StandIn();

} // namespace KVG
