// The AI's answers to the placement, terrain and link objects once the pathing grids exist:
// the real grids, the land connectivity of the pathing service and re-planning through the
// object manager.

#include "Game/AI/AI_IManager.h"
#include "Game/AI/Pathing/AI_Pathing.h"
#include "Game/AI/Pathing/AI_PathingGrids.h"
#include "Game/Components/com_icmpai.h"
#include "Game/World/ObjectSystem/os_iaicomponents.h"
#include "Game/World/ObjectSystem/os_objectman.h"

namespace KVG {

namespace {

class PathingService final : public IAIPathingService
{
public:
   IAIPathingGrid* GetPathingGrid(const char* name) override { return AIPathingGrids::Shared().Find(name); }
   // Scattering is the AI manager's; until it exists nobody is sent away.
   void ScatterFromArea(const Point2I& corner0, const Point2I& corner1, const Point2I& door,
                        S32 team) override
   {
      IAIMan::Get().ScatterFromArea(corner0, corner1, door, team);
   }
   void RepathAroundRect(const RectI& rect) override
   {
      if (ObjectMan* manager = ObjectMan::GetInstance())
         manager->NotifyAIPathingChanged(
            RectF(F32(rect.point.x), F32(rect.point.y), F32(rect.extent.x), F32(rect.extent.y)));
   }
   bool PathConnected(const Point2F& a, const Point2F& b) override { return AIPathing::LandConnected(a, b); }
};

// The AI components' side of the object manager's report that a rectangle of the land grid
// was relabelled; the rest keeps the stand-in's answers until the AI manager takes over.
class PathingRepath final : public IAIComponents
{
public:
   void RepathAroundRect(IComponent* component, const RectF& area) override
   {
      ICmpAI* ai = dynamic_cast<ICmpAI*>(component);
      AIPathing* pathing = ai ? dynamic_cast<AIPathing*>(ai->GetPathing()) : nullptr;
      if (pathing)
         pathing->RepathAroundRect(
            RectI(S32(area.point.x), S32(area.point.y), S32(area.extent.x), S32(area.extent.y)));
   }
};

PathingService service;
PathingRepath repath;

} // namespace

void AIPathingGrids::InstallServices()
{
   if (!IAIPathingService::GetInstalled())
      IAIPathingService::Install(&service);
   if (!IAIComponents::GetInstalled())
      IAIComponents::Install(&repath);
}

void AIPathingGrids::WithdrawServices()
{
   if (IAIPathingService::GetInstalled() == &service)
      IAIPathingService::Install(nullptr);
   if (IAIComponents::GetInstalled() == &repath)
      IAIComponents::Install(nullptr);
}

} // namespace KVG
