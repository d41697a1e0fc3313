#pragma once
// Axis-aligned boxes and spheres. Boxes are closed: points on a face are contained, and
// boxes that share only a face overlap.

#include "engine/core/mMath.h"
#include "engine/core/mPoint.h"
#include "engine/core/types.h"

class Box3F
{
public:
   Point3F minExtents;
   Point3F maxExtents;

   constexpr Box3F() = default;
   constexpr Box3F(const Point3F& in_min, const Point3F& in_max) : minExtents(in_min), maxExtents(in_max) {}
   constexpr Box3F(F32 xMin, F32 yMin, F32 zMin, F32 xMax, F32 yMax, F32 zMax)
      : minExtents(xMin, yMin, zMin), maxExtents(xMax, yMax, zMax)
   {
   }

   void set(const Point3F& in_min, const Point3F& in_max)
   {
      minExtents = in_min;
      maxExtents = in_max;
   }

   // A box whose min equals its max on some axis (a flat box, or a point) is still valid.
   bool isValidBox() const
   {
      return minExtents.x <= maxExtents.x && minExtents.y <= maxExtents.y && minExtents.z <= maxExtents.z;
   }

   bool isContained(const Point3F& p) const
   {
      return p.x >= minExtents.x && p.x <= maxExtents.x && p.y >= minExtents.y && p.y <= maxExtents.y &&
             p.z >= minExtents.z && p.z <= maxExtents.z;
   }
   bool isContained(const Box3F& b) const { return isContained(b.minExtents) && isContained(b.maxExtents); }
   bool isOverlapped(const Box3F& b) const
   {
      return b.minExtents.x <= maxExtents.x && b.maxExtents.x >= minExtents.x &&
             b.minExtents.y <= maxExtents.y && b.maxExtents.y >= minExtents.y &&
             b.minExtents.z <= maxExtents.z && b.maxExtents.z >= minExtents.z;
   }

   F32 len_x() const { return maxExtents.x - minExtents.x; }
   F32 len_y() const { return maxExtents.y - minExtents.y; }
   F32 len_z() const { return maxExtents.z - minExtents.z; }
   Point3F getCenter() const { return (minExtents + maxExtents) * 0.5f; }
   void getCenter(Point3F* center) const { *center = getCenter(); }

   // Grows the box to take in p (or b).
   void extend(const Point3F& p)
   {
      minExtents.set(getMin(minExtents.x, p.x), getMin(minExtents.y, p.y), getMin(minExtents.z, p.z));
      maxExtents.set(getMax(maxExtents.x, p.x), getMax(maxExtents.y, p.y), getMax(maxExtents.z, p.z));
   }
   void extend(const Box3F& b)
   {
      extend(b.minExtents);
      extend(b.maxExtents);
   }

   // Clips this box to b. Returns whether they overlap; when they do not, this box is left
   // inverted on the separating axis, so isValidBox() is false.
   bool intersect(const Box3F& b)
   {
      minExtents.set(getMax(minExtents.x, b.minExtents.x), getMax(minExtents.y, b.minExtents.y),
                     getMax(minExtents.z, b.minExtents.z));
      maxExtents.set(getMin(maxExtents.x, b.maxExtents.x), getMin(maxExtents.y, b.maxExtents.y),
                     getMin(maxExtents.z, b.maxExtents.z));
      return isValidBox();
   }

   // Slab test of the segment start..end. On a hit, *t is the entry parameter in [0, 1] and
   // *normal the outward normal of the face the segment enters through (either may be null).
   // A start on the surface hits with t = 0 when the segment goes inward or runs along the
   // face it lies on; a start strictly inside the box, or on the surface going outward, is
   // no hit. A zero-length segment hits only when it lies on the surface.
   bool collideLine(const Point3F& start, const Point3F& end, F32* t, Point3F* normal) const;
   // Whether the part t in [0, maxT] of the segment start..end passes through the closed box
   // (a start inside counts).
   bool overlapsSegment(const Point3F& start, const Point3F& end, F32 maxT = 1.0f) const;

   constexpr bool operator==(const Box3F& b) const
   {
      return minExtents == b.minExtents && maxExtents == b.maxExtents;
   }
   constexpr bool operator!=(const Box3F& b) const { return !(*this == b); }
};

class SphereF
{
public:
   Point3F center;
   F32 radius = 0.0f;

   constexpr SphereF() = default;
   constexpr SphereF(const Point3F& in_center, F32 in_radius) : center(in_center), radius(in_radius) {}

   void set(const Point3F& in_center, F32 in_radius)
   {
      center = in_center;
      radius = in_radius;
   }
   // Points on the surface are contained.
   bool isContained(const Point3F& p) const { return (p - center).lenSquared() <= radius * radius; }
   // Touching spheres intersect.
   bool isIntersecting(const SphereF& s) const
   {
      const F32 r = radius + s.radius;
      return (s.center - center).lenSquared() <= r * r;
   }
};
