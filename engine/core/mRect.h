#pragma once
// Axis-aligned rectangles given as a corner point and an extent.
// A rectangle covers [point, point + extent) on each axis: the far edges are outside, so two
// rectangles that only share an edge neither overlap nor intersect. A rectangle with an
// extent that is not positive on both axes is empty (not valid).

#include "engine/core/mMath.h"
#include "engine/core/mPoint.h"
#include "engine/core/types.h"

class RectI
{
public:
   Point2I point;
   Point2I extent;

   constexpr RectI() = default;
   constexpr RectI(const Point2I& in_point, const Point2I& in_extent) : point(in_point), extent(in_extent) {}
   constexpr RectI(S32 x, S32 y, S32 w, S32 h) : point(x, y), extent(w, h) {}

   void set(const Point2I& in_point, const Point2I& in_extent)
   {
      point = in_point;
      extent = in_extent;
   }
   void set(S32 x, S32 y, S32 w, S32 h)
   {
      point.set(x, y);
      extent.set(w, h);
   }

   bool isValidRect() const { return extent.x > 0 && extent.y > 0; }

   bool pointInRect(const Point2I& pt) const
   {
      // Far edges in 64 bits: point + extent may not fit in 32.
      return pt.x >= point.x && (S64)pt.x < (S64)point.x + extent.x && pt.y >= point.y &&
             (S64)pt.y < (S64)point.y + extent.y;
   }

   // Whether the two rectangles share any area.
   bool overlaps(const RectI& o) const
   {
      return (S64)getMax(point.x, o.point.x) < getMin((S64)point.x + extent.x, (S64)o.point.x + o.extent.x) &&
             (S64)getMax(point.y, o.point.y) < getMin((S64)point.y + extent.y, (S64)o.point.y + o.extent.y);
   }

   // Whether o lies wholly inside this rectangle (edges may coincide).
   bool contains(const RectI& o) const
   {
      return o.point.x >= point.x && o.point.y >= point.y &&
             (S64)o.point.x + o.extent.x <= (S64)point.x + extent.x &&
             (S64)o.point.y + o.extent.y <= (S64)point.y + extent.y;
   }

   // Clips this rectangle to clip. Returns whether anything is left; when nothing is, this
   // becomes an empty rectangle (zero extent), so a caller that ignores the answer draws nothing.
   bool intersect(const RectI& clip)
   {
      const S32 x0 = getMax(point.x, clip.point.x);
      const S32 y0 = getMax(point.y, clip.point.y);
      const S64 x1 = getMin((S64)point.x + extent.x, (S64)clip.point.x + clip.extent.x);
      const S64 y1 = getMin((S64)point.y + extent.y, (S64)clip.point.y + clip.extent.y);
      point.set(x0, y0);
      extent.set((S32)getMax<S64>(x1 - x0, 0), (S32)getMax<S64>(y1 - y0, 0));
      return isValidRect();
   }

   constexpr bool operator==(const RectI& o) const { return point == o.point && extent == o.extent; }
   constexpr bool operator!=(const RectI& o) const { return !(*this == o); }
};

class RectF
{
public:
   Point2F point;
   Point2F extent;

   constexpr RectF() = default;
   constexpr RectF(const Point2F& in_point, const Point2F& in_extent) : point(in_point), extent(in_extent) {}
   constexpr RectF(F32 x, F32 y, F32 w, F32 h) : point(x, y), extent(w, h) {}

   void set(const Point2F& in_point, const Point2F& in_extent)
   {
      point = in_point;
      extent = in_extent;
   }
   void set(F32 x, F32 y, F32 w, F32 h)
   {
      point.set(x, y);
      extent.set(w, h);
   }

   bool isValidRect() const { return extent.x > 0.0f && extent.y > 0.0f; }

   bool pointInRect(const Point2F& pt) const
   {
      return pt.x >= point.x && pt.x < point.x + extent.x && pt.y >= point.y && pt.y < point.y + extent.y;
   }

   bool overlaps(const RectF& o) const
   {
      return getMax(point.x, o.point.x) < getMin(point.x + extent.x, o.point.x + o.extent.x) &&
             getMax(point.y, o.point.y) < getMin(point.y + extent.y, o.point.y + o.extent.y);
   }

   bool contains(const RectF& o) const
   {
      return o.point.x >= point.x && o.point.y >= point.y && o.point.x + o.extent.x <= point.x + extent.x &&
             o.point.y + o.extent.y <= point.y + extent.y;
   }

   // As RectI::intersect.
   bool intersect(const RectF& clip)
   {
      const F32 x0 = getMax(point.x, clip.point.x);
      const F32 y0 = getMax(point.y, clip.point.y);
      const F32 x1 = getMin(point.x + extent.x, clip.point.x + clip.extent.x);
      const F32 y1 = getMin(point.y + extent.y, clip.point.y + clip.extent.y);
      point.set(x0, y0);
      extent.set(getMax(x1 - x0, 0.0f), getMax(y1 - y0, 0.0f));
      return isValidRect();
   }

   constexpr bool operator==(const RectF& o) const { return point == o.point && extent == o.extent; }
   constexpr bool operator!=(const RectF& o) const { return !(*this == o); }
};
