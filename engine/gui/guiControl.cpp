/*
 * Implements the control tree: waking and sleeping, layout, hit testing, drawing and the default
 * event handling. Calls that concern the whole screen climb to the root and act only if it is a
 * GuiCanvas, so a detached control can be changed without one. Waking goes from parent to children
 * and sleeping from children to parent, and a control holds a reference on its profile just while
 * it is awake. A resize spreads down through parentResized and is reported up through
 * childResized. Loops that can run script or virtual code walk a snapshot, since the child list
 * may change under them.
 */
#include "engine/gui/guiControl.h"

#include <cmath>

#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/core/stringTable.h"
#include "engine/gfx/dgl.h"
#include "engine/gui/guiCanvas.h"
#include "engine/sim/simBase.h"

IMPLEMENT_CONOBJECT(GuiControl);

namespace {

const EnumTable::Enums kHorizEnums[] = {
   {GuiControl::horizResizeRight, "right"},       {GuiControl::horizResizeWidth, "width"},
   {GuiControl::horizResizeLeft, "left"},         {GuiControl::horizResizeCenter, "center"},
   {GuiControl::horizResizeRelative, "relative"},
};
// The count must match the number of entries in the array above it.
const EnumTable kHorizTable(5, kHorizEnums);

const EnumTable::Enums kVertEnums[] = {
   {GuiControl::vertResizeBottom, "bottom"},     {GuiControl::vertResizeHeight, "height"},
   {GuiControl::vertResizeTop, "top"},           {GuiControl::vertResizeCenter, "center"},
   {GuiControl::vertResizeRelative, "relative"},
};
const EnumTable kVertTable(5, kVertEnums);

// One axis of the relative rule: the remainders of earlier resizes carry over, so resizing
// back and forth does not drift.
void resizeRelativeAxis(S32 parentOld, S32 parentNew, S32& pos, S32& size, F32& remLow, F32& remHigh)
{
   // There is no ratio to scale by from an empty parent, and this keeps the divisor below above
   // zero.
   if (parentOld <= 0)
      return;
   const F32 p = F32(parentOld);
   // The small addend keeps an edge that should land on a whole pixel from being cut to the one
   // before by rounding. Both edges must be computed before pos is overwritten.
   const F32 l = (F32(parentNew) * F32(pos) + remLow + 0.0001f) / p;
   const F32 r = (F32(parentNew) * F32(pos + size) + remHigh + 0.0001f) / p;
   // The fraction is stored multiplied by the old parent size, the same unit as the product it is
   // added to next time.
   remLow = (l - std::floor(l)) * p;
   remHigh = (r - std::floor(r)) * p;
   pos = S32(l);
   size = S32(r) - S32(l);
}

} // namespace

GuiControl::GuiControl() = default;

GuiControl::~GuiControl() = default;

void GuiControl::initPersistFields()
{
   Parent::initPersistFields();
   addGroup("Parent");
   // The two profile fields go through setters because changing them also moves delete
   // notifications and, for the main profile, the reference count.
   addProtectedField("profile", TypeGuiProfile, Offset(mProfile, GuiControl), &setProfileProtected);
   addField("horizSizing", TypeEnum, Offset(mHorizSizing, GuiControl), 1, &kHorizTable);
   addField("vertSizing", TypeEnum, Offset(mVertSizing, GuiControl), 1, &kVertTable);
   addField("position", TypePoint2I, Offset(mBounds.point, GuiControl));
   addField("extent", TypePoint2I, Offset(mBounds.extent, GuiControl));
   addField("minExtent", TypePoint2I, Offset(mMinExtent, GuiControl));
   addField("visible", TypeBool, Offset(mVisible, GuiControl));
   addField("command", TypeString, Offset(mConsoleCommand, GuiControl));
   addField("altCommand", TypeString, Offset(mAltConsoleCommand, GuiControl));
   addProtectedField("tooltipprofile", TypeGuiProfile, Offset(mTooltipProfile, GuiControl),
                     &setTooltipProfileProtected);
   addField("tooltip", TypeString, Offset(mTooltip, GuiControl));
   addField("hovertime", TypeS32, Offset(mTipHoverTime, GuiControl));
   endGroup("Parent");
   addGroup("I18N");
   addField("langTableMod", TypeString, Offset(mLangTableName, GuiControl));
   endGroup("I18N");
   addGroup("Resizing Offset");
   addField("resizingOffset", TypePoint4F, Offset(mResizingOffset, GuiControl));
   endGroup("Resizing Offset");
}

// setControlProfile does the storing, so both paths return false. An unknown name leaves the
// present profile in place.
bool GuiControl::setProfileProtected(ConsoleObject* obj, const char* data)
{
   GuiControl* control = static_cast<GuiControl*>(obj);
   GuiControlProfile* profile = Sim::findObject<GuiControlProfile>(data);
   if (!profile) {
      Con::errorf("GuiControl: requested gui profile (%s) does not exist.", data);
      return false;
   }
   control->setControlProfile(profile);
   return false;
}

bool GuiControl::setTooltipProfileProtected(ConsoleObject* obj, const char* data)
{
   GuiControl* control = static_cast<GuiControl*>(obj);
   GuiControlProfile* profile = Sim::findObject<GuiControlProfile>(data);
   // An empty name is accepted and clears the tooltip profile; only a name that finds nothing is
   // an error.
   if (!profile && data && *data) {
      Con::errorf("GuiControl: requested gui profile (%s) does not exist.", data);
      return false;
   }
   // The notification is kept when the main profile is the same object, because mProfile still
   // depends on it. Before registration there is none to clear; onAdd asks for it later.
   if (control->mTooltipProfile && control->mTooltipProfile != control->mProfile &&
       control->isProperlyAdded())
      control->clearNotify(control->mTooltipProfile);
   control->mTooltipProfile = profile;
   if (profile && control->isProperlyAdded())
      control->deleteNotify(profile);
   return false;
}

// Makes sure a profile is set and its deletion watched before the script's onAdd runs.
bool GuiControl::onAdd()
{
   if (!Parent::onAdd())
      return false;
   if (!mProfile) {
      GuiControlProfile* fallback = Sim::findObject<GuiControlProfile>("GuiDefaultProfile");
      if (!fallback) {
         // Every control must have a profile; the default is made when scripts have none.
         fallback = hwNew GuiControlProfile;
         if (!fallback->registerObject("GuiDefaultProfile")) {
            delete fallback;
            return false;
         }
         // The root group takes the new profile in, and later controls find it by name instead of
         // making another.
         Sim::getRootGroup()->addObject(fallback);
      }
      setControlProfile(fallback);
   }
   // setControlProfile asks for notification only on a registered control, so a profile assigned
   // earlier gets its request here.
   if (mProfile)
      deleteNotify(mProfile);
   if (mTooltipProfile)
      deleteNotify(mTooltipProfile);
   if (Con::isMethod(this, "onAdd"))
      Con::executef(this, "onAdd");
   return true;
}

// Sleep and the canvas notice come before Parent::onRemove, while the control can still reach its
// canvas through its parents.
void GuiControl::onRemove()
{
   if (mAwake)
      sleep();
   if (GuiCanvas* canvas = getCanvas())
      canvas->controlRemoved(this);
   Parent::onRemove();
}

void GuiControl::addObject(SimObject* obj)
{
   GuiControl* child = dynamic_cast<GuiControl*>(obj);
   if (!child) {
      Con::errorf("GuiControl::addObject: only controls can be added to a control (%s).",
                  obj->getClassName());
      return;
   }
   // The child is attached before it wakes, so that its onWake can already find the parent and the
   // canvas.
   Parent::addObject(obj);
   if (mAwake && !child->isAwake())
      child->awaken();
}

// Sleeps the child while it is still attached, because onSleep looks up the canvas to tell it.
void GuiControl::removeObject(SimObject* obj)
{
   if (GuiControl* child = dynamic_cast<GuiControl*>(obj))
      if (child->isAwake())
         child->sleep();
   Parent::removeObject(obj);
}

GuiControl* GuiControl::getParent() const
{
   return dynamic_cast<GuiControl*>(getGroup());
}

// Climbs until a group is not a control; a control without a parent is its own root.
GuiControl* GuiControl::getRoot()
{
   GuiControl* root = this;
   while (GuiControl* parent = root->getParent())
      root = parent;
   return root;
}

GuiCanvas* GuiControl::getCanvas()
{
   return dynamic_cast<GuiCanvas*>(getRoot());
}

//------------------------------------------------------------------------------------------
// Life cycle

void GuiControl::awaken()
{
   if (mAwake)
      return;
   if (!onWake())
      return;
   for (const auto& ptr : snapshot())
      if (GuiControl* child = dynamic_cast<GuiControl*>(ptr.getRaw()))
         child->awaken();
}

// The children sleep first, so their onSleep still sees an awake parent.
void GuiControl::sleep()
{
   if (!mAwake)
      return;
   for (const auto& ptr : snapshot())
      if (GuiControl* child = dynamic_cast<GuiControl*>(ptr.getRaw()))
         child->sleep();
   onSleep();
}

// Overrides need to call this one: it sets the awake flag and takes the profile reference that
// onSleep gives back.
bool GuiControl::onWake()
{
   mAwake = true;
   if (mProfile)
      mProfile->incRefCount();
   if (Con::isMethod(this, "onWake"))
      Con::executef(this, "onWake");
   return true;
}

// The flag drops first, so the canvas and the script callback both see a sleeping control.
void GuiControl::onSleep()
{
   mAwake = false;
   if (GuiCanvas* canvas = getCanvas())
      canvas->controlSlept(this);
   if (mProfile)
      mProfile->decRefCount();
   if (Con::isMethod(this, "onSleep"))
      Con::executef(this, "onSleep");
}

void GuiControl::setVisible(bool visible)
{
   mVisible = visible;
   setUpdate();
}

// Swaps the profile and keeps its bookkeeping level. A null or unchanged profile is ignored, so
// this cannot be used to clear it.
void GuiControl::setControlProfile(GuiControlProfile* profile)
{
   if (!profile || profile == mProfile)
      return;
   // Only an awake control holds a reference. A sleeping one takes its reference in onWake, so
   // counting here as well would leave one too many.
   if (mAwake)
      profile->incRefCount();
   if (mProfile) {
      if (mAwake)
         mProfile->decRefCount();
      // If the tooltip uses the old profile too, its notification must stay, or mTooltipProfile
      // could be left dangling.
      if (isProperlyAdded() && mProfile != mTooltipProfile)
         clearNotify(mProfile);
   }
   mProfile = profile;
   if (isProperlyAdded())
      deleteNotify(profile);
   setUpdate();
}

// Once mProfile is null, onSleep skips decRefCount and so does not touch the deleted profile.
void GuiControl::onDeleteNotify(SimObject* obj)
{
   // A profile may go before the controls that use it (at shutdown, in id order).
   if (obj == mProfile)
      mProfile = nullptr;
   if (obj == mTooltipProfile)
      mTooltipProfile = nullptr;
   Parent::onDeleteNotify(obj);
}

//------------------------------------------------------------------------------------------
// Layout

void GuiControl::resize(const Point2I& newPosition, const Point2I& newExtent)
{
   // Only the extent is held to the minimum; the position is taken as given. With the default
   // minimum of 8 by 2, a request for 5 by 10 becomes 8 by 10.
   const Point2I extent(getMax(newExtent.x, mMinExtent.x), getMax(newExtent.y, mMinExtent.y));
   const Point2I oldExtent = mBounds.extent;
   mBounds.set(newPosition, extent);
   // A plain move skips the children, whose positions are relative to this control.
   if (oldExtent != extent)
      for (const auto& ptr : snapshot())
         if (GuiControl* child = dynamic_cast<GuiControl*>(ptr.getRaw()))
            child->parentResized(oldExtent, extent);
   if (GuiControl* parent = getParent())
      parent->childResized(this);
   setUpdate();
}

// Works out the new rectangle for each axis on its own, then passes it to resize, which applies
// the minimum extent and carries the change to the grandchildren. The default modes keep position
// and size.
void GuiControl::parentResized(const Point2I& oldParentExtent, const Point2I& newParentExtent)
{
   Point2I pos = mBounds.point;
   Point2I ext = mBounds.extent;
   const Point2I delta(newParentExtent.x - oldParentExtent.x, newParentExtent.y - oldParentExtent.y);
   switch (mHorizSizing) {
   // A 64 wide child in a 200 wide parent goes to (200 - 64) >> 1 = 68.
   case horizResizeCenter: pos.x = (newParentExtent.x - ext.x) >> 1; break;
   case horizResizeWidth: ext.x += delta.x; break;
   case horizResizeLeft: pos.x += delta.x; break;
   case horizResizeRelative:
      // A parent squeezed to zero leaves the child as it was. Scaling by zero would lose its place
      // and size for good.
      if (newParentExtent.x != 0)
         resizeRelativeAxis(oldParentExtent.x, newParentExtent.x, pos.x, ext.x, mResizingOffset.x,
                            mResizingOffset.z);
      break;
   default: break;
   }
   switch (mVertSizing) {
   case vertResizeCenter: pos.y = (newParentExtent.y - ext.y) >> 1; break;
   case vertResizeHeight: ext.y += delta.y; break;
   case vertResizeTop: pos.y += delta.y; break;
   case vertResizeRelative:
      if (newParentExtent.y != 0)
         resizeRelativeAxis(oldParentExtent.y, newParentExtent.y, pos.y, ext.y, mResizingOffset.y,
                            mResizingOffset.w);
      break;
   default: break;
   }
   resize(pos, ext);
}

// Adds the position of this control and of every parent up to and including the root.
Point2I GuiControl::localToGlobalCoord(const Point2I& p)
{
   Point2I out = p;
   for (GuiControl* c = this; c; c = c->getParent()) {
      out.x += c->mBounds.point.x;
      out.y += c->mBounds.point.y;
   }
   return out;
}

Point2I GuiControl::globalToLocalCoord(const Point2I& p)
{
   const Point2I origin = localToGlobalCoord(Point2I(0, 0));
   return Point2I(p.x - origin.x, p.y - origin.y);
}

bool GuiControl::pointInControl(const Point2I& parentCoordPoint)
{
   return mBounds.pointInRect(parentCoordPoint);
}

// Goes from the last child to the first, since the last is drawn on top. The point is moved into
// the child's coordinates before descending. This control is the answer when no child takes the
// point, without testing its own bounds; the caller has to do that.
GuiControl* GuiControl::findHitControl(const Point2I& pt, S32)
{
   for (U32 i = size(); i-- > 0;) {
      GuiControl* child = dynamic_cast<GuiControl*>(at(i));
      if (!child || !child->mVisible || !child->pointInControl(pt))
         continue;
      const Point2I local(pt.x - child->mBounds.point.x, pt.y - child->mBounds.point.y);
      if (GuiControl* hit = child->findHitControl(local))
         return hit;
   }
   return this;
}

//------------------------------------------------------------------------------------------
// Drawing

void GuiControl::onRender(Point2I offset, const RectI& updateRect)
{
   const RectI bounds(offset, mBounds.extent);
   if (mProfile && mProfile->mOpaque)
      dglDrawRectFill(bounds, mProfile->mFillColor);
   if (mProfile && mProfile->mBorder > 0)
      dglDrawRect(bounds, mProfile->mBorderColor);
   renderChildControls(offset, updateRect);
}

// Draws the visible children in order, each clipped to its own bounds within updateRect. The
// narrowed clip is passed on as the child's updateRect, so deeper levels cannot draw outside any
// of their parents.
void GuiControl::renderChildControls(Point2I offset, const RectI& updateRect)
{
   // A child may delete itself (or others) while it draws: walk a snapshot.
   for (const auto& ptr : snapshot()) {
      GuiControl* child = dynamic_cast<GuiControl*>(ptr.getRaw());
      if (!child || !child->mVisible)
         continue;
      const Point2I childOffset(offset.x + child->mBounds.point.x, offset.y + child->mBounds.point.y);
      RectI clip(childOffset, child->mBounds.extent);
      if (!clip.intersect(updateRect))
         continue;
      dglSetClipRect(clip);
      child->onRender(childOffset, clip);
   }
   // The children changed the clip, so the caller's is put back for whatever it draws next.
   dglSetClipRect(updateRect);
}

void GuiControl::setUpdate()
{
   if (GuiCanvas* canvas = getCanvas())
      canvas->repaint();
}

// Draws the tip below the cursor and returns whether anything was drawn. Only a null tipText falls
// back to the tooltip field; an empty one means no tip.
bool GuiControl::renderTooltip(const Point2I& cursorPos, const char* tipText)
{
   const char* text = tipText ? tipText : mTooltip;
   if (!text || !*text)
      return false;
   GuiControlProfile* profile = mTooltipProfile ? mTooltipProfile : mProfile;
   GFont* font = profile ? profile->getFont() : nullptr;
   if (!font)
      return false;
   const Point2I screen = dglGetScreenSize();
   // Leaves 4 pixels at the left and right of the text and 2 above and below, matching the text
   // position used further down.
   const S32 width = S32(font->getStrWidth(text)) + 8;
   const S32 height = S32(font->getHeight()) + 4;
   Point2I at(cursorPos.x, cursorPos.y + 20);
   if (at.x + width > screen.x)
      at.x = screen.x - width;
   // Flips above the cursor when there is no room below: on a 600 high screen with the cursor at
   // 590 and a 16 high box, 610 + 16 is too low, so the box starts at 574.
   if (at.y + height > screen.y)
      at.y = cursorPos.y - height;
   const RectI box(at, Point2I(width, height));
   // The tip may lie outside this control, so the clip is opened to the whole screen.
   dglSetClipRect(RectI(0, 0, screen.x, screen.y));
   dglDrawRectFill(box, profile->mFillColor);
   dglDrawRect(box, profile->mBorderColor);
   ColorF previous;
   // Text colour is global drawing state; it is saved here and restored after the text so that
   // later drawing is not tinted.
   dglGetBitmapModulation(&previous);
   const ColorI& c = profile->mFontColors[0];
   dglSetBitmapModulation(ColorF(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f));
   dglDrawText(font, Point2I(at.x + 4, at.y + 2), text);
   dglSetBitmapModulation(previous);
   return true;
}

//------------------------------------------------------------------------------------------
// Input: nothing is used by default, so events fall through.

bool GuiControl::onMouseDown(const GuiEvent&)
{
   return false;
}
bool GuiControl::onMouseUp(const GuiEvent&)
{
   return false;
}
bool GuiControl::onMouseMove(const GuiEvent&)
{
   return false;
}
bool GuiControl::onMouseDragged(const GuiEvent&)
{
   return false;
}
void GuiControl::onMouseEnter(const GuiEvent&) {}
void GuiControl::onMouseLeave(const GuiEvent&) {}
// Wheel and key events climb the parents until one uses them, and count as unused past the root.
// Button and move events are not passed up.
bool GuiControl::onMouseWheelUp(const GuiEvent& event)
{
   GuiControl* parent = getParent();
   return parent && parent->onMouseWheelUp(event);
}
bool GuiControl::onMouseWheelDown(const GuiEvent& event)
{
   GuiControl* parent = getParent();
   return parent && parent->onMouseWheelDown(event);
}
bool GuiControl::onRightMouseDown(const GuiEvent&)
{
   return false;
}
bool GuiControl::onRightMouseUp(const GuiEvent&)
{
   return false;
}
bool GuiControl::onRightMouseDragged(const GuiEvent&)
{
   return false;
}
bool GuiControl::onMiddleMouseDown(const GuiEvent&)
{
   return false;
}
bool GuiControl::onMiddleMouseUp(const GuiEvent&)
{
   return false;
}
bool GuiControl::onMiddleMouseDragged(const GuiEvent&)
{
   return false;
}
bool GuiControl::onKeyDown(const GuiEvent& event)
{
   GuiControl* parent = getParent();
   return parent && parent->onKeyDown(event);
}
bool GuiControl::onKeyUp(const GuiEvent& event)
{
   GuiControl* parent = getParent();
   return parent && parent->onKeyUp(event);
}

// Giving up focus only works for the control that has it, so a late call with false cannot take
// focus from another control.
void GuiControl::makeFirstResponder(bool first)
{
   GuiCanvas* canvas = getCanvas();
   if (!canvas)
      return;
   if (first)
      canvas->setFirstResponderControl(this);
   else if (canvas->getFirstResponder() == this)
      canvas->setFirstResponderControl(nullptr);
}

bool GuiControl::isFirstResponder()
{
   GuiCanvas* canvas = getCanvas();
   return canvas && canvas->getFirstResponder() == this;
}

void GuiControl::setFirstResponder()
{
   makeFirstResponder(true);
}

void GuiControl::setCommand(const char* command)
{
   // The field holds a string table entry, so the caller's buffer need not outlive the call. Null
   // is stored as an empty command, which execConsoleCallback skips.
   mConsoleCommand = StringTable->insert(command ? command : "", true);
}

const char* GuiControl::execConsoleCallback()
{
   if (!mConsoleCommand || !*mConsoleCommand)
      return "";
   return Con::evaluate(mConsoleCommand, false);
}

const char* GuiControl::execAltConsoleCallback()
{
   if (!mAltConsoleCommand || !*mAltConsoleCommand)
      return "";
   return Con::evaluate(mAltConsoleCommand, false);
}

//------------------------------------------------------------------------------------------
// Console methods

ConsoleMethod(GuiControl, setVisible, void, 3, 3, "(visible)")
{
   object->setVisible(dAtob(argv[2]));
}

ConsoleMethod(GuiControl, isVisible, bool, 2, 2, "()")
{
   return object->isVisible();
}

ConsoleMethod(GuiControl, isAwake, bool, 2, 2, "()")
{
   return object->isAwake();
}

ConsoleMethod(GuiControl, getPosition, const char*, 2, 2, "() \"x y\"")
{
   // Two signed 32-bit numbers need at most 11 characters each, so with the space and the
   // terminator 24 of the 32 bytes are enough.
   char* buf = Con::getReturnBuffer(32);
   dSprintf(buf, 32, "%d %d", object->getPosition().x, object->getPosition().y);
   return buf;
}

ConsoleMethod(GuiControl, getExtent, const char*, 2, 2, "() \"width height\"")
{
   char* buf = Con::getReturnBuffer(32);
   dSprintf(buf, 32, "%d %d", object->getExtent().x, object->getExtent().y);
   return buf;
}

ConsoleMethod(GuiControl, resize, void, 6, 6, "(x, y, width, height)")
{
   object->resize(Point2I(dAtoi(argv[2]), dAtoi(argv[3])), Point2I(dAtoi(argv[4]), dAtoi(argv[5])));
}

ConsoleMethod(GuiControl, setProfile, void, 3, 3, "(profile)")
{
   GuiControlProfile* profile = Sim::findObject<GuiControlProfile>(argv[2]);
   if (!profile) {
      Con::errorf("GuiControl::setProfile: no profile \"%s\".", argv[2]);
      return;
   }
   object->setControlProfile(profile);
}

ConsoleMethod(GuiControl, add, void, 3, 3, "(control)")
{
   GuiControl* child = Sim::findObject<GuiControl>(argv[2]);
   if (!child) {
      Con::errorf("GuiControl::add: \"%s\" is not a control.", argv[2]);
      return;
   }
   object->addObject(child);
}

// An unknown control is ignored without an error, unlike in add.
ConsoleMethod(GuiControl, remove, void, 3, 3, "(control)")
{
   if (GuiControl* child = Sim::findObject<GuiControl>(argv[2]))
      object->removeObject(child);
}

ConsoleMethod(GuiControl, getCount, S32, 2, 2, "()")
{
   return S32(object->size());
}

ConsoleMethod(GuiControl, getObject, S32, 3, 3, "(index)")
{
   const S32 index = dAtoi(argv[2]);
   // A negative index is caught before the cast, which would turn it into a huge unsigned one. No
   // child gives -1, while getParent below gives 0 for none.
   SimObject* child = index >= 0 ? object->at(U32(index)) : nullptr;
   return child ? S32(child->getId()) : -1;
}

ConsoleMethod(GuiControl, getParent, S32, 2, 2, "()")
{
   GuiControl* parent = object->getParent();
   return parent ? S32(parent->getId()) : 0;
}

ConsoleMethod(GuiControl, makeFirstResponder, void, 3, 3, "(isFirst)")
{
   object->makeFirstResponder(dAtob(argv[2]));
}

ConsoleMethod(GuiControl, getStringWidth, S32, 3, 3, "(text)")
{
   return S32(object->getStringWidth(argv[2]));
}
