// The empty stand-in for the stimulus list and the installation point.

#include "Game/AI/Reactionary/AI_IStimulusList.h"

namespace KVG {

namespace {

class EmptyAIStimulusList final : public IAIStimulusList
{
public:
   void Update(F32) override {}
};

IAIStimulusList* gInstalled = nullptr;

} // namespace

IAIStimulusList& IAIStimulusList::Get()
{
   static EmptyAIStimulusList standIn;
   return gInstalled ? *gInstalled : standIn;
}

void IAIStimulusList::Install(IAIStimulusList* manager)
{
   gInstalled = manager;
}

} // namespace KVG
