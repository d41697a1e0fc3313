/*
 * Keeps ids and turns them into objects only when a question needs them. Lookups by index go
 * through GetIdAt and then ResolveGameObject, while the position queries first gather the
 * positions of the ids that still resolve. GetDensestPoint adds the camera's ground corners and
 * eye to those positions and leaves the choice to DensestPointOf, which uses no list state. Dead
 * ids are not pruned here, so sizes and indexes go on counting them.
 */
#include "Game/World/Object/go_gameobjlist.h"

#include <algorithm>
#include <cmath>

#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_igodcamera.h"
#include "engine/core/random.h"
#include "engine/sim/simBase.h"

namespace KVG {

IMPLEMENT_CONOBJECT(KVGameObjList);

namespace {

KVGameObj* AsGameObject(SimObject* object)
{
   // A null object casts to null, so callers can pass a lookup's result straight in.
   return dynamic_cast<KVGameObj*>(object);
}

Point3F PositionOf(const KVGameObj* object)
{
   return object->getPosition();
}

// The positions of the listed objects that resolve, in list order.
std::vector<Point3F> ResolvedPositions(const std::vector<S32>& ids)
{
   std::vector<Point3F> positions;
   positions.reserve(ids.size());
   for (S32 id : ids)
      if (const KVGameObj* object = KVGameObjList::ResolveGameObject(id))
         positions.push_back(PositionOf(object));
   return positions;
}

} // namespace

// Only the ids are copied; the base is built fresh, so the copy does not take over the other's
// SimObject state.
KVGameObjList::KVGameObjList(const KVGameObjList& other) : Parent(), ids(other.ids) {}

KVGameObjList& KVGameObjList::operator=(const KVGameObjList& other)
{
   if (this != &other)
      ids = other.ids;
   return *this;
}

KVGameObj* KVGameObjList::ResolveGameObject(S32 id)
{
   // Refuses 0 and negative numbers before the conversion to SimObjectId; 0 is also what
   // FindGameObjectId gives for nothing found.
   if (id <= 0)
      return nullptr;
   return AsGameObject(Sim::findObject(SimObjectId(id)));
}

KVGameObj* KVGameObjList::FindGameObject(const char* nameOrId)
{
   if (!nameOrId || !*nameOrId)
      return nullptr;
   return AsGameObject(Sim::findObject(nameOrId));
}

S32 KVGameObjList::FindGameObjectId(const char* nameOrId)
{
   if (!nameOrId || !*nameOrId)
      return 0;
   SimObject* found = Sim::findObject(nameOrId);
   // getId is reached only after the cast succeeded, so found is not null there.
   return AsGameObject(found) ? S32(found->getId()) : 0;
}

bool KVGameObjList::GetIdAt(U32 index, S32& id) const
{
   if (index >= ids.size())
      return false;
   id = ids[index];
   return true;
}

bool KVGameObjList::GetObjectAt(U32 index, KVGameObj*& object) const
{
   S32 id = 0;
   if (!GetIdAt(index, id))
      return false;
   // A bad index leaves the caller's pointer untouched, but an id that does not resolve sets it to
   // null.
   object = ResolveGameObject(id);
   return object != nullptr;
}

bool KVGameObjList::GetRandomObject(KVGameObj*& object) const
{
   // Also keeps the modulo below from dividing by zero.
   if (ids.empty())
      return false;
   // Draws once and does not retry, so one dead id can give false although other ids would
   // resolve.
   return GetObjectAt(U32(dRand()) % GetSize(), object);
}

bool KVGameObjList::ContainsId(S32 id) const
{
   return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void KVGameObjList::AddId(S32 id)
{
   if (!ContainsId(id))
      ids.push_back(id);
}

void KVGameObjList::InsertIdAt(S32 id, U32 index)
{
   if (ContainsId(id))
      return;
   // An index equal to the size also lands here and appends.
   if (index >= ids.size())
      ids.push_back(id);
   else
      ids.insert(ids.begin() + index, id);
}

bool KVGameObjList::ReplaceIdAt(U32 index, S32 id)
{
   if (index >= ids.size())
      return false;
   ids[index] = id;
   return true;
}

void KVGameObjList::RemoveId(S32 id)
{
   // After ReplaceIdAt has made a duplicate, the later copies stay listed.
   const auto it = std::find(ids.begin(), ids.end(), id);
   if (it != ids.end())
      ids.erase(it);
}

Point3F KVGameObjList::GetCenter() const
{
   const std::vector<Point3F> positions = ResolvedPositions(ids);
   if (positions.empty())
      return Point3F(0.0f, 0.0f, 0.0f);
   Point3F sum(0.0f, 0.0f, 0.0f);
   for (const Point3F& p : positions)
      sum += p;
   // Divides by the positions found, not by the ids: with three ids and one deleted object the sum
   // is divided by 2.
   return sum / F32(positions.size());
}

Point3F KVGameObjList::GetDensestPoint(const IGodCamera& camera) const
{
   if (ids.empty())
      return Point3F(0.0f, 0.0f, 0.0f);
   F32 x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
   // Without a play view there is no window to count in.
   if (!camera.GetViewGroundCorners(x1, y1, x2, y2))
      return Point3F(0.0f, 0.0f, 0.0f);
   return DensestPointOf(ResolvedPositions(ids), x1, y1, x2, y2, camera.GetCameraPosition());
}

Point3F KVGameObjList::DensestPointOf(const std::vector<Point3F>& positions, F32 x1, F32 y1, F32 x2, F32 y2,
                                      const Point3F& eye)
{
   // The limit applies to each side of a position: corners at x 10 and 50 give 30, so the window
   // reaches 30 both ways. fabs lets the corners come in either order.
   const F32 windowWidth = 0.75f * std::fabs(x2 - x1);
   const F32 windowHeight = 0.75f * std::fabs(y2 - y1);

   S32 bestCount = 0;
   std::vector<Point3F> candidates; // each candidate's sum
   for (size_t i = 0; i < positions.size(); i++) {
      S32 count = 1;
      Point3F sum = positions[i];
      for (size_t j = 0; j < positions.size(); j++) {
         if (j == i)
            continue;
         if (std::fabs(positions[j].x - positions[i].x) <= windowWidth &&
             std::fabs(positions[j].y - positions[i].y) <= windowHeight) {
            count++;
            sum += positions[j];
         }
      }
      // A larger count discards the earlier candidates, so those kept all share bestCount and can
      // be divided by it below. With x at 0, 10 and 100 and a limit of 30 the counts are 2, 2 and
      // 1; the first two stay, each with sum 10 and mean 5.
      if (count > bestCount) {
         bestCount = count;
         candidates.clear();
      }
      if (count == bestCount)
         candidates.push_back(sum);
   }
   if (candidates.empty())
      return Point3F(0.0f, 0.0f, 0.0f);

   Point3F best = candidates[0] / F32(bestCount);
   F32 bestDistance = (best - eye).lenSquared();
   for (size_t k = 1; k < candidates.size(); k++) {
      const Point3F point = candidates[k] / F32(bestCount);
      const F32 distance = (point - eye).lenSquared();
      // The strict comparison keeps the earlier candidate on equal distances.
      if (distance < bestDistance) {
         best = point;
         bestDistance = distance;
      }
   }
   return best;
}

} // namespace KVG
