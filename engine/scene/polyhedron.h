#pragma once
// A convex volume given by its bounding planes, normals facing out: a point is inside when it
// is behind (or on) every plane.

#include "engine/core/mBox.h"
#include "engine/core/mMatrix.h"
#include "engine/core/mPlane.h"
#include "engine/core/tVector.h"

class Polyhedron
{
public:
   Vector<PlaneF> planes;

   void addPlane(const PlaneF& plane) { planes.push_back(plane); }

   bool isContained(const Point3F& p) const
   {
      for (const PlaneF& plane : planes)
         if (plane.distToPlane(p) > 0.0f)
            return false;
      return true;
   }

   // Conservative overlap: false only when the box lies wholly in front of one plane.
   bool overlapsBox(const Box3F& box) const
   {
      for (const PlaneF& plane : planes) {
         // The box corner furthest behind the plane.
         const Point3F nearest(plane.x >= 0.0f ? box.minExtents.x : box.maxExtents.x,
                               plane.y >= 0.0f ? box.minExtents.y : box.maxExtents.y,
                               plane.z >= 0.0f ? box.minExtents.z : box.maxExtents.z);
         if (plane.distToPlane(nearest) > 0.0f)
            return false;
      }
      return true;
   }

   // The six faces of an axis-aligned box.
   void buildBox(const Box3F& box)
   {
      planes.clear();
      addPlane(PlaneF(-1.0f, 0.0f, 0.0f, box.minExtents.x));
      addPlane(PlaneF(1.0f, 0.0f, 0.0f, -box.maxExtents.x));
      addPlane(PlaneF(0.0f, -1.0f, 0.0f, box.minExtents.y));
      addPlane(PlaneF(0.0f, 1.0f, 0.0f, -box.maxExtents.y));
      addPlane(PlaneF(0.0f, 0.0f, -1.0f, box.minExtents.z));
      addPlane(PlaneF(0.0f, 0.0f, 1.0f, -box.maxExtents.z));
   }
};
