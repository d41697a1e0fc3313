// The script functions that read a settler's work, home and hunger, a building's door, and
// the buildings of the settler's team. An argument that names no AI component, building or
// character gives the fixed answer.

#include "Game/AI/AI_Script.h"
#include "Game/Components/com_ccmpcharacter.h"
#include "Game/Components/com_icmpai.h"
#include "Game/Components/com_icmpbuilding.h"
#include "Game/Components/com_icmpcharacter.h"
#include "Game/World/Object/go_gameobj.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/random.h"
#include "engine/core/stringFunctions.h"

using KVG::ICmpAI;
using KVG::ICmpCharacter;
using KVG::KVGameObj;

namespace {

// Null stands for both a name that finds no AI and an AI without a character, so the callers need
// a single test and cannot tell the two apart.
ICmpCharacter* CharacterOf(const char* ai)
{
   const ICmpAI* const found = KVG::AIScript::FindAI(ai);
   return found ? KVG::AIScript::CharacterOf(*found) : nullptr;
}

// (0, 0, 0) for an object that is no building.
Point3F DoorOf(const char* building)
{
   const KVGameObj* const object = KVG::AIScript::FindObject(building);
   // The building component is looked up by the object's id, so a found object can still end in a
   // null component.
   const KVG::ICmpBuilding* const component = object ? KVG::AIScript::BuildingOf(object->getId()) : nullptr;
   return component ? component->GetDoorPosition() : Point3F(0.0f, 0.0f, 0.0f);
}

} // namespace

ConsoleFunction(GetWorkplace, S32, 2, 2,
                "GetWorkplace(ai) is the id of the building the settler works at (0).")
{
   const ICmpCharacter* const character = CharacterOf(argv[1]);
   return character ? S32(character->GetWorkId()) : 0;
}

ConsoleFunction(GetHome, S32, 2, 2, "GetHome(ai) is the id of the building the settler lives in (0).")
{
   const ICmpCharacter* const character = CharacterOf(argv[1]);
   return character ? S32(character->GetHomeId()) : 0;
}

// The x and y are fetched by separate calls, each of which finds the building again. A 0 can also
// be a real coordinate, so it does not prove that the building is missing.
ConsoleFunction(GetBuildingDoorX, F32, 2, 2, "GetBuildingDoorX(building) is the x of its door (0).")
{
   return DoorOf(argv[1]).x;
}

ConsoleFunction(GetBuildingDoorY, F32, 2, 2, "GetBuildingDoorY(building) is the y of its door (0).")
{
   return DoorOf(argv[1]).y;
}

// For every argument this is the opposite of IsHomeless or IsJobless being true: both answer false
// without a character, where this one answers true.
ConsoleFunction(NeedsAreMet, bool, 2, 2,
                "NeedsAreMet(ai) is true when the settler has work and a home, and for anything that is no "
                "settler.")
{
   const ICmpCharacter* const character = CharacterOf(argv[1]);
   return !character || (character->GetWork() && character->GetHome());
}

ConsoleFunction(IsHungry, bool, 2, 2, "IsHungry(ai) is true while the settler's hunger is above 0 (false).")
{
   // The hunger is read through the concrete CCmpCharacter. A dynamic_cast of null gives null, so
   // the one test below covers a missing character and one of another class.
   const KVG::CCmpCharacter* const character = dynamic_cast<KVG::CCmpCharacter*>(CharacterOf(argv[1]));
   return character && character->GetHunger() > 0.0f;
}

ConsoleFunction(IsHomeless, bool, 2, 2, "IsHomeless(ai) is true for a settler without a home (false).")
{
   const ICmpCharacter* const character = CharacterOf(argv[1]);
   return character && !character->GetHome();
}

ConsoleFunction(IsJobless, bool, 2, 2, "IsJobless(ai) is true for a settler without work (false).")
{
   const ICmpCharacter* const character = CharacterOf(argv[1]);
   return character && !character->GetWork();
}

ConsoleFunction(TeamBuildingExists, bool, 3, 3,
                "TeamBuildingExists(ai, type) is true when a building of that kind of the settler's team "
                "produces (false).")
{
   const ICmpAI* const ai = KVG::AIScript::FindAI(argv[1]);
   const KVGameObj* const owner = ai ? KVG::AIScript::OwnerOf(*ai) : nullptr;
   // The team is checked before it is used to list buildings, so a settler without one gets false
   // without a search.
   if (!owner || !owner->HasTeam())
      return false;
   for (const KVGameObj* const candidate : KVG::AIScript::TeamBuildings(owner->GetTeam())) {
      const KVG::ICmpBuilding* const building = KVG::AIScript::BuildingOf(candidate->getId());
      // The state must be Production, so a building of the right kind in another state does not
      // count. The type name is compared without regard to case, and the first match ends the
      // search.
      if (building && building->GetState() == GameConstants::Production &&
          dStricmp(KVG::AIScript::TypeName(*candidate), argv[2]) == 0)
         return true;
   }
   return false;
}

ConsoleFunction(GetTeamBuildingWithinSight, S32, 2, 2,
                "GetTeamBuildingWithinSight(ai) is the id of a random building of the settler's team within "
                "its sight (0).")
{
   const ICmpAI* const ai = KVG::AIScript::FindAI(argv[1]);
   const KVGameObj* const owner = ai ? KVG::AIScript::OwnerOf(*ai) : nullptr;
   if (!owner)
      return 0;
   const F32 sight = owner->GetSightRange();
   const Point3F at = owner->getPosition();
   std::vector<const KVGameObj*> inSight;
   // The distance runs between the objects' positions, not to a door, and is compared squared to
   // spare the root. With a sight of 10, a building offset by (6, 8, 0) gives 100 against 100 and
   // still counts.
   for (const KVGameObj* const candidate : KVG::AIScript::TeamBuildings(owner->GetTeam()))
      if ((candidate->getPosition() - at).lenSquared() <= sight * sight)
         inSight.push_back(candidate);
   // This must come before the draw: with no entries the range would be 0 to -1 and there would be
   // nothing to index.
   if (inSight.empty())
      return 0;
   // Both ends of randI's range can be drawn, hence the size less 1. Drawing from the finished
   // list, rather than taking the first hit, lets any building in sight be chosen.
   return S32(inSight[size_t(gRandGen.randI(0, S32(inSight.size()) - 1))]->getId());
}
