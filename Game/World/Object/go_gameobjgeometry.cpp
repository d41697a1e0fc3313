// A game object's geometry beyond its footprint: the turn about z, the hot spots settlers
// occupy, the ray cast against its box and the area-selection test.

#include <cmath>

#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjdata.h"
#include "Game/World/Object/go_placementservices.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/core/random.h"
#include "engine/scene/rayInfo.h"

namespace KVG {

namespace {

// Lets the box tests below loop over the axes: 0 is x, 1 is y, anything else z.
F32 Axis(const Point3F& p, S32 axis)
{
   return axis == 0 ? p.x : (axis == 1 ? p.y : p.z);
}

} // namespace

// Replaces the whole rotation, so a tilt about x or y is lost. The position is copied over first
// because the new matrix carries only the turn.
void KVGameObj::SetRotationZ(F32 angle)
{
   MatrixF turned = MatrixF::makeRotationZ(angle);
   turned.setPosition(getTransform().getPosition());
   setTransform(turned);
}

//------------------------------------------------------------------------------------------
// Hot spot occupants

bool KVGameObj::IsHotSpotOccupied(S32 i) const
{
   for (const auto& occupant : hotSpotOccupants)
      if (occupant.first == i)
         return true;
   return false;
}

// Appends without testing i, so the caller picks a free spot beforehand, as GetAvailableHotSpot
// does. The answer is always true.
bool KVGameObj::OccupyHotSpot(S32 i, SimObjectId objectId)
{
   hotSpotOccupants.push_back(std::make_pair(i, objectId));
   return true;
}

void KVGameObj::UnoccupyHotSpot(SimObjectId objectId)
{
   // Zero is the id of no object. Below, only the first entry of the object is removed.
   if (objectId == 0)
      return;
   for (U32 i = 0; i < hotSpotOccupants.size(); i++)
      if (hotSpotOccupants[i].second == objectId) {
         hotSpotOccupants.erase(i);
         return;
      }
}

S32 KVGameObj::GetObjectHotSpot(SimObjectId objectId) const
{
   for (const auto& occupant : hotSpotOccupants)
      if (occupant.second == objectId)
         return occupant.first;
   return -1;
}

S32 KVGameObj::CountAvailableHotSpots() const
{
   // Target buildings have their free places counted by the placement services; for other objects
   // it is declared spots less occupants, so 4 spots with 1 occupant give 3.
   if (HasComponent(CID_TARGETBUILDING))
      return IPlacementServices::Get().CountAvailableTargets(this);
   const KVGameObjData* data = GetGameObjData();
   const S32 spots = data ? data->GetHotSpotCount() : 0;
   return spots - S32(hotSpotOccupants.size());
}

// Answers -1 when there are as many occupants as spots, which covers an object without spots. An
// empty object gives a random spot. Otherwise a coin toss picks the end to scan from: with 5 spots
// and 0 and 3 taken, the answer is 1 or 4.
S32 KVGameObj::GetAvailableHotSpot() const
{
   const KVGameObjData* data = GetGameObjData();
   const S32 spots = data ? data->GetHotSpotCount() : 0;
   if (S32(hotSpotOccupants.size()) == spots)
      return -1;
   if (hotSpotOccupants.empty())
      return spots > 0 ? dRand() % spots : -1;
   if (dRand() & 1) {
      for (S32 i = 0; i < spots; i++)
         if (!IsHotSpotOccupied(i))
            return i;
   } else {
      for (S32 i = spots - 1; i >= 0; i--)
         if (!IsHotSpotOccupied(i))
            return i;
   }
   return -1;
}

//------------------------------------------------------------------------------------------
// Ray cast

bool KVGameObj::castRay(const Point3F& start, const Point3F& end, RayInfo* info)
{
   // Clips the segment against the box one axis at a time, in object space. entry and exit are
   // fractions of the way from start to end. For a box from -1 to 1 on x and a ray from -3 to 5,
   // entry becomes 2/8 = 0.25 and exit 4/8 = 0.5.
   const Box3F& box = getObjBox();
   F32 entry = 0.0f;
   F32 exit = 1.0f;
   for (S32 axis = 0; axis < 3; axis++) {
      const F32 s = Axis(start, axis);
      const F32 e = Axis(end, axis);
      const F32 lo = Axis(box.minExtents, axis);
      const F32 hi = Axis(box.maxExtents, axis);
      // Both ends beyond the same side is a miss. It also keeps the divisions below from dividing
      // by zero, since s and e then lie on different sides of the face used.
      if ((s < lo && e < lo) || (s > hi && e > hi))
         return false;
      if (s < lo)
         entry = std::max(entry, (lo - s) / (e - s));
      else if (s > hi)
         entry = std::max(entry, (hi - s) / (e - s));
      if (e > hi)
         exit = std::min(exit, (hi - s) / (e - s));
      else if (e < lo)
         exit = std::min(exit, (lo - s) / (e - s));
   }
   // The ray leaves the box's range on one axis before it enters it on another, as with entry 0.6
   // from x and exit 0.4 from y.
   if (entry > exit)
      return false;

   // For a shape with line-of-sight details the box was only a quick rejection; the parent's cast
   // decides.
   const ShapeBaseData* shapeData = dynamic_cast<const ShapeBaseData*>(getDataBlock());
   if (shapeData && shapeData->getLOSDetailCount() > 0)
      return Parent::castRay(start, end, info);

   if (info) {
      // A ray starting inside the box has entry 0, so the hit is at start itself.
      info->t = entry;
      // Points back along the ray rather than out of the face that was hit. A ray of almost no
      // length is left unnormalized, to avoid dividing by nearly zero.
      Point3F normal = start - end;
      if (normal.len() > 0.0001f)
         normal.normalize();
      // In object space: the container turns it into the world.
      info->normal = normal;
      info->object = this;
      info->point = start + (end - start) * entry;
      info->material = 0;
   }
   return true;
}

//------------------------------------------------------------------------------------------
// Area selection

namespace {

// Distance from which a point counts as in front, that is outside. Points on a plane or less than
// this before it still count as inside.
constexpr F32 kInFront = 0.005f;

// Bit i: the point is in front of plane i.
U32 FrontMask(const PlaneF planes[4], const Point3F& p)
{
   U32 mask = 0;
   for (U32 i = 0; i < 4; i++)
      if (planes[i].distToPlane(p) >= kInFront)
         mask |= 1u << i;
   return mask;
}

// The opposite of a FrontMask bit, with the same threshold, so that both agree about points close
// to a plane.
bool BehindPlane(const PlaneF& plane, const Point3F& p)
{
   return plane.distToPlane(p) < kInFront;
}

} // namespace

// Tests the world box against the volume bounded by four side planes, whose inside is behind all
// of them. Only living objects of the player's team that are not healing qualify, and drunk
// characters are left out. The numbered steps run from cheap to costly, and the first one that can
// decide returns.
bool KVGameObj::inSelectionVolume(const PlaneF planes[4], const Point3F nearPts[4], U32) const
{
   if (!IsOnTeam(OST_PLAYER) || isHealing || health <= 0.0f)
      return false;
   ObjectMan* manager = ObjectMan::GetInstance();
   if (manager && manager->IsCharacter(getId()) && IPlacementServices::Get().IsDrunk(this))
      return false;

   const Box3F& box = getWorldBox();
   Point3F corners[8];
   U32 masks[8];
   for (U32 i = 0; i < 8; i++) {
      // Bits 0, 1 and 2 of i choose the maximum on x, y and z: corner 5 is max x, min y, max z.
      // Corners whose numbers differ in one bit therefore share an edge, which step 3 relies on.
      corners[i].set(i & 1 ? box.maxExtents.x : box.minExtents.x, i & 2 ? box.maxExtents.y : box.minExtents.y,
                     i & 4 ? box.maxExtents.z : box.minExtents.z);
      masks[i] = FrontMask(planes, corners[i]);
   }
   // 1. All corners in front of one plane.
   for (U32 p = 0; p < 4; p++) {
      bool allInFront = true;
      for (U32 i = 0; i < 8 && allInFront; i++)
         allInFront = (masks[i] & (1u << p)) != 0;
      if (allInFront)
         return false;
   }
   // 2. A corner inside.
   for (U32 i = 0; i < 8; i++)
      if (masks[i] == 0)
         return true;
   // 3. A box edge cut by a separating plane at a point inside the two planes beside it.
   for (U32 a = 0; a < 8; a++)
      for (U32 bit = 1; bit < 8; bit <<= 1) {
         const U32 b = a | bit;
         // b equals a when the bit was already set, so each of the 12 edges comes up once. Equal
         // masks mean that no plane separates the two ends.
         if (b == a || masks[a] == masks[b])
            continue;
         for (U32 p = 0; p < 4; p++) {
            if (((masks[a] ^ masks[b]) & (1u << p)) == 0)
               continue;
            const F32 da = planes[p].distToPlane(corners[a]);
            const F32 db = planes[p].distToPlane(corners[b]);
            if (da == db)
               continue;
            // Where the distance falls to zero along the edge: da 3 and db -1 give 0.75. Ends that
            // differ only by the threshold, such as 0.006 and 0.002, give 1.5 and are skipped
            // below.
            const F32 t = da / (da - db);
            if (t < 0.0f || t > 1.0f)
               continue;
            const Point3F cut = corners[a] + (corners[b] - corners[a]) * t;
            // The neighbours are p - 1 and p + 1 around the ring, so the planes must come in order
            // around the volume.
            if (BehindPlane(planes[(p + 3) % 4], cut) && BehindPlane(planes[(p + 1) % 4], cut))
               return true;
         }
      }
   // 4. An edge of the volume through a face of the box.
   Point3F normalSum;
   for (U32 p = 0; p < 4; p++)
      normalSum += planes[p].getNormal();
   for (U32 p = 0; p < 4; p++) {
      const PlaneF& one = planes[p];
      const PlaneF& two = planes[(p + 1) % 4];
      // Two neighbouring side planes meet in an edge of the volume, which runs along the cross
      // product of their normals. Parallel planes have no such edge.
      Point3F dir = mCross(one.getNormal(), two.getNormal());
      if (dir.len() <= 0.0f)
         continue;
      // The volume opens away from the way its side normals lean.
      const F32 lean = mDot(dir, normalSum);
      if (lean > 0.0f)
         dir = -dir;
      // When the normals cancel out, as with parallel opposite sides, the lean tells no direction,
      // so hits on either side of the near corner are accepted.
      const bool bothWays = std::fabs(lean) < 1e-6f;
      // The near corner on both planes.
      const Point3F* origin = &nearPts[0];
      F32 best = 1e30f;
      for (U32 i = 0; i < 4; i++) {
         // Zero for a point lying on both planes. Taking the smallest sum means that the near
         // points need not be in the order of the planes.
         const F32 off = std::fabs(one.distToPlane(nearPts[i])) + std::fabs(two.distToPlane(nearPts[i]));
         if (off < best) {
            best = off;
            origin = &nearPts[i];
         }
      }
      for (S32 axis = 0; axis < 3; axis++) {
         // An edge parallel to this pair of faces cannot cross them, and the division below would
         // be by zero.
         if (Axis(dir, axis) == 0.0f)
            continue;
         for (const F32 face : {Axis(box.minExtents, axis), Axis(box.maxExtents, axis)}) {
            const F32 t = (face - Axis(*origin, axis)) / Axis(dir, axis);
            // Negative t lies before the near corner, outside the volume.
            if (t < 0.0f && !bothWays)
               continue;
            const Point3F cut = *origin + dir * t;
            // The other two axes, for example 0 and 1 for axis 2. The cut already lies on the
            // face's plane, so only these decide whether it is within the face.
            const S32 u = (axis + 1) % 3;
            const S32 v = (axis + 2) % 3;
            if (Axis(cut, u) >= Axis(box.minExtents, u) && Axis(cut, u) <= Axis(box.maxExtents, u) &&
                Axis(cut, v) >= Axis(box.minExtents, v) && Axis(cut, v) <= Axis(box.maxExtents, v))
               return true;
         }
      }
   }
   return false;
}

} // namespace KVG
