// The happiness timer's view of the player's resources: a resource stack found by name, and the
// happiness slider of the resource it yields. Installed for the whole process.

#include "Game/UI/HUD/ui_resources.h"
#include "Game/UI/HUD/ui_resourcesCap.h"
#include "Game/UI/HUD/ui_resourcesStack.h"
#include "Game/World/Timer/os_ihappiness.h"
#include "engine/sim/simBase.h"

namespace KVG {

namespace {

KVResource* ResourceOfStack(const char* stackName)
{
   KVResourceStack* stack = stackName && *stackName ? Sim::findObject<KVResourceStack>(stackName) : nullptr;
   return stack ? stack->GetResource() : nullptr;
}

class StackHappiness final : public IHappiness
{
public:
   StackHappiness() { Install(this); }
   ~StackHappiness() override
   {
      if (GetInstalled() == this)
         Install(nullptr);
   }

   bool HasHappiness(const char* stackName) override { return ResourceOfStack(stackName) != nullptr; }

   void IncreaseHappiness(const char* stackName, F32 amount) override
   {
      KVResource* resource = ResourceOfStack(stackName);
      if (KVResourceSlider* slider = resource ? resource->GetHappiness() : nullptr)
         slider->IncreaseCount(amount);
   }
};

StackHappiness gStackHappiness;

} // namespace

} // namespace KVG
