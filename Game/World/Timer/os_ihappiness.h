#pragma once
// What the happiness timer asks of the player's resources. Until the resources install their
// implementation, a stand-in answers that no resource stack exists (a happiness timer is then
// deleted at its first update).

#include "Game/Utilities/service.h"
#include "engine/core/types.h"

namespace KVG {

class IHappiness : public Service<IHappiness>
{
public:
   virtual ~IHappiness() = default;
   // Whether the object of that name is a resource stack whose resources exist.
   virtual bool HasHappiness(const char* resourceStackName) = 0;
   // Changes that stack's happiness by amount times the happiness slider's rate (a negative
   // amount lowers it).
   virtual void IncreaseHappiness(const char* resourceStackName, F32 amount) = 0;
};

template <> IHappiness& Service<IHappiness>::StandIn();

} // namespace KVG
