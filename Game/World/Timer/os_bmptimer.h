#pragma once
// The bitmap timer: a timer that draws itself as a clock wipe. The part of a textured
// rectangle that stands for the remaining time is shown, shrinking clockwise from twelve
// o'clock. The wipe's edge steps between tick points on the rectangle's border, spaced so
// that neighbouring ticks lie `tickDistance` apart along the circle through the corners.

#include <memory>
#include <set>
#include <vector>

#include "Game/World/Timer/os_timer.h"
#include "engine/core/mPoint.h"
#include "engine/gfx/gTexManager.h"

namespace KVG {

class KVBmpTimer : public KVTimer
{
public:
   typedef KVTimer Parent;
   DECLARE_CONOBJECT(KVBmpTimer);
   static void initPersistFields();

   KVBmpTimer();
   ~KVBmpTimer() override;

   bool onAdd() override;
   void onRemove() override;

   // The tick points for the current extent and tick distance; false (and no ticks) when
   // either is unusable.
   bool BuildTicks();
   // Draws the wipe (laid out in renderExt pixels) with its top-left corner at point.
   void RenderTimer(const Point2F& point, const Point2F& extent);

   // The snapped border point of the wipe at time t.
   Point2F GetWipePoint(F32 t) const;
   // The fan's border points for the current clock: the current point, the ticks after it
   // clockwise, and the end at twelve o'clock. Updates the last point as the render does.
   void GetWipeOutline(std::vector<Point2F>& outline);

   const std::set<F32>* GetXTicks() const { return xTicks.get(); }
   const std::set<F32>* GetYTicks() const { return yTicks.get(); }
   F32 GetRadius() const { return radius; }
   const Point2F& GetCentre() const { return centre; }
   const Point2F& GetRenderExt() const { return renderExt; }
   F32 GetTickDistance() const { return tickDistance; }
   const TextureHandle& GetTexture() const { return textureHandle; }

private:
   static bool SetTexture(ConsoleObject* obj, const char* data);
   static bool SetTickDistance(ConsoleObject* obj, const char* data);
   static bool SetRenderExt(ConsoleObject* obj, const char* data);

   // Where the ray from the centre towards target leaves the rectangle; false when it meets
   // none of the edges tried.
   bool IntersectBorder(const Point2F& target, bool topAndRightOnly, Point2F& hit) const;
   F32 BorderPosition(const Point2F& p) const;

   StringTableEntry texture;
   TextureHandle textureHandle;
   F32 tickDistance = 0.0f;
   F32 radius = 0.0f;
   Point2F renderExt;
   Point2F centre;
   Point2F lastPoint;
   std::unique_ptr<std::set<F32>> xTicks;
   std::unique_ptr<std::set<F32>> yTicks;
};

} // namespace KVG
