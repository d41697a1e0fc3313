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

} // namespace

template <> IObjectDatabase& Service<IObjectDatabase>::StandIn()
{
   static EmptyObjectDatabase standIn;
   return standIn;
}

} // namespace KVG
