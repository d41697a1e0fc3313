/*
 * Holds the root of the control tree, draws it and hands input to it, and offers the console
 * functions that make the canvas and its drawing context. A frame brings the canvas to the
 * surface's size, pre-renders the tree, then draws the children from first to last, so child order
 * is stacking order and hit tests walk it backwards. Mouse input first updates the cursor
 * position, then goes to the control holding the capture or else to the one hit. The hooks, video
 * mode and default size are shared by the whole program and can be set before a canvas exists.
 */
#include "engine/gui/guiCanvas.h"

#include <GL/gl.h>

#include <string>

#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/gfx/dgl.h"
#include "engine/gfx/glContext.h"
#include "engine/gfx/screenShot.h"
#include "engine/gui/sdlInput.h"
#include "engine/platform/platformDialogs.h"
#include "engine/platform/platformTime.h"
#include "engine/sim/simBase.h"

IMPLEMENT_CONOBJECT(GuiCanvas);

namespace {

GuiCanvas::ContentChangeHook gContentChangeHook = nullptr;
GuiCanvas::LayerRenderFilter gLayerRenderFilter = nullptr;
GuiCanvas::WindowSizeListener gWindowSizeListener = nullptr;
// Empty when no screenshot is wanted.
std::string gExitScreenshot;
// Kept from createCanvas so that setScreenMode can give a new window the same title.
std::string gWindowTitle;
GuiVideo::Mode gVideoMode = GuiVideo::Headless;
Point2I gDefaultSize(800, 600);

} // namespace

namespace GuiVideo {

void setMode(Mode mode)
{
   gVideoMode = mode;
}

Mode getMode()
{
   return gVideoMode;
}

void setDefaultSize(const Point2I& size)
{
   // A size with a zero or negative side is ignored and the former one stays.
   if (size.x > 0 && size.y > 0)
      gDefaultSize = size;
}

Point2I getDefaultSize()
{
   return gDefaultSize;
}

} // namespace GuiVideo

GuiCanvas::GuiCanvas()
{
   // Gives the canvas a usable size without a surface: in headless mode resizeToSurface returns
   // early, yet layout and cursor clamping still need bounds.
   mBounds.set(0, 0, gDefaultSize.x, gDefaultSize.y);
   mMinExtent.set(1, 1);
}

GuiCanvas::~GuiCanvas()
{
   // Repeats the check in onRemove for a canvas destroyed without passing through it, so the game
   // is not left with a dangling pointer.
   if (Game::getCanvas() == this)
      Game::setCanvas(nullptr);
}

bool GuiCanvas::onAdd()
{
   if (!Parent::onAdd())
      return false;
   // The canvas is always awake: it is the root of what is shown.
   awaken();
   // Does nothing when no context exists yet, as in createCanvas, which registers the canvas
   // first; renderFrame then catches up.
   resizeToSurface();
   return true;
}

void GuiCanvas::onRemove()
{
   if (Game::getCanvas() == this)
      Game::setCanvas(nullptr);
   Parent::onRemove();
}

void GuiCanvas::setContentChangeHook(ContentChangeHook hook)
{
   gContentChangeHook = hook;
}

void GuiCanvas::setLayerRenderFilter(LayerRenderFilter filter)
{
   gLayerRenderFilter = filter;
}

void GuiCanvas::setWindowSizeListener(WindowSizeListener listener)
{
   gWindowSizeListener = listener;
}

void GuiCanvas::setExitScreenshot(const char* path)
{
   gExitScreenshot = path ? path : "";
}

//------------------------------------------------------------------------------------------
// Content and dialogs

GuiControl* GuiCanvas::getContent()
{
   return mContent;
}

S32 GuiCanvas::getLayer(GuiControl* layerControl) const
{
   for (const LayerEntry& e : mLayers)
      if (layerControl && e.id == layerControl->getId())
         return e.layer;
   // The answer for the content, for null and for any control without a layer entry.
   return -1;
}

void GuiCanvas::insertLayer(GuiControl* control, S32 layer)
{
   // Children: content first, then dialogs by layer, a new one on top of its own layer.
   addObject(control);
   // Starts just after the content and moves behind the last dialog whose layer is not higher.
   // With the content, A on layer 0 and B on layer 5, a new dialog on layer 0 gets index 2,
   // between A and B.
   U32 index = mContent && mContent != control ? 1 : 0;
   for (U32 i = 0; i < size(); i++) {
      GuiControl* child = dynamic_cast<GuiControl*>(at(i));
      if (!child || child == control || child == mContent)
         continue;
      if (getLayer(child) <= layer)
         index = i + 1;
   }
   mLayers.push_back({control->getId(), layer});
   // Move the control to its place.
   Vector<SimObject*> order;
   for (U32 i = 0; i < size(); i++)
      if (at(i) != control)
         order.push_back(at(i));
   if (index > order.size())
      index = order.size();
   order.insert(index, control);
   // Sending each child to the end once, in the wanted order, leaves the whole list in that order.
   for (SimObject* obj : order)
      pushObjectToBack(obj);
   control->resize(control->getPosition(), control->getExtent());
}

void GuiCanvas::setContent(GuiControl* content)
{
   GuiControl* old = mContent;
   if (old == content)
      return;
   // Runs while the old content is still in place, and also when the new content is null.
   if (gContentChangeHook)
      gContentChangeHook(this, old, content);
   if (old) {
      removeObject(old);
      for (U32 i = 0; i < mLayers.size(); i++)
         if (mLayers[i].id == old->getId()) {
            mLayers.erase(i);
            break;
         }
   }
   mContent = content;
   if (!content)
      return;
   if (content->getGroup() == this)
      removeObject(content);
   addObject(content);
   bringObjectToFront(content);
   content->resize(Point2I(0, 0), mBounds.extent);
   // Only a responder that went to sleep is dropped, so one chosen by the new content while waking
   // is kept.
   if (mFirstResponder && !mFirstResponder->isAwake())
      mFirstResponder = nullptr;
   repaint();
}

void GuiCanvas::pushDialog(GuiControl* dialog, S32 layer)
{
   if (!dialog)
      return;
   // Pushing a dialog that is already shown takes it out first, so it has one layer entry and
   // moves to the top of the requested layer.
   if (dialog->getGroup() == this)
      popDialog(dialog);
   insertLayer(dialog, layer);
   repaint();
}

void GuiCanvas::popDialog(GuiControl* dialog)
{
   if (!dialog) {
      // The last child is the topmost, so the search runs from the end and passes over the
      // content.
      for (U32 i = size(); i-- > 0;) {
         GuiControl* child = dynamic_cast<GuiControl*>(at(i));
         if (child && child != mContent) {
            dialog = child;
            break;
         }
      }
   }
   // The content is never popped this way, and a control that is not a direct child of the canvas
   // is ignored.
   if (!dialog || dialog == mContent || dialog->getGroup() != this)
      return;
   for (U32 i = 0; i < mLayers.size(); i++)
      if (mLayers[i].id == dialog->getId()) {
         mLayers.erase(i);
         break;
      }
   removeObject(dialog);
   repaint();
}

void GuiCanvas::popLayer(S32 layer)
{
   // popDialog changes the child list, so the loop walks a snapshot; an entry whose object has
   // gone gives null and is skipped.
   for (const auto& ptr : snapshot()) {
      GuiControl* child = dynamic_cast<GuiControl*>(ptr.getRaw());
      if (child && child != mContent && getLayer(child) == layer)
         popDialog(child);
   }
}

void GuiCanvas::controlRemoved(GuiControl* control)
{
   controlSlept(control);
   if (mContent == control)
      mContent = nullptr;
}

// Drops every input reference to the control without calling its leave or focus handlers. The held
// button flags stay as they are, so a later release goes to the control then under the cursor.
void GuiCanvas::controlSlept(GuiControl* control)
{
   if (mMouseCapturedControl == control)
      mMouseCapturedControl = nullptr;
   if (mMouseControl == control)
      mMouseControl = nullptr;
   if (mFirstResponder == control)
      mFirstResponder = nullptr;
}

void GuiCanvas::setCursorPos(const Point2I& pt)
{
   // Keeps the cursor on the canvas: at a width of 800, x = -5 becomes 0 and x = 900 becomes 799.
   // With a zero extent the outer maximum still gives 0.
   mCursorPt.set(getMax(0, getMin(pt.x, mBounds.extent.x - 1)),
                 getMax(0, getMin(pt.y, mBounds.extent.y - 1)));
}

void GuiCanvas::setFirstResponderControl(GuiControl* control)
{
   GuiControl* old = mFirstResponder;
   if (old == control)
      return;
   // Switched before the callbacks, so getFirstResponder already returns the new control inside
   // onLoseFirstResponder.
   mFirstResponder = control;
   if (old)
      old->onLoseFirstResponder();
   if (control)
      control->onGainFirstResponder();
}

void GuiCanvas::mouseLock(GuiControl* control)
{
   mMouseCapturedControl = control;
}

void GuiCanvas::mouseUnlock(GuiControl* control)
{
   // A control that does not hold the capture cannot release another's.
   if (mMouseCapturedControl == control)
      mMouseCapturedControl = nullptr;
}

//------------------------------------------------------------------------------------------
// Drawing

bool GuiCanvas::isRenderingEnabled() const
{
   return GFX::isActive();
}

void GuiCanvas::resizeToSurface()
{
   GLContext* context = GFX::getActiveContext();
   if (!context)
      return;
   const Point2I size = context->getSize();
   // Called each frame, so an unchanged size must end here; otherwise the tree would be laid out
   // again and the listener told every time.
   if (size == mSurfaceSize)
      return;
   mSurfaceSize = size;
   resize(Point2I(0, 0), size);
   // The content always covers the canvas, as setContent made it.
   if (GuiControl* content = mContent)
      content->resize(Point2I(0, 0), size);
   if (gWindowSizeListener)
      gWindowSizeListener(size);
}

void GuiCanvas::preRenderTree(GuiControl* control)
{
   // A sleeping or hidden control cuts off its whole subtree. Parents run before their children,
   // and the snapshot below is taken after onPreRender, so children it adds are included.
   if (!control->isAwake() || !control->isVisible())
      return;
   control->onPreRender();
   for (const auto& ptr : control->snapshot())
      if (GuiControl* child = dynamic_cast<GuiControl*>(ptr.getRaw()))
         preRenderTree(child);
}

void GuiCanvas::renderFrame(bool preRenderOnly, bool bufferSwap)
{
   GLContext* context = GFX::getActiveContext();
   if (!context)
      return;
   if (context->isWindow())
      SDLInput::pumpWindowEvents(this);
   if (!GFX::makeActiveCurrent())
      return;
   // Comes before the pre-render pass so that controls prepare themselves for the size they will
   // be drawn at.
   resizeToSurface();
   for (const auto& ptr : snapshot())
      if (GuiControl* child = dynamic_cast<GuiControl*>(ptr.getRaw()))
         preRenderTree(child);
   if (preRenderOnly)
      return;

   const RectI screen(Point2I(0, 0), mBounds.extent);
   dglSetCanonicalState();
   dglSetClipRect(screen);
   glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
   glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

   for (const auto& ptr : snapshot()) {
      GuiControl* layer = dynamic_cast<GuiControl*>(ptr.getRaw());
      if (!layer || !layer->isVisible())
         continue;
      if (gLayerRenderFilter && !gLayerRenderFilter(layer))
         continue;
      RectI clip(layer->getPosition(), layer->getExtent());
      // The intersection narrows clip to the visible part of the layer; a layer wholly off the
      // screen is not drawn.
      if (!clip.intersect(screen))
         continue;
      // Reset for each layer, since the one before may have left other drawing state, modulation
      // or clipping behind.
      dglSetCanonicalState();
      dglClearBitmapModulation();
      dglSetClipRect(clip);
      layer->onRender(layer->getPosition(), clip);
   }

   dglSetCanonicalState();
   dglSetClipRect(screen);
   renderTooltipIfDue();
   if (mCursorEnabled && mShowCursor) {
      GuiControl* hit = findHitControlInLayers(mCursorPt);
      // A control's own cursor takes precedence over the default one. It is drawn last and so lies
      // over the tooltip.
      GuiCursor* cursor = hit && hit->getCursor() ? hit->getCursor() : mDefaultCursor.operator->();
      if (cursor)
         cursor->render(mCursorPt, ColorI(255, 255, 255, 255));
   }
   mNeedsRepaint = false;

   // Taken before the swap, because the back buffer's contents are not dependable after it.
   // Clearing the path makes this a single attempt, even if it fails.
   if (!gExitScreenshot.empty() && (Con::getQuitRequested() || Platform::isQuitRequested())) {
      if (GFX::screenShot(gExitScreenshot.c_str(), "PNG"))
         Con::printf("Screenshot written to %s", gExitScreenshot.c_str());
      gExitScreenshot.clear();
   }
   if (bufferSwap)
      context->swapBuffers();
}

void GuiCanvas::renderTooltipIfDue()
{
   GuiControl* hover = mMouseControl;
   if (!hover || !hover->getTooltip() || !*hover->getTooltip())
      return;
   // A negative hover time counts as zero. With a hover time of 1000 and the last move at 5000,
   // the tip first appears at 6000; only mouse moves restart the wait, not clicks.
   if (Platform::getRealMilliseconds() - mLastMoveMs < U32(getMax(0, hover->getTipHoverTime())))
      return;
   hover->renderTooltip(mCursorPt);
}

//------------------------------------------------------------------------------------------
// Input

GuiControl* GuiCanvas::findHitControlInLayers(const Point2I& pt)
{
   for (U32 i = size(); i-- > 0;) {
      GuiControl* layer = dynamic_cast<GuiControl*>(at(i));
      if (!layer || !layer->isVisible())
         continue;
      const Point2I local(pt.x - layer->getPosition().x, pt.y - layer->getPosition().y);
      GuiControl* hit = layer->findHitControl(local);
      // A dialog hit only on its own background lets the point through to the layers below unless
      // its profile is modal; a missing profile counts as not modal. The content has nothing
      // beneath it, so it keeps the hit.
      if (hit == layer && !(layer->getControlProfile() && layer->getControlProfile()->mModal) &&
          layer != mContent)
         continue;
      return hit;
   }
   return nullptr;
}

GuiEvent GuiCanvas::makeGuiEvent(const InputEvent& event) const
{
   GuiEvent e;
   e.ascii = event.character;
   e.modifier = U8(event.modifiers);
   e.keyCode = event.code;
   // Taken from the stored cursor and not from the input event, so the mouse handlers must call
   // setCursorPos before building the event.
   e.mousePoint = mCursorPt;
   e.mouseClickCount = 1;
   return e;
}

bool GuiCanvas::processInputEvent(const InputEvent& event)
{
   if (event.device == InputEvent::Keyboard)
      return processKey(event);
   if (event.device != InputEvent::Mouse)
      return false;
   // A mouse move with code 2 is the wheel; code 0 is the x axis and other codes the y axis.
   if (event.action == InputEvent::Move)
      return event.code == 2 ? processWheel(event) : processMouseMove(event);
   return processMouseButton(event);
}

bool GuiCanvas::processKey(const InputEvent& event)
{
   GuiControl* responder = mFirstResponder;
   if (!responder)
      return false;
   const GuiEvent e = makeGuiEvent(event);
   // Any action other than Make is delivered as a key release.
   return event.action == InputEvent::Make ? responder->onKeyDown(e) : responder->onKeyUp(e);
}

void GuiCanvas::updateHover(GuiControl* hit, const GuiEvent& event)
{
   GuiControl* previous = mMouseControl;
   if (previous == hit)
      return;
   // Stored before the callbacks, so a handler that asks about hover state through the canvas
   // meets the new control; leave is sent before enter.
   mMouseControl = hit;
   if (previous)
      previous->onMouseLeave(event);
   if (hit)
      hit->onMouseEnter(event);
}

bool GuiCanvas::processMouseMove(const InputEvent& event)
{
   // Without a position the event moves one axis by its value: at (10, 20), a value of 5 with code
   // 0 gives (15, 20).
   if (event.hasPosition)
      setCursorPos(Point2I(event.x, event.y));
   else if (event.code == 0)
      setCursorPos(Point2I(mCursorPt.x + S32(event.value), mCursorPt.y));
   else
      setCursorPos(Point2I(mCursorPt.x, mCursorPt.y + S32(event.value)));
   mLastMoveMs = Platform::getRealMilliseconds();
   const GuiEvent e = makeGuiEvent(event);
   // A captured control gets every move and hover is not updated meanwhile. If several buttons are
   // held, left wins over right and right over middle; with none held, as after an explicit
   // mouseLock, it gets plain moves.
   if (GuiControl* captured = mMouseCapturedControl) {
      if (mMouseButtonDown)
         return captured->onMouseDragged(e);
      if (mMouseRightButtonDown)
         return captured->onRightMouseDragged(e);
      if (mMouseMiddleButtonDown)
         return captured->onMiddleMouseDragged(e);
      return captured->onMouseMove(e);
   }
   GuiControl* hit = findHitControlInLayers(mCursorPt);
   updateHover(hit, e);
   return hit && hit->onMouseMove(e);
}

bool GuiCanvas::processWheel(const InputEvent& event)
{
   GuiControl* hit =
      mMouseCapturedControl ? mMouseCapturedControl.operator->() : findHitControlInLayers(mCursorPt);
   if (!hit)
      return false;
   const GuiEvent e = makeGuiEvent(event);
   return event.value > 0 ? hit->onMouseWheelUp(e) : hit->onMouseWheelDown(e);
}

bool GuiCanvas::processMouseButton(const InputEvent& event)
{
   if (event.hasPosition)
      setCursorPos(Point2I(event.x, event.y));
   const GuiEvent e = makeGuiEvent(event);
   const bool down = event.action == InputEvent::Make;
   bool* held = event.code == 0   ? &mMouseButtonDown
                : event.code == 1 ? &mMouseRightButtonDown
                                  : &mMouseMiddleButtonDown;
   if (down) {
      *held = true;
      GuiControl* hit = findHitControlInLayers(mCursorPt);
      if (!hit)
         return false;
      // The tree may have changed since the last mouse move, so the pressed control is first made
      // the hovered one.
      updateHover(hit, e);
      mouseLock(hit);
      // The press handler may delete the control, and the guard tells whether it still exists
      // afterwards.
      SimObjectPtr<GuiControl> guard(hit);
      const bool used = event.code == 0   ? hit->onMouseDown(e)
                        : event.code == 1 ? hit->onRightMouseDown(e)
                                          : hit->onMiddleMouseDown(e);
      // A control that did not use the press and gave up the held state lets it through.
      if (!*held && guard)
         mouseUnlock(guard);
      return used;
   }
   // The press was handed on to the action maps, so the release must be as well: the capture ends
   // and the event counts as unused.
   if (!*held) {
      mouseUnlock(mMouseCapturedControl);
      return false;
   }
   *held = false;
   GuiControl* target =
      mMouseCapturedControl ? mMouseCapturedControl.operator->() : findHitControlInLayers(mCursorPt);
   // Released before the handler runs, so a capture that the handler takes itself is kept.
   mMouseCapturedControl = nullptr;
   if (!target)
      return false;
   return event.code == 0   ? target->onMouseUp(e)
          : event.code == 1 ? target->onRightMouseUp(e)
                            : target->onMiddleMouseUp(e);
}

//------------------------------------------------------------------------------------------
// Console

namespace {

bool makeContext(const char* title, const Point2I& size)
{
   gWindowTitle = title ? title : "";
   std::unique_ptr<GLContext> context;
   switch (gVideoMode) {
   // Headless mode makes no context and still counts as success; renderFrame then returns at once.
   case GuiVideo::Headless: Con::setVariable("$Canvas::mode", "headless"); return true;
   case GuiVideo::Window:
      context = GFX::createWindowContext(title, size, false);
      if (!context) {
         Con::warnf("createCanvas: no window could be opened; drawing offscreen instead.");
         context = GFX::createOffscreenContext(size);
      }
      break;
   case GuiVideo::Offscreen: context = GFX::createOffscreenContext(size); break;
   }
   if (!context)
      return false;
   // Reports the context really obtained, so a window that fell back reads "offscreen". It must be
   // read before the pointer is moved away.
   Con::setVariable("$Canvas::mode", context->isWindow() ? "window" : "offscreen");
   GFX::setActiveContext(std::move(context));
   Con::setVariable("$pref::Video::displayDevice", GFX::getDeviceName());
   return true;
}

} // namespace

ConsoleFunction(createCanvas, bool, 1, 2, "(title) Makes the canvas \"Canvas\" and its window or surface.")
{
   // A repeated call succeeds without making a second canvas or context.
   if (Sim::findObject<GuiCanvas>("Canvas"))
      return true;
   GuiCanvas* canvas = hwNew GuiCanvas;
   if (!canvas->registerObject("Canvas")) {
      // An unregistered canvas belongs to no group, so it is deleted here.
      delete canvas;
      return false;
   }
   Sim::getRootGroup()->addObject(canvas);
   if (!makeContext(argc > 1 ? argv[1] : "", GuiVideo::getDefaultSize())) {
      Con::errorf("createCanvas: no drawing context; the canvas draws nothing.");
      return false;
   }
   Game::setCanvas(canvas);
   return true;
}

ConsoleFunction(setScreenMode, bool, 5, 5, "(width, height, bpp, fullScreen) Makes the drawing context anew.")
{
   const Point2I size(dAtoi(argv[1]), dAtoi(argv[2]));
   if (size.x <= 0 || size.y <= 0) {
      Con::errorf("setScreenMode: %s x %s is no screen size.", argv[1], argv[2]);
      return false;
   }
   // Stored even when nothing is being drawn, so a later createCanvas uses the new size.
   GuiVideo::setDefaultSize(size);
   if (!GFX::isActive())
      return true;
   std::unique_ptr<GLContext> context =
      GFX::getActiveContext()->isWindow()
         ? GFX::createWindowContext(gWindowTitle.c_str(), size, dAtob(argv[4]))
         : GFX::createOffscreenContext(size);
   if (!context)
      return false;
   GFX::setActiveContext(std::move(context));
   return true;
}

ConsoleFunction(getDisplayDeviceName, const char*, 1, 1, "() \"OpenGL\"")
{
   return GFX::getDeviceName();
}

ConsoleMethod(GuiCanvas, setContent, void, 3, 3, "(control)")
{
   GuiControl* content = Sim::findObject<GuiControl>(argv[2]);
   // An unknown name is an error, so scripts cannot use this method to clear the content.
   if (!content) {
      Con::errorf("%s(): Invalid control: %s", argv[0], argv[2]);
      return;
   }
   object->setContent(content);
}

ConsoleMethod(GuiCanvas, getContent, S32, 2, 2, "()")
{
   GuiControl* content = object->getContent();
   return content ? S32(content->getId()) : -1;
}

ConsoleMethod(GuiCanvas, pushDialog, void, 3, 4, "(control, layer = 0)")
{
   GuiControl* dialog = Sim::findObject<GuiControl>(argv[2]);
   if (!dialog) {
      Con::errorf("%s(): Invalid control: %s", argv[0], argv[2]);
      return;
   }
   object->pushDialog(dialog, argc > 3 ? dAtoi(argv[3]) : 0);
}

ConsoleMethod(GuiCanvas, popDialog, void, 2, 3, "(control = topmost)")
{
   object->popDialog(argc > 2 ? Sim::findObject<GuiControl>(argv[2]) : nullptr);
}

ConsoleMethod(GuiCanvas, popLayer, void, 2, 3, "(layer = 0)")
{
   object->popLayer(argc > 2 ? dAtoi(argv[2]) : 0);
}

ConsoleMethod(GuiCanvas, cursorOn, void, 2, 2, "()")
{
   object->setCursorON(true);
}

ConsoleMethod(GuiCanvas, cursorOff, void, 2, 2, "()")
{
   object->setCursorON(false);
}

ConsoleMethod(GuiCanvas, isCursorOn, bool, 2, 2, "()")
{
   return object->isCursorON();
}

// Separate from cursorOn: a frame draws the cursor only when both flags are set, and this one
// starts out false.
ConsoleMethod(GuiCanvas, showCursor, void, 2, 2, "()")
{
   object->showCursor(true);
}

ConsoleMethod(GuiCanvas, hideCursor, void, 2, 2, "()")
{
   object->showCursor(false);
}

ConsoleMethod(GuiCanvas, setCursor, void, 3, 3, "(cursor)")
{
   GuiCursor* cursor = Sim::findObject<GuiCursor>(argv[2]);
   if (!cursor) {
      Con::errorf("GuiCanvas::setCursor: no cursor \"%s\".", argv[2]);
      return;
   }
   object->setCursor(cursor);
}

ConsoleMethod(GuiCanvas, repaint, void, 2, 2, "()")
{
   object->repaint();
}

ConsoleMethod(GuiCanvas, renderFrame, void, 2, 2, "() Draws one frame now.")
{
   object->renderFrame(false, true);
}

ConsoleMethod(GuiCanvas, getCursorPos, const char*, 2, 2, "() \"x y\"")
{
   // Two 32-bit numbers of at most 11 characters, a space and the terminator take 24 bytes, so 32
   // are enough.
   char* buf = Con::getReturnBuffer(32);
   dSprintf(buf, 32, "%d %d", object->getCursorPos().x, object->getCursorPos().y);
   return buf;
}
