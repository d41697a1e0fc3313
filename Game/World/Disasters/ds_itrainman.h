#pragma once
// What the world tick and the shutdown ask of the train manager. Until the train manager exists an
// empty stand-in answers; the manager installs itself when it is built.

#include "Game/Utilities/service.h"
#include "engine/core/types.h"

namespace KVG {

class ITrainMan : public Service<ITrainMan>
{
public:
   virtual ~ITrainMan() = default;
   // The per-frame step, after the stimulus list.
   virtual void Update(F32 seconds) = 0;
};

template <> ITrainMan& Service<ITrainMan>::StandIn();

} // namespace KVG
