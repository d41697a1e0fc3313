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

IAIMan* gInstalled = nullptr;

} // namespace

IAIMan& IAIMan::Get()
{
   static EmptyAIMan standIn;
   return gInstalled ? *gInstalled : standIn;
}

void IAIMan::Install(IAIMan* manager)
{
   gInstalled = manager;
}

} // namespace KVG
