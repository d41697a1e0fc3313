// The group move: several objects sent to one point spread around it in formation.

#include <algorithm>
#include <cmath>

#include "Game/AI/AI_Flock.h"
#include "Game/AI/AI_Manager.h"
#include "Game/AI/State/AI_Structures.h"
#include "Game/Components/com_icmpai.h"
#include "Game/World/Object/go_gameobj.h"
#include "engine/core/random.h"

namespace KVG {

namespace {

// Turns one move order for many objects into a separate order for each. GroupMove collects the
// positions of the ids that still have an object, Spread makes offsets around the target from
// them, and PerformMove gives each object its "move" action. Spread sorts the offsets by distance
// from the mean position, shortens or stretches them to length 1, then pushes each outward until
// it clears the earlier ones.
constexpr F32 kOnCentre = 0.0001f;
// An offset no larger than this in both x and y has no usable direction in the plane and is not
// pushed.
constexpr F32 kMovable = 0.0002f;
// Enough for any formation; only a guard against an offset that can never clear.
constexpr S32 kMaxPushes = 100000;

F32 Distance2D2(const Point3F& a, const Point3F& b)
{
   const F32 dx = a.x - b.x;
   const F32 dy = a.y - b.y;
   return dx * dx + dy * dy;
}

Point3F Normalised(const Point3F& v)
{
   const F32 length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
   return length > 0.0f ? Point3F(v.x / length, v.y / length, v.z / length) : v;
}

void PerformMove(S32 objectId, F32 x, F32 y, S32 targetId)
{
   ICmpAI* const ai = AIComponentOf(SimObjectId(objectId));
   if (!ai)
      return;
   AIParams params;
   params.x = x;
   params.y = y;
   params.target = targetId;
   ai->PerformAction("move", &params);
}

} // namespace

std::vector<AI_Flock::Spot> AI_Flock::Spread(const std::vector<Point3F>& positions)
{
   std::vector<Spot> spots;
   if (positions.empty())
      return spots;
   Point3F centre(0.0f, 0.0f, 0.0f);
   for (const Point3F& p : positions)
      centre += p;
   centre /= F32(positions.size());

   for (S32 i = 0; i < S32(positions.size()); ++i)
      spots.push_back({i, positions[size_t(i)] - centre});
   std::stable_sort(spots.begin(), spots.end(), [&](const Spot& a, const Spot& b) {
      return Distance2D2(positions[size_t(a.index)], centre) <
             Distance2D2(positions[size_t(b.index)], centre);
   });

   bool firstOnCentre = true;
   for (Spot& spot : spots) {
      Point3F& o = spot.offset;
      // Squares are compared, so 0.0001 means within 0.01 of the centre on each axis.
      if (o.x * o.x <= kOnCentre && o.y * o.y <= kOnCentre && o.z * o.z <= kOnCentre) {
         if (firstOnCentre) {
            firstOnCentre = false;
            continue;
         }
         const F32 x = F32(dRand()) / 32767.0f;
         const F32 y = F32(dRand()) / 32767.0f;
         // Two zero draws give no direction to normalise, so the x axis is used.
         o = (x == 0.0f && y == 0.0f) ? Point3F(1.0f, 0.0f, 0.0f) : Normalised(Point3F(x, y, 0.0f));
      } else {
         o = Normalised(o);
      }
   }

   const F32 spacing2 = kSpacing * kSpacing;
   S32 pushes = 0;
   // Objects at x = 0, 2 and 6 have their centre at 2.67 and start as offsets -1 (for 2), -1 (for
   // 0) and 1 (for 6). The second is 0 away from the first, so it is pushed by sqrt(4) = 2 to -3;
   // the third is already 2 from the first and stays.
   for (size_t k = 1; k < spots.size();) {
      Point3F& o = spots[k].offset;
      F32 most = -1.0f;
      for (size_t l = 0; l < k; ++l)
         most = std::max(most, spacing2 - Distance2D2(o, spots[l].offset));
      if (most > 0.0f && (std::fabs(o.x) > kMovable || std::fabs(o.y) > kMovable) && ++pushes < kMaxPushes) {
         o += Normalised(o) * std::sqrt(most);
         continue; // the same spot against every earlier one again
      }
      ++k;
   }
   return spots;
}

void AI_Flock::GroupMove(const std::vector<S32>& objects, const Point2F& target, S32 targetId)
{
   if (objects.empty())
      return;
   if (objects.size() == 1) {
      PerformMove(objects.front(), target.x, target.y, targetId);
      return;
   }
   std::vector<S32> present;
   std::vector<Point3F> positions;
   for (const S32 id : objects)
      if (const KVGameObj* const object = GameObjectFromId(SimObjectId(id))) {
         present.push_back(id);
         positions.push_back(object->getPosition());
      }
   // The index counts positions, and present was filled in step with it, so ids without an object
   // shift nothing. If only one object is left, it is its own centre and goes to the target
   // itself.
   for (const Spot& spot : Spread(positions))
      PerformMove(present[size_t(spot.index)], target.x + spot.offset.x, target.y + spot.offset.y, targetId);
}

} // namespace KVG
