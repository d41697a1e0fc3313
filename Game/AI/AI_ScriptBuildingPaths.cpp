// The script functions that send a settler to a building: to a random one of its team, around
// a given one, or to the nearest producing one of some kinds that the land connects to it.

#include <string>

#include "Game/AI/AI_Script.h"
#include "Game/AI/Pathing/AI_Pathing.h"
#include "Game/Components/com_icmpai.h"
#include "Game/Components/com_icmpbuilding.h"
#include "Game/World/Object/go_gameobj.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/random.h"
#include "engine/core/stringFunctions.h"

using KVG::AIPathing;
using KVG::ICmpAI;
using KVG::KVGameObj;
using KVG::AIScript::WithAI;
using KVG::AIScript::WithPathing;

namespace {

// Null becomes an empty string, and only the letters A to Z are changed.
std::string Lower(const char* text)
{
   std::string lowered = text ? text : "";
   for (char& c : lowered)
      if (c >= 'A' && c <= 'Z')
         c = char(c - 'A' + 'a');
   return lowered;
}

// The script function, so that a script of that name answers in its place.
bool RandomLocationAround(const ICmpAI& ai, const KVGameObj& building, F32 distance)
{
   const hw2terr::WorldRect area = KVG::AIScript::FootprintArea(building, distance);
   // The console call answers in text, which dAtob turns into the bool.
   return dAtob(
      Con::executef("SetPathForRandomLocation", S32(ai.getId()), area.x0, area.y0, area.x1, area.y1));
}

} // namespace

ConsoleFunction(
   SetPathForTeamBuilding, bool, 2, 2,
   "SetPathForTeamBuilding(ai) asks for a path to the door of a random building of the settler's "
   "team (false).")
{
   return WithAI("SetPathForTeamBuilding", __FILE__, argv[1], false, [](ICmpAI& ai) {
      const KVGameObj* const owner = KVG::AIScript::OwnerOf(ai);
      // An owner without a team ends here, before any building is looked up.
      if (!owner || !owner->HasTeam())
         return false;
      const std::vector<KVGameObj*> buildings = KVG::AIScript::TeamBuildings(owner->GetTeam());
      if (buildings.empty())
         return false;
      // The remainder relies on the empty test above. There is a single draw: if the chosen object
      // has no building component, the answer is false and no other is tried.
      const KVGameObj* const chosen = buildings[size_t(dRand()) % buildings.size()];
      const KVG::ICmpBuilding* const building = KVG::AIScript::BuildingOf(chosen->getId());
      if (!building)
         return false;
      const Point3F door = building->GetDoorPosition();
      return ai.RequestPath(door.x, door.y);
   });
}

ConsoleFunction(SetPathForBuilding, bool, 4, 4,
                "SetPathForBuilding(ai, building, distance) finds a path to a random reachable point within "
                "distance of the building's footprint (false).")
{
   const KVGameObj* const building = KVG::AIScript::FindObject(argv[2]);
   const F32 distance = F32(dAtof(argv[3]));
   // The pathing itself is not used, but asking for it makes an AI without one answer false before
   // the script function is called. The building was looked up outside, so its null test belongs
   // in the lambda.
   return WithPathing("SetPathForBuilding", __FILE__, argv[1], false, [&](ICmpAI& ai, AIPathing&) {
      return building && RandomLocationAround(ai, *building, distance);
   });
}

ConsoleFunction(
   SetPathForNearestTeamBuilding, bool, 4, 5,
   "SetPathForNearestTeamBuilding(ai, types, team [, distance]) sends the settler to the nearest "
   "producing building of the team whose kind is named in types and whose door the land connects "
   "to it: to its door, or within distance of its footprint (false when there is none).")
{
   // Both this list and each building's kind are lowered, so the match ignores case.
   const std::string types = Lower(argv[2]);
   const S32 team = dAtoi(argv[3]);
   // The count includes the function's own name, so 5 means a distance was given. A distance of 0
   // still asks for a point around the footprint, while leaving it out asks for the door.
   const bool around = argc == 5;
   const F32 distance = around ? F32(dAtof(argv[4])) : 0.0f;
   return WithPathing("SetPathForNearestTeamBuilding", __FILE__, argv[1], false, [&](ICmpAI& ai, AIPathing&) {
      const KVGameObj* const owner = KVG::AIScript::OwnerOf(ai);
      if (!owner)
         return false;
      const Point3F at = owner->getPosition();
      const KVGameObj* nearest = nullptr;
      Point3F nearestDoor;
      F32 nearestDistance = 0.0f;
      for (const KVGameObj* const candidate : KVG::AIScript::TeamBuildings(team)) {
         const KVG::ICmpBuilding* const building = KVG::AIScript::BuildingOf(candidate->getId());
         if (!building || building->GetState() != GameConstants::Production)
            continue;
         const std::string kind = Lower(KVG::AIScript::TypeName(*candidate));
         // The kind only has to occur somewhere in the list, so "Bank Saloon" admits a building
         // named "Bank" whatever separates the words. An empty kind would be found in every
         // string, hence its own test.
         if (kind.empty() || types.find(kind) == std::string::npos)
            continue;
         const Point3F door = building->GetDoorPosition();
         // This comes before the distance comparison, so a close building that the land does not
         // connect cannot beat a farther reachable one.
         if (!AIPathing::LandConnected(Point2F(at.x, at.y), Point2F(door.x, door.y)))
            continue;
         // Squared lengths order the same way as lengths and need no root. This is the straight
         // line to the door, height included, not the length of the walk.
         const F32 squared = (door - at).lenSquared();
         // The null test admits the first match whatever the starting distance; after that the
         // strict comparison keeps the earlier of two equally near buildings.
         if (!nearest || squared < nearestDistance) {
            nearest = candidate;
            nearestDoor = door;
            nearestDistance = squared;
         }
      }
      if (!nearest)
         return false;
      if (around)
         return RandomLocationAround(ai, *nearest, distance);
      // Called by its script name, like the random location, and that function checks the land
      // connection again before it asks for the path.
      return dAtob(Con::executef("SetPathToSpotAccurate", S32(ai.getId()), nearestDoor.x, nearestDoor.y));
   });
}
