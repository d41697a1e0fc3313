#pragma once
// GuiCanvas: the root of the control tree, the size of the window (or offscreen surface).
// Its children are the content (first) and the dialogs, in layer order; each is drawn in that
// order. Input arrives here first: keys go to the first responder, mouse events to the control
// under the cursor or to the one that took the button. An event no control uses falls
// through to the action maps.

#include "engine/game/demoGame.h"
#include "engine/gui/guiControl.h"

class GuiCanvas : public GuiControl, public GameCanvas
{
public:
   typedef GuiControl Parent;

   GuiCanvas();
   ~GuiCanvas() override;
   DECLARE_CONOBJECT(GuiCanvas);

   bool onAdd() override;
   void onRemove() override;

   //--- content and dialogs
   void setContent(GuiControl* content);
   GuiControl* getContent();
   void pushDialog(GuiControl* dialog, S32 layer = 0);
   // The given dialog, or the topmost one.
   void popDialog(GuiControl* dialog = nullptr);
   void popLayer(S32 layer = 0);
   S32 getLayer(GuiControl* layerControl) const;

   // The game's hook before the content changes (old may be null).
   typedef void (*ContentChangeHook)(GuiCanvas* canvas, GuiControl* oldContent, GuiControl* newContent);
   static void setContentChangeHook(ContentChangeHook hook);
   // Decides per layer (content or dialog) whether it is drawn this frame; null draws all.
   typedef bool (*LayerRenderFilter)(GuiControl* layer);
   static void setLayerRenderFilter(LayerRenderFilter filter);
   // Told when the window's size changes.
   typedef void (*WindowSizeListener)(const Point2I& size);
   static void setWindowSizeListener(WindowSizeListener listener);

   //--- cursor
   void setCursor(GuiCursor* cursor) { mDefaultCursor = cursor; }
   GuiCursor* getDefaultCursor() const { return mDefaultCursor; }
   void setCursorON(bool on) { mCursorEnabled = on; }
   bool isCursorON() const { return mCursorEnabled; }
   void showCursor(bool show) { mShowCursor = show; }
   bool isCursorShown() const { return mShowCursor; }
   const Point2I& getCursorPos() const { return mCursorPt; }
   void setCursorPos(const Point2I& pt);

   //--- drawing
   bool isRenderingEnabled() const override;
   void renderFrame(bool preRenderOnly) override { renderFrame(preRenderOnly, true); }
   void renderFrame(bool preRenderOnly, bool bufferSwap);
   void repaint() { mNeedsRepaint = true; }
   // The last frame is written here when the program quits.
   static void setExitScreenshot(const char* path);

   //--- input
   bool processInputEvent(const InputEvent& event) override;
   GuiControl* getMouseLockedControl() const { return mMouseCapturedControl; }
   void mouseLock(GuiControl* control);
   void mouseUnlock(GuiControl* control);
   // A control that leaves a press to the action maps clears the held state, so that the
   // matching drags and release go there too.
   void clearMouseButtonDown() { mMouseButtonDown = false; }
   void clearMouseRightButtonDown() { mMouseRightButtonDown = false; }
   bool isMouseButtonDown() const { return mMouseButtonDown; }
   bool isMouseRightButtonDown() const { return mMouseRightButtonDown; }
   void setFirstResponderControl(GuiControl* control);
   GuiControl* getFirstResponder() const { return mFirstResponder; }
   // The topmost control under a canvas point, across the layers.
   GuiControl* findHitControlInLayers(const Point2I& pt);

   //--- the tree tells the canvas when a control goes
   void controlRemoved(GuiControl* control);
   void controlSlept(GuiControl* control);

private:
   void insertLayer(GuiControl* control, S32 layer);
   void resizeToSurface();
   void preRenderTree(GuiControl* control);
   bool processKey(const InputEvent& event);
   bool processMouseMove(const InputEvent& event);
   bool processMouseButton(const InputEvent& event);
   bool processWheel(const InputEvent& event);
   void updateHover(GuiControl* hit, const GuiEvent& event);
   GuiEvent makeGuiEvent(const InputEvent& event) const;
   void renderTooltipIfDue();

   struct LayerEntry
   {
      SimObjectId id;
      S32 layer;
   };
   Vector<LayerEntry> mLayers;
   SimObjectPtr<GuiControl> mContent;
   SimObjectPtr<GuiControl> mMouseCapturedControl;
   SimObjectPtr<GuiControl> mMouseControl; // under the cursor, for enter and leave
   SimObjectPtr<GuiControl> mFirstResponder;
   SimObjectPtr<GuiCursor> mDefaultCursor;
   Point2I mCursorPt;
   bool mCursorEnabled = true;
   bool mShowCursor = false;
   bool mMouseButtonDown = false;
   bool mMouseRightButtonDown = false;
   bool mMouseMiddleButtonDown = false;
   bool mNeedsRepaint = true;
   U32 mLastMoveMs = 0;
   Point2I mSurfaceSize;
};

namespace GuiVideo {

// How createCanvas makes its context: none (headless, the default), a window, or offscreen.
enum Mode
{
   Headless,
   Window,
   Offscreen,
};
void setMode(Mode mode);
Mode getMode();
// The size of the window or offscreen surface createCanvas makes.
void setDefaultSize(const Point2I& size);
Point2I getDefaultSize();

} // namespace GuiVideo
