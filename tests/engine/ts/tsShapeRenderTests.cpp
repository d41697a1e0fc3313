// Shape details chosen by the shape's size on screen: the finest whose size fits, coarser ones
// as the shape is seen from farther away.

#include <gtest/gtest.h>

#include <cstring>

#include "engine/console/console.h"
#include "engine/game/shapeBase.h"
#include "engine/gfx/gBitmap.h"
#include "engine/scene/sceneRenderImage.h"
#include "engine/ts/tsShapeInstance.h"
#include "tests/engine/gfx/gfxTestSupport.h"
#include "tests/support/clientScene.h"
#include "tests/support/tempDir.h"

namespace {

// A 2 m crate in red while it shows 20 pixels or more, else a green one, and a los detail
// that is never drawn.
const char* const kTwoDetails = "hwshape 1\n"
                                "bounds -1 -1 0 1 1 2\n"
                                "material roof\n"
                                "material leaves\n"
                                "node root - 0 0 0\n"
                                "detail high 20\n"
                                "detail low 0\n"
                                "detail los 0 los\n"
                                "box high root -1 -1 0 1 1 2 roof\n"
                                "box low root -1 -1 0 1 1 2 leaves\n"
                                "box los root -1 -1 0 1 1 2\n"
                                "end\n";

class ShapeDetailTest : public gfxTest::OffscreenTest
{
protected:
   void SetUp() override
   {
      OffscreenTest::SetUp();
      hwtest::createClientScene(ColorF(0.0f, 0.0f, 0.0f));
      const std::string shape = dir.writeFile("crate.dts", kTwoDetails);
      Con::evaluate(("datablock StaticShapeData(CrateData) { shapeFile = \"" + shape +
                     "\"; };"
                     "new StaticShape(Crate) { dataBlock = CrateData; position = \"0 0 0\"; };")
                       .c_str());
      crate = Sim::findObject<ShapeBase>("Crate");
      ASSERT_NE(crate, nullptr);
   }
   void TearDown() override
   {
      SceneGraph::destroyGlobals();
      OffscreenTest::TearDown();
   }

   // The crate seen from the south at its middle height, 90 degrees wide over 64 pixels.
   ColorI drawFrom(F32 distance)
   {
      resetFrame();
      hwtest::drawObjectAlone(crate, hwtest::squareCamera(Point3F(0.0f, -distance, 1.0f), 0.0f, Size));
      return pixel(Size / 2, Size / 2);
   }

   hwtest::TempDir dir;
   ShapeBase* crate = nullptr;
};

TEST_F(ShapeDetailTest, NearTheFineDetailFarTheCoarseOne)
{
   // The crate's radius is half its diagonal, 1.73 m: 3.46 m high, over 64 pixels for 2 m per
   // metre of distance. From 4 m it shows 28 pixels high, from 12 m 9.
   const ColorI near = drawFrom(4.0f);
   const ColorI far = drawFrom(12.0f);
   EXPECT_GT(near.r, near.g + 40) << "the roof's red: " << gfxTest::show(near);
   EXPECT_GT(far.g, far.r + 40) << "the leaves' green: " << gfxTest::show(far);
}

TEST_F(ShapeDetailTest, TheFinestDetailThatFitsIsChosen)
{
   std::string error;
   auto shape = TSShape::parse(kTwoDetails, U32(std::strlen(kTwoDetails)), &error);
   ASSERT_NE(shape, nullptr) << error;
   TSShapeInstance instance(shape);
   const struct
   {
      F32 pixels;
      S32 detail;
   } cases[] = {{100.0f, 0}, {20.0f, 0}, {19.9f, 1}, {0.0f, 1}, {-5.0f, 1}};
   for (const auto& c : cases)
      EXPECT_EQ(instance.selectDetail(c.pixels), c.detail) << c.pixels;
   instance.setCurrentDetail(0);
   EXPECT_EQ(instance.getCurrentDetail(), 0);
}

TEST_F(ShapeDetailTest, APixelSizeFollowsTheDistanceAlongTheView)
{
   const SceneCamera camera = hwtest::squareCamera(Point3F(0.0f, 0.0f, 0.0f), 0.0f, Size);
   SceneState state(gClientSceneGraph, camera, 1);
   // 90 degrees over 64 pixels: at 10 m, 20 m span the view.
   EXPECT_NEAR(SceneRender::getPixelSize(state, Point3F(0.0f, 10.0f, 0.0f), 1.0f), 6.4f, 0.01f);
   EXPECT_NEAR(SceneRender::getPixelSize(state, Point3F(5.0f, 20.0f, 0.0f), 1.0f), 3.2f, 0.01f);
   // Behind the camera the near plane bounds it.
   EXPECT_NEAR(SceneRender::getPixelSize(state, Point3F(0.0f, -10.0f, 0.0f), 1.0f), 64.0f, 0.01f);
}

class ShapeTextureTest : public gfxTest::OffscreenTest
{
protected:
   void SetUp() override
   {
      OffscreenTest::SetUp();
      hwtest::createClientScene(ColorF(0.0f, 0.0f, 0.0f));
   }
   void TearDown() override
   {
      SceneGraph::destroyGlobals();
      OffscreenTest::TearDown();
   }

   // A plain texture of one colour beside the shape.
   void writeTexture(const char* name, const ColorI& colour)
   {
      GBitmap bmp(8, 8, GBitmap::RGB);
      for (U32 y = 0; y < 8; y++)
         for (U32 x = 0; x < 8; x++) {
            U8* p = bmp.getAddress(x, y);
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
         }
      ASSERT_TRUE(bmp.writeFile(dir.writeFile(name, "").c_str(), "png"));
   }

   // A crate of the material drawn unlit, filling the view from 3 m south.
   ColorI drawCrate(const char* material, const char* skin = "")
   {
      const std::string text = std::string("hwshape 1\nbounds -1 -1 0 1 1 2\nmaterial ") + material +
                               "\nnode root - 0 0 0\ndetail high 2\nbox high root -1 -1 0 1 1 2 " + material +
                               "\nend\n";
      const std::string path = dir.writeFile(std::string("crate_") + std::to_string(++made) + ".dts", text);
      std::string error;
      auto shape = TSShape::parse(text.c_str(), U32(text.size()), &error);
      EXPECT_NE(shape, nullptr) << error;
      shape->sourcePath = path;
      hwtest::ShapeMarker marker(shape, Point3F(0.0f, 0.0f, 0.0f));
      marker.instance.reSkin(skin);
      resetFrame();
      hwtest::drawClientWorld(hwtest::squareCamera(Point3F(0.0f, -3.0f, 1.0f), 0.0f, Size));
      return pixel(Size / 2, Size / 2);
   }

   hwtest::TempDir dir;
   int made = 0;
};

TEST_F(ShapeTextureTest, AMaterialWithATextureBesideTheShapeIsDrawnWithIt)
{
   const ColorF plain = TSShapeInstance::getMaterialColor("boards");
   const ColorI untextured = drawCrate("boards");
   EXPECT_TRUE(gfxTest::near(untextured, ColorI(U8(plain.r * 255), U8(plain.g * 255), U8(plain.b * 255)), 6))
      << gfxTest::show(untextured);
   writeTexture("planks.png", ColorI(200, 20, 180));
   const ColorI textured = drawCrate("planks");
   EXPECT_TRUE(gfxTest::near(textured, ColorI(200, 20, 180), 6)) << gfxTest::show(textured);
}

TEST_F(ShapeTextureTest, ASkinPicksItsOwnTexture)
{
   writeTexture("base.cloth.png", ColorI(20, 200, 20));
   writeTexture("red.cloth.png", ColorI(220, 30, 30));
   EXPECT_TRUE(gfxTest::near(drawCrate("base.cloth"), ColorI(20, 200, 20), 6));
   EXPECT_TRUE(gfxTest::near(drawCrate("base.cloth", "red"), ColorI(220, 30, 30), 6));
}

} // namespace
