// The game object's shape passes, offscreen: the highlight brightens the shape, and a
// placement preview whose footprint check fails is tinted red.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include "engine/gfx/gBitmap.h"
#include "engine/gfx/glContext.h"
#include "engine/gfx/screenShot.h"
#include "engine/gui/guiTSControl.h"
#include "engine/scene/sceneGraph.h"
#include "engine/scene/sceneRender.h"
#include "engine/scene/sceneRenderImage.h"
#include "tests/Game/World/Object/worldObjectTestSupport.h"
#include "tests/support/clientScene.h"
#include "tests/support/tempDir.h"

namespace {

using objTest::WorldObjectTest;

constexpr S32 kSize = 32;

class GameObjRenderTest : public WorldObjectTest
{
protected:
   void SetUp() override
   {
      WorldObjectTest::SetUp();
      auto context = GFX::createOffscreenContext(Point2I(kSize, kSize));
      ASSERT_NE(context, nullptr) << "no offscreen OpenGL context";
      GFX::setActiveContext(std::move(context));
      SceneGraph::createGlobals();
      const std::string shape = dir.writeFile("crate.dts", hwtest::crateShapeText());
      run("datablock KVGameObjData(CrateData) { shapeFile = \"" + shape +
          "\"; };"
          "new KVGameObj(Crate) { dataBlock = CrateData; position = \"0 0 0\"; };"
          "new KVGameObj(Site) { dataBlock = CrateData; position = \"0 50 0\"; };");
      crate = object("Crate");
      ASSERT_NE(crate, nullptr);
   }
   void TearDown() override
   {
      GFX::setActiveContext(nullptr);
      WorldObjectTest::TearDown();
   }

   // The crate drawn alone, seen from 6 m south at its middle height; the colour at the centre.
   ColorI drawCrate()
   {
      glViewport(0, 0, kSize, kSize);
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      SceneCamera camera;
      camera.transform.setPosition(Point3F(0.0f, -6.0f, 1.0f));
      camera.left = camera.bottom = -0.5f;
      camera.right = camera.top = 0.5f;
      camera.nearPlane = 1.0f;
      camera.farPlane = 100.0f;
      camera.viewport = RectI(0, 0, kSize, kSize);
      hwtest::drawObjectAlone(crate, camera);
      GBitmap screen;
      ColorI c(1, 2, 3);
      if (GFX::readScreen(screen))
         screen.getColor(kSize / 2, kSize / 2, c);
      return c;
   }

   hwtest::TempDir dir;
   KVG::KVGameObj* crate = nullptr;
};

TEST_F(GameObjRenderTest, AHighlightedObjectIsBrighter)
{
   const ColorI plain = drawCrate();
   EXPECT_GT(plain.r + plain.g + plain.b, 60) << "the crate is drawn";
   crate->SetHighlight(0.4f);
   const ColorI lit = drawCrate();
   EXPECT_GT(lit.r, plain.r + 20);
   EXPECT_GT(lit.g, plain.g + 20);
   EXPECT_GT(lit.b, plain.b + 20);
   // Drawing leaves the ambient as it found it: the next plain draw matches the first.
   crate->SetHighlight(0.0f);
   const ColorI again = drawCrate();
   EXPECT_NEAR(again.r, plain.r, 2);
   EXPECT_NEAR(again.g, plain.g, 2);
   EXPECT_NEAR(again.b, plain.b, 2);
}

TEST_F(GameObjRenderTest, ABlockedPlacementPreviewIsTintedRed)
{
   const ColorI plain = drawCrate();
   // Attached to a target it is a preview; without a terrain grid its footprint check fails.
   crate->SetTargetObject(object("Site")->getId());
   const ColorI preview = drawCrate();
   ASSERT_FALSE(KVG::KVGameObj::GetLastPlacementVerdict());
   EXPECT_GT(preview.r, plain.r + 40) << "red";
   EXPECT_NEAR(preview.g, plain.g, 4);
   EXPECT_NEAR(preview.b, plain.b, 4);
}

} // namespace
