// The editors' marks drawn offscreen over the world: the terrain editor's brush, selection
// and zones, the world editor's selection box and gizmo. A few pixels are compared per case.

#include <gtest/gtest.h>

#include "engine/editor/worldEditor.h"
#include "engine/gfx/dgl.h"
#include "engine/gfx/gBitmap.h"
#include "engine/gfx/glContext.h"
#include "engine/gfx/screenShot.h"
#include "engine/scene/sceneGraph.h"
#include "engine/terrain/zone.h"
#include "tests/engine/editor/editorTestSupport.h"
#include "tests/engine/gfx/gfxTestSupport.h"

namespace {

const S32 kSize = 64;
// The camera query is a plain function with no argument for the test's own data, so the fixture
// and the tests steer the camera through these globals.
Point3F gEye(0.0f, 0.0f, 10.0f);
F32 gPitch = 1.5707964f, gYaw = 0.0f;
bool lookDown(CameraQuery* query)
{
   query->cameraMatrix.set(EulerF(gPitch, 0.0f, gYaw));
   query->cameraMatrix.setPosition(gEye);
   query->nearPlane = 0.5f;
   query->farPlane = 200.0f;
   // A quarter turn, in radians, so the view is twice as wide as its distance: 20 m across at 10
   // m.
   query->fov = 1.5707964f;
   return true;
}

// White at half strength over black comes out near 127. The range allows for rounding, while equal
// channels rule out any tint.
bool grey(const ColorI& c)
{
   return c.r > 110 && c.r < 145 && c.g == c.r && c.b == c.r;
}

// What areaAround reports as the mission area; a test must set it before drawing.
RectF gArea;
bool areaAround(RectF* area)
{
   *area = gArea;
   return true;
}

class Thing : public SceneObject
{
public:
   Thing() { setTypeMask(StaticObjectType); }
};

class EditorDrawTest : public editorTest::EditorTest
{
protected:
   void SetUp() override
   {
      // The base fixture goes first, since block is needed further down. The context must be
      // active before the scene globals are created. If an assertion fails here the test body is
      // skipped, but TearDown still runs.
      EditorTest::SetUp();
      auto context = GFX::createOffscreenContext(Point2I(kSize, kSize));
      ASSERT_NE(context, nullptr) << "no offscreen OpenGL context";
      GFX::setActiveContext(std::move(context));
      SceneGraph::createGlobals();
      SceneGraph::Environment env;
      env.fogColor = ColorF(0.0f, 0.0f, 0.0f); // the world's clear colour
      gClientSceneGraph->setEnvironment(env);
      block->gridToWorld(Point2I(20, 20), &centre);
      // 10 m over the ground: 64 pixels span 20 m there, 3.2 pixels a metre.
      gEye = Point3F(centre.x, centre.y, 10.0f);
      gPitch = 1.5707964f;
      gYaw = 0.0f;
      setGameCameraQuery(lookDown);
   }
   void TearDown() override
   {
      // Undone in reverse order: the scene globals go while the context is still active, the base
      // fixture last.
      setGameCameraQuery(nullptr);
      SceneGraph::destroyGlobals();
      GFX::setActiveContext(nullptr);
      EditorTest::TearDown();
   }
   void draw(GuiControl* view)
   {
      // Each call paints the screen black before the view renders, so marks from an earlier draw
      // in the same test cannot pass for new ones. The state and the clip rectangle are reset
      // first so that the fill covers everything.
      view->resize(Point2I(0, 0), Point2I(kSize, kSize));
      dglSetCanonicalState();
      dglSetClipRect(RectI(0, 0, kSize, kSize));
      dglDrawRectFill(RectI(0, 0, kSize, kSize), ColorI(0, 0, 0));
      view->onRender(Point2I(0, 0), RectI(0, 0, kSize, kSize));
   }
   ColorI pixel(S32 x, S32 y) { return gfxTest::screenPixel(x, y); }
   // Whether some pixel within one of (x, y) has the colour.
   bool near(S32 x, S32 y, const ColorI& colour)
   {
      GBitmap screen;
      if (!GFX::readScreen(screen))
         return false;
      for (S32 dy = -1; dy <= 1; dy++)
         for (S32 dx = -1; dx <= 1; dx++) {
            ColorI c;
            screen.getColor(U32(x + dx), U32(y + dy), c);
            if (c.r == colour.r && c.g == colour.g && c.b == colour.b)
               return true;
         }
      return false;
   }

   Point3F centre;
};

TEST_F(EditorDrawTest, TheTerrainEditorDrawsItsBrushSelectionAndVisibleZones)
{
   ASSERT_TRUE(editor->setAction("select"));
   editor->setBrushPos(Point2I(21, 20));
   editor->processAction(nullptr); // selects (21, 20)
   // The brush moves away from the selected point so that the two marks can be told apart.
   editor->setBrushPos(Point2I(20, 20));
   TerrainZone* zone = editor->getZoneList()->CreateZone("Field");
   zone->colour[0] = zone->colour[1] = zone->colour[2] = 1.0f;
   // Grid points are 4 m apart and north is up. The square reaches from the centre 4 m west and
   // south, so its middle is 2 m * 3.2 = 6.4 pixels out each way, close to (25, 39).
   zone->AddSquare(19, 19);
   zone->visible = 1;
   draw(editor);
   EXPECT_EQ(pixel(32, 32), ColorI(0, 255, 0)) << "the brush point under the camera";
   // 4 m * 3.2 = 12.8 pixels, and 32 + 12.8 is about 45.
   EXPECT_EQ(pixel(45, 32), ColorI(255, 0, 0)) << "the selected point 4 m east";
   EXPECT_TRUE(grey(pixel(25, 39))) << "half white over the zone's square";
   EXPECT_EQ(pixel(40, 25), ColorI(0, 0, 0)) << "outside the zone";

   zone->visible = 0;
   draw(editor);
   EXPECT_EQ(pixel(25, 39), ColorI(0, 0, 0)) << "a hidden zone is not drawn";
}

TEST_F(EditorDrawTest, TheMapBorderIsATranslucentWallWhenSwitchedOn)
{
   // 20 m east of the map's west edge, 5 m up, looking west at it.
   Point3F edge;
   block->gridToWorld(Point2I(0, 20), &edge);
   gEye = Point3F(edge.x + 20.0f, edge.y, 5.0f);
   gPitch = 0.0f;
   // With pitch 0 and a yaw of minus a quarter turn the forward axis is (-1, 0, 0), level and to
   // the west.
   gYaw = -1.5707964f;
   editor->mBorderHeight = 10.0f;
   editor->mRenderBorder = true;
   draw(editor);
   const ColorI wall = pixel(32, 32);
   // Three tenths of 255 is about 76; the limits leave room for rounding and blending.
   EXPECT_GT(wall.r, 60);
   EXPECT_LT(wall.r, 100) << "three tenths of yellow";
   EXPECT_EQ(wall.r, wall.g);
   EXPECT_EQ(wall.b, 0);
   // At 20 m the view is 40 m high, 1.6 pixels a metre, so row 2 looks some 19 m above the eye,
   // well over a wall 10 m high.
   EXPECT_EQ(pixel(32, 2), ColorI(0, 0, 0)) << "above the wall's top";
   editor->mRenderBorder = false;
   draw(editor);
   EXPECT_EQ(pixel(32, 32), ColorI(0, 0, 0));
}

TEST_F(EditorDrawTest, TheWorldEditorDrawsTheSelectionBoxAndTheGizmoAxes)
{
   WorldEditor* world = new WorldEditor;
   ASSERT_TRUE(world->registerObject("WE"));
   Thing* thing = new Thing;
   thing->setObjBox(Box3F(Point3F(-1, -1, 0), Point3F(1, 1, 2)));
   thing->setPosition(centre);
   ASSERT_TRUE(thing->registerObject());
   thing->addToScene();
   draw(world);
   // The box's east edge would pass here, 4 pixels from the centre, if the object were selected.
   EXPECT_EQ(pixel(36, 32), ColorI(0, 0, 0)) << "nothing selected, nothing drawn";

   world->selectObject(thing);
   draw(world);
   // The box's top (8 m from the eye) has its edges 4 pixels out; the axes are some 6 long.
   EXPECT_TRUE(near(30, 36, ColorI(255, 255, 0))) << "the box's south edge";
   EXPECT_TRUE(near(35, 32, ColorI(255, 0, 0))) << "the x axis, east";
   EXPECT_TRUE(near(32, 29, ColorI(0, 255, 0))) << "the y axis, north";
   EXPECT_EQ(pixel(5, 5), ColorI(0, 0, 0));
}

TEST_F(EditorDrawTest, TheWorldEditorOutlinesTheMissionAreaWhenAskedTo)
{
   WorldEditor* world = new WorldEditor;
   ASSERT_TRUE(world->registerObject("WE"));
   // 8 m square around the view's centre; its outline half a metre up is 13 pixels out.
   gArea = RectF(Point2F(centre.x - 4.0f, centre.y - 4.0f), Point2F(8.0f, 8.0f));
   // The provider is not part of the fixture, so the test keeps the previous one and puts it back
   // at the end for the tests that follow.
   SceneObject::MissionAreaProvider previous = SceneObject::getMissionAreaProvider();
   SceneObject::setMissionAreaProvider(areaAround);
   draw(world);
   EXPECT_FALSE(near(45, 32, ColorI(255, 255, 0))) << "off by default";
   world->mRenderMissionArea = true;
   draw(world);
   EXPECT_TRUE(near(45, 32, ColorI(255, 255, 0))) << "the east side";
   EXPECT_TRUE(near(32, 18, ColorI(255, 255, 0))) << "the north side";
   EXPECT_EQ(pixel(32, 32), ColorI(0, 0, 0)) << "inside";
   SceneObject::setMissionAreaProvider(previous);
}

} // namespace
