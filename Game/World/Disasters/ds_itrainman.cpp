// The empty stand-in for the train manager and the installation point.

#include "Game/World/Disasters/ds_itrainman.h"

namespace KVG {

namespace {

class EmptyTrainMan final : public ITrainMan
{
public:
   void Update(F32) override {}
};

ITrainMan* gInstalled = nullptr;

} // namespace

ITrainMan& ITrainMan::Get()
{
   static EmptyTrainMan standIn;
   return gInstalled ? *gInstalled : standIn;
}

void ITrainMan::Install(ITrainMan* manager)
{
   gInstalled = manager;
}

} // namespace KVG
