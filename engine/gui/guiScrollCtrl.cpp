/*
 * Shows children through a window that can be moved over them. Scrolling changes only
 * mScrollOffset: the children keep their positions, onRender subtracts the offset and
 * findHitControl adds it, so the two must stay in step. Wheel and script calls both go through
 * scrollTo, which keeps the offset in range.
 */
#include "engine/gui/guiScrollCtrl.h"

#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/console/consoleTypes.h"
#include "engine/core/stringFunctions.h"
#include "engine/gfx/dgl.h"

IMPLEMENT_CONOBJECT(GuiScrollCtrl);

void GuiScrollCtrl::initPersistFields()
{
   Parent::initPersistFields();
   addField("wheelStep", TypeS32, Offset(mWheelStep, GuiScrollCtrl));
}

// The far right and bottom edges over all children, hidden ones included. Starting from zero gives
// an empty control a content size of 0 by 0.
Point2I GuiScrollCtrl::getContentExtent()
{
   Point2I far(0, 0);
   for (SimObject* obj : *this)
      if (GuiControl* child = dynamic_cast<GuiControl*>(obj)) {
         far.x = getMax(far.x, child->getPosition().x + child->getExtent().x);
         far.y = getMax(far.y, child->getPosition().y + child->getExtent().y);
      }
   return far;
}

void GuiScrollCtrl::scrollTo(S32 x, S32 y)
{
   const Point2I content = getContentExtent();
   const S32 maxX = getMax(0, content.x - mBounds.extent.x);
   const S32 maxY = getMax(0, content.y - mBounds.extent.y);
   // With content 500 wide in a 200 wide control the limit is 300, so 350 becomes 300 and -10
   // becomes 0. Content that fits has limit 0 and cannot scroll.
   mScrollOffset.set(getMax(0, getMin(x, maxX)), getMax(0, getMin(y, maxY)));
   setUpdate();
}

void GuiScrollCtrl::onRender(Point2I offset, const RectI& updateRect)
{
   if (mProfile && mProfile->mOpaque)
      dglDrawRectFill(RectI(offset, mBounds.extent), mProfile->mFillColor);
   renderChildControls(Point2I(offset.x - mScrollOffset.x, offset.y - mScrollOffset.y), updateRect);
   // The border comes after the children, so scrolled content does not cover it.
   if (mProfile && mProfile->mBorder > 0)
      dglDrawRect(RectI(offset, mBounds.extent), mProfile->mBorderColor);
}

GuiControl* GuiScrollCtrl::findHitControl(const Point2I& pt, S32 initialLayer)
{
   // Scrolled down by 40, a click at y 10 is tested against the children at y 50.
   return Parent::findHitControl(Point2I(pt.x + mScrollOffset.x, pt.y + mScrollOffset.y), initialLayer);
}

bool GuiScrollCtrl::onMouseWheelUp(const GuiEvent&)
{
   scrollTo(mScrollOffset.x, mScrollOffset.y - mWheelStep);
   // Used even at the end of the range, so a scroll control further out does not start moving
   // instead.
   return true;
}

bool GuiScrollCtrl::onMouseWheelDown(const GuiEvent&)
{
   scrollTo(mScrollOffset.x, mScrollOffset.y + mWheelStep);
   return true;
}

ConsoleMethod(GuiScrollCtrl, scrollTo, void, 4, 4, "(x, y)")
{
   object->scrollTo(dAtoi(argv[2]), dAtoi(argv[3]));
}

ConsoleMethod(GuiScrollCtrl, getScrollPosition, const char*, 2, 2, "() \"x y\"")
{
   char* buf = Con::getReturnBuffer(32);
   dSprintf(buf, 32, "%d %d", object->getScrollOffset().x, object->getScrollOffset().y);
   return buf;
}
