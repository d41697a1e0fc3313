// The grid overlay object: its wireframe tiles and filled points drawn offscreen, the console
// functions that fill them, and its size carried to the client.

#include <gtest/gtest.h>

#include "Game/World/Object/go_gridobject.h"
#include "engine/console/console.h"
#include "engine/core/bitStream.h"
#include "engine/scene/sceneGraph.h"
#include "tests/engine/gfx/gfxTestSupport.h"
#include "tests/support/clientScene.h"

namespace {

using KVG::GridObject;

// Draws a grid object into an offscreen frame and reads pixels back at world positions. A test
// calls makeGrid, optionally fills tiles through the Grid_ console functions, calls draw, and then
// looks with at for areas or lineAt for lines. Both helpers depend on the camera that draw sets
// up. The console functions take no grid argument: they act on the current one, which is the last
// one made.
class GridObjectTest : public gfxTest::OffscreenTest
{
protected:
   // The graphics base comes up first and goes down last, so the scene exists only while the base
   // is ready.
   void SetUp() override
   {
      OffscreenTest::SetUp();
      hwtest::createClientScene(ColorF(0.0f, 0.0f, 0.0f));
   }
   void TearDown() override
   {
      // The grid is deleted while the scene it was added to still exists. The pointer is null when
      // a test ends before makeGrid.
      if (grid)
         grid->deleteObject();
      SceneGraph::destroyGlobals();
      OffscreenTest::TearDown();
   }

   // Four by four tiles of 4 m, drawn on the client.
   void makeGrid()
   {
      // Client-only mode and the tile counts are set before registration, which works out the
      // object's box from them.
      grid = new GridObject;
      grid->setClientOnly();
      grid->tilesWide = 4;
      grid->tilesLong = 4;
      ASSERT_TRUE(grid->registerObject());
   }

   // Straight down from 20 m over (8, 4): 40 m across 64 pixels, +x right and +y up.
   ColorI at(F32 x, F32 y)
   {
      // With 64 pixels this is 1.6 pixels per metre. The point (10, 2) lies at 32 + 2 * 1.6 = 35.2
      // both across and down, so pixel (35, 35) is read.
      const F32 perMetre = F32(Size) / 40.0f;
      return pixel(S32(Size / 2 + (x - 8.0f) * perMetre), S32(Size / 2 - (y - 4.0f) * perMetre));
   }
   // A line one pixel wide may fall on either side of a pixel edge.
   bool lineAt(F32 x, F32 y, const ColorI& colour)
   {
      const F32 perMetre = F32(Size) / 40.0f;
      const S32 px = S32(Size / 2 + (x - 8.0f) * perMetre), py = S32(Size / 2 - (y - 4.0f) * perMetre);
      for (S32 dy = -1; dy <= 1; dy++)
         for (S32 dx = -1; dx <= 1; dx++)
            if (gfxTest::near(pixel(px + dx, py + dy), colour, 30))
               return true;
      return false;
   }
   void draw()
   {
      // Clears what an earlier draw left. The centre (8, 4) and the height of 20 must match the
      // mapping in at and lineAt.
      resetFrame();
      hwtest::drawClientWorld(hwtest::lookingDown(Point3F(8.0f, 4.0f, 0.0f), 20.0f, Size));
   }

   // Owned by the fixture and deleted in TearDown.
   GridObject* grid = nullptr;
};

const ColorI kGreen(0, 255, 0), kBlue(0, 0, 255), kRed(255, 0, 0), kBlack(0, 0, 0);

TEST_F(GridObjectTest, TilesAreDrawnAsGreenWireframe)
{
   makeGrid();
   draw();
   // Tile (i, j) runs from (4i, 4j - 4) to (4i + 4, 4j): lines at x = 0, 4, .. 16 and
   // y = -4, 0, .. 12.
   EXPECT_TRUE(lineAt(8.0f, 6.0f, kGreen));
   // The points lie in the middle of tile edges, away from crossings, so a line in the other
   // direction cannot pass the check by accident.
   EXPECT_TRUE(lineAt(6.0f, 4.0f, kGreen));
   EXPECT_TRUE(lineAt(16.0f, 10.0f, kGreen));
   EXPECT_TRUE(lineAt(2.0f, -4.0f, kGreen));
   EXPECT_TRUE(gfxTest::near(at(10.0f, 2.0f), kBlack)) << "a tile's inside stays open";
   EXPECT_TRUE(gfxTest::near(at(18.5f, 2.0f), kBlack)) << "nothing past the last tile";
   EXPECT_TRUE(gfxTest::near(at(10.0f, -6.0f), kBlack)) << "nothing below the first row";
}

TEST_F(GridObjectTest, PointsFillTheirTilesTheFirstBlue)
{
   makeGrid();
   // The arguments are tile x, tile y and the slot. Tile (2, 1) covers x 8 to 12 and y 0 to 4, so
   // its centre is (10, 2); 0.9 becomes 0, and the centre of tile (0, 0) is (2, -2).
   Con::evaluate("Grid_ColorPoint(2, 1, 0); Grid_ColorPoint(\"0.9\", 0, 1);");
   EXPECT_EQ(grid->GetPoint(1).x, 0) << "read as a number and truncated";
   draw();
   // Slot 0 is drawn blue and slot 1 red.
   EXPECT_TRUE(gfxTest::near(at(10.0f, 2.0f), kBlue, 30)) << gfxTest::show(at(10.0f, 2.0f));
   EXPECT_TRUE(gfxTest::near(at(2.0f, -2.0f), kRed, 30)) << gfxTest::show(at(2.0f, -2.0f));
   EXPECT_EQ(Con::evaluate("return Grid_ClearPoint();"), std::string("0"));
   draw();
   EXPECT_TRUE(gfxTest::near(at(10.0f, 2.0f), kBlack));
   EXPECT_TRUE(gfxTest::near(at(2.0f, -2.0f), kBlack));
}

TEST_F(GridObjectTest, AnIndexOutsideTheTenChangesNothing)
{
   makeGrid();
   // Valid slots run from 0 to 9. The first call uses the last of them, the others miss by one on
   // either side.
   Con::evaluate("Grid_ColorPoint(3, 3, 9); Grid_ColorPoint(1, 1, 10); Grid_ColorPoint(1, 1, -1);");
   EXPECT_EQ(grid->GetPoint(9).x, 3);
   for (U32 k = 0; k < 9; k++)
      EXPECT_EQ(grid->GetPoint(k).x, -1) << k;
}

TEST_F(GridObjectTest, WithoutAGridTheFunctionsDoNothing)
{
   EXPECT_EQ(Con::evaluate("return Grid_ColorPoint(1, 1, 0);"), std::string("0"));
   makeGrid();
   auto* older = grid;
   auto* newer = new GridObject;
   EXPECT_EQ(GridObject::GetCurrent(), newer) << "the last one made";
   delete newer;
   // Deleting the current grid leaves none; it does not fall back to the older one, which is why
   // the clear that follows touches nothing.
   EXPECT_EQ(GridObject::GetCurrent(), nullptr) << "gone with the object";
   EXPECT_EQ(Con::evaluate("return Grid_ClearPoint();"), std::string("0"));
   EXPECT_EQ(older->GetPoint(0).x, -1);
}

TEST_F(GridObjectTest, TheSizeSetsTheBoxAndTravelsInAnUpdate)
{
   makeGrid();
   // Four tiles of 4 m make 16 m.
   EXPECT_FLOAT_EQ(grid->getObjBox().maxExtents.x, 16.0f);
   EXPECT_FLOAT_EQ(grid->getObjBox().maxExtents.y, 16.0f);
   EXPECT_FLOAT_EQ(grid->getObjBox().maxExtents.z, 0.1f);
   GridObject copy;
   grid->tileSize = 2.5f;
   grid->tilesWide = 7;
   BitStream out;
   // Packs and unpacks directly, without a connection, so only the stream format is tested.
   grid->packUpdate(nullptr, GridObject::FieldsMask, &out);
   BitStream in(out.getBuffer(), out.getPosition());
   copy.unpackUpdate(nullptr, &in);
   EXPECT_FLOAT_EQ(copy.tileSize, 2.5f);
   EXPECT_EQ(copy.tilesWide, 7);
   // This count was not changed, but it travels with the others under the same mask.
   EXPECT_EQ(copy.tilesLong, 4);
}

} // namespace
