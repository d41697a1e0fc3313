#pragma once
// A control whose children are scrolled: they are drawn and hit at their positions minus the
// scroll offset, which stays within the children's total extent. The wheel scrolls.

#include "engine/gui/guiControl.h"

class GuiScrollCtrl : public GuiControl
{
public:
   typedef GuiControl Parent;
   DECLARE_CONOBJECT(GuiScrollCtrl);
   static void initPersistFields();

   void onRender(Point2I offset, const RectI& updateRect) override;
   GuiControl* findHitControl(const Point2I& pt, S32 initialLayer = -1) override;
   bool onMouseWheelUp(const GuiEvent& event) override;
   bool onMouseWheelDown(const GuiEvent& event) override;

   void scrollTo(S32 x, S32 y);
   const Point2I& getScrollOffset() const { return mScrollOffset; }
   // The far corner of the children, in this control's coordinates before scrolling.
   Point2I getContentExtent();

private:
   Point2I mScrollOffset;
   S32 mWheelStep = 30;
};
