// The empty stand-in for the AI manager and the installation point.

#include "Game/AI/AI_IManager.h"

namespace KVG {

namespace {

class EmptyAIMan final : public IAIMan
{
public:
   void Update(F32) override {}
   void ClearAll() override {}
   void Destroy() override {}
};

} // namespace

template <> IAIMan& Service<IAIMan>::StandIn()
{
   static EmptyAIMan standIn;
   return standIn;
}

} // namespace KVG
