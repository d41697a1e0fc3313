// Scene lighting offscreen: a shape lit by the nearest enabled lights that reach it, besides
// the sun, and the choice of those lights.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include "engine/console/console.h"
#include "engine/game/shapeBase.h"
#include "engine/lighting/sgLightManager.h"
#include "engine/lighting/sgLightObject.h"
#include "engine/scene/sceneRenderImage.h"
#include "tests/engine/gfx/gfxTestSupport.h"
#include "tests/support/clientScene.h"
#include "tests/support/tempDir.h"

namespace {

// Draws one crate under the sun and under lamps that the tests add. The client scene is made
// before the crate and the lamps, and is destroyed only after the lamps are deleted.
class LightRenderTest : public gfxTest::OffscreenTest
{
protected:
   void SetUp() override
   {
      OffscreenTest::SetUp();
      hwtest::createClientScene(ColorF(0.0f, 0.0f, 0.0f));
      // The shape is written out as a file for each test, and its path is put into the datablock's
      // script text.
      const std::string shape = dir.writeFile("crate.dts", hwtest::crateShapeText());
      Con::evaluate(("datablock StaticShapeData(CrateData) { shapeFile = \"" + shape +
                     "\"; };"
                     "new StaticShape(Crate) { dataBlock = CrateData; position = \"0 0 0\"; };"
                     "datablock sgLightObjectData(Lamp) { color = \"1 1 1\"; radius = 6; brightness = 2; };")
                       .c_str());
      crate = Sim::findObject<ShapeBase>("Crate");
      ASSERT_NE(crate, nullptr);
   }
   void TearDown() override
   {
      for (sgLightObject* light : lights)
         light->deleteObject();
      SceneGraph::destroyGlobals();
      OffscreenTest::TearDown();
   }

   // Each light gets a datablock of its own, so lights can differ in radius. It is marked
   // client-only before it is registered, because a server light is not counted among those that
   // light the scene.
   sgLightObject* addLight(const Point3F& at, F32 radius = 6.0f)
   {
      auto* data = new sgLightObjectData;
      data->radius = radius;
      data->color = ColorF(1.0f, 1.0f, 1.0f);
      data->brightness = 2.0f;
      EXPECT_TRUE(data->registerObject());
      datablocks.push_back(data);
      auto* light = new sgLightObject;
      light->setClientOnly();
      light->setDataBlock(data);
      light->setPosition(at);
      EXPECT_TRUE(light->registerObject());
      lights.push_back(light);
      return light;
   }

   // The crate seen from 6 m south at its middle height; the colour at the centre.
   ColorI drawCrate()
   {
      // Each drawing starts from a fresh frame, so colours from separate calls can be compared.
      resetFrame();
      SceneCamera camera = hwtest::squareCamera(Point3F(0.0f, -6.0f, 1.0f), 0.0f, Size);
      camera.left = camera.bottom = -0.5f;
      camera.right = camera.top = 0.5f;
      hwtest::drawObjectAlone(crate, camera);
      return pixel(Size / 2, Size / 2);
   }

   hwtest::TempDir dir;
   ShapeBase* crate = nullptr;
   // TearDown deletes what is listed here, so a test that deletes a light itself must take it off
   // the list.
   std::vector<sgLightObject*> lights;
   std::vector<sgLightObjectData*> datablocks;
};

TEST_F(LightRenderTest, ALampBeforeTheShapeLightsIt)
{
   const ColorI plain = drawCrate();
   EXPECT_GT(plain.r + plain.g + plain.b, 60) << "the crate is drawn by the sun";
   // The lamp hangs between the camera at y = -6 and the crate, so it lights the side that is
   // seen.
   sgLightObject* lamp = addLight(Point3F(0.0f, -3.0f, 1.0f));
   const ColorI lit = drawCrate();
   EXPECT_GT(lit.r, plain.r + 20) << gfxTest::show(lit) << " / " << gfxTest::show(plain);
   // The lamp is white, so blue must rise as well as red.
   EXPECT_GT(lit.b, plain.b + 20);
   lamp->setEnable(false);
   EXPECT_TRUE(gfxTest::near(drawCrate(), plain, 2)) << "a switched-off lamp gives no light";
   lamp->setEnable(true);
   // Now 9 m from the crate's position with a radius of 6, the lamp is switched on but must change
   // nothing.
   lamp->setPosition(Point3F(0.0f, -9.0f, 1.0f));
   EXPECT_TRUE(gfxTest::near(drawCrate(), plain, 2)) << "out of its radius";
   // The lights of one object are off again for the next.
   SceneRender::enableSunLight();
   // Covers the seven lights after GL_LIGHT0, as many as are chosen for one object at most.
   for (GLenum gl = GL_LIGHT1; gl <= GL_LIGHT7; gl++)
      EXPECT_FALSE(glIsEnabled(gl));
   SceneRender::disableLighting();
}

// The lights are added farthest first, so the order in which they were made is the reverse of the
// order expected. A choice that simply took the first seven would fail.
TEST_F(LightRenderTest, TheSevenNearestLightsThatReachTheBoxAreChosen)
{
   // Nine lights 1.5 .. 9.5 m east of the crate's side at x = 1, each reaching 20 m, and one
   // close light reaching too little.
   for (int i = 8; i >= 0; i--)
      addLight(Point3F(2.5f + F32(i), 0.0f, 1.0f), 20.0f);
   // From x = -3 a reach of 1.5 m ends at -1.5, short of the crate, so this light must be left out
   // however close it is.
   addLight(Point3F(-3.0f, 0.0f, 1.0f), 1.5f);
   Vector<sgLightObject*> chosen;
   sgLightManager::selectLights(crate->getWorldBox(), chosen);
   ASSERT_EQ(chosen.size(), 7u);
   // The choice is sorted, nearest first: x runs from 2.5 to 8.5, and the lights at 9.5 and 10.5
   // are dropped although they reach the box.
   for (U32 i = 0; i < chosen.size(); i++)
      EXPECT_FLOAT_EQ(chosen[i]->getPosition().x, 2.5f + F32(i)) << i;
   // The light made last stands at x = 2.5. With it off, the next moves to the front, and eight
   // candidates are still enough to fill seven places.
   lights[8]->setEnable(false); // the nearest
   sgLightManager::selectLights(crate->getWorldBox(), chosen);
   EXPECT_FLOAT_EQ(chosen[0]->getPosition().x, 3.5f);
   // The same vector was passed in again; a size of 7 and not 14 shows that it is refilled, not
   // added to.
   EXPECT_EQ(chosen.size(), 7u);
}

TEST_F(LightRenderTest, AServerLightIsNotDrawnFrom)
{
   // Counts are compared with this starting value, so the test does not depend on lights that
   // exist already.
   const U32 before = sgLightManager::getLightCount();
   auto* light = new sgLightObject;
   light->setDataBlock(Sim::findDataBlock<sgLightObjectData>("Lamp"));
   ASSERT_TRUE(light->registerObject());
   EXPECT_EQ(sgLightManager::getLightCount(), before) << "its ghost lights the client";
   light->deleteObject();
   sgLightObject* client = addLight(Point3F(0.0f, 0.0f, 0.0f));
   EXPECT_EQ(sgLightManager::getLightCount(), before + 1);
   client->deleteObject();
   // The light has just been deleted, so it must leave the list before TearDown deletes everything
   // in it.
   lights.clear();
   EXPECT_EQ(sgLightManager::getLightCount(), before);
}

} // namespace
