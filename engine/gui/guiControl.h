#pragma once
// GuiControl: the base of every control. A control is a group of child controls drawn in
// order (the last on top), placed in its parent's coordinates, and awake while it is part of
// the canvas's tree. Mouse handlers answer whether they used the event; an unused event goes
// on to the action maps.

#include "engine/core/mPoint.h"
#include "engine/core/mRect.h"
#include "engine/gui/guiTypes.h"
#include "engine/sim/simGroup.h"

class GuiCanvas;
struct InputEvent;

struct GuiEvent
{
   U16 ascii = 0;
   U8 modifier = 0;
   U32 keyCode = 0;
   Point2I mousePoint;
   U8 mouseClickCount = 0;
};

// Line spans of wrapped text: [start, start + length) of the text.
struct GuiTextLine
{
   U32 start = 0;
   U32 length = 0;
};

class GuiControl : public SimGroup
{
public:
   typedef SimGroup Parent;

   enum HorizSizing
   {
      horizResizeRight = 0,
      horizResizeWidth,
      horizResizeLeft,
      horizResizeCenter,
      horizResizeRelative,
   };
   enum VertSizing
   {
      vertResizeBottom = 0,
      vertResizeHeight,
      vertResizeTop,
      vertResizeCenter,
      vertResizeRelative,
   };

   GuiControl();
   ~GuiControl() override;
   DECLARE_CONOBJECT(GuiControl);
   static void initPersistFields();

   bool onAdd() override;
   void onRemove() override;
   void addObject(SimObject* obj) override;
   void removeObject(SimObject* obj) override;
   void onDeleteNotify(SimObject* obj) override;

   //--- tree
   GuiControl* getParent() const;
   GuiControl* getRoot();
   // The canvas this control is in, or null.
   GuiCanvas* getCanvas();

   //--- life cycle
   virtual bool onWake();
   virtual void onSleep();
   bool isAwake() const { return mAwake; }
   void awaken();
   void sleep();
   bool isVisible() const { return mVisible; }
   virtual void setVisible(bool visible);
   bool isActive() const { return mActive; }
   void setActive(bool active) { mActive = active; }

   //--- layout
   const Point2I& getPosition() const { return mBounds.point; }
   const Point2I& getExtent() const { return mBounds.extent; }
   const RectI& getBounds() const { return mBounds; }
   const Point2I& getMinExtent() const { return mMinExtent; }
   virtual void resize(const Point2I& newPosition, const Point2I& newExtent);
   void setPosition(const Point2I& p) { resize(p, mBounds.extent); }
   void setExtent(const Point2I& e) { resize(mBounds.point, e); }
   virtual void parentResized(const Point2I& oldParentExtent, const Point2I& newParentExtent);
   virtual void childResized(GuiControl*) {}
   Point2I localToGlobalCoord(const Point2I& p);
   Point2I globalToLocalCoord(const Point2I& p);
   virtual bool pointInControl(const Point2I& parentCoordPoint);
   // The topmost visible control under pt (in this control's coordinates), this one included.
   virtual GuiControl* findHitControl(const Point2I& pt, S32 initialLayer = -1);

   //--- drawing
   virtual void onPreRender() {}
   virtual void onRender(Point2I offset, const RectI& updateRect);
   void renderChildControls(Point2I offset, const RectI& updateRect);
   void setUpdate();
   virtual bool renderTooltip(const Point2I& cursorPos, const char* tipText = nullptr);

   //--- profile and text
   GuiControlProfile* getControlProfile() const { return mProfile; }
   void setControlProfile(GuiControlProfile* profile);
   U32 getStringWidth(const char* text);
   U32 getWrappedTextHeight(S32 width, const char* text, F32 scale);
   void renderFittedText(S32 x, S32 y, S32 width, S32 height, const char* text, F32 scale = 1.0f,
                         F32 alpha = 1.0f);
   // The line spans the fitted text uses for wrapWidth pixels.
   static void formTextLines(const GFont* font, const char* text, U32 wrapWidth, Vector<GuiTextLine>& lines);

   //--- input
   virtual bool onMouseDown(const GuiEvent& event);
   virtual bool onMouseUp(const GuiEvent& event);
   virtual bool onMouseMove(const GuiEvent& event);
   virtual bool onMouseDragged(const GuiEvent& event);
   virtual void onMouseEnter(const GuiEvent& event);
   virtual void onMouseLeave(const GuiEvent& event);
   virtual bool onMouseWheelUp(const GuiEvent& event);
   virtual bool onMouseWheelDown(const GuiEvent& event);
   virtual bool onRightMouseDown(const GuiEvent& event);
   virtual bool onRightMouseUp(const GuiEvent& event);
   virtual bool onRightMouseDragged(const GuiEvent& event);
   virtual bool onMiddleMouseDown(const GuiEvent& event);
   virtual bool onMiddleMouseUp(const GuiEvent& event);
   virtual bool onMiddleMouseDragged(const GuiEvent& event);
   virtual bool onKeyDown(const GuiEvent& event);
   virtual bool onKeyUp(const GuiEvent& event);
   virtual GuiCursor* getCursor() { return nullptr; }

   //--- keyboard focus
   void makeFirstResponder(bool first);
   bool isFirstResponder();
   virtual void setFirstResponder();
   virtual void onGainFirstResponder() {}
   virtual void onLoseFirstResponder() {}

   //--- commands
   const char* getCommand() const { return mConsoleCommand; }
   void setCommand(const char* command);
   // Evaluates the command field (when set); answers its result.
   const char* execConsoleCallback();
   const char* execAltConsoleCallback();

   const char* getTooltip() const { return mTooltip; }
   S32 getTipHoverTime() const { return mTipHoverTime; }
   GuiControlProfile* getTooltipProfile() const { return mTooltipProfile; }

protected:
   static bool setProfileProtected(ConsoleObject* obj, const char* data);
   static bool setTooltipProfileProtected(ConsoleObject* obj, const char* data);

   GuiControlProfile* mProfile = nullptr;
   GuiControlProfile* mTooltipProfile = nullptr;
   S32 mHorizSizing = horizResizeRight;
   S32 mVertSizing = vertResizeBottom;
   RectI mBounds = RectI(0, 0, 64, 64);
   Point2I mMinExtent = Point2I(8, 2);
   bool mVisible = true;
   bool mActive = true;
   bool mAwake = false;
   StringTableEntry mConsoleCommand = "";
   StringTableEntry mAltConsoleCommand = "";
   StringTableEntry mTooltip = "";
   S32 mTipHoverTime = 1000;
   StringTableEntry mLangTableName = "";
   // The fractional remainders relative resizing carries: left x, top y, right x, bottom y.
   Point4F mResizingOffset;
};
