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

ICmdManager* gInstalled = nullptr;

} // namespace

ICmdManager& ICmdManager::Get()
{
   static EmptyCmdManager standIn;
   return gInstalled ? *gInstalled : standIn;
}

void ICmdManager::Install(ICmdManager* manager)
{
   gInstalled = manager;
}

} // namespace KVG
