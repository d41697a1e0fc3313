// The canvas: layers, drawing, and input order (canvas, then the maps, "GlobalActionMap" last)
// with SDL events injected as the window would deliver them.

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/stringFunctions.h"
#include "engine/gui/actionMap.h"
#include "engine/gui/guiBitmapCtrl.h"
#include "engine/gui/guiButtonCtrl.h"
#include "engine/gui/guiConsole.h"
#include "engine/gui/guiScrollCtrl.h"
#include "engine/gui/guiTextEditCtrl.h"
#include "engine/gui/sdlInput.h"
#include "engine/sim/simSet.h"
#include "tests/engine/gui/guiTestSupport.h"

namespace {

using gfxTest::near;

// Drives the GUI the way a running program would and checks the result in three places: pixels
// read back after a frame, a script variable, and the state of the controls. Small builders make
// SDL events, which the fixture translates and passes to the game object, so the path from window
// event to control or action map is covered as a whole. Script functions bound to keys and buttons
// append to $log, and the order of its words shows who heard an event and when. Canvas, profiles
// and console objects are shared within a test, so the order of its steps matters.
SDL_Event keyEvent(bool down, SDL_Keycode key, Uint16 mod = 0)
{
   SDL_Event e{};
   e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
   e.key.keysym.sym = key;
   e.key.keysym.mod = mod;
   return e;
}

SDL_Event textEvent(const char* text)
{
   // Zeroes the whole union, so fields not set here, such as the window id, have a defined value.
   SDL_Event e{};
   e.type = SDL_TEXTINPUT;
   // SDL's text field is a fixed array; a longer string is cut and still terminated.
   std::snprintf(e.text.text, sizeof(e.text.text), "%s", text);
   return e;
}

SDL_Event buttonEvent(bool down, S32 x, S32 y, Uint8 button = SDL_BUTTON_LEFT)
{
   SDL_Event e{};
   e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
   e.button.button = button;
   e.button.x = x;
   e.button.y = y;
   return e;
}

// A filled square control that can delete itself while it draws.
class SquareCtrl : public GuiControl
{
public:
   ColorI color = ColorI(255, 0, 0);
   bool deleteInRender = false;
   // Counts the draws, so a test can tell a control that was skipped from one that was painted
   // over.
   S32 renders = 0;
   void onRender(Point2I offset, const RectI& updateRect) override
   {
      renders++;
      dglDrawRectFill(RectI(offset, mBounds.extent), color);
      // The control must outlive this call, which goes on to use its children. It is gone once
      // simulation time moves on, as the test that sets this flag shows.
      if (deleteInRender)
         safeDeleteObject();
      renderChildControls(offset, updateRect);
   }
};

// Adds two action maps and a script log to the canvas fixture. Tests in the later namespaces and
// FittedTextTest build on it too.
class CanvasTest : public guiTest::CanvasTest
{
protected:
   void SetUp() override
   {
      // Has to run first: the script functions and the registered maps below need the console and
      // the simulation it sets up.
      guiTest::CanvasTest::SetUp();
      // logIt puts a space after each word, so expected logs end in one: a press and release of a
      // mapped key read "map1 map0 ".
      Con::evaluate("function logIt(%what) { $log = $log @ %what @ \" \"; }"
                    "function mapKey(%v) { logIt(\"map\" @ %v); }"
                    "function globalKey(%v) { logIt(\"global\" @ %v); }"
                    "function mapClick(%v) { logIt(\"click\" @ %v); }");
      mapObject = hwNew ActionMap;
      ASSERT_TRUE(mapObject->registerObject("PlayMap"));
      globalMap = hwNew ActionMap;
      ASSERT_TRUE(globalMap->registerObject("GlobalActionMap"));
      // Pushed before the play map, yet its name makes it hear an event last; the table of input
      // cases expects "map1 global1 ".
      globalMap->push();
      mapObject->push();
   }

   void send(const SDL_Event& sdl)
   {
      // One SDL event may become several input events or none, so the translation fills a list and
      // its order is kept.
      Vector<InputEvent> events;
      SDLInput::translate(sdl, events);
      for (const InputEvent& e : events)
         game.processInputEvent(e);
   }
   std::string log() { return Con::getVariable("$log"); }

   DemoGame game;
   ActionMap* mapObject = nullptr;
   ActionMap* globalMap = nullptr;
};

TEST_F(CanvasTest, LayersDrawInOrderOverTheContent)
{
   // Back covers 0 to 31 and Front 16 to 47, so (20, 20) lies in both and shows which was drawn
   // last, while (4, 4) belongs to Back alone.
   SquareCtrl* back = make<SquareCtrl>("Back", RectI(0, 0, 32, 32), content);
   auto* dialog = make<GuiControl>("Dialog", RectI(0, 0, Size, Size));
   SquareCtrl* front = make<SquareCtrl>("Front", RectI(16, 16, 32, 32), dialog);
   front->color = ColorI(0, 0, 255);
   canvas->pushDialog(dialog, 1);
   frame();
   EXPECT_EQ(pixel(4, 4), ColorI(255, 0, 0));
   EXPECT_EQ(pixel(20, 20), ColorI(0, 0, 255)) << "the dialog is drawn over the content";
   EXPECT_EQ(pixel(60, 60), ColorI(0, 0, 0));
   EXPECT_TRUE(back->isAwake() && front->isAwake());

   // A filter may keep layers from drawing.
   GuiCanvas::setLayerRenderFilter(
      [](GuiControl* layer) { return layer->getName() && !dStricmp(layer->getName(), "Dialog"); });
   frame();
   // The filter is static and would outlive this canvas, so it is taken out before anything is
   // checked.
   GuiCanvas::setLayerRenderFilter(nullptr);
   EXPECT_EQ(pixel(4, 4), ColorI(0, 0, 0));
   EXPECT_EQ(pixel(20, 20), ColorI(0, 0, 255));

   // Popping puts the dialog's children to sleep but does not delete the dialog. It hangs under no
   // other control, so the test deletes it at the end.
   canvas->popDialog(dialog);
   EXPECT_FALSE(front->isAwake());
   frame();
   EXPECT_EQ(pixel(20, 20), ColorI(255, 0, 0));
   dialog->deleteObject();
}

TEST_F(CanvasTest, AControlDeletingItselfInRenderIsGoneNextFrame)
{
   SquareCtrl* doomed = make<SquareCtrl>("Doomed", RectI(0, 0, 8, 8), content);
   SquareCtrl* after = make<SquareCtrl>("After", RectI(10, 0, 8, 8), content);
   doomed->deleteInRender = true;
   frame();
   EXPECT_EQ(after->renders, 1) << "its siblings still draw";
   // Deletion from within a draw takes effect when time advances; until then the object can still
   // be found by name.
   Sim::advanceTime(1);
   EXPECT_EQ(Sim::findObject("Doomed"), nullptr);
   frame();
   EXPECT_EQ(after->renders, 2);
   EXPECT_EQ(pixel(2, 2), ColorI(0, 0, 0));
}

TEST_F(CanvasTest, InputGoesToTheCanvasThenTheMapsThenGlobalActionMap)
{
   // The same key is bound in both maps, to show that the play map handling it does not keep it
   // from GlobalActionMap.
   ASSERT_TRUE(mapObject->bind("keyboard", "a", nullptr, "mapKey"));
   ASSERT_TRUE(globalMap->bind("keyboard", "a", nullptr, "globalKey"));
   ASSERT_TRUE(globalMap->bind("keyboard", "ctrl q", nullptr, "globalKey"));
   ASSERT_TRUE(mapObject->bind("mouse0", "button0", nullptr, "mapClick"));
   // The button covers x 0 to 31 and y 0 to 19, the field y 40 to 59. A click at (50, 25)
   // therefore meets neither and falls to the map.
   auto* edit = make<GuiTextEditCtrl>("Edit", RectI(0, 40, 64, 20), content);
   auto* button = make<GuiButtonCtrl>("Button", RectI(0, 0, 32, 20), content);
   button->setCommand("logIt(\"button\");");

   struct Case
   {
      const char* name;
      std::vector<SDL_Event> events;
      std::string log;
   };
   // The cases share one canvas and run in order. The click into the text field leaves it focused,
   // so the plain "a" case has to come earlier: afterwards the field takes that key and "map1" is
   // missing from the log. The last case never releases its key, which is harmless at the end of
   // the table.
   const Case cases[] = {
      {"a key goes to the map, and to the global map too",
       {keyEvent(true, SDLK_a), keyEvent(false, SDLK_a)},
       "map1 global1 map0 global0 "},
      {"modifiers must match",
       {keyEvent(true, SDLK_q, KMOD_LCTRL), keyEvent(false, SDLK_q)},
       "global1 global0 "},
      {"a click on the button is the canvas's",
       {buttonEvent(true, 5, 5), buttonEvent(false, 5, 5)},
       "button "},
      {"a click nowhere falls through to the map",
       {buttonEvent(true, 50, 25), buttonEvent(false, 50, 25)},
       "click1 click0 "},
      {"the focused text field takes keys first",
       {buttonEvent(true, 5, 45), buttonEvent(false, 5, 45), keyEvent(true, SDLK_a), textEvent("a\xc3\xa9"),
        keyEvent(false, SDLK_a)},
       "global1 global0 "},
      {"a held key runs its command once",
       {keyEvent(true, SDLK_q, KMOD_LCTRL), keyEvent(true, SDLK_q, KMOD_LCTRL)},
       "global1 "},
   };
   for (const Case& c : cases) {
      // The log is emptied per case; the focus and the field's text carry over.
      Con::setVariable("$log", "");
      for (const SDL_Event& e : c.events)
         send(e);
      EXPECT_EQ(log(), c.log) << c.name;
   }
   // The key press of "a" adds no character itself, or the field would hold two. The two UTF-8
   // bytes c3 a9 become the single byte e9.
   EXPECT_STREQ(edit->getText(), "a\xe9") << "text events carry the characters, in Latin-1";
}

TEST_F(CanvasTest, AControlCanLeaveAPressToTheMaps)
{
   class PassThrough : public GuiControl
   {
   public:
      bool onMouseDown(const GuiEvent&) override
      {
         // Returning false is only half of it. The canvas also has to forget the press, so that
         // the release goes to the map as well and "click0" follows "click1".
         getCanvas()->clearMouseButtonDown();
         return false;
      }
   };
   make<PassThrough>("Pass", RectI(0, 0, 64, 64), content);
   ASSERT_TRUE(mapObject->bind("mouse", "button0", nullptr, "mapClick"));
   Con::setVariable("$log", "");
   send(buttonEvent(true, 10, 10));
   send(buttonEvent(false, 10, 10));
   EXPECT_EQ(log(), "click1 click0 ");
}

TEST_F(CanvasTest, BindCmdRunsScriptsAndUnbindRemoves)
{
   ASSERT_TRUE(mapObject->bindCmd("keyboard", "shift f5", "logIt(down);", "logIt(up);"));
   Con::setVariable("$log", "");
   send(keyEvent(true, SDLK_F5, KMOD_LSHIFT));
   // The release carries no shift, though the binding was made for "shift f5".
   send(keyEvent(false, SDLK_F5));
   EXPECT_EQ(log(), "down up ") << "the release follows its press whatever the modifiers are now";
   EXPECT_TRUE(mapObject->unbind("keyboard", "shift f5"));
   Con::setVariable("$log", "");
   send(keyEvent(true, SDLK_F5, KMOD_LSHIFT));
   EXPECT_EQ(log(), "");

   // Binding still works on a map that is off the stack; it just receives no events. $log is still
   // empty from the step before.
   mapObject->pop();
   ASSERT_TRUE(mapObject->bind("keyboard", "escape", nullptr, "mapKey"));
   send(keyEvent(true, SDLK_ESCAPE));
   EXPECT_EQ(log(), "") << "a popped map hears nothing";
}

// Needs no fixture, as both lookups are static. The table marks the edges: f12 is the last
// function key, button2 the last mouse button, and a key name means nothing to the mouse. Names
// ignore case, so "A" gives the code of SDLK_a.
TEST(ActionMapNamesTest, DevicesAndObjectsByName)
{
   struct Case
   {
      const char* device;
      const char* object;
      bool ok;
      InputEvent::ObjType type;
      U32 code;
   };
   const Case cases[] = {
      {"keyboard", "A", true, InputEvent::Key, SDLK_a},
      {"keyboard0", "7", true, InputEvent::Key, SDLK_7},
      {"keyboard", "escape", true, InputEvent::Key, SDLK_ESCAPE},
      {"keyboard", "f12", true, InputEvent::Key, SDLK_F12},
      {"keyboard", "f13", false, InputEvent::Key, 0},
      {"keyboard", "lshift", true, InputEvent::Key, SDLK_LSHIFT},
      {"mouse0", "button2", true, InputEvent::Button, 2},
      {"mouse", "zaxis", true, InputEvent::Axis, 2},
      {"mouse", "button3", false, InputEvent::Button, 0},
      {"mouse", "a", false, InputEvent::Key, 0},
   };
   for (const Case& c : cases) {
      InputEvent::Device device;
      ASSERT_TRUE(ActionMap::getDevice(c.device, device)) << c.device;
      InputEvent::ObjType type = InputEvent::Key;
      U32 code = 0;
      EXPECT_EQ(ActionMap::getObject(device, c.object, type, code), c.ok) << c.object;
      // For a refused name the type and code columns are placeholders and are not compared.
      if (c.ok) {
         EXPECT_EQ(type, c.type) << c.object;
         EXPECT_EQ(code, c.code) << c.object;
      }
   }
   InputEvent::Device device;
   EXPECT_FALSE(ActionMap::getDevice("joystick", device));
   // A device may carry the number 0, as in "keyboard0", but no other trailing text is accepted.
   EXPECT_FALSE(ActionMap::getDevice("keyboardx", device));
}

TEST_F(CanvasTest, AnAxisBindingGetsTheMoveWithoutACanvas)
{
   // With no canvas to offer the event to, it must still reach the maps.
   Game::setCanvas(nullptr);
   Con::evaluate("function wheel(%v) { logIt(\"wheel\" @ %v); }");
   ASSERT_TRUE(mapObject->bind("mouse", "zaxis", nullptr, "wheel"));
   SDL_Event e{};
   e.type = SDL_MOUSEWHEEL;
   // One notch towards the user. A notch counts 120, hence the value -120 passed to the script.
   e.wheel.y = -1;
   Con::setVariable("$log", "");
   send(e);
   EXPECT_EQ(log(), "wheel-120 ");
}

// SDL reports closing, moving and other window changes under one event type, so the sub-event has
// to be looked at too.
TEST_F(CanvasTest, TheWindowCloseButtonAsksToQuit)
{
   SDL_Event e{};
   e.type = SDL_WINDOWEVENT;
   e.window.event = SDL_WINDOWEVENT_CLOSE;
   EXPECT_TRUE(SDLInput::isCloseRequest(e));
   e.window.event = SDL_WINDOWEVENT_MOVED;
   EXPECT_FALSE(SDLInput::isCloseRequest(e));
}

TEST_F(CanvasTest, AButtonAndABitmapDrawAndTheProfileIsCopied)
{
   // GuiDefaultProfile must exist before ButtonProfile is created, because that is when the fields
   // are copied. It sets the three text fields away from their defaults, so a value copied by
   // mistake would show.
   Con::evaluate("new GuiControlProfile(GuiDefaultProfile) { fillColor = \"0 255 0 255\"; fontColor = \"255 "
                 "255 255 255\";"
                 " textWrap = true; textShadowOffset = \"3 3\"; textResize = false; };"
                 "new GuiControlProfile(ButtonProfile) { border = 1; };");
   auto* profile = Sim::findObject<GuiControlProfile>("ButtonProfile");
   ASSERT_NE(profile, nullptr);
   EXPECT_EQ(profile->mFillColor, ColorI(0, 255, 0, 255)) << "usual fields come from the default profile";
   EXPECT_FALSE(profile->mTextWrap) << "the text fields keep their defaults";
   EXPECT_TRUE(profile->mTextResize);
   EXPECT_EQ(profile->mTextShadowOffset, Point2I(1, 1));

   auto* button = make<GuiButtonCtrl>("Button", RectI(0, 0, 32, 16), content);
   button->setControlProfile(profile);
   auto* bitmap = make<GuiBitmapCtrl>("Bitmap", RectI(32, 32, 16, 16), content);
   gfxTest::ScratchDir dir;
   GBitmap blue(2, 2, GBitmap::RGB);
   for (U32 y = 0; y < 2; y++)
      for (U32 x = 0; x < 2; x++)
         blue.setColor(x, y, ColorI(0, 0, 255));
   std::vector<U8> png;
   ASSERT_TRUE(blue.writePNG(png));
   dir.write("blue.png", png);
   // The name lacks its extension here too, so the control finds its file by the same rule as a
   // texture handle.
   bitmap->setBitmap(dir.at("blue").c_str());
   frame();
   EXPECT_EQ(pixel(2, 8), ColorI(0, 255, 0)) << "the button's fill";
   // The 2 x 2 image starts at (32, 32), so blue at (40, 40) also shows that it is stretched to
   // the control.
   EXPECT_TRUE(near(pixel(40, 40), ColorI(0, 0, 255))) << gfxTest::show(pixel(40, 40));
}

// Plain integer scaling would lose a pixel per round trip: 10 * 97 / 64 is 15, and 15 * 64 / 97 is
// 9. Over five rounds the position would fall from 10 to 5, well outside the tolerance of 1.
TEST_F(CanvasTest, RelativeResizingKeepsItsRemaindersAcrossResizes)
{
   auto* child = make<GuiControl>("Child", RectI(10, 10, 20, 20), content);
   Con::evaluate("Child.horizSizing = relative; Child.vertSizing = relative;");
   ASSERT_EQ(child->getPosition().x, 10);
   for (int i = 0; i < 5; i++) {
      content->resize(Point2I(0, 0), Point2I(97, 97));
      content->resize(Point2I(0, 0), Point2I(64, 64));
   }
   EXPECT_NEAR(child->getPosition().x, 10, 1);
   EXPECT_NEAR(child->getExtent().x, 20, 1);
   EXPECT_NEAR(child->getPosition().y, 10, 1);
}

} // namespace

namespace {

TEST_F(CanvasTest, AScrolledControlDrawsAndHitsItsChildrenShifted)
{
   auto* scroll = make<GuiScrollCtrl>("Scroll", RectI(0, 0, 32, 32), content);
   // The child ends at y = 56 in a view 32 high, so scrolling can go no further than 24.
   SquareCtrl* inner = make<SquareCtrl>("Inner", RectI(0, 40, 32, 16), scroll);
   frame();
   EXPECT_EQ(pixel(4, 20), ColorI(0, 0, 0)) << "below the fold";
   scroll->scrollTo(0, 100);
   EXPECT_EQ(scroll->getScrollOffset(), Point2I(0, 24)) << "no further than the children reach";
   frame();
   // Shifted up by 24, the child that began at y = 40 is now drawn from 16 to 31.
   EXPECT_EQ(pixel(4, 20), ColorI(255, 0, 0));
   // The hit test has to add the same shift: (4, 20) in the view is (4, 44) in the scrolled
   // content, inside the child.
   EXPECT_EQ(scroll->findHitControl(Point2I(4, 20)), inner);
   GuiEvent e;
   scroll->onMouseWheelUp(e);
   EXPECT_EQ(scroll->getScrollOffset(), Point2I(0, 0));
}

TEST_F(CanvasTest, ANewScreenModeKeepsTexturesAndResizesTheCanvas)
{
   // Makes setScreenMode open an offscreen context instead of a window.
   GuiVideo::setMode(GuiVideo::Offscreen);
   auto* bitmap = make<GuiBitmapCtrl>("Crest", RectI(0, 0, 16, 16), content);
   // The folder has to last until the mode has changed, as a texture loaded from a file is read
   // from it again for the new context.
   gfxTest::ScratchDir dir;
   GBitmap white(2, 2, GBitmap::RGB);
   for (U32 y = 0; y < 2; y++)
      for (U32 x = 0; x < 2; x++)
         white.setColor(x, y, ColorI(255, 255, 255));
   std::vector<U8> png;
   ASSERT_TRUE(white.writePNG(png));
   dir.write("white.png", png);
   bitmap->setBitmap(dir.at("white.png").c_str());
   frame();
   EXPECT_EQ(pixel(8, 8), ColorI(255, 255, 255));
   EXPECT_STREQ(Con::evaluate("return setScreenMode(96, 80, 32, false);"), "1");
   GuiVideo::setMode(GuiVideo::Headless);
   frame();
   EXPECT_EQ(dglGetScreenSize(), Point2I(96, 80));
   EXPECT_EQ(canvas->getExtent(), Point2I(96, 80));
   EXPECT_EQ(content->getExtent(), Point2I(96, 80)) << "the content follows the window";
   EXPECT_EQ(pixel(8, 8), ColorI(255, 255, 255)) << "the texture came back in the new context";
   EXPECT_STREQ(Con::evaluate("return setScreenMode(0, 80, 32, false);"), "0");
}

} // namespace

namespace {

// Adds a probe for where text begins in a row. Text is drawn bright on a black frame, so the first
// bright pixel marks its left edge.
class FittedTextTest : public CanvasTest
{
protected:
   // Where the first lit pixel of row y is, from the left; -1 when none.
   S32 firstLitIn(S32 y)
   {
      GBitmap screen;
      // An unreadable screen gives the same -1 as an empty row, so a check for -1 should stand
      // next to one that expects lit pixels.
      if (!GFX::readScreen(screen))
         return -1;
      for (U32 x = 0; x < screen.getWidth(); x++) {
         ColorI c;
         screen.getColor(x, U32(y), c);
         if (c.r > 128)
            return S32(x);
      }
      return -1;
   }
};

TEST_F(FittedTextTest, JustificationAndTextWiderThanItsBox)
{
   Con::evaluate("new GuiControlProfile(Fixed) { fontType = \"FixedMetric\"; fontSize = 8; };");
   auto* control = make<GuiControl>("Text", RectI(0, 0, 64, 64), content);
   auto* profile = Sim::findObject<GuiControlProfile>("Fixed");
   control->setControlProfile(profile);
   struct Case
   {
      const char* name;
      S32 justify;
      const char* text;
      S32 expectedX;
   };
   // The box starts at 10 and is 40 wide, and "ab" takes 8 pixels. Centred it moves by (40 - 8) /
   // 2 = 16, to the right by 32. Thirteen letters need 52 pixels; right justified they would start
   // at -2, so the text is held at the left edge instead.
   const Case cases[] = {
      {"left", GuiControlProfile::LeftJustify, "ab", 10},
      {"centre", GuiControlProfile::CenterJustify, "ab", 10 + 16},
      {"right", GuiControlProfile::RightJustify, "ab", 10 + 32},
      {"too wide: left whatever the justification", GuiControlProfile::RightJustify, "abcdefghijklm", 10},
   };
   for (const Case& c : cases) {
      resetFrame();
      profile->mAlignment = c.justify;
      // Set after resetFrame, which clears it; the text is drawn in this colour.
      dglSetBitmapModulation(ColorF(1, 1, 1, 1));
      control->renderFittedText(10, 10, 40, 20, c.text);
      // 8 high in a 20-high box: rows 16..23.
      EXPECT_EQ(firstLitIn(17), c.expectedX) << c.name;
      // Row 14 lies inside the box but above the text, which shows that the line is centred
      // vertically and not drawn from the top.
      EXPECT_EQ(firstLitIn(14), -1) << c.name;
   }

   // Wrapped: one line per word here, and no line starts below the box.
   resetFrame();
   profile->mAlignment = GuiControlProfile::LeftJustify;
   profile->mTextWrap = true;
   // Four characters fit into 16 pixels and "ab cd" needs five, so each word gets a line of its
   // own, starting at y = 0, 8 and 16.
   control->renderFittedText(0, 0, 16, 16, "ab cd ef");
   EXPECT_EQ(firstLitIn(2), 0);
   EXPECT_EQ(firstLitIn(10), 0);
   EXPECT_EQ(firstLitIn(18), -1) << "the third line would start at the box's bottom";
   // The measured height counts the third line, although it was not drawn above.
   EXPECT_EQ(control->getWrappedTextHeight(16, "ab cd ef", 1.0f), 24u);
}

} // namespace

namespace {

TEST_F(CanvasTest, TheCursorAndATooltipDrawOverEverything)
{
   Con::evaluate(
      "new GuiControlProfile(TipProfile) { fontType = \"FixedMetric\"; fontSize = 8;"
      " fillColor = \"0 0 255 255\"; borderColor = \"0 0 255 255\"; fontColor = \"255 255 255 255\"; };"
      "new GuiCursor(Arrow) { extent = \"4 4\"; hotSpot = \"0 0\"; };");
   auto* tipped = make<SquareCtrl>("Tipped", RectI(0, 0, 64, 16), content);
   // A hover time of 0 lets the tip appear in the very next frame, so the test need not advance
   // the clock.
   Con::evaluate("Tipped.tooltip = \"hi\"; Tipped.hovertime = 0; Tipped.tooltipprofile = TipProfile;");
   SDL_Event move{};
   move.type = SDL_MOUSEMOTION;
   move.motion.x = 10;
   move.motion.y = 8;
   // The event carries the position and the movement; the cursor position checked below is the
   // absolute one.
   move.motion.xrel = 10;
   move.motion.yrel = 8;
   send(move);
   EXPECT_EQ(canvas->getCursorPos(), Point2I(10, 8));
   frame();
   // The tip box sits 20 pixels below the cursor.
   EXPECT_EQ(pixel(11, 29), ColorI(0, 0, 255)) << gfxTest::show(pixel(11, 29));
   // Row 20 lies between the control, which ends at 15, and the tip, which starts at 28, so this
   // pixel stays black.
   EXPECT_EQ(pixel(10, 20), ColorI(0, 0, 0));
   EXPECT_NE(tipped, nullptr);

   canvas->setCursor(Sim::findObject<GuiCursor>("Arrow"));
   canvas->showCursor(true);
   frame();
   // With its hot spot at (0, 0) the 4 x 4 cursor covers (10, 8) to (13, 11). The same pixel shows
   // the red control again once the cursor is off.
   EXPECT_EQ(pixel(11, 9), ColorI(255, 255, 255)) << "a cursor without a bitmap still shows";
   canvas->setCursorON(false);
   frame();
   EXPECT_EQ(pixel(11, 9), ColorI(255, 0, 0));
}

} // namespace

namespace {

TEST_F(CanvasTest, TheConsoleDialogEvaluatesWhatIsTypedAndShowsTheLines)
{
   auto* lines = make<GuiConsole>("ConsoleLines", RectI(0, 0, 64, 48), content);
   auto* entry = make<GuiConsoleEditCtrl>("ConsoleEntry", RectI(0, 48, 64, 16), content);
   ASSERT_TRUE(lines->isAwake());
   entry->setText("$typed = 6 + 1;");
   GuiEvent e;
   e.keyCode = SDLK_RETURN;
   // Return is handled in the key press itself: the text is evaluated, echoed to the console and
   // cleared before the call comes back.
   EXPECT_TRUE(entry->onKeyDown(e));
   EXPECT_STREQ(Con::getVariable("$typed"), "7");
   EXPECT_STREQ(entry->getText(), "");
   // Fatal, because the count is unsigned and taking 1 from zero would wrap round to a huge index.
   ASSERT_GT(GuiConsole::getLineCount(), 0u);
   // The assignment prints nothing of its own, so the echo with its "==>" prefix is still the last
   // line.
   EXPECT_STREQ(GuiConsole::getLine(GuiConsole::getLineCount() - 1), "==>$typed = 6 + 1;");
   frame();
}

} // namespace

namespace {

TEST_F(CanvasTest, ABorderBitmapIsCutIntoCellsAtItsSeparatorLines)
{
   // 7 x 4: separator lines (red, the colour of the top-left pixel) along the top, the bottom,
   // the left and between two cells of 2 x 2 and 3 x 2; the second cell runs to the edge.
   GBitmap bitmap(7, 4, GBitmap::RGB);
   for (U32 y = 0; y < 4; y++)
      for (U32 x = 0; x < 7; x++) {
         const bool separator = y == 0 || y == 3 || x == 0 || x == 3;
         bitmap.setColor(x, y, separator ? ColorI(255, 0, 0) : ColorI(0, 0, 255));
      }
   std::vector<U8> png;
   // PNG keeps the colours exact. The cells are found by comparing pixels with the separator
   // colour, which a lossy format could shift.
   ASSERT_TRUE(bitmap.writePNG(png));
   gfxTest::ScratchDir dir;
   dir.write("border.png", png);
   Con::evaluatef("new GuiControlProfile(BorderProfile) { border = -2; bitmap = \"%s\"; };",
                  dir.at("border.png").c_str());
   auto* profile = Sim::findObject<GuiControlProfile>("BorderProfile");
   ASSERT_NE(profile, nullptr);
   ASSERT_TRUE(profile->getBitmap());
   const Vector<RectI>& cells = profile->getBitmapArrayRects();
   ASSERT_EQ(cells.size(), 2u);
   // Columns 1 and 2 lie between the separators at 0 and 3, and rows 1 and 2 between those at 0
   // and 3. The second cell begins after column 3 and ends with the bitmap at column 6.
   EXPECT_EQ(cells[0], RectI(1, 1, 2, 2));
   EXPECT_EQ(cells[1], RectI(4, 1, 3, 2));
}

} // namespace

namespace {

TEST_F(CanvasTest, AProfileDeletedBeforeItsControlsLeavesThemWithout)
{
   Con::evaluate("new GuiControlProfile(Passing) { fontType = \"FixedMetric\"; };");
   auto* control = make<GuiControl>("Holder", RectI(0, 0, 16, 16), content);
   // The profile is given to the control in both roles, so deleting it has to clear two
   // references.
   Con::evaluate("Holder.profile = Passing; Holder.tooltipprofile = Passing;");
   ASSERT_TRUE(control->isAwake());
   Con::evaluate("Passing.delete();");
   EXPECT_EQ(control->getControlProfile(), nullptr);
   EXPECT_EQ(control->getTooltipProfile(), nullptr);
   // The control is still awake and in the tree, so this frame draws it with no profile set.
   frame();
   EXPECT_EQ(control->getStringWidth("abc"), 0u);
   content->removeObject(control); // sleeps without the profile
   // Taking the control out of its parent does not delete it, so from there on the test has to.
   control->deleteObject();
}

} // namespace
