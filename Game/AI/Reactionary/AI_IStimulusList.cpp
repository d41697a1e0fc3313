// The empty stand-in for the stimulus list and the installation point.

#include "Game/AI/Reactionary/AI_IStimulusList.h"

namespace KVG {

namespace {

class EmptyAIStimulusList final : public IAIStimulusList
{
public:
   void Update(F32) override {}
};

} // namespace

template <> IAIStimulusList& Service<IAIStimulusList>::StandIn()
{
   static EmptyAIStimulusList standIn;
   return standIn;
}

} // namespace KVG
