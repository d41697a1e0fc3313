#pragma once
// Planes as n·p + d = 0 with a unit normal n = (x, y, z), so distToPlane is a true signed
// distance: positive on the side the normal points to (the front).

#include "engine/core/mMath.h"
#include "engine/core/mPoint.h"
#include "engine/core/types.h"

// What PlaneF::intersect answers for a segment parallel to the plane.
constexpr F32 PARALLEL_PLANE = 1e20f;

class PlaneF
{
public:
   enum Side
   {
      Front = 1,
      On = 0,
      Back = -1
   };

   F32 x = 0.0f;
   F32 y = 0.0f;
   F32 z = 0.0f;
   F32 d = 0.0f;

   constexpr PlaneF() = default;
   constexpr PlaneF(F32 in_x, F32 in_y, F32 in_z, F32 in_d) : x(in_x), y(in_y), z(in_z), d(in_d) {}
   PlaneF(const Point3F& point, const Point3F& normal) { set(point, normal); }
   PlaneF(const Point3F& p1, const Point3F& p2, const Point3F& p3) { set(p1, p2, p3); }

   // Taken as given: the normal should be unit length for distances to be metric.
   void set(F32 in_x, F32 in_y, F32 in_z, F32 in_d)
   {
      x = in_x;
      y = in_y;
      z = in_z;
      d = in_d;
   }
   // The plane through point facing along normal (normalised here). A zero normal gives the
   // null plane, on which every point lies.
   void set(const Point3F& point, const Point3F& normal)
   {
      Point3F n = normal;
      n.normalize();
      x = n.x;
      y = n.y;
      z = n.z;
      d = -mDot(n, point);
   }
   // The plane through three points; its normal is (p2 - p1) x (p3 - p1) normalised, so the
   // points run counter-clockwise seen from the front. Collinear points give the null plane.
   void set(const Point3F& p1, const Point3F& p2, const Point3F& p3) { set(p1, mCross(p2 - p1, p3 - p1)); }

   Point3F getNormal() const { return Point3F(x, y, z); }
   F32 distToPlane(const Point3F& p) const { return x * p.x + y * p.y + z * p.z + d; }

   // On within POINT_EPSILON of the plane.
   Side whichSide(const Point3F& p) const
   {
      const F32 dist = distToPlane(p);
      if (dist > POINT_EPSILON)
         return Front;
      if (dist < -POINT_EPSILON)
         return Back;
      return On;
   }

   // Parameter t where the line start + t (end - start) meets the plane, not limited to
   // [0, 1]; PARALLEL_PLANE when the segment is parallel to the plane (or has no length).
   F32 intersect(const Point3F& start, const Point3F& end) const
   {
      const F32 den = mDot(getNormal(), end - start);
      if (den == 0.0f)
         return PARALLEL_PLANE;
      return -distToPlane(start) / den;
   }

   // Flips the plane to face the other way.
   void neg()
   {
      x = -x;
      y = -y;
      z = -z;
      d = -d;
   }

   constexpr bool operator==(const PlaneF& o) const { return x == o.x && y == o.y && z == o.z && d == o.d; }
   constexpr bool operator!=(const PlaneF& o) const { return !(*this == o); }
};
