// The empty stand-in for the object manager and the installation point.

#include "Game/World/ObjectSystem/os_iobjectman.h"

namespace KVG {

namespace {

class EmptyObjectMan final : public IObjectMan
{
public:
   void Update(F32) override {}
};

IObjectMan* gInstalled = nullptr;

} // namespace

IObjectMan& IObjectMan::Get()
{
   static EmptyObjectMan standIn;
   return gInstalled ? *gInstalled : standIn;
}

void IObjectMan::Install(IObjectMan* manager)
{
   gInstalled = manager;
}

IObjectMan* IObjectMan::GetInstalled()
{
   return gInstalled;
}

} // namespace KVG
