// The empty stand-in for the profile manager and the installation point.

#include "Game/Profiles/pf_iprofileman.h"

namespace KVG {

namespace {

class EmptyProfileMan final : public IProfileMan
{
public:
   void ReleaseProfiles() override {}
};

IProfileMan* gInstalled = nullptr;

} // namespace

IProfileMan& IProfileMan::Get()
{
   static EmptyProfileMan standIn;
   return gInstalled ? *gInstalled : standIn;
}

void IProfileMan::Install(IProfileMan* manager)
{
   gInstalled = manager;
}

} // namespace KVG
