// The empty stand-in for the command manager and the installation point.

#include "Game/World/Command/cs_icmdmanager.h"

namespace KVG {

namespace {

class EmptyCmdManager final : public ICmdManager
{
public:
   void Update(F32) override {}
   void Shutdown() override {}
};

} // namespace

template <> ICmdManager& Service<ICmdManager>::StandIn()
{
   static EmptyCmdManager standIn;
   return standIn;
}

} // namespace KVG
