// The placement preview's footprint over the ground and the hot-spot debug squares, drawn
// offscreen over the terrain they lie on. A few pixels are compared per case.

#include <gtest/gtest.h>

#include "engine/console/console.h"
#include "engine/scene/sceneRenderImage.h"
#include "engine/scene/sceneState.h"
#include "tests/Game/World/Object/gridTestSupport.h"
#include "tests/engine/gfx/gfxTestSupport.h"
#include "tests/support/clientScene.h"

namespace {

constexpr S32 kSize = 64;

class PlacementOverlayTest : public gridTest::GridPlacementTest
{
protected:
   void SetUp() override
   {
      GridPlacementTest::SetUp();
      auto context = GFX::createOffscreenContext(Point2I(kSize, kSize));
      ASSERT_NE(context, nullptr) << "no offscreen OpenGL context";
      GFX::setActiveContext(std::move(context));
      hwtest::createClientScene(ColorF(0.0f, 0.0f, 0.0f));
      TerrainBlock* server = addTerrain();
      ground = new hwtest::ClientTerrain;
      ground->attachFile(server->getFilePtr());
      ASSERT_TRUE(ground->registerObject());
      // Four by four open cells on footprint cells 20..23, with a hot spot at (1, 1).
      footprintData("HutData", {"0 0 0 0", "0 0 0 0", "0 0 0 0", "0 0 0 0"},
                    " footprintCenter = \"2 2\"; addHotSpot = \"1 1 0\";");
      hut = place("Hut", "HutData", 22, 22);
      ASSERT_NE(hut, nullptr);
   }
   void TearDown() override
   {
      KVG::gRenderHotspots = false;
      ground->deleteObject();
      GFX::setActiveContext(nullptr);
      GridPlacementTest::TearDown();
   }

   // The ground seen straight down from a height over a world point, then the pass given.
   template <typename Pass> ColorI drawOver(const Point3F& at, F32 height, Pass pass)
   {
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      const SceneCamera camera = hwtest::lookingDown(at, height, kSize);
      hwtest::drawClientWorld(camera);
      hwtest::loadCamera(camera);
      SceneRender::setDefaultState();
      SceneState state(gClientSceneGraph, camera, 1);
      pass(state);
      GBitmap screen;
      ColorI c(1, 2, 3);
      if (GFX::readScreen(screen))
         screen.getColor(kSize / 2, kSize / 2, c);
      return c;
   }
   // The middle of footprint cell (22, 22).
   Point3F hutCentre() const { return Point3F(kOrigin + 22.5f, kOrigin + 22.5f, 2.0f); }

   static ColorI tinted(const ColorI& under, const ColorI& by)
   {
      return ColorI(U8(0.8f * under.r + 0.2f * by.r), U8(0.8f * under.g + 0.2f * by.g),
                    U8(0.8f * under.b + 0.2f * by.b));
   }

   hwtest::ClientTerrain* ground = nullptr;
   KVG::KVGameObj* hut = nullptr;
};

TEST_F(PlacementOverlayTest, TheFootprintLiesOverTheGroundInTheColourOfItsMarks)
{
   const ColorI bare = drawOver(hutCentre(), 20.0f, [](SceneState&) {});
   const ColorI open =
      drawOver(hutCentre(), 20.0f, [&](SceneState& s) { hut->UpdateFootprintPlacement(&s); });
   EXPECT_TRUE(gfxTest::near(open, tinted(bare, ColorI(0, 255, 0)), 6))
      << gfxTest::show(open) << " over " << gfxTest::show(bare);

   // The tile under the middle blocks its cell: that block turns red.
   tile(22, 22).code = hw2terr::TileBlocked;
   bool placeable = true;
   const ColorI failed =
      drawOver(hutCentre(), 20.0f, [&](SceneState& s) { placeable = hut->UpdateFootprintPlacement(&s); });
   EXPECT_FALSE(placeable);
   EXPECT_TRUE(gfxTest::near(failed, tinted(bare, ColorI(255, 0, 0)), 6))
      << gfxTest::show(failed) << " over " << gfxTest::show(bare);
}

TEST_F(PlacementOverlayTest, WithoutADrawingPassTheCheckDrawsNothing)
{
   const ColorI bare = drawOver(hutCentre(), 20.0f, [](SceneState&) {});
   const ColorI checked = drawOver(hutCentre(), 20.0f, [&](SceneState&) { hut->UpdateFootprintPlacement(); });
   EXPECT_TRUE(gfxTest::near(checked, bare, 1));
}

TEST_F(PlacementOverlayTest, HotSpotsShowAsRedSquaresWhenSwitchedOn)
{
   Point3F spot;
   ASSERT_TRUE(hut->GetHotSpotPosition(0, spot));
   SceneRenderImage image;
   image.obj = hut;
   auto final = [&](SceneState& s) { hut->drawShapeFinal(&s, &image); };
   const ColorI off = drawOver(spot, 5.0f, final);
   Con::evaluate("renderHotspots(1);");
   const ColorI on = drawOver(spot, 5.0f, final);
   EXPECT_FALSE(gfxTest::near(off, ColorI(255, 0, 0), 40)) << gfxTest::show(off);
   EXPECT_TRUE(gfxTest::near(on, ColorI(255, 0, 0), 4)) << gfxTest::show(on);
   // The square is 0.4 m wide: a metre aside the ground shows.
   const ColorI aside = drawOver(spot + Point3F(1.0f, 0.0f, 0.0f), 5.0f, final);
   EXPECT_FALSE(gfxTest::near(aside, ColorI(255, 0, 0), 40)) << gfxTest::show(aside);
}

} // namespace
