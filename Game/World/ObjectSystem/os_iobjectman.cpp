// The empty stand-in for the object manager and the installation point.

#include "Game/World/ObjectSystem/os_iobjectman.h"

namespace KVG {

namespace {

class EmptyObjectMan final : public IObjectMan
{
public:
   void Update(F32) override {}
};

} // namespace

template <> IObjectMan& Service<IObjectMan>::StandIn()
{
   static EmptyObjectMan standIn;
   return standIn;
}

} // namespace KVG
