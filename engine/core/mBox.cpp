#include "engine/core/mBox.h"

#include <cmath>
#include <limits>

namespace {
bool isFinitePoint(const Point3F& p)
{
   return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

Point3F axisNormal(S32 axis, F32 sign)
{
   Point3F n;
   (axis == 0 ? n.x : (axis == 1 ? n.y : n.z)) = sign;
   return n;
}
// The segment start + t (end - start) against the box's three slabs: t where it enters the last
// slab and where it leaves the first, with the entry face's axis and outward sign. False when
// the segment runs parallel to a slab outside it.
struct SlabClip
{
   F32 tEnter = -std::numeric_limits<F32>::infinity();
   F32 tExit = std::numeric_limits<F32>::infinity();
   S32 enterAxis = -1;
   F32 enterSign = 0.0f;
};

bool clipToSlabs(const F32 s[3], const F32 e[3], const F32 lo[3], const F32 hi[3], SlabClip& clip)
{
   for (S32 i = 0; i < 3; i++) {
      const F32 d = e[i] - s[i];
      if (d == 0.0f) {
         // Parallel to this slab: either always within it or never.
         if (s[i] < lo[i] || s[i] > hi[i])
            return false;
         continue;
      }
      // The entry face is the low one when moving up the axis, the high one when moving down.
      F32 tNear = (lo[i] - s[i]) / d;
      F32 tFar = (hi[i] - s[i]) / d;
      F32 sign = -1.0f;
      if (d < 0.0f) {
         const F32 tmp = tNear;
         tNear = tFar;
         tFar = tmp;
         sign = 1.0f;
      }
      if (tNear > clip.tEnter) // ties keep the earlier axis
      {
         clip.tEnter = tNear;
         clip.enterAxis = i;
         clip.enterSign = sign;
      }
      if (tFar < clip.tExit)
         clip.tExit = tFar;
   }
   return true;
}
} // namespace

bool Box3F::collideLine(const Point3F& start, const Point3F& end, F32* t, Point3F* normal) const
{
   if (!isFinitePoint(start) || !isFinitePoint(end))
      return false;

   const F32 s[3] = {start.x, start.y, start.z};
   const F32 e[3] = {end.x, end.y, end.z};
   const F32 lo[3] = {minExtents.x, minExtents.y, minExtents.z};
   const F32 hi[3] = {maxExtents.x, maxExtents.y, maxExtents.z};

   SlabClip clip;
   if (!clipToSlabs(s, e, lo, hi, clip))
      return false;
   const F32 tEnter = clip.tEnter;
   const F32 tExit = clip.tExit;
   F32 enterSign = clip.enterSign;

   if (tEnter > tExit || tEnter > 1.0f || tExit < 0.0f)
      return false;

   Point3F n;
   if (tEnter >= 0.0f) {
      n = axisNormal(clip.enterAxis, enterSign);
   } else {
      // The start is inside every slab it moves through. It only counts as a hit when it
      // lies on a face it runs along, and the segment does not leave the box at once.
      if (!(tExit > 0.0f))
         return false;
      S32 faceAxis = -1;
      for (S32 i = 0; i < 3 && faceAxis < 0; i++) {
         if (e[i] != s[i])
            continue;
         if (s[i] == lo[i]) {
            faceAxis = i;
            enterSign = -1.0f;
         } else if (s[i] == hi[i]) {
            faceAxis = i;
            enterSign = 1.0f;
         }
      }
      if (faceAxis < 0)
         return false;
      n = axisNormal(faceAxis, enterSign);
   }

   if (t)
      *t = tEnter > 0.0f ? tEnter : 0.0f; // also turns -0 into 0
   if (normal)
      *normal = n;
   return true;
}

bool Box3F::overlapsSegment(const Point3F& start, const Point3F& end, F32 maxT) const
{
   const F32 s[3] = {start.x, start.y, start.z};
   const F32 e[3] = {end.x, end.y, end.z};
   const F32 lo[3] = {minExtents.x, minExtents.y, minExtents.z};
   const F32 hi[3] = {maxExtents.x, maxExtents.y, maxExtents.z};
   SlabClip clip;
   if (!clipToSlabs(s, e, lo, hi, clip))
      return false;
   return getMax(clip.tEnter, 0.0f) <= getMin(clip.tExit, maxT);
}
