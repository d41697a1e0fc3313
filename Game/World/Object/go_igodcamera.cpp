// The empty stand-in for the camera services and the installation point.

#include "Game/World/Object/go_igodcamera.h"

namespace KVG {

namespace {

class NoCameraServices final : public ICameraServices
{
public:
   IGodCamera* GetGodCamera(SimObject*) override { return nullptr; }
};

} // namespace

template <> ICameraServices& Service<ICameraServices>::StandIn()
{
   static NoCameraServices standIn;
   return standIn;
}

} // namespace KVG
