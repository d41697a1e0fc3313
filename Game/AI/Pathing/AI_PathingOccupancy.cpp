// The pathing companion's place on the grid: the occupant lists, making room at a crowded
// destination, free spots around the goal, and zone messages.

#include <algorithm>
#include <cstdlib>

#include "Game/AI/Pathing/AI_Pathing.h"
#include "Game/AI/Pathing/AI_PathingGrid.h"
#include "Game/AI/Pathing/AI_PathingGrids.h"
#include "Game/AI/State/AI_IVocabulary.h"
#include "Game/AI/State/AI_Structures.h"
#include "Game/Components/com_ccmpaiaction.h"
#include "Game/Components/com_icmpai.h"
#include "Game/Components/com_icmpcharacter.h"
#include "Game/Message/ms_gameobjmsg.h"
#include "Game/Message/ms_msgsys.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjservices.h"
#include "Game/World/ObjectSystem/os_componentids.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/core/random.h"
#include "engine/core/stringFunctions.h"
#include "engine/terrain/hw2terrcommon.h"

namespace KVG {

namespace {

// Tracks which cell each object stands in and spreads objects out when they gather at one
// destination. UpdateOccupancyAt drives this: on entering a new cell near the goal it sorts the
// occupants there into those that must move and those the arriver yields to. It then hands out
// free spots from SearchFreeCell and moves the ids in the grid's lists. UpdateZones works apart
// from that, on object cells, and posts a message when a new zone is entered.
constexpr S32 kPlayerTeam = 1;

ICmpAI* AIOf(S32 objectId)
{
   const ObjectMan* manager = ObjectMan::GetInstance();
   return manager ? dynamic_cast<ICmpAI*>(manager->QueryInterface(SimObjectId(objectId), CID_AI)) : nullptr;
}

AIPathing* PathingOf(S32 objectId)
{
   ICmpAI* ai = AIOf(objectId);
   return ai ? dynamic_cast<AIPathing*>(ai->GetPathing()) : nullptr;
}

// The action definition behind the AI's current action, or null.
const AIActionDef* CurrentAction(ICmpAI& ai)
{
   const String name = ai.GetCurrentActionName();
   return name.IsEmpty() ? nullptr : IAIVocabulary::Get().GetAction(name);
}

bool HasWorkplace(S32 objectId)
{
   const ObjectMan* manager = ObjectMan::GetInstance();
   const ICmpCharacter* character =
      manager
         ? dynamic_cast<const ICmpCharacter*>(manager->FindInterface(SimObjectId(objectId), IID_CHARACTER))
         : nullptr;
   return character && character->GetWorkId() != 0;
}

bool IsWorking(ICmpAI& ai)
{
   AIState* state = ai.GetCurrentState();
   String machine;
   return state && state->GetMachineName(machine) && dStricmp(machine.CStr(), "Work") == 0;
}

// Distance is taken per axis, so 1 means the 3 x 3 block around a cell, corners included.
bool Within(const Point2I& a, const Point2I& b, S32 distance)
{
   return std::abs(a.x - b.x) <= distance && std::abs(a.y - b.y) <= distance;
}

void PerformMove(ICmpAI& ai, const Point2F& spot)
{
   AIParams params;
   params.hasParams = true;
   params.x = spot.x;
   params.y = spot.y;
   ai.PerformAction("move", &params);
}

Point2F CellPoint(const Point2I& cell)
{
   const Point3F world = hw2terr::FootprintCellToWorld(cell.x, cell.y);
   return Point2F(world.x, world.y);
}

} // namespace

void AIPathing::RemoveFromTile()
{
   const Point2I cell = hw2terr::WorldToFootprintCell(position.x, position.y);
   Grid("KVG::AIPathing::RemoveFromTile").RemoveOccupant(cell.x, cell.y, ownerId);
}

bool AIPathing::SpotTaken(const AIPathingGrid& grid, S32 column, S32 row) const
{
   // An occupant in any of the eight neighbours also takes the spot, which keeps a gap between
   // standing objects.
   return grid.IsCellBlocked(column, row) || !grid.OccupantsAround(column, row).empty();
}

Point2I AIPathing::SearchFreeCell(const AIPathingGrid& grid, const std::vector<Point2I>& chosen, bool& found)
{
   found = false;
   Point2I best = goalCell;
   S32 bestDistance = 0;
   // Rings start at 2 because rings 0 and 1 are the crowded block around the goal itself. The
   // found test runs between rings, so a ring is always finished and its nearest cell wins.
   for (S32 d = 2; d <= 9 && !found; d++) {
      // One draw per side, made as the ring starts: top, bottom, left, right.
      bool replaceTies[4];
      for (bool& replace : replaceTies)
         replace = dRand() % 3 == 1;
      auto consider = [&](S32 column, S32 row, S32 side) {
         if (SpotTaken(grid, column, row))
            return;
         // Spots handed out in the same batch are not yet in the occupant lists, so they are
         // checked here with the same one-cell gap.
         for (const Point2I& spot : chosen)
            if (Within(spot, Point2I(column, row), 1))
               return;
         // Column and row offsets are summed, so in ring 2 the cell straight above the goal scores
         // 2 and a corner 4. Equal scores replace the earlier pick only if that side's draw
         // allowed it, which varies the choice.
         const S32 distance = std::abs(column - goalCell.x) + std::abs(row - goalCell.y);
         if (!found || distance < bestDistance || (distance == bestDistance && replaceTies[side])) {
            best = Point2I(column, row);
            bestDistance = distance;
            found = true;
         }
      };
      for (S32 c = goalCell.x - d; c <= goalCell.x + d; c++)
         consider(c, goalCell.y - d, 0);
      for (S32 c = goalCell.x - d; c <= goalCell.x + d; c++)
         consider(c, goalCell.y + d, 1);
      // The corners were covered by the rows above; ring 2 visits 5 + 5 + 3 + 3 = 16 cells.
      for (S32 r = goalCell.y - d + 1; r <= goalCell.y + d - 1; r++)
         consider(goalCell.x - d, r, 2);
      for (S32 r = goalCell.y - d + 1; r <= goalCell.y + d - 1; r++)
         consider(goalCell.x + d, r, 3);
   }
   return best;
}

Point2F AIPathing::FindFreeSpot()
{
   bool found = false;
   const Point2I cell = SearchFreeCell(Grid("KVG::AIPathing::FindFreeSpot"), {}, found);
   return found ? CellPoint(cell) : goal;
}

std::vector<Point2F> AIPathing::FindFreeSpots(const std::vector<S32>& objects)
{
   const AIPathingGrid& grid = Grid("KVG::AIPathing::FindFreeSpots");
   std::vector<Point2F> spots;
   std::vector<Point2I> chosen;
   for (size_t i = 0; i < objects.size(); i++) {
      bool found = false;
      const Point2I cell = SearchFreeCell(grid, chosen, found);
      // One entry is pushed per object even on failure, so spots[i] belongs to objects[i]. The
      // goalCell fallback blocks no later search, since no ring visits cells that close to it.
      chosen.push_back(found ? cell : goalCell);
      spots.push_back(found ? CellPoint(cell) : goal);
   }
   return spots;
}

// Replaces the whole route with one waypoint and moves goalCell along, so later arrival tests use
// the new spot. It starts no movement; callers follow it with PerformMove.
void AIPathing::SendToSpot(const Point2F& spot)
{
   waypoints.clear();
   goal = spot;
   goalCell = hw2terr::WorldToFootprintCell(spot.x, spot.y);
   waypoints.push_back(spot);
}

// Decides whether the arriver gives way (true) or the occupant is displaced (false). The occupant
// must have a live object and an AI, as both are used without a test; UpdateOccupancyAt filters
// for that.
bool AIPathing::YieldsTo(S32 occupant) const
{
   const KVGameObj* object = GameObjectFromId(SimObjectId(occupant));
   ICmpAI* ai = AIOf(occupant);
   if (!object->IsOnTeam(kPlayerTeam))
      return true;
   if (const AIActionDef* action = CurrentAction(*ai))
      return !action->displace;
   return HasWorkplace(occupant) && IsWorking(*ai);
}

bool AIPathing::MayStepAside() const
{
   const KVGameObj* owner = Owner();
   ICmpAI* ai = AIOf(ownerId);
   if (!owner || !ai || !owner->IsOnTeam(kPlayerTeam))
      return false;
   if (const AIActionDef* action = CurrentAction(*ai))
      return action->displace;
   // With no current action, having a workplace is enough to stay put, whether or not the owner is
   // working.
   return !HasWorkplace(ownerId);
}

bool AIPathing::UpdateOccupancyAt(const Point2F& point)
{
   AIPathingGrid* grid = AIPathingGrids::Shared().Find(gridName.CStr());
   // The point (0, 0) is treated as no position.
   if ((point.x == 0.0f && point.y == 0.0f) || !grid)
      return false;
   const Point2I cell = hw2terr::WorldToFootprintCell(point.x, point.y);
   position = point;
   // Movement inside one cell updates the position and ends here, so the crowding work runs only
   // on a change of cell.
   if (cell == occupancyCell)
      return true;

   if (goalCell == Point2I(0, 0))
      goalCell = cell;
   // Being listed beside the goal means the arrival was already handled. This has to be read
   // before the entry is removed below.
   bool listedAtGoal = false;
   for (S32 c = goalCell.x - 1; c <= goalCell.x + 1; c++)
      for (S32 r = goalCell.y - 1; r <= goalCell.y + 1; r++)
         listedAtGoal = listedAtGoal || grid->HasOccupant(c, r, ownerId);
   // At most one waypoint left means the last leg, so objects merely passing the goal's
   // surroundings on a longer route disturb nobody.
   if (waypoints.size() <= 1 && Within(cell, goalCell, 1) && !listedAtGoal) {
      // The owner's old entry goes first, or its own id would make cells near it look taken in the
      // search.
      grid->RemoveOccupant(occupancyCell.x, occupancyCell.y, ownerId);
      std::vector<S32> displaced;
      bool yields = false;
      for (const S32 occupant : grid->OccupantsAround(goalCell.x, goalCell.y)) {
         if (!GameObjectFromId(SimObjectId(occupant)) || !AIOf(occupant)) {
            grid->RemoveOccupant(cell.x, cell.y, occupant);
            continue;
         }
         if (YieldsTo(occupant))
            yields = true;
         else
            displaced.push_back(occupant);
      }
      // All spots are chosen in one batch around this object's goalCell, before its own SendToSpot
      // can change that cell.
      const std::vector<Point2F> spots = FindFreeSpots(displaced);
      for (size_t i = 0; i < displaced.size(); i++) {
         AIPathing* other = PathingOf(displaced[i]);
         // Only occupants with no route, or whose own goal is here, are moved; one crossing on its
         // way elsewhere goes on.
         if (!other || !(other->waypoints.empty() || Within(other->goalCell, goalCell, 1)))
            continue;
         other->SendToSpot(spots[i]);
         PerformMove(*AIOf(displaced[i]), spots[i]);
      }
      if (yields && MayStepAside()) {
         if (waypoints.size() == 1)
            waypoints.pop_back();
         SendToSpot(FindFreeSpot());
         // SendToSpot has just set goal to the free spot.
         PerformMove(*AIOf(ownerId), goal);
      }
   }

   // Needed besides AddOccupant, which clears only neighbouring cells: after a jump from column 10
   // to 13 the old entry would remain.
   grid->RemoveOccupant(occupancyCell.x, occupancyCell.y, ownerId);
   grid->AddOccupant(cell.x, cell.y, ownerId);
   occupancyCell = cell;
   return true;
}

void AIPathing::UpdateZones(const Point2F& point)
{
   // Reset on each call, so it is true only after a call that posted a message.
   zoneChanged = false;
   position = point;
   const Point2I cell = hw2terr::WorldToObjectCell(point.x, point.y);
   if (cell == zoneCell)
      return;
   zoneCell = cell;
   Vector<StringTableEntry> found;
   IGameObjServices::Get().GetZonesAtObjectCell(cell.x, cell.y, found);
   // Leaving every zone empties the list without a message, so entering one again counts as new.
   if (found.empty()) {
      zones.clear();
      return;
   }
   // Only a name not yet in the list leads to a message: with {A, B} known, finding {A} changes
   // nothing, while finding {A, C} posts both names.
   const bool allKnown = std::all_of(found.begin(), found.end(), [this](StringTableEntry name) {
      return std::find(zones.begin(), zones.end(), name) != zones.end();
   });
   if (allKnown)
      return;
   KVGameObjZoneMsg* message = new KVGameObjZoneMsg;
   for (const StringTableEntry name : found)
      message->AddZoneName(name);
   message->SetFirstObject(Owner());
   KVMsgRouter::Get().PostMsg(message, MRT_LOCAL);
   zoneChanged = true;
   zones.assign(found.begin(), found.end());
}

} // namespace KVG
