// The AI manager's stand-in: with no AI built there is nothing to update or clear.

#include "Game/AI/AI_IManager.h"

namespace KVG {

namespace {

class NoAIMan final : public IAIMan
{
public:
   void Update(F32) override {}
   void ClearAll() override {}
   void Destroy() override {}
};

} // namespace

template <> IAIMan& Service<IAIMan>::StandIn()
{
   static NoAIMan standIn;
   return standIn;
}

} // namespace KVG
