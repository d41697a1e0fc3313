// The empty stand-in for the train manager and the installation point.

#include "Game/World/Disasters/ds_itrainman.h"

namespace KVG {

namespace {

class EmptyTrainMan final : public ITrainMan
{
public:
   void Update(F32) override {}
};

} // namespace

template <> ITrainMan& Service<ITrainMan>::StandIn()
{
   static EmptyTrainMan standIn;
   return standIn;
}

} // namespace KVG
