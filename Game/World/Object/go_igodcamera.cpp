// The empty stand-in for the camera services and the installation point.

#include "Game/World/Object/go_igodcamera.h"

namespace KVG {

namespace {

class NoCameraServices final : public ICameraServices
{
public:
   IGodCamera* GetGodCamera(SimObject*) override { return nullptr; }
};

ICameraServices* gInstalled = nullptr;

} // namespace

ICameraServices& ICameraServices::Get()
{
   static NoCameraServices standIn;
   return gInstalled ? *gInstalled : standIn;
}

void ICameraServices::Install(ICameraServices* services)
{
   gInstalled = services;
}

} // namespace KVG
