// Drawing the client's world offscreen: the terrain as a heightfield, shapes in front of it,
// holes, and the chunks culled to the view. A few pixels are compared per case.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstring>
#include <memory>

#include "engine/game/water.h"
#include "engine/gui/guiTSControl.h"
#include "engine/scene/sceneGraph.h"
#include "engine/scene/sceneRender.h"
#include "engine/scene/sceneRenderImage.h"
#include "engine/terrain/terrainBlock.h"
#include "engine/terrain/terrainRender.h"
#include "engine/ts/tsShapeInstance.h"
#include "tests/engine/gfx/gfxTestSupport.h"
#include "tests/support/clientScene.h"

namespace {

using hwtest::ClientTerrain;
using hwtest::ShapeMarker;

std::shared_ptr<TSShape> parseShape(const char* text)
{
   std::string error;
   auto shape = TSShape::parse(text, U32(std::strlen(text)), &error);
   EXPECT_NE(shape, nullptr) << error;
   return shape;
}

const char* const kWallShape = "hwshape 1\n"
                               "bounds -4 -1 0 4 1 8\n"
                               "material wall\n"
                               "node root - 0 0 0\n"
                               "detail high 2\n"
                               "box high root -4 -1 0 4 1 8 wall\n"
                               "end\n";

class SceneRenderTest : public gfxTest::OffscreenTest
{
protected:
   void SetUp() override
   {
      OffscreenTest::SetUp();
      hwtest::createClientScene(ColorF(0.0f, 0.0f, 1.0f));
   }
   void TearDown() override
   {
      markers.clear();
      if (terrain) {
         terrain->deleteObject();
         terrain = nullptr;
      }
      SceneGraph::destroyGlobals();
      OffscreenTest::TearDown();
   }

   // A flat block at height 0 from (0, 0), 4 m squares.
   void makeTerrain()
   {
      terrain = new ClientTerrain;
      terrain->attachFile(TerrainFile::createFlat(0.0f));
      ASSERT_TRUE(terrain->registerObject());
      origin = terrain->getPosition();
   }

   // Looking along +y from (100, 10, height) off the block's corner, pitched down, 90 degrees
   // wide.
   SceneCamera camera(F32 height = 20.0f, F32 pitchDown = 0.6f)
   {
      return hwtest::squareCamera(origin + Point3F(100.0f, 10.0f, height), pitchDown, Size);
   }

   void draw(const SceneCamera& cam) { hwtest::drawClientWorld(cam); }

   ClientTerrain* terrain = nullptr;
   Point3F origin; // the block's corner; positions below are from it
   std::vector<std::unique_ptr<ShapeMarker>> markers;
};

TEST_F(SceneRenderTest, TerrainCoversTheGroundAndTheSkyShowsAbove)
{
   makeTerrain();
   draw(camera());
   const ColorI ground = pixel(Size / 2, Size - 4);
   const ColorI sky = pixel(Size / 2, 2);
   EXPECT_TRUE(gfxTest::near(sky, ColorI(0, 0, 255))) << gfxTest::show(sky);
   EXPECT_FALSE(gfxTest::near(ground, ColorI(0, 0, 255))) << gfxTest::show(ground);
   EXPECT_GT(ground.r, 40) << "earth, not sky: " << gfxTest::show(ground);
   EXPECT_GT(terrain->getRender()->getLastChunkCount(), 0u);
}

TEST_F(SceneRenderTest, AShapeInFrontOfTheTerrainHidesIt)
{
   makeTerrain();
   draw(camera());
   const ColorI bare = pixel(Size / 2, Size / 2);
   // A wall standing on the ground straight ahead, between the camera and that ground.
   markers.push_back(
      std::make_unique<ShapeMarker>(parseShape(kWallShape), origin + Point3F(100.0f, 30.0f, 0.0f)));
   resetFrame();
   draw(camera());
   const ColorI hidden = pixel(Size / 2, Size / 2);
   const ColorF wall = TSShapeInstance::getMaterialColor("wall");
   EXPECT_FALSE(gfxTest::near(bare, hidden, 20)) << gfxTest::show(bare) << " / " << gfxTest::show(hidden);
   EXPECT_TRUE(gfxTest::near(hidden, ColorI(U8(wall.r * 255), U8(wall.g * 255), U8(wall.b * 255)), 12))
      << gfxTest::show(hidden);
   // The same wall behind the camera hides nothing.
   markers.back()->setPosition(origin + Point3F(100.0f, -30.0f, 0.0f));
   resetFrame();
   draw(camera());
   EXPECT_TRUE(gfxTest::near(pixel(Size / 2, Size / 2), bare, 4));
}

TEST_F(SceneRenderTest, EmptySquaresLeaveHoles)
{
   makeTerrain();
   // Looking straight down at (100, 100) from 30 m: the ground fills the view.
   SceneCamera down = camera(30.0f, 1.5707963f);
   down.transform.setPosition(origin + Point3F(100.0f, 100.0f, 30.0f));
   draw(down);
   EXPECT_FALSE(gfxTest::near(pixel(Size / 2, Size / 2), ColorI(0, 0, 255)));
   for (S32 y = 22; y < 28; y++)
      for (S32 x = 22; x < 28; x++)
         terrain->setMaterialFlags(Point2I(x, y), TerrainFile::EmptyFlag);
   resetFrame();
   draw(down);
   EXPECT_TRUE(gfxTest::near(pixel(Size / 2, Size / 2), ColorI(0, 0, 255))) << "the sky shows through";
}

TEST_F(SceneRenderTest, ChunksOutsideTheViewAreNotSent)
{
   makeTerrain();
   draw(camera(20.0f, 0.6f));
   const U32 forward = terrain->getRender()->getLastChunkCount();
   EXPECT_GT(forward, 0u);
   EXPECT_LT(forward, 256u / 2) << "a narrow view sees part of the block";
   // From 400 m above the middle, looking straight down, 800 m of the 1024 are in view:
   // chunks 1 to 14 of 16 each way.
   SceneCamera high = camera(400.0f, 1.5707963f);
   high.transform.setPosition(origin + Point3F(512.0f, 512.0f, 400.0f));
   high.farPlane = 1000.0f;
   draw(high);
   EXPECT_EQ(terrain->getRender()->getLastChunkCount(), 14u * 14u);
}

TEST_F(SceneRenderTest, ShallowWaterBlendsOverWhatLiesBehindIt)
{
   // Looking straight down at two squares of water over the blue clear colour.
   SceneCamera down = camera(20.0f, 1.5707963f);
   down.transform.setPosition(Point3F(2.0f, 2.0f, 20.0f));
   auto* shallow = new TSShallowWater;
   shallow->setPosition(Point3F(0.0f, 0.0f, 0.0f));
   ASSERT_TRUE(shallow->registerObject());
   TSWater::setSquareSize(4.0f);
   draw(down);
   const ColorI seen = pixel(Size / 2, Size / 2);
   shallow->deleteObject();
   // 60 % of the water's colour over the blue behind it.
   const ColorI expected(U8(0.6f * 0.2f * 255), U8(0.6f * 0.4f * 255), U8((0.6f * 0.75f + 0.4f) * 255));
   EXPECT_TRUE(gfxTest::near(seen, expected, 6)) << gfxTest::show(seen);

   auto* deep = new TSDeepWater;
   ASSERT_TRUE(deep->registerObject());
   resetFrame();
   draw(down);
   const ColorI opaque = pixel(Size / 2, Size / 2);
   deep->deleteObject();
   EXPECT_TRUE(gfxTest::near(opaque, ColorI(51, 102, 191), 6)) << gfxTest::show(opaque);
}

TEST_F(SceneRenderTest, TheSunLightsTheGroundOnlyWhenItAffectsTheTerrain)
{
   makeTerrain();
   const SceneRender::Sun saved = SceneRender::getSun();
   draw(camera());
   const ColorI lit = pixel(Size / 2, Size - 4);
   // A dimmer sun darkens the ground at the next draw.
   SceneRender::getSun().colour = ColorF(0.2f, 0.2f, 0.2f, 1.0f);
   resetFrame();
   draw(camera());
   const ColorI dim = pixel(Size / 2, Size - 4);
   // Not lit by the sun, the ground shows its textures at full brightness.
   SceneRender::getSun().affectTerrain = false;
   resetFrame();
   draw(camera());
   const ColorI unlit = pixel(Size / 2, Size - 4);
   SceneRender::getSun() = saved;
   EXPECT_LT(dim.r + 10, lit.r) << gfxTest::show(dim) << " / " << gfxTest::show(lit);
   EXPECT_GT(unlit.r, dim.r + 10) << gfxTest::show(unlit) << " / " << gfxTest::show(dim);
   EXPECT_GE(unlit.g + 2, lit.g);
}

TEST_F(SceneRenderTest, PaintedMaterialsShowOnceTheBlendIsRebuilt)
{
   makeTerrain();
   SceneCamera down = camera(30.0f, 1.5707963f);
   down.transform.setPosition(origin + Point3F(100.0f, 100.0f, 30.0f));
   draw(down);
   const ColorI grass = pixel(Size / 2, Size / 2);
   // Sand painted under the camera, as road painting does on the client's block.
   TerrainFile* file = terrain->getFile();
   file->materialNames[1] = "sand";
   for (S32 y = 20; y < 30; y++)
      for (S32 x = 20; x < 30; x++) {
         file->baseMaterials[TerrainFile::index(x, y)] = 1;
         if (file->alphaMaps[0])
            file->alphaMaps[0][TerrainFile::index(x, y)] = 0;
      }
   resetFrame();
   draw(down);
   EXPECT_TRUE(gfxTest::near(pixel(Size / 2, Size / 2), grass, 2)) << "the blend is kept until told";
   terrain->updateGridMaterials(Point2I(20, 20), Point2I(29, 29));
   resetFrame();
   draw(down);
   const ColorI sand = pixel(Size / 2, Size / 2);
   EXPECT_GT(sand.r, grass.r + 60) << gfxTest::show(sand) << " / " << gfxTest::show(grass);
   EXPECT_GT(sand.b, grass.b + 40);
}

} // namespace
