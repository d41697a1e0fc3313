// The AI manager's choices about the world: which building a bandit attack goes for, and which
// units make way for a newly placed building.

#include <set>
#include <vector>

#include "Game/AI/AI_Manager.h"
#include "Game/AI/AI_ManagerDisasters.h"
#include "Game/AI/Pathing/AI_Pathing.h"
#include "Game/AI/Pathing/AI_PathingGrid.h"
#include "Game/AI/State/AI_Structures.h"
#include "Game/Components/com_icmpai.h"
#include "Game/Components/com_icmpbuilding.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "Game/World/Object/go_objectdatabase.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/core/random.h"
#include "engine/terrain/hw2terrcommon.h"

namespace KVG {

namespace {

// This is compared with squared coordinates, so it means 0.01 along an axis: 0.005 squares to
// 0.000025 and still counts as the origin.
constexpr F32 kAtOrigin = 0.0001f;
constexpr S32 kScatterOnce = 8;

// Copies the pointers out first, so callers loop over a snapshot while the list itself may change.
// A null list gives an empty vector, and entries that yield no object are skipped.
std::vector<KVGameObj*> ObjectsOf(const KVGameObjList* list)
{
   std::vector<KVGameObj*> out;
   for (U32 i = 0; list && i < list->GetSize(); ++i) {
      KVGameObj* object = nullptr;
      if (list->GetObjectAt(i, object) && object)
         out.push_back(object);
   }
   return out;
}

// An object without a datablock, or with an unnamed one, matches no name.
bool IsNamed(const KVGameObj& object, const char* name)
{
   const SimObject* const data = object.getDataBlock();
   const char* const own = data ? data->getName() : nullptr;
   return own && String(own) == name;
}

bool IsCandidate(const KVGameObj& building)
{
   if (building.IsLinkObj() || building.GetTeam() != KVGameObj::OST_PLAYER)
      return false;
   const Point3F p = building.getPosition();
   // All three axes must be near zero for a building to be ruled out; one at (0, 50, 0) stays in
   // because 2500 is above the limit.
   if (p.x * p.x <= kAtOrigin && p.y * p.y <= kAtOrigin && p.z * p.z <= kAtOrigin)
      return false;
   const ObjectMan* const manager = ObjectMan::GetInstance();
   const ICmpBuilding* const component =
      manager ? dynamic_cast<const ICmpBuilding*>(manager->FindInterface(building.getId(), IID_BUILDING))
              : nullptr;
   return component && component->GetState() == ICmpBuilding::Production && component->IsFlammable();
}

// The empty test has to come first, since the remainder by a size of zero is undefined.
KVGameObj* RandomOf(const std::vector<KVGameObj*>& list)
{
   return list.empty() ? nullptr : list[size_t(dRand()) % list.size()];
}

} // namespace

// Sorts the eligible buildings into lists, settles whether the bandits share a target, then gives
// each living bandit its order. An id that is not a live bandit attack changes nothing.
void AIMan::ChooseBanditTarget(SimObjectId disasterId)
{
   IAIDisasters& known = IAIDisasters::Get();
   if (known.GetLiveKind(disasterId) != IAIDisasters::kBanditAttack)
      return;
   const KVObjectDatabase* const database = KVObjectDatabase::GetInstance();
   const KVGameObjList* const buildings =
      database ? database->GetList(KVObjectDatabase::ServerBuildings) : nullptr;
   // With no building list, or no eligible building further down, the bandits are removed rather
   // than left without a target.
   if (!buildings) {
      known.RemoveAllBandits(disasterId);
      return;
   }
   std::vector<KVGameObj*> all, banks, sheriffs;
   for (KVGameObj* const building : ObjectsOf(buildings)) {
      if (!IsCandidate(*building))
         continue;
      all.push_back(building);
      // Banks and sheriff's offices also stay in the full list, so a bandit drawing on its own can
      // still get one.
      if (IsNamed(*building, "Bank"))
         banks.push_back(building);
      if (IsNamed(*building, "SheriffsOffice"))
         sheriffs.push_back(building);
   }
   if (all.empty()) {
      known.RemoveAllBandits(disasterId);
      return;
   }
   // One target for every bandit, or none: each bandit draws its own from all candidates.
   KVGameObj* shared = nullptr;
   // Case 1 prefers a bank and falls back to a sheriff's office, case 2 takes only a sheriff's
   // office, and 0 leaves the target unshared. An empty list gives null, so in a town with neither
   // kind all three cases end in separate draws.
   switch (dRand() % 3) {
   case 1: shared = banks.empty() ? RandomOf(sheriffs) : RandomOf(banks); break;
   case 2: shared = RandomOf(sheriffs); break;
   default: break;
   }
   // The index advances only past a living bandit. After a drop the same index is read again
   // against a freshly fetched count, so the entry that moves into the gap is not passed over.
   for (S32 i = 0; i < known.GetBanditCount(disasterId);) {
      const SimObjectId bandit = known.GetBandit(disasterId, i);
      if (!bandit || !Sim::findObject(bandit)) {
         if (!known.DropBandit(disasterId, i))
            return; // the last one: the attack is over
         continue;
      }
      KVGameObj* const target = shared ? shared : RandomOf(all);
      // A bandit without an AI component gets no order but keeps its place in the list.
      if (ICmpAI* const ai = AIComponentOf(bandit)) {
         AIParams params;
         params.target = S32(target->getId());
         ai->PerformAction("bandit_attack", &params);
      }
      ++i;
   }
}

// The corners are inclusive footprint cells, with corner0 the lower one on both axes; the other
// way round no cell would match.
void AIMan::ScatterFromArea(const Point2I& corner0, const Point2I& corner1, const Point2I& door, S32 team)
{
   const AIPathingGrid* const land = GetPathingGrid("land");
   const KVObjectDatabase* const database = KVObjectDatabase::GetInstance();
   if (!land || !database)
      return;
   std::vector<KVGameObj*> covered;
   for (const KVObjectDatabase::ListKind kind :
        {KVObjectDatabase::ServerCharacters, KVObjectDatabase::ServerOther})
      for (KVGameObj* const object : ObjectsOf(database->GetList(kind))) {
         const Point3F p = object->getPosition();
         const Point2I cell = hw2terr::WorldToFootprintCell(p.x, p.y);
         // Being inside the rectangle is not enough: the land grid must also call the cell
         // blocked. With corners (10, 10) and (12, 13), a unit on blocked cell (12, 13) is
         // covered, one on (13, 13) is not.
         if (cell.x >= corner0.x && cell.x <= corner1.x && cell.y >= corner0.y && cell.y <= corner1.y &&
             land->IsCellBlocked(cell.x, cell.y))
            covered.push_back(object);
      }
   const Point3F target = hw2terr::FootprintCellToWorld(door.x, door.y);
   for (KVGameObj* const object : covered) {
      const S32 own = object->GetTeam();
      // Units of the given team and those without a side make way; units of any other team stay
      // where they are.
      if (own != KVGameObj::OST_NEUTRAL && own != KVGameObj::OST_NONE && own != team)
         continue;
      ICmpAI* const ai = AIComponentOf(object->getId());
      AIPathing* const pathing = ai ? dynamic_cast<AIPathing*>(ai->GetPathing()) : nullptr;
      if (!pathing)
         continue;
      // The bit is added before the action starts, and the OR keeps the options already set.
      pathing->SetOptions(pathing->GetOptions() | kScatterOnce);
      AIParams params;
      params.x = target.x;
      params.y = target.y;
      ai->PerformAction("scatter", &params);
   }
}

} // namespace KVG
