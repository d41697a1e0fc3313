// Drawing the game's layers over the terrain offscreen: the fog of war's wire mesh over the
// ground not yet revealed, and zones as translucent quads. A few pixels are compared per case.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>

#include "Game/World/Object/go_sightgrid.h"
#include "engine/console/console.h"
#include "engine/gui/guiTSControl.h"
#include "engine/scene/sceneGraph.h"
#include "engine/terrain/hw2fog.h"
#include "engine/terrain/hw2terrGrid.h"
#include "engine/terrain/hw2terrRender.h"
#include "engine/terrain/hw2terrcommon.h"
#include "engine/terrain/zone.h"
#include "tests/engine/gfx/gfxTestSupport.h"
#include "tests/support/clientScene.h"
#include "tests/support/flatTerrain.h"
#include "tests/support/tempDir.h"

namespace {

class OverlayRenderTest : public gfxTest::OffscreenTest
{
protected:
   void SetUp() override
   {
      OffscreenTest::SetUp();
      hwtest::createClientScene(ColorF(0.0f, 0.0f, 0.0f));
      // The grids come from the server's block; the client draws its own copy of the ground.
      auto file = TerrainFile::createFlat(0.0f);
      server = hwtest::addTerrainBlock(file, {4, 64, false});
      ground = new hwtest::ClientTerrain;
      ground->attachFile(file);
      ASSERT_TRUE(ground->registerObject());
      view = new GuiTSCtrl;
      ASSERT_TRUE(view->registerObject("PlayGui"));
   }
   void TearDown() override
   {
      FogScene::GetInstance()->Destroy();
      view->deleteObject();
      ground->deleteObject();
      server->deleteObject();
      hw2terr::DestroyTerrainGrid();
      hw2terr::DestroyObjectGrid();
      hw2terr::DestroyDetailGrid();
      SceneGraph::destroyGlobals();
      OffscreenTest::TearDown();
   }

   // Straight down from 30 m over object cell (40, 40).
   SceneCamera camera() const { return hwtest::lookingDown(hw2terr::ObjectCellToWorld(40, 40), 30.0f, Size); }
   void draw()
   {
      resetFrame();
      hwtest::drawClientWorld(camera(), view);
   }

   // How many pixels of the square of half-size 6 around the centre are the fog's blue.
   S32 bluePixels()
   {
      S32 n = 0;
      for (S32 y = Size / 2 - 6; y < Size / 2 + 6; y++)
         for (S32 x = Size / 2 - 6; x < Size / 2 + 6; x++)
            n += gfxTest::near(pixel(x, y), ColorI(0, 0, 255), 30);
      return n;
   }

   // A post of 4 m by 4 m, 2 m high, as the border's piece.
   void makeBorderPosts()
   {
      const std::string shape = dir.writeFile("post.dts", "hwshape 1\n"
                                                          "bounds -2 -2 0 2 2 2\n"
                                                          "material wood\n"
                                                          "node root - 0 0 0\n"
                                                          "detail high 2\n"
                                                          "box high root -2 -2 0 2 2 2 wood\n"
                                                          "end\n");
      Con::evaluate(("datablock StaticShapeData(Posts) { shapeFile = \"" + shape + "\"; };").c_str());
      Con::evaluatef("%d.borderDatablock = \"Posts\";", ground->getId());
   }

   hwtest::TempDir dir;
   TerrainBlock* server = nullptr;
   hwtest::ClientTerrain* ground = nullptr;
   GuiTSCtrl* view = nullptr;
};

TEST_F(OverlayRenderTest, FogCoversTheGroundNotYetRevealed)
{
   draw();
   const ColorI bare = pixel(Size / 2 + 1, Size / 2 + 1);
   EXPECT_EQ(bluePixels(), 0) << gfxTest::show(bare);
   Con::evaluate("fogCreate();");
   draw();
   // Object cells of 2 m seen from 30 m lie about two pixels apart: the mesh hides most of
   // the ground.
   EXPECT_GT(bluePixels(), 12 * 12 / 3);

   // Revealed vertices rise 50 m, above the camera: the ground shows again where the
   // pattern has seen it all.
   KVG::SightGrid pattern(13);
   for (int r = 0; r < 13; r++)
      pattern.AddRow("1 1 1 1 1 1 1 1 1 1 1 1 1");
   const Point3F at = hw2terr::ObjectCellToWorld(40, 40);
   EXPECT_GT(FogScene::GetInstance()->layer->Reveal(Point2F(at.x, at.y), 12.0f, pattern), 100);
   draw();
   EXPECT_EQ(bluePixels(), 0);
   EXPECT_TRUE(gfxTest::near(pixel(Size / 2 + 1, Size / 2 + 1), bare, 4));
}

TEST_F(OverlayRenderTest, WithoutThePlayViewTheFogIsNotDrawn)
{
   Con::evaluate("fogCreate();");
   view->unregisterObject();
   draw();
   EXPECT_EQ(bluePixels(), 0);
   ASSERT_TRUE(view->registerObject("PlayGui"));
}

TEST_F(OverlayRenderTest, OnlyThePlayViewDrawsTheFog)
{
   Con::evaluate("fogCreate();");
   draw();
   ASSERT_GT(bluePixels(), 0);
   // The editor's and the tools' views draw the same world without it.
   resetFrame();
   hwtest::loadCamera(camera());
   SceneRender::renderClientWorld(camera());
   EXPECT_EQ(bluePixels(), 0);
}

TEST_F(OverlayRenderTest, TheMeshJoinsEachVertexToItsRowAndColumnNeighbours)
{
   Con::evaluate("fogCreate();");
   const FogLayer* layer = FogScene::GetInstance()->layer;
   std::vector<U32> segments;
   layer->GetSegments(segments);
   const U32 row = U32(layer->GetRowLength());
   const U32 rows = U32(layer->GetVertices().size()) / row;
   // Three segments per vertex past the first row and column.
   ASSERT_EQ(segments.size(), size_t(6 * (row - 1) * (rows - 1)));
   for (size_t k = 0; k < segments.size(); k += 2) {
      const U32 a = segments[k], b = segments[k + 1];
      const U32 d = a > b ? a - b : b - a;
      EXPECT_TRUE(d == 1 || d == row - 1 || d == row) << a << " " << b;
      if (d == 1) {
         EXPECT_EQ(std::max(a, b) / row, std::min(a, b) / row) << "a row segment stays in its row";
      }
   }
}

TEST_F(OverlayRenderTest, VisibleZonesLieHalfSeeThroughOverTheirSquares)
{
   TerrainZoneList* zones = hw2terr::GetZoneList(ground->getFile());
   zones->CreateZone("Town");
   zones->CreateZone("Hidden");
   TerrainZone* town = zones->FindByName("Town");
   town->colour[0] = 1.0f;
   town->colour[1] = 0.0f;
   town->colour[2] = 0.0f;
   TerrainZone* hidden = zones->FindByName("Hidden");
   hidden->colour[0] = 0.0f;
   hidden->colour[1] = 1.0f;
   hidden->colour[2] = 0.0f;
   // The terrain square under the camera, and its neighbour in x for the hidden zone.
   const Point2I square = hw2terr::ObjectCellToTerrainCell(40, 40);
   town->AddSquare(square.x, square.y);
   town->AddSquare(square.x - 1, square.y);
   town->AddSquare(square.x, square.y - 1);
   town->AddSquare(square.x - 1, square.y - 1);
   hidden->AddSquare(square.x + 3, square.y);
   town->visible = 1;

   draw();
   const ColorI bare = pixel(Size / 2, Size / 2);
   const ColorI bareAside = pixel(Size / 2 + 15, Size / 2);
   // As the terrain editor does in its render pass, through the same camera.
   hwtest::loadCamera(camera());
   glEnable(GL_DEPTH_TEST);
   zones->Render(*ground);
   const ColorI seen = pixel(Size / 2, Size / 2);
   const ColorI expected(U8((255 + bare.r) / 2), U8(bare.g / 2), U8(bare.b / 2));
   EXPECT_TRUE(gfxTest::near(seen, expected, 4)) << gfxTest::show(seen) << " over " << gfxTest::show(bare);
   EXPECT_TRUE(gfxTest::near(pixel(Size / 2 + 15, Size / 2), bareAside, 2)) << "the hidden zone is not drawn";
   // Drawn without writing depth, and the depth test is left off for what follows.
   EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
   GLboolean depthWrite = GL_FALSE;
   glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
   EXPECT_TRUE(depthWrite);
}

TEST_F(OverlayRenderTest, BorderPiecesOutsideTheViewAreNotDrawn)
{
   makeBorderPosts();
   ASSERT_EQ(ground->mBorder.size(), 157u);
   // Over the ring's east end from 30 m: a few pieces 10 m apart.
   const TerrainBlock::BorderEntry& east = ground->mBorder[0];
   resetFrame();
   hwtest::drawClientWorld(hwtest::lookingDown(Point3F(east.x, east.y, 0.0f), 30.0f, Size));
   const U32 near = hw2terr::GetLastBorderPieceCount();
   EXPECT_GE(near, 5u);
   EXPECT_LE(near, 9u);
   EXPECT_FALSE(gfxTest::near(pixel(Size / 2, Size / 2), ColorI(84, 129, 56), 20)) << "a post stands there";
   // Over the middle of the map the ring lies outside the view.
   draw();
   EXPECT_EQ(hw2terr::GetLastBorderPieceCount(), 0u);
   // From high above the whole ring is in view.
   SceneCamera high = hwtest::lookingDown(Point3F(-384.0f, -384.0f, 0.0f), 400.0f, Size);
   high.farPlane = 1000.0f;
   resetFrame();
   hwtest::drawClientWorld(high);
   EXPECT_EQ(hw2terr::GetLastBorderPieceCount(), 157u);
}

TEST_F(OverlayRenderTest, WithoutABorderShapeNothingIsDrawn)
{
   Con::evaluatef("%d.borderDatablock = \"NoSuchBlock\";", ground->getId());
   resetFrame();
   hwtest::drawClientWorld(hwtest::lookingDown(Point3F(-134.0f, -384.0f, 0.0f), 30.0f, Size));
   EXPECT_EQ(hw2terr::GetLastBorderPieceCount(), 0u);
}

TEST_F(OverlayRenderTest, TheFootprintOverlayTintsTilesByTheirCode)
{
   hw2terr::detGrid* grid = hw2terr::GetDetailGrid();
   ASSERT_NE(grid, nullptr);
   const Point3F at = hw2terr::ObjectCellToWorld(40, 40);
   const Point2I centre = hw2terr::WorldToFootprintCell(at.x + 0.5f, at.y + 0.5f);
   for (S32 dy = -2; dy <= 2; dy++)
      for (S32 dx = -2; dx <= 2; dx++) {
         grid->GetTile(U32(centre.x + dx), U32(centre.y + dy)).code = hw2terr::TileBlocked;
         grid->GetTile(U32(centre.x + dx + 10), U32(centre.y + dy)).code = hw2terr::TileRestricted2;
      }
   draw();
   const ColorI bare = pixel(Size / 2, Size / 2);
   const ColorI bareEast = pixel(Size / 2 + 11, Size / 2);
   const ColorI bareWest = pixel(Size / 2 - 11, Size / 2);
   ground->mFootRender = true;
   draw();
   const ColorI red = pixel(Size / 2, Size / 2);
   EXPECT_TRUE(gfxTest::near(red, ColorI(U8(0.8f * bare.r + 51), U8(0.8f * bare.g), U8(0.8f * bare.b)), 6))
      << gfxTest::show(red) << " over " << gfxTest::show(bare);
   const ColorI green = pixel(Size / 2 + 11, Size / 2);
   EXPECT_TRUE(gfxTest::near(
      green, ColorI(U8(0.8f * bareEast.r), U8(0.8f * bareEast.g + 51), U8(0.8f * bareEast.b)), 6))
      << gfxTest::show(green) << " over " << gfxTest::show(bareEast);
   EXPECT_TRUE(gfxTest::near(pixel(Size / 2 - 11, Size / 2), bareWest, 2)) << "free tiles are left bare";
}

} // namespace
