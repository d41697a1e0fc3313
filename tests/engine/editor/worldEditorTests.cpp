// The world editor headless: clicks, Shift and drag boxes select with their callbacks, the
// gizmo's hit test by the axes offered, gizmo drags, dropping on the terrain and deleting.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/editor/worldEditor.h"
#include "engine/game/demoGame.h"
#include "engine/scene/sceneObject.h"
#include "tests/engine/editor/editorTestSupport.h"

namespace {

// Drives the world editor by handing its mouse handlers made-up events at pixels found by
// projecting world points, then checks objects, selection and log. The pose globals feed the
// camera callback, which the editor reads in updateViewFromCamera, so a test sets the pose first,
// refreshes the view next and only then turns points into pixels or rays. Script callbacks append
// to the console variable $log, which lets a test check the order of events as well as their
// occurrence.
Point3F gEye(0.0f, 0.0f, 60.0f);
// Half pi of pitch looks straight down, so with no yaw the world's x and y run along the sides of
// the image.
F32 gPitch = 1.5707964f;
F32 gYaw = 0.0f;
bool camera(CameraQuery* query)
{
   query->cameraMatrix.set(EulerF(gPitch, 0.0f, gYaw));
   query->cameraMatrix.setPosition(gEye);
   query->nearPlane = 1.0f;
   query->farPlane = 500.0f;
   // A quarter turn of view spans twice the distance: from 60 m up, 120 m of ground over 64
   // pixels, or 1.875 m a pixel.
   query->fov = 1.5707964f;
   return true;
}

// A mission object of some type (the container finds typed objects only).
class Thing : public SceneObject
{
public:
   Thing() { setTypeMask(StaticObjectType); }
};

class WorldEditorTest : public editorTest::EditorTest
{
protected:
   void SetUp() override
   {
      EditorTest::SetUp();
      // The base SetUp has to run first, as block is read here. The cubes are placed relative to
      // this point.
      block->gridToWorld(Point2I(20, 20), &centre);
      // The pose outlives a fixture because it is global, and the gizmo hit test changes all three
      // values, so each test starts by restoring them.
      gEye = Point3F(centre.x, centre.y, 60.0f);
      gPitch = 1.5707964f;
      gYaw = 0.0f;
      setGameCameraQuery(camera);
      world = new WorldEditor;
      // Script reaches the editor by this name, both in the WE:: callbacks below and in the WE.
      // calls of later tests.
      ASSERT_TRUE(world->registerObject("WE"));
      world->resize(Point2I(0, 0), Point2I(64, 64));
      // Selection changes are reported to WE, clicks and ends of drags to Target. Each handler
      // adds a word and the object's name, so selecting A by a click reads "sel A;click A;".
      Con::evaluate(
         "$log = \"\";"
         "function WE::onSelect(%this, %id) { $log = $log @ \"sel \" @ %id.getName() @ \";\"; }"
         "function WE::onUnSelect(%this, %id) { $log = $log @ \"unsel \" @ %id.getName() @ \";\"; }"
         "new ScriptObject(Target);"
         "function Target::onClick(%this, %id) { $log = $log @ \"click \" @ %id.getName() @ \";\"; }"
         "function Target::onDblClick(%this, %id) { $log = $log @ \"dbl \" @ %id.getName() @ \";\"; }"
         "function Target::onEndDrag(%this, %id) { $log = $log @ \"end \" @ %id.getName() @ \";\"; }");
      world->mClickTarget = StringTable->insert("Target");
   }
   void TearDown() override
   {
      // The hook is held outside the fixture and would otherwise stay installed after the test.
      setGameCameraQuery(nullptr);
      EditorTest::TearDown();
   }
   // A 2 m cube standing at (dx, dy) metres from the view's centre.
   SceneObject* cube(const char* name, F32 dx, F32 dy)
   {
      SceneObject* obj = new Thing;
      // The box rises from the object's origin, so its centre lies 1 m above the position and its
      // top at z = 2.
      obj->setObjBox(Box3F(Point3F(-1, -1, 0), Point3F(1, 1, 2)));
      obj->setPosition(Point3F(centre.x + dx, centre.y + dy, 0.0f));
      // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function
      // returning void. The other helpers that return values do the same.
      EXPECT_TRUE(obj->registerObject(name));
      obj->addToScene();
      return obj;
   }
   // Uses the view as last refreshed: after a change of pose or size, updateViewFromCamera must
   // come before this.
   Point2I pixelOf(const Point3F& point)
   {
      Point3F screen;
      EXPECT_TRUE(world->project(point, &screen));
      // Rounding down keeps a point in its own pixel left of or above the view too: -0.5 gives -1,
      // where a plain cast would give 0.
      return Point2I(S32(std::floor(screen.x)), S32(std::floor(screen.y)));
   }
   GuiEvent at(const Point2I& p, U8 modifier = 0, U8 clicks = 1)
   {
      GuiEvent e;
      e.mousePoint = p;
      e.modifier = modifier;
      e.mouseClickCount = clicks;
      return e;
   }
   // The gizmo hit test takes a ray in the world instead of a mouse event, so this converts a
   // pixel to one.
   Gui3DMouseEvent ray(const Point2I& p)
   {
      Gui3DMouseEvent e;
      EXPECT_TRUE(world->makeMouseEvent(at(p), &e));
      return e;
   }
   std::string log() { return Con::getVariable("log"); }
   void clearLog() { Con::setVariable("log", ""); }

   Point3F centre;
   WorldEditor* world = nullptr;
};

TEST_F(WorldEditorTest, ClicksSelectReplaceAndToggleWithTheirCallbacks)
{
   SceneObject* a = cube("A", 0, 0);
   SceneObject* b = cube("B", 12, 0);
   ASSERT_TRUE(world->updateViewFromCamera());
   // A press on A through the mouse: the ray meets its box.
   world->onMouseDown(at(pixelOf(a->getBoxCenter())));
   world->onMouseUp(at(pixelOf(a->getBoxCenter())));
   EXPECT_EQ(log(), "sel A;click A;");
   EXPECT_TRUE(a->isSelected());

   clearLog();
   // Without a modifier the click replaces the selection, and the old object's loss is reported
   // before the new one's gain.
   world->clickObject(b, 0, 1);
   EXPECT_EQ(log(), "unsel A;sel B;click B;");
   EXPECT_FALSE(a->isSelected());

   clearLog();
   // Shift toggles one object and leaves the rest: {B} becomes {B, A}, then {A}. The click count
   // of 2 turns the second report into "dbl".
   world->clickObject(a, InputEvent::Shift, 1);
   world->clickObject(b, InputEvent::Shift, 2);
   EXPECT_EQ(log(), "sel A;click A;unsel B;dbl B;");
   EXPECT_EQ(world->getSelection().size(), 1u);
   EXPECT_EQ(world->getSelection().first(), a);

   clearLog();
   world->clickObject(a, 0, 1);
   EXPECT_EQ(log(), "click A;") << "a press on a selected object keeps the selection";

   // Without a click target of that name the editor hears its own clicks.
   world->mClickTarget = StringTable->insert("NoSuchObject");
   Con::evaluate("function WE::onClick(%this, %id) { $log = $log @ \"own \" @ %id.getName() @ \";\"; }");
   clearLog();
   world->clickObject(a, 0, 1);
   EXPECT_EQ(log(), "own A;");
}

TEST_F(WorldEditorTest, ADraggedBoxSelectsWhatItEnclosesAndAPressOnNothingClears)
{
   cube("A", -8, 0);
   cube("B", 8, 0);
   SceneObject* far = cube("C", 0, 40);
   ASSERT_TRUE(world->updateViewFromCamera());
   // The corners lie 12 m and 6 m from the centre. A and B reach out to 9 m and 1 m and fit
   // inside, while C at 40 m is in view but outside the box.
   const Point2I from = pixelOf(Point3F(centre.x - 12, centre.y + 6, 0));
   const Point2I to = pixelOf(Point3F(centre.x + 12, centre.y - 6, 0));
   // This corner is clear of every cube, which is what makes the press begin a box instead of a
   // click.
   world->onMouseDown(at(from));
   EXPECT_TRUE(world->isBoxSelecting());
   world->onMouseDragged(at(to));
   world->onMouseUp(at(to));
   EXPECT_EQ(world->getSelection().size(), 2u);
   EXPECT_FALSE(far->isSelected());
   EXPECT_NE(log().find("click A;"), std::string::npos) << log();

   // 20 m below the centre nothing stands, so press and release at one pixel enclose nothing and
   // empty the selection of two.
   const Point2I empty = pixelOf(Point3F(centre.x, centre.y - 20, 0));
   world->onMouseDown(at(empty));
   world->onMouseUp(at(empty));
   EXPECT_EQ(world->getSelection().size(), 0u);
}

TEST_F(WorldEditorTest, TheGizmoHitTestOffersTheAxesOfItsMode)
{
   // From the south-west, looking north-east and down, so no two axes line up on the screen.
   gPitch = 0.6f;
   gYaw = 0.7853982f;
   // The eye is 42.4 m away along the ground and 30 m up, so the cube lies about 0.62 rad below
   // the horizon, close to the pitch of 0.6.
   gEye = Point3F(centre.x - 30.0f, centre.y - 30.0f, 30.0f);
   world->resize(Point2I(0, 0), Point2I(256, 256)); // handles some 25 pixels long
   SceneObject* a = cube("A", 0, 0);
   world->selectObject(a);
   ASSERT_TRUE(world->updateViewFromCamera());
   Point3F c;
   ASSERT_TRUE(world->getGizmoCentre(&c));
   const Point2I middle = pixelOf(c);
   // With the centre in the middle half of the view, the handles have room to end inside it.
   ASSERT_TRUE(middle.x > 64 && middle.x < 192 && middle.y > 64 && middle.y < 192)
      << middle.x << " " << middle.y;
   // The handles grow with the distance from the eye, which keeps their size on the screen steady.
   // The test points have to scale the same way.
   const F32 length = (c - gEye).len() * world->mGizmoScreenLength;
   // Each row is a point 0.7 of the way along one handle, with the axis expected in each mode; -1
   // means no hit. Only the z row tells the modes apart.
   const struct
   {
      Point3F along;
      S32 planeAxes, allAxes;
   } cases[] = {
      {Point3F(0.7f * length, 0, 0), 0, 0},
      {Point3F(0, 0.7f * length, 0), 1, 1},
      {Point3F(0, 0, 0.7f * length), -1, 2},
   };
   for (const auto& k : cases) {
      const Gui3DMouseEvent e = ray(pixelOf(c + k.along));
      EXPECT_EQ(world->collideGizmo(e, WorldEditor::PlaneAxes), k.planeAxes);
      EXPECT_EQ(world->collideGizmo(e, WorldEditor::AllAxes), k.allAxes);
   }
   // This point lies off to the side between two axes, at 0.7 of the length in both x and -y, so
   // it has to miss every handle.
   EXPECT_EQ(
      world->collideGizmo(ray(pixelOf(c + Point3F(0.7f * length, -0.7f * length, 0))), WorldEditor::AllAxes),
      -1);
   world->clearSelection();
   // The same ray hit the x axis above, so only the emptied selection can explain the miss.
   EXPECT_EQ(world->collideGizmo(ray(pixelOf(c + cases[0].along)), WorldEditor::AllAxes), -1)
      << "no selection, no gizmo";
}

TEST_F(WorldEditorTest, DraggingAGizmoAxisMovesTurnsOrScalesAlongItAndEndsTheDrag)
{
   SceneObject* a = cube("A", 0, 0);
   world->selectObject(a);
   ASSERT_TRUE(world->updateViewFromCamera());
   Point3F c;
   ASSERT_TRUE(world->getGizmoCentre(&c));
   const F32 length = (c - gEye).len() * world->mGizmoScreenLength;
   const Point2I handle = pixelOf(c + Point3F(0.6f * length, 0, 0));
   // selectObject has already logged "sel A;", which would spoil the exact comparison below.
   clearLog();
   world->onMouseDown(at(handle));
   world->onMouseDragged(at(handle + Point2I(10, 0)));
   // The second event is 20 pixels from the press, not 20 more: the cube should end 36.25 m away.
   // Adding both events up would give 30 pixels, about 54 m.
   world->onMouseDragged(at(handle + Point2I(20, 0)));
   world->onMouseUp(at(handle + Point2I(20, 0)));
   // 64 pixels span 116 m at the cube's top: 20 pixels are about 36 m.
   EXPECT_NEAR(a->getPosition().x - centre.x, 20.0f * 116.0f / 64.0f, 1.0f);
   EXPECT_FLOAT_EQ(a->getPosition().y, centre.y);
   EXPECT_FLOAT_EQ(a->getPosition().z, 0.0f);
   EXPECT_EQ(log(), "end A;");
   EXPECT_TRUE(world->mIsDirty);

   world->setGizmoAction(WorldEditor::Rotate);
   world->applyGizmo(2, 1.5707964f);
   Point3F xAxis;
   // Column 0 is the object's own x axis in world space; a quarter turn about z takes it from (1,
   // 0, 0) to (0, 1, 0).
   a->getTransform().getColumn(0, &xAxis);
   EXPECT_NEAR(xAxis.y, 1.0f, 1e-4f) << "a quarter turn about z";
   world->setGizmoAction(WorldEditor::Scale);
   // The amount is growth, not a factor: 1 takes the y scale from 1 to 2, and a factor of 1 would
   // have left it alone.
   world->applyGizmo(1, 1.0f);
   EXPECT_FLOAT_EQ(a->getScale().y, 2.0f);
   EXPECT_FLOAT_EQ(a->getScale().x, 1.0f);
}

TEST_F(WorldEditorTest, TheSelectionIsDroppedOnTheTerrainAndDeleted)
{
   for (S32 y = 28; y <= 36; y++)
      for (S32 x = 28; x <= 36; x++)
         file().setHeight(x, y, 10.0f);
   // The heights are written to the file first; the block is then told which rectangle changed.
   block->updateGrid(Point2I(28, 28), Point2I(36, 36));
   // Far enough apart that a press on one misses the gizmo between them.
   SceneObject* a = cube("A", 0, 0);
   SceneObject* b = cube("B", 30, 0);
   // Never selected, so it shows that deleting takes only what is selected.
   SceneObject* keep = cube("Keep", -8, 0);
   world->selectObject(a);
   world->selectObject(b);
   Point3F target;
   block->gridToWorld(Point2I(32, 32), &target);
   // A and B stand at 0 and 30 m, so their centroid is at 15 and each ends 15 m to one side of the
   // target.
   ASSERT_TRUE(world->dropSelection(target));
   // The centroid lands on the point; each keeps its offset and stands on the ground.
   EXPECT_FLOAT_EQ(a->getPosition().x, target.x - 15.0f);
   EXPECT_FLOAT_EQ(b->getPosition().x, target.x + 15.0f);
   EXPECT_FLOAT_EQ(a->getPosition().z, 10.0f);
   EXPECT_FLOAT_EQ(b->getPosition().y, target.y);

   // Dragging a selected object carries the selection to the terrain point under the cursor.
   ASSERT_TRUE(world->updateViewFromCamera());
   const Point2I press = pixelOf(a->getBoxCenter());
   world->onMouseDown(at(press));
   const Point2I there = pixelOf(Point3F(centre.x, centre.y, 0));
   world->onMouseDragged(at(there));
   world->onMouseUp(at(there));
   // A pixel covers nearly 2 m of ground and pixelOf rounds down, hence the wide tolerance.
   EXPECT_NEAR((a->getPosition().x + b->getPosition().x) * 0.5f, centre.x, 2.5f);
   // Back from the raised patch to flat ground: the drag takes its height from the terrain at the
   // new place.
   EXPECT_FLOAT_EQ(a->getPosition().z, 0.0f);

   // The ids are taken now because both pointers dangle once the objects are deleted.
   const SimObjectId aId = a->getId(), bId = b->getId();
   // The flag is cleared so that the deletion itself has to set it again.
   world->mIsDirty = false;
   Con::evaluate("WE.deleteSelection();");
   EXPECT_EQ(Sim::findObject(aId), nullptr);
   EXPECT_EQ(Sim::findObject(bId), nullptr);
   EXPECT_EQ(world->getSelection().size(), 0u);
   EXPECT_TRUE(world->mIsDirty);
   EXPECT_EQ(Sim::findObject("Keep"), keep);
   world->mIsDirty = false;
   world->deleteSelection();
   EXPECT_FALSE(world->mIsDirty) << "nothing selected, nothing changed";
}

TEST_F(WorldEditorTest, ADeletedObjectLeavesTheSelectionAndTheConsoleReadsIt)
{
   SceneObject* a = cube("A", 0, 0);
   SceneObject* b = cube("B", 4, 0);
   Con::evaluate("WE.selectObject(A); WE.selectObject(B);");
   EXPECT_STREQ(Con::evaluate("return WE.getSelectionSize();"), "2");
   // Deleted behind the editor's back, not through deleteSelection. The selection must drop the
   // object by itself, and B moves up to index 0.
   a->deleteObject();
   EXPECT_STREQ(Con::evaluate("return WE.getSelectionSize();"), "1");
   EXPECT_EQ(std::string(Con::evaluate("return WE.getSelectedObject(0);")), std::to_string(b->getId()));
   EXPECT_STREQ(Con::evaluate("return WE.isObjectSelected(B);"), "1");
   Con::evaluate("WE.unselectObject(B);");
   EXPECT_FALSE(b->isSelected());
}

} // namespace
