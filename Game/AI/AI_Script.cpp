// The lookups the AI's script functions share, and the nearest edge point.

#include "Game/AI/AI_Script.h"

#include <algorithm>

#include "Game/AI/Pathing/AI_Pathing.h"
#include "Game/AI/Pathing/AI_PathingGrids.h"
#include "Game/Components/com_ccmpai.h"
#include "Game/Components/com_icmpbuilding.h"
#include "Game/Components/com_icmpcharacter.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "Game/World/Object/go_objectdatabase.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"

namespace KVG::AIScript {

F32 ArgF(const char* text)
{
   return F32(dAtof(text));
}

// The cast also gives null when the name belongs to an object that is not an AI component, so
// callers need only one test.
ICmpAI* FindAI(const char* nameOrId)
{
   return nameOrId ? dynamic_cast<ICmpAI*>(Sim::findObject(nameOrId)) : nullptr;
}

// A failed FindAI needs no test here, because casting null gives null.
CCmpAI* FindComponent(const char* nameOrId)
{
   return dynamic_cast<CCmpAI*>(FindAI(nameOrId));
}

KVGameObj* FindObject(const char* nameOrId)
{
   return nameOrId ? KVGameObjList::FindGameObject(nameOrId) : nullptr;
}

KVGameObj* OwnerOf(const ICmpAI& ai)
{
   return GameObjectFromId(ai.GetOwner());
}

AIPathing* PathingOf(ICmpAI& ai)
{
   return dynamic_cast<AIPathing*>(ai.GetPathing());
}

AIPathingGrid* GridOf(const AIPathing& pathing)
{
   return AIPathingGrids::Shared().Find(pathing.GetGridName().CStr());
}

AIPathingGrid* LandGrid()
{
   return AIPathingGrids::Shared().Find("land");
}

namespace {

// The object's component of the interface; a failed lookup is reported and gives null.
IComponent* InterfaceOf(SimObjectId object, S32 interfaceId)
{
   const ObjectMan* const manager = ObjectMan::GetInstance();
   if (!manager)
      return nullptr;
   // The fallback is cast so that it has the same pointer type as the lambda's result.
   return Guarded("KVG::AIScript::InterfaceOf", __FILE__, static_cast<IComponent*>(nullptr),
                  [&] { return manager->FindInterface(object, interfaceId); });
}

} // namespace

ICmpBuilding* BuildingOf(SimObjectId object)
{
   return dynamic_cast<ICmpBuilding*>(InterfaceOf(object, IID_BUILDING));
}

ICmpCharacter* CharacterOf(const ICmpAI& ai)
{
   return dynamic_cast<ICmpCharacter*>(InterfaceOf(ai.GetOwner(), IID_CHARACTER));
}

// Each id is resolved afresh, so an id whose object is gone drops out instead of leaving a null in
// the result.
std::vector<KVGameObj*> TeamBuildings(S32 team)
{
   std::vector<KVGameObj*> found;
   const KVObjectDatabase* const database = KVObjectDatabase::GetInstance();
   const KVGameObjList* const buildings =
      database ? database->GetList(KVObjectDatabase::ServerBuildings) : nullptr;
   if (!buildings)
      return found;
   for (const S32 id : buildings->GetIds())
      if (KVGameObj* const object = GameObjectFromId(SimObjectId(id)); object && object->IsOnTeam(team))
         found.push_back(object);
   return found;
}

// The result is never null, so callers can build strings from it directly.
const char* TypeName(const KVGameObj& object)
{
   const SimObject* const data = object.getDataBlock();
   const char* const name = data ? data->getName() : nullptr;
   return name ? name : "";
}

Point2F PlanarPosition(const KVGameObj& object)
{
   const Point3F position = object.getPosition();
   return Point2F(position.x, position.y);
}

Point3F DoorOrPosition(const KVGameObj& object)
{
   const ICmpBuilding* const building = BuildingOf(object.getId());
   return building ? building->GetDoorPosition() : object.getPosition();
}

bool InSameLandRegion(const Point2F& a, const Point2F& b)
{
   const AIPathingGrid* const land = LandGrid();
   return land && land->IsSameRegion(a, b);
}

// During a monitor pass the result points into the component's own vector, so it must not be kept
// across a change to the monitors. An index out of range gives null.
AIState* VariableState(CCmpAI& ai)
{
   if (!ai.IsInMonitorPass())
      return ai.GetCurrentState();
   std::vector<AIState>& monitors = ai.GetMonitors();
   const S32 index = ai.GetMonitorIndex();
   return index >= 0 && index < S32(monitors.size()) ? &monitors[size_t(index)] : nullptr;
}

// Points outside are settled first, x before y. For a rectangle from (0, 0) to (10, 6), the point
// (-3, 9) takes the left edge and has its y clamped, giving the corner (0, 6).
Point2F NearestEdgePoint(const hw2terr::WorldRect& rect, const Point2F& p)
{
   if (p.x < rect.x0)
      return Point2F(rect.x0, std::clamp(p.y, rect.y0, std::max(rect.y0, rect.y1)));
   if (p.x > rect.x1)
      return Point2F(rect.x1, std::clamp(p.y, rect.y0, std::max(rect.y0, rect.y1)));
   // From here on p.x lies between the side edges, so it can be used unclamped.
   if (p.y < rect.y0)
      return Point2F(p.x, rect.y0);
   if (p.y > rect.y1)
      return Point2F(p.x, rect.y1);

   // Inside, the distances to the four edges decide. In the same 10 by 6 rectangle, (4, 1) has
   // bottom 1, top 5, left 4 and right 6, so it goes to (4, 0).
   const F32 bottom = p.y - rect.y0;
   const F32 top = rect.y1 - p.y;
   const F32 left = p.x - rect.x0;
   const F32 right = rect.x1 - p.x;
   const Point2F side = left < right ? Point2F(rect.x0, p.y) : Point2F(rect.x1, p.y);
   // The bottom or top edge wins only when strictly nearer than both sides, so a tie goes to a
   // side; (2, 2) lands on (0, 2). Equal left and right distances choose the right.
   if (bottom < top)
      return bottom < left && bottom < right ? Point2F(p.x, rect.y0) : side;
   return top < left && top < right ? Point2F(p.x, rect.y1) : side;
}

// The 1 taken off the far edges makes them the last covered coordinate rather than the one after
// it. At x 100 with width 4 and offset 2, distance 0 gives 98 to 101, and distance 3 gives 95 to
// 104.
hw2terr::WorldRect FootprintArea(const KVGameObj& building, F32 distance)
{
   const Point3F position = building.getPosition();
   const hw2terr::footPrint& footprint = building.GetFootprint();
   const F32 w = F32(footprint.width);
   const F32 h = F32(footprint.height);
   hw2terr::WorldRect area;
   area.x0 = position.x - footprint.offsetX - distance;
   area.y0 = position.y - footprint.offsetY - distance;
   area.x1 = position.x + w - footprint.offsetX + distance - 1.0f;
   area.y1 = position.y + h - footprint.offsetY + distance - 1.0f;
   return area;
}

} // namespace KVG::AIScript
