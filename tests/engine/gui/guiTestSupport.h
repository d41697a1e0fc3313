/*
 * Gives each test a registered canvas with a full-size content control, and takes the canvas down
 * afterwards. Fixtures that derive from it build named controls with make, usually under the
 * content, and call frame to draw before they read pixels.
 */
#pragma once
// A canvas named "Canvas" over an offscreen surface, with a content control, for GUI tests.

#include "engine/gui/guiCanvas.h"
#include "tests/engine/gfx/gfxTestSupport.h"

namespace guiTest {

class CanvasTest : public gfxTest::OffscreenTest
{
protected:
   void SetUp() override
   {
      OffscreenTest::SetUp();
      canvas = hwNew GuiCanvas;
      ASSERT_TRUE(canvas->registerObject("Canvas"));
      content = make<GuiControl>("Content", RectI(0, 0, Size, Size));
      canvas->setContent(content);
      Game::setCanvas(canvas);
   }
   void TearDown() override
   {
      // The game lets go of the canvas before the canvas is deleted, so it is not left holding a
      // dead pointer.
      Game::setCanvas(nullptr);
      if (canvas)
         canvas->deleteObject();
      OffscreenTest::TearDown();
   }

   template <typename T> T* make(const char* name, const RectI& bounds, GuiControl* parent = nullptr)
   {
      T* control = hwNew T;
      control->registerObject(name);
      if (parent)
         parent->addObject(control);
      // Bounds are set last, when the control is registered and already has its parent, if one was
      // given.
      control->resize(bounds.point, bounds.extent);
      return control;
   }

   void frame() { canvas->renderFrame(false, false); }

   GuiCanvas* canvas = nullptr;
   GuiControl* content = nullptr;
};

} // namespace guiTest
