#pragma once
// The HUD's target control: a bitmap control bound to a target object, placed each frame at
// the object's projected screen position (through the play view "PlayGui") plus a screen
// offset. Subclasses draw their content over (or under) the bitmap.
//
// This holds what the resource info display builds on: the fields, the one-pixel inset of a
// placement (DeflateBounds / InflateBounds), the placement and the drawing order.

#include "engine/core/mPoint.h"
#include "engine/gui/guiBitmapCtrl.h"

class GuiTSCtrl;

namespace KVG {

class KVGuiTarget : public GuiBitmapCtrl
{
public:
   typedef GuiBitmapCtrl Parent;
   DECLARE_CONOBJECT(KVGuiTarget);
   static void initPersistFields();

   // Where a target is in the world: its position and the height of its bounding box. The
   // game's objects answer by default; tests and tools may put another finder in place.
   struct TargetInfo
   {
      Point3F position;
      F32 boxHeight = 0.0f;
   };
   typedef bool (*TargetFinder)(S32 id, TargetInfo& info);
   static void SetTargetFinder(TargetFinder finder);
   static bool FindTarget(S32 id, TargetInfo& info);
   // The play view, or null.
   static GuiTSCtrl* FindPlayView();

   // The widget keeps its bounds whatever its parent asks.
   void resize(const Point2I&, const Point2I&) override {}
   void parentResized(const Point2I&, const Point2I&) override {}
   void onRender(Point2I offset, const RectI& updateRect) override;

   virtual void RenderContent(const Point2I& position);
   // Whether the widget is drawn this frame (placed over its target).
   virtual bool UpdatePlacement();
   virtual S32 InflateBounds();
   // Places the widget over the target; whether it lies on screen.
   virtual bool PlaceOverTarget(const TargetInfo* target);
   void DeflateBounds();

   S32 GetTarget() const { return target; }
   const Point3F& GetWorldOffset() const { return worldOffset; }
   const Point2I& GetScreenOffset() const { return screenOffset; }
   bool GetBBoxHeight() const { return bboxHeight; }
   void SetBounds(const RectI& bounds) { mBounds = bounds; }

protected:
   S32 target = 0;
   Point3F worldOffset;
   Point2I screenOffset;
   bool bboxHeight = false;
   F32 alpha = 1.0f;
   bool renderFront = true;
   bool shown = true;
};

} // namespace KVG
