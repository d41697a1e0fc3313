// The empty stand-in for the profile manager and the installation point.

#include "Game/Profiles/pf_iprofileman.h"

namespace KVG {

namespace {

class EmptyProfileMan final : public IProfileMan
{
public:
   void ReleaseProfiles() override {}
};

} // namespace

template <> IProfileMan& Service<IProfileMan>::StandIn()
{
   static EmptyProfileMan standIn;
   return standIn;
}

} // namespace KVG
