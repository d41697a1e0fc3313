#pragma once
// What the AI's script functions and the AI component's script methods share: the AI
// component, game object and pathing that an argument names, the land grid, the state whose
// variables a node's script reads, the nearest point on a rectangle's edge, and the searches
// for allies and enemies around a settler.
//
// Script arguments that name nothing give null here; the callers answer their fixed values.

#include <vector>

#include "Game/Utilities/guard.h"
#include "engine/core/mPoint.h"
#include "engine/core/types.h"
#include "engine/sim/simObject.h"
#include "engine/terrain/hw2terrcommon.h"

namespace KVG {

class AIPathing;
class AIPathingGrid;
class AIState;
class CCmpAI;
class ICmpAI;
class ICmpBuilding;
class ICmpCharacter;
class KVGameObj;

namespace AIScript {

// A script number as a float.
F32 ArgF(const char* text);

// The AI component that the name or id names, or null.
ICmpAI* FindAI(const char* nameOrId);
CCmpAI* FindComponent(const char* nameOrId);
// The live game object that the name or id names, or null.
KVGameObj* FindObject(const char* nameOrId);
// The game object the component belongs to, or null.
KVGameObj* OwnerOf(const ICmpAI& ai);
// The component's pathing on a grid, or null.
AIPathing* PathingOf(ICmpAI& ai);
// The grid the pathing walks on, or null.
AIPathingGrid* GridOf(const AIPathing& pathing);
// The grid "land", or null.
AIPathingGrid* LandGrid();

// The object's building (or target building) component, or null; these two lookups report
// what fails inside and answer null.
ICmpBuilding* BuildingOf(SimObjectId object);
// The character component of the AI's owner, or null.
ICmpCharacter* CharacterOf(const ICmpAI& ai);
// The server buildings of the team that are live game objects, in list order.
std::vector<KVGameObj*> TeamBuildings(S32 team);
// The name of the object's datablock ("" without one).
const char* TypeName(const KVGameObj& object);

// The object's (x, y).
Point2F PlanarPosition(const KVGameObj& object);
// The door of an object with a building component, else its position.
Point3F DoorOrPosition(const KVGameObj& object);
// Whether the land grid puts the two points in one region; false without the grid.
bool InSameLandRegion(const Point2F& a, const Point2F& b);

// fn (the AI component) for the component that the name or id names, else the missing
// answer; whatever fn throws is reported and gives the missing answer too.
template <typename T, typename Fn>
T WithAI(const char* function, const char* file, const char* ai, T missing, Fn&& fn)
{
   ICmpAI* const found = FindAI(ai);
   if (!found)
      return missing;
   return Guarded(function, file, missing, [&] { return fn(*found); });
}

// The same with the component's pathing on a grid.
template <typename T, typename Fn>
T WithPathing(const char* function, const char* file, const char* ai, T missing, Fn&& fn)
{
   ICmpAI* const found = FindAI(ai);
   AIPathing* const pathing = found ? PathingOf(*found) : nullptr;
   if (!pathing)
      return missing;
   return Guarded(function, file, missing, [&] { return fn(*found, *pathing); });
}

// The state whose variables and exit the running script addresses: the monitor being run
// during a monitor pass, else the current state; null for none.
AIState* VariableState(CCmpAI& ai);

// The point on the rectangle's border nearest to p; a point inside goes to its nearest edge.
Point2F NearestEdgePoint(const hw2terr::WorldRect& rect, const Point2F& p);

// The rectangle SetPathForBuilding walks in: the building's footprint grown by distance.
hw2terr::WorldRect FootprintArea(const KVGameObj& building, F32 distance);

// What a settler looks for around itself on its grid's occupants.
enum class Neighbour
{
   AttackingAlly,   // same team, its AI's current action is "attack"
   AllyUnderAttack, // same team, under attack
   ThreatEnemy,     // a live fighting enemy within the threat radius
   VisibleEnemy,    // a live fighting enemy within sight
   AnyEnemyInSight, // a fighting enemy within sight, dead or alive
};
// The id of the first occupant that passes, 0 for none (also without pathing, grid or owner;
// the threat queries also without a combat component on the owner).
SimObjectId FindNeighbour(CCmpAI& ai, Neighbour query);

} // namespace AIScript

} // namespace KVG
