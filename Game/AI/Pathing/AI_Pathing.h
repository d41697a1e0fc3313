#pragma once
// AIPathing: the movement companion of an AI component. It remembers where its object is and
// where it is going by which waypoints, queues path requests on its grid, runs the search,
// starts the object's straight moves, keeps the grid's occupant lists, sends a zone message
// when the object enters a zone, and makes room at a crowded destination.

#include <deque>
#include <vector>

#include "Game/Components/com_aicompanions.h"
#include "engine/core/mPoint.h"
#include "engine/core/mRect.h"
#include "engine/core/stringTable.h"
#include "src/kvString.h"

namespace KVG {

class AIPathingGrid;
class KVGameObj;

class AIPathing : public IAIPathing
{
public:
   static constexpr S32 kDefaultOptions = 6;

   explicit AIPathing(const String& gridName);

   IAIPathing* Clone() const override;
   void SetOwnerId(SimObjectId id) override { ownerId = S32(id); }
   S32 GetOwnerId() const { return ownerId; }
   // Occupancy first, then zones.
   void SetPosition(const Point2F& point) override;
   Point2F GetPosition() const override { return position; }
   void SetSpeed(F32 value) override { speed = value; }
   F32 GetSpeed() const { return speed; }
   void SetSpeedScalar(F32 value) { speedScalar = value; }

   //--- routes
   // Queued: the grid's turn comes in the AI manager's tick. A second request while one
   // waits only changes the goal.
   bool FindPath(F32 x, F32 y) override;
   bool FindPathNow(F32 x, F32 y);
   bool FindPathToLastLocation();
   // Appends the point to the route and walks toward the front waypoint.
   bool GoStraightTo(F32 x, F32 y) override;
   void Stop(bool clearRoute) override;
   void UpdateDirection();
   bool IsAtNextPoint() const override;
   bool IsFollowingPath() const override;
   void Advance() override;
   bool PathExists(F32 x, F32 y) override;
   // The sum of the squared distances from the position to each waypoint; -1 when the
   // search fails or has to move the goal.
   F32 PathLength(F32 x, F32 y) override;
   // Both on the grid "land".
   bool PathConnected(const Point2F& a, const Point2F& b) { return LandConnected(a, b); }
   static bool LandConnected(const Point2F& a, const Point2F& b);
   bool PathConnected(const Point2F& b);
   bool IsBlocked(S32 column, S32 row);
   // Every route that crosses the footprint-cell rectangle is planned again.
   void RepathAroundRect(const RectI& rect);

   //--- occupancy and zones
   void RemoveFromTile();
   void UpdateZones(const Point2F& point) override;
   void UpdateOccupancy(const Point2F& point) override { UpdateOccupancyAt(point); }
   bool UpdateOccupancyAt(const Point2F& point);
   Point2F FindFreeSpot();
   std::vector<Point2F> FindFreeSpots(const std::vector<S32>& objects);

   bool Save(FileStream& stream) const override;
   bool Load(FileStream& stream) override;

   const std::deque<Point2F>& GetWaypoints() const { return waypoints; }
   const Point2F& GetGoal() const { return goal; }
   const Point2I& GetGoalCell() const { return goalCell; }
   const Point2F& GetDirection() const { return direction; }
   const Point2F& GetLastStart() const { return lastStart; }
   const String& GetGridName() const { return gridName; }
   bool IsWaiting() const { return waiting; }
   bool IsPathRequested() const { return pathRequested; }
   bool HasZoneChanged() const { return zoneChanged; }
   const std::vector<StringTableEntry>& GetZones() const { return zones; }
   S32 GetOptions() const { return options; }
   void SetOptions(S32 value) { options = value; }
   S32 GetFlockId() const { return flockId; }
   void SetFlockId(S32 id) { flockId = id; }

private:
   // Throws "<grid> is an invalid pathing grid! Cannot find path." without it.
   AIPathingGrid& Grid(const char* caller) const;
   static AIPathingGrid& LandGrid(const char* caller);
   KVGameObj* Owner() const;
   // The id of the owner's AI component, 0 without one.
   S32 AIComponentId() const;
   void StartMoveTo(KVGameObj* owner, const Point2F& point);
   bool SpotTaken(const AIPathingGrid& grid, S32 column, S32 row) const;
   Point2I SearchFreeCell(const AIPathingGrid& grid, const std::vector<Point2I>& chosen, bool& found);
   void SendToSpot(const Point2F& spot);
   // Whether the arriving object makes way for the occupant.
   bool YieldsTo(S32 occupant) const;
   bool MayStepAside() const;

   F32 speed = 10.0f;
   F32 speedScalar = 1.0f;
   std::deque<Point2F> waypoints;
   Point2F position{0.0f, 0.0f};
   Point2F lastStart{0.0f, 0.0f};
   Point2F direction{0.0f, 0.0f};
   Point2F goal{0.0f, 0.0f};
   Point2I goalCell{0, 0};
   String gridName;
   bool pathRequested = false;
   std::vector<StringTableEntry> zones;
   Point2I zoneCell{0, 0};
   Point2I occupancyCell{0, 0};
   bool zoneChanged = true;
   S32 ownerId = 0;
   bool waiting = false;
   S32 options = kDefaultOptions;
   S32 flockId = -1;
};

} // namespace KVG
