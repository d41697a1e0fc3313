// The pathing companion: routes, straight moves and stopping.

#include "Game/AI/Pathing/AI_Pathing.h"

#include <cmath>

#include "Game/AI/Pathing/AI_PathingGrid.h"
#include "Game/AI/Pathing/AI_PathingGrids.h"
#include "Game/Utilities/exception.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/ObjectSystem/os_component.h"
#include "Game/World/ObjectSystem/os_componentids.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/terrain/hw2terrcommon.h"

namespace KVG {

namespace {

// Turns requests to reach a point into straight moves of the owning object, one waypoint at a
// time. FindPath only queues a request and sets waiting, while FindPathNow searches at once, fills
// waypoints and starts the first move. Advance then drops the waypoint reached and starts the next
// move, until an empty route ends in Stop. The owner is looked up by id whenever it is needed, so
// each move copes with an object that is gone.
constexpr const char* kFile = "Game/AI/Pathing/AI_Pathing";

void ThrowNoGrid(const char* caller, const String& name)
{
   throw Exception::Create(caller, kFile, __LINE__,
                           (name + " is an invalid pathing grid! Cannot find path.").CStr(), kLookupFailed);
}

} // namespace

AIPathing::AIPathing(const String& name) : gridName(name) {}

IAIPathing* AIPathing::Clone() const
{
   // Only the grid name and speed carry over. Route, options, speed scalar and owner id start at
   // their defaults, so the copy moves nothing until SetOwnerId is called.
   AIPathing* copy = new AIPathing(gridName);
   copy->speed = speed;
   return copy;
}

AIPathingGrid& AIPathing::Grid(const char* caller) const
{
   AIPathingGrid* grid = AIPathingGrids::Shared().Find(gridName.CStr());
   if (!grid)
      ThrowNoGrid(caller, gridName);
   return *grid;
}

AIPathingGrid& AIPathing::LandGrid(const char* caller)
{
   AIPathingGrid* grid = AIPathingGrids::Shared().Find("land");
   if (!grid)
      ThrowNoGrid(caller, "land");
   return *grid;
}

KVGameObj* AIPathing::Owner() const
{
   return ownerId > 0 ? GameObjectFromId(SimObjectId(ownerId)) : nullptr;
}

S32 AIPathing::AIComponentId() const
{
   const ObjectMan* manager = ObjectMan::GetInstance();
   IComponent* ai = manager ? manager->QueryInterface(SimObjectId(ownerId), CID_AI) : nullptr;
   const SimObject* object = ai ? ai->GetNetObject() : nullptr;
   // 0 stands for no manager, no AI component or no net object alike; GoStraightTo refuses to move
   // on it.
   return object ? S32(object->getId()) : 0;
}

void AIPathing::StartMoveTo(KVGameObj* owner, const Point2F& point)
{
   owner->MoveToDestination(point, speed * speedScalar, AIComponentId());
}

void AIPathing::SetPosition(const Point2F& point)
{
   UpdateOccupancyAt(point);
   UpdateZones(point);
}

bool AIPathing::FindPath(F32 x, F32 y)
{
   KVGameObj* owner = Owner();
   if (!owner)
      return false;
   // Fetched before any state changes, so an unknown grid name throws with the current route and
   // goal intact.
   AIPathingGrid& grid = Grid("KVG::AIPathing::FindPath");
   // One entry per object: a new goal replaces the waiting one.
   if (!waiting)
      grid.QueueRequest(ownerId);
   owner->ResetMovement();
   goal = Point2F(x, y);
   goalCell = hw2terr::WorldToFootprintCell(x, y);
   // Must precede UpdateDirection: with waiting false and no waypoints, that call would run
   // Stop(true) instead of facing the goal.
   waiting = true;
   lastStart = position;
   UpdateDirection();
   pathRequested = true;
   return true;
}

bool AIPathing::FindPathNow(F32 x, F32 y)
{
   // Cleared before the search, so the Stop(true) after a failure empties the route without
   // touching the grid's request queue.
   waiting = false;
   KVGameObj* owner = Owner();
   if (!owner)
      return false;
   const Point3F at = owner->getPosition();
   position = Point2F(at.x, at.y);
   bool sameRegion = false;
   if (!Grid("KVG::AIPathing::FindPathNow")
           .FindPath(position, Point2F(x, y), waypoints, options, sameRegion)) {
      Stop(true);
      return false;
   }
   // The search may have moved the goal, and waypoints are cell centres, so the last one replaces
   // the requested point. The route is empty when start and goal share a cell.
   goal = waypoints.empty() ? Point2F(x, y) : waypoints.back();
   goalCell = hw2terr::WorldToFootprintCell(goal.x, goal.y);
   lastStart = position;
   // Any nonzero direction makes IsFollowingPath true; Advance works out the real one for later
   // legs.
   direction = Point2F(1.0f, 0.0f);
   StartMoveTo(owner, waypoints.empty() ? lastStart : waypoints.front());
   return true;
}

bool AIPathing::FindPathToLastLocation()
{
   // FindPath overwrites lastStart with the current position, so a later call leads back again.
   return FindPath(lastStart.x, lastStart.y);
}

bool AIPathing::GoStraightTo(F32 x, F32 y)
{
   KVGameObj* owner = Owner();
   if (!owner || AIComponentId() == 0)
      return false;
   const Point3F at = owner->getPosition();
   position = Point2F(at.x, at.y);
   goal = Point2F(x, y);
   goalCell = hw2terr::WorldToFootprintCell(x, y);
   lastStart = position;
   // With A and B still ahead, adding C makes C the goal, but the object walks to A first.
   waypoints.push_back(goal);
   direction = Point2F(1.0f, 0.0f);
   waiting = false;
   StartMoveTo(owner, waypoints.front());
   return true;
}

void AIPathing::Stop(bool clearRoute)
{
   direction = Point2F(0.0f, 0.0f);
   if (clearRoute) {
      waypoints.clear();
      if (waiting) {
         waiting = false;
         // Find is used instead of Grid, which would throw, so stopping works even when the grid
         // does not exist.
         if (AIPathingGrid* grid = AIPathingGrids::Shared().Find(gridName.CStr()))
            grid->RemoveAllRequests(ownerId);
      }
   }
   if (KVGameObj* owner = Owner())
      owner->ClearDestination();
}

void AIPathing::UpdateDirection()
{
   if (!waiting && waypoints.empty()) {
      Stop(true);
      return;
   }
   const Point2F target = waiting ? goal : waypoints.front();
   const F32 dx = target.x - position.x;
   const F32 dy = target.y - position.y;
   const F32 length = std::sqrt(dx * dx + dy * dy);
   // At zero distance the old direction stays, avoiding a division by zero. An offset of (3, 4)
   // has length 5 and gives (0.6, 0.8).
   if (length > 0.0f)
      direction = Point2F(dx / length, dy / length);
}

bool AIPathing::IsAtNextPoint() const
{
   const KVGameObj* owner = Owner();
   if (!owner)
      return false;
   const Point3F at = owner->getPosition();
   const Point2F target = waypoints.empty() ? goal : waypoints.front();
   // Advance uses the same tolerance, so a waypoint reported as reached here is dropped there.
   return std::fabs(at.x - target.x) <= 0.0001f && std::fabs(at.y - target.y) <= 0.0001f;
}

bool AIPathing::IsFollowingPath() const
{
   return waiting || direction.x != 0.0f || direction.y != 0.0f;
}

void AIPathing::Advance()
{
   direction = Point2F(0.0f, 0.0f);
   KVGameObj* owner = Owner();
   if (!owner)
      return;
   const Point3F at = owner->getPosition();
   position = Point2F(at.x, at.y);
   // A waypoint not yet reached stays at the front, and the move to it is started again below.
   if (waypoints.empty())
      position = goal;
   else if (std::fabs(position.x - waypoints.front().x) <= 0.0001f &&
            std::fabs(position.y - waypoints.front().y) <= 0.0001f)
      waypoints.pop_front();
   if (waypoints.empty()) {
      Stop(true);
      return;
   }
   UpdateDirection();
   StartMoveTo(owner, waypoints.front());
}

bool AIPathing::PathExists(F32 x, F32 y)
{
   AIPathingGrid& grid = Grid("KVG::AIPathing::PathExists");
   const Point2I cell = hw2terr::WorldToFootprintCell(x, y);
   // Tested first because the search does not refuse a blocked goal cell itself but may substitute
   // another.
   if (grid.IsCellBlocked(cell.x, cell.y))
      return false;
   std::deque<Point2F> scratch;
   bool sameRegion = false;
   return grid.FindPath(position, Point2F(x, y), scratch, options, sameRegion);
}

F32 AIPathing::PathLength(F32 x, F32 y)
{
   std::deque<Point2F> route;
   bool sameRegion = false;
   if (!Grid("KVG::AIPathing::PathLength").FindPath(position, Point2F(x, y), route, options, sameRegion) ||
       !sameRegion)
      return -1.0f;
   F32 total = 0.0f;
   for (const Point2F& point : route) {
      const F32 dx = point.x - position.x;
      const F32 dy = point.y - position.y;
      // Each distance runs from the position, not from the previous waypoint: from (0, 0),
      // waypoints (3, 0) and (3, 4) give 9 + 25 = 34.
      total += dx * dx + dy * dy;
   }
   return total;
}

bool AIPathing::LandConnected(const Point2F& a, const Point2F& b)
{
   AIPathingGrid& land = LandGrid("KVG::AIPathing::PathConnected");
   const Point2I cell = hw2terr::WorldToFootprintCell(b.x, b.y);
   if (land.IsCellBlocked(cell.x, cell.y))
      return false;
   // Compares regions without running a search.
   return land.IsSameRegion(a, b);
}

bool AIPathing::PathConnected(const Point2F& b)
{
   return PathConnected(position, b);
}

bool AIPathing::IsBlocked(S32 column, S32 row)
{
   return LandGrid("KVG::AIPathing::IsBlocked").IsCellBlocked(column, row);
}

void AIPathing::RepathAroundRect(const RectI& rect)
{
   if (waypoints.empty() || (position.x == goal.x && position.y == goal.y))
      return;
   const Point3F low = hw2terr::FootprintCellToWorld(rect.point.x, rect.point.y);
   const Point3F high =
      hw2terr::FootprintCellToWorld(rect.point.x + rect.extent.x, rect.point.y + rect.extent.y);
   const F32 lines[2][2] = {{low.x, high.x}, {low.y, high.y}};
   // Edges count as endless lines: with one at x = 10, a leg from x = 0 to 40 gives t = 0.25 and
   // crosses, whatever its y.
   auto crosses = [&](const Point2F& a, const Point2F& b) {
      const F32 from[2] = {a.x, a.y};
      const F32 to[2] = {b.x, b.y};
      for (S32 axis = 0; axis < 2; axis++) {
         const F32 span = to[axis] - from[axis];
         if (span == 0.0f)
            continue;
         for (const F32 line : lines[axis]) {
            const F32 t = (line - from[axis]) / span;
            if (t >= 0.0f && t <= 1.0f)
               return true;
         }
      }
      return false;
   };
   Point2F from = position;
   for (const Point2F& to : waypoints) {
      if (crosses(from, to)) {
         // Copied because the new search refills waypoints, which also ends this loop's use of
         // them.
         const Point2F last = waypoints.back();
         FindPathNow(last.x, last.y);
         return;
      }
      from = to;
   }
}

} // namespace KVG
