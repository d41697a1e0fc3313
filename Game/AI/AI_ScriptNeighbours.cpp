// The searches for allies and enemies around a settler: the occupants of its grid's cells
// within its sight (or its threat radius), in the grid's order; the first that passes decides.

#include "Game/AI/AI_Script.h"

#include <algorithm>
#include <vector>

#include "Game/AI/Combat/AI_ICombatManager.h"
#include "Game/AI/Pathing/AI_Pathing.h"
#include "Game/AI/Pathing/AI_PathingGrid.h"
#include "Game/Components/com_ccmpai.h"
#include "Game/Components/com_icmpcombat.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/ObjectSystem/os_objectman.h"

namespace KVG::AIScript {

namespace {

const ICmpCombat* CombatOf(const ObjectMan& manager, SimObjectId id)
{
   return dynamic_cast<const ICmpCombat*>(manager.FindInterface(id, IID_COMBAT));
}

// Team 0 takes no side: teams 1 and 2 are enemies, but 0 and 2 are not, whichever of them is the
// owner.
bool IsEnemy(const KVGameObj& owner, const KVGameObj& other)
{
   return owner.GetTeam() != 0 && other.GetTeam() != 0 && other.GetTeam() != owner.GetTeam();
}

bool Passes(Neighbour query, const ObjectMan& manager, const KVGameObj& owner, const KVGameObj& other)
{
   // The owner can be among its own grid's occupants, so it is excluded by id. Unlike in IsEnemy,
   // team 0 is no exception here: two units on it count as allies.
   const bool ally = other.GetTeam() == owner.GetTeam() && other.getId() != owner.getId();
   switch (query) {
   case Neighbour::AttackingAlly: {
      if (!ally)
         return false;
      ICmpAI* const ai = dynamic_cast<ICmpAI*>(manager.FindInterface(other.getId(), IID_AI));
      return ai && ai->GetCurrentActionName() == "attack";
   }
   case Neighbour::AllyUnderAttack: return ally && ICombatMan::Get().IsUnderAttack(other.getId());
   // Both queries share this test; what sets them apart is the radius chosen in FindNeighbour.
   case Neighbour::ThreatEnemy:
   case Neighbour::VisibleEnemy:
      return IsEnemy(owner, other) && CombatOf(manager, other.getId()) && other.GetHealth() > 0.0f;
   case Neighbour::AnyEnemyInSight: return IsEnemy(owner, other) && CombatOf(manager, other.getId());
   }
   return false;
}

} // namespace

SimObjectId FindNeighbour(CCmpAI& ai, Neighbour query)
{
   const ObjectMan* const manager = ObjectMan::GetInstance();
   AIPathing* const pathing = PathingOf(ai);
   const AIPathingGrid* const grid = pathing ? GridOf(*pathing) : nullptr;
   const KVGameObj* const owner = OwnerOf(ai);
   if (!manager || !grid || !owner)
      return 0;

   F32 radius = owner->GetSightRange();
   if (query == Neighbour::ThreatEnemy) {
      const ICmpCombat* const combat = CombatOf(*manager, owner->getId());
      if (!combat)
         return 0;
      // The threat radius can only narrow the search: with sight 30 and threat 12 it is 12, with
      // sight 8 it stays 8.
      radius = std::min(radius, combat->threatRadius);
   }

   const Point2F at = PlanarPosition(*owner);
   std::vector<S32> candidates;
   // The area is a square of whole cells, not a circle. With radius 10, an occupant offset by (9,
   // 9) is included although it is about 12.7 away.
   grid->OccupantsInRect(hw2terr::WorldToFootprintCell(at.x - radius, at.y - radius),
                         hw2terr::WorldToFootprintCell(at.x + radius, at.y + radius), &candidates);
   for (const S32 id : candidates) {
      const KVGameObj* const other = GameObjectFromId(SimObjectId(id));
      // An id whose object is gone is skipped. The first to pass in the grid's order is returned,
      // which need not be the nearest.
      if (other && Passes(query, *manager, *owner, *other))
         return other->getId();
   }
   return 0;
}

} // namespace KVG::AIScript
