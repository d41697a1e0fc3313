// The terrain editor driven by the mouse: the ray through the pixel finds the grid point, a
// press, drag and release run the current action there, and the adjusting tools follow the
// mouse's vertical movement.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/gui/editTSCtrl.h"
#include "tests/engine/editor/editorTestSupport.h"

namespace {

using editorTest::kStep;

// Straight down from 60 m over a world point.
Point3F gCameraAt(0.0f, 0.0f, 60.0f);
bool lookDown(CameraQuery* query)
{
   query->cameraMatrix.set(EulerF(1.5707964f, 0.0f, 0.0f));
   query->cameraMatrix.setPosition(gCameraAt);
   query->nearPlane = 1.0f;
   query->farPlane = 500.0f;
   query->fov = 1.5707964f;
   return true;
}

class MouseEditingTest : public editorTest::EditorTest
{
protected:
   void SetUp() override
   {
      EditorTest::SetUp();
      Point3F over;
      block->gridToWorld(Point2I(20, 20), &over);
      gCameraAt = Point3F(over.x, over.y, 60.0f);
      setGameCameraQuery(lookDown);
      editor->resize(Point2I(0, 0), Point2I(64, 64));
   }
   void TearDown() override
   {
      setGameCameraQuery(nullptr);
      EditorTest::TearDown();
   }
   GuiEvent at(S32 x, S32 y)
   {
      GuiEvent e;
      e.mousePoint = Point2I(x, y);
      e.mouseClickCount = 1;
      return e;
   }
   Point2I gridUnder(S32 x, S32 y)
   {
      Gui3DMouseEvent e;
      EXPECT_TRUE(editor->makeMouseEvent(at(x, y), &e));
      Point2I grid(-1, -1);
      EXPECT_TRUE(editor->gridPointAt(e, &grid));
      return grid;
   }
};

TEST_F(MouseEditingTest, TheRayRunsFromTheCameraThroughThePixelOntoTheGridPointBelow)
{
   Gui3DMouseEvent e;
   ASSERT_TRUE(editor->makeMouseEvent(at(32, 32), &e));
   EXPECT_NEAR(e.pos.z, 59.0f, 0.01f) << "starts on the near plane";
   EXPECT_NEAR(e.vec.z, -1.0f, 1e-3f);
   EXPECT_NEAR(std::sqrt(e.vec.x * e.vec.x + e.vec.y * e.vec.y + e.vec.z * e.vec.z), 1.0f, 1e-5f);
   EXPECT_EQ(gridUnder(32, 32), Point2I(20, 20));
   // 64 pixels span 120 m at the ground: 16 pixels to the right is 30 m, nearly 8 squares.
   EXPECT_EQ(gridUnder(48, 32), Point2I(28, 20));
   EXPECT_EQ(gridUnder(32, 16), Point2I(20, 27)) << "up the screen is north";

   editor->onMouseMove(at(48, 32));
   EXPECT_EQ(editor->getBrush().mPos, Point2I(28, 20)) << "the brush follows the cursor";
}

TEST_F(MouseEditingTest, APressAndReleaseRunTheActionAtTheCursorAsOneUndoStep)
{
   setLevelEverywhere(1);
   ASSERT_TRUE(editor->setAction("raiseCliff"));
   editor->setBrushSize(3, 3);
   editor->onMouseDown(at(32, 32));
   EXPECT_TRUE(editor->isMouseDown());
   editor->onMouseUp(at(32, 32));
   EXPECT_FALSE(editor->isMouseDown());
   EXPECT_EQ(word(20, 20), 2);
   EXPECT_FLOAT_EQ(height(20, 20), 2 * kStep);
   EXPECT_EQ(word(24, 20), 1);
   EXPECT_EQ(editor->getUndoCount(), 1u);
   editor->undo();
   EXPECT_EQ(word(20, 20), 1);
}

TEST_F(MouseEditingTest, DraggingRunsTheActionAtEachNewGridPointOnce)
{
   ASSERT_TRUE(editor->setAction("raiseHeight"));
   editor->mAdjustHeightVal = 2.0f;
   editor->setBrushSize(1, 1);
   editor->onMouseDown(at(32, 32));
   editor->onMouseDragged(at(32, 32)); // the same point: nothing more
   editor->onMouseDragged(at(48, 32));
   editor->onMouseUp(at(48, 32));
   EXPECT_FLOAT_EQ(height(20, 20), 2.0f);
   EXPECT_FLOAT_EQ(height(28, 20), 2.0f);
   EXPECT_FLOAT_EQ(height(24, 20), 0.0f) << "between the events";
   EXPECT_EQ(editor->getUndoCount(), 1u) << "one drag, one undo step";
   editor->undo();
   EXPECT_FLOAT_EQ(height(20, 20), 0.0f);
   EXPECT_FLOAT_EQ(height(28, 20), 0.0f);
}

TEST_F(MouseEditingTest, AdjustingHeightFollowsTheMouseUpAndDownFromTheStartHeight)
{
   // adjustHeight moves the selection; brushAdjustHeight the brush where it was pressed.
   ASSERT_TRUE(editor->setAction("select"));
   editor->setBrushSize(1, 1);
   editor->setBrushPos(Point2I(10, 10));
   editor->processAction(nullptr);
   ASSERT_EQ(editor->getCurrentSel().size(), 1u);

   ASSERT_TRUE(editor->setAction("adjustHeight"));
   editor->onMouseDown(at(32, 32));
   editor->onMouseDragged(at(32, 12)); // 20 pixels up: 2 m
   EXPECT_FLOAT_EQ(height(10, 10), 2.0f);
   editor->onMouseDragged(at(40, 22)); // 10 up from the press, wherever across
   EXPECT_FLOAT_EQ(height(10, 10), 1.0f);
   editor->onMouseUp(at(40, 22));
   EXPECT_FLOAT_EQ(height(20, 20), 0.0f) << "the point under the cursor is not the selection";

   file().setHeight(20, 20, 10.0f);
   ASSERT_TRUE(editor->setAction("brushAdjustHeight"));
   editor->onMouseDown(at(32, 32));
   editor->onMouseDragged(at(48, 52)); // 20 down: -2 m, the brush stays at the press
   EXPECT_FLOAT_EQ(height(20, 20), 8.0f);
   editor->onMouseDragged(at(48, 62)); // 30 down
   editor->onMouseUp(at(48, 62));
   EXPECT_FLOAT_EQ(height(20, 20), 7.0f);
   EXPECT_FLOAT_EQ(height(27, 10), 0.0f);
   EXPECT_EQ(editor->getBrush().mPos, Point2I(20, 20));
   EXPECT_EQ(editor->getAdjustHeight(), editor->mAdjustHeightVal) << "the field again after the drag";
}

} // namespace
