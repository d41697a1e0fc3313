// The empty stand-in for the object database and the installation point.

#include "Game/World/ObjectSystem/os_iobjectdatabase.h"

namespace KVG {

namespace {

class EmptyObjectDatabase final : public IObjectDatabase
{
public:
   void Update(F32) override {}
   void PostUpdate() override {}
   void Clear() override {}
};

IObjectDatabase* gInstalled = nullptr;

} // namespace

IObjectDatabase& IObjectDatabase::Get()
{
   static EmptyObjectDatabase standIn;
   return gInstalled ? *gInstalled : standIn;
}

void IObjectDatabase::Install(IObjectDatabase* manager)
{
   gInstalled = manager;
}

IObjectDatabase* IObjectDatabase::GetInstalled()
{
   return gInstalled;
}

} // namespace KVG
