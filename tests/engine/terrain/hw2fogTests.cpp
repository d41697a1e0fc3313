// The fog of war layer: its vertices over the grids, the limits and reveals by a sight grid.

#include <gtest/gtest.h>

#include <string>

#include "Game/World/Object/go_sightgrid.h"
#include "engine/console/console.h"
#include "engine/terrain/hw2fog.h"
#include "tests/engine/terrain/hw2terrTestSupport.h"

namespace {

// Tests the fog layer through FogScene, mostly by script commands, on a small map of 8 x 8
// squares. A test lays terrain, has fogCreate build a layer with one vertex per grid cell, then
// reveals parts of it or moves its height limits and reads back vertex heights and the fog state
// of the object cells. The last test goes without terrain.
class FogTest : public hw2terrTest::GridTest
{
protected:
   void TearDown() override
   {
      FogScene::GetInstance()->Destroy();
      // The scene is one shared instance, so the grid choice made by one test would otherwise
      // decide the layer of the next.
      FogScene::GetInstance()->useObjGrid = true;
      GridTest::TearDown();
   }
};

} // namespace

TEST_F(FogTest, TheLayerHasAVertexPerCellOnTheGround)
{
   addTerrain(4, 8, hw2terrTest::makeSlope());
   Con::evaluate("fogCreate();");
   FogLayer* layer = FogScene::GetInstance()->layer;
   ASSERT_NE(layer, nullptr);
   EXPECT_EQ(layer->GetKind(), FogLayer::ObjectGrid);
   EXPECT_EQ(layer->GetRowLength(), 16);
   ASSERT_EQ(layer->GetVertices().size(), 256u);
   // Column 3 of row 2. Object cells are 2 m wide and the map starts at -512, so x is -512 + 3 x
   // 2.
   const FogLayer::Vertex& v = layer->GetVertices()[3 + 2 * 16];
   EXPECT_FLOAT_EQ(v.point.x, -512.0f + 6.0f);
   EXPECT_FLOAT_EQ(v.base, hw2terr::GetTerrainHeight(v.point.x, v.point.y));
   EXPECT_FLOAT_EQ(v.point.z, v.base);

   Con::evaluate("fogUseObjGrid(false);");
   EXPECT_EQ(FogScene::GetInstance()->layer->GetKind(), FogLayer::FootprintGrid);
   // The footprint grid has four cells along each side of a square: 8 x 4 = 32 a side, 1024 in
   // all, against 16 a side for the object grid.
   EXPECT_EQ(FogScene::GetInstance()->layer->GetVertices().size(), 1024u);
   Con::evaluate("fogUseObjGrid(false); fogSetFunction(3); fogSetEndDistance(9.5);");
   EXPECT_EQ(FogScene::GetInstance()->layer->GetVertices().size(), 1024u);
   EXPECT_EQ(FogScene::GetInstance()->fogFunction, 3);
   EXPECT_FLOAT_EQ(FogScene::GetInstance()->endDistance, 9.5f);
   Con::evaluate("fogDestroy(); fogSetVertexMax(3);");
   EXPECT_EQ(FogScene::GetInstance()->layer, nullptr);
}

TEST_F(FogTest, ARevealRaisesThePatternAndMarksFullySeenCells)
{
   addTerrain(4, 8);
   Con::evaluate("fogCreate();");
   FogLayer* layer = FogScene::GetInstance()->layer;
   KVG::SightGrid pattern(3);
   pattern.AddRow("1 1 1");
   pattern.AddRow("1 1 1");
   pattern.AddRow("1 1 1");
   // Object cell (8, 8) starts at local 16: local 14..20 covers cells 7, 8 and 9.
   const Point3F centre = hw2terr::ObjectCellToWorld(8, 8);
   layer->Reveal(Point2F(centre.x + 1.0f, centre.y + 1.0f), 3.0f, pattern);
   S32 raised = 0;
   for (const FogLayer::Vertex& v : layer->GetVertices())
      raised += v.point.z > v.base + 1.0f;
   EXPECT_EQ(raised, 9);
   // The result counts the cells the pattern takes part in, not newly raised ones, so a repeat
   // gives 9 again.
   EXPECT_EQ(layer->Reveal(Point2F(centre.x + 1.0f, centre.y + 1.0f), 3.0f, pattern), 9);
   EXPECT_FLOAT_EQ(layer->GetVertices()[8 + 8 * 16].point.z, 50.0f);
   EXPECT_EQ(hw2terr::GetObjectTileFog(7, 7), 2);
   EXPECT_EQ(hw2terr::GetObjectTileFog(9, 9), 2);
   EXPECT_EQ(hw2terr::GetObjectTileFog(10, 10), 1);
   // Cells cleared back to state 0 take no part.
   Con::evaluate("ResetGrids();");
   EXPECT_EQ(layer->Reveal(Point2F(centre.x + 1.0f, centre.y + 1.0f), 3.0f, pattern), 0);
}

TEST_F(FogTest, ANewLayerFogsTheCellsNotYetRevealed)
{
   addTerrain(4, 8);
   // Marked before the layer exists: fogCreate moves untouched cells to state 1 but keeps a cell
   // already at 2.
   hw2terr::SetObjectTileFog(3, 3, 2);
   Con::evaluate("fogCreate();");
   EXPECT_EQ(Con::evaluate("return fogGetVertexCount();"), std::string("256"));
   EXPECT_EQ(hw2terr::GetObjectTileFog(0, 0), 1);
   EXPECT_EQ(hw2terr::GetObjectTileFog(3, 3), 2);
   EXPECT_EQ(hw2terr::GetObjectTileFog(15, 15), 1);
}

TEST_F(FogTest, PartialSightRaisesHalfWayAndLimitsMoveOnlyVerticesAtThem)
{
   addTerrain(4, 8);
   Con::evaluate("fogCreate();");
   FogLayer* layer = FogScene::GetInstance()->layer;
   KVG::SightGrid pattern(2);
   pattern.AddRow("0.5 1");
   pattern.AddRow("0 0 0"); // a short pattern leaves the rest at 0
   const Point3F low = hw2terr::ObjectCellToWorld(4, 4);
   // Local 8.5..12.5: cells 4 and 5, anchored at 4.
   layer->Reveal(Point2F(low.x + 2.5f, low.y + 2.5f), 2.0f, pattern);
   EXPECT_FLOAT_EQ(layer->GetVertices()[4 + 4 * 16].point.z, 25.0f);
   EXPECT_FLOAT_EQ(layer->GetVertices()[5 + 4 * 16].point.z, 50.0f);
   // Half sight lifts the vertex to 25 of 50, but only full sight turns the cell's state to 2.
   EXPECT_EQ(hw2terr::GetObjectTileFog(4, 4), 1);
   EXPECT_EQ(hw2terr::GetObjectTileFog(5, 4), 2);

   Con::evaluate("fogSetVertexMax(80);");
   // The vertex at the old maximum of 50 follows the new one; the one at 25 is at neither limit
   // and stays.
   EXPECT_FLOAT_EQ(layer->GetVertices()[5 + 4 * 16].point.z, 80.0f);
   EXPECT_FLOAT_EQ(layer->GetVertices()[4 + 4 * 16].point.z, 25.0f);
   Con::evaluate("fogSetVertexMin(2);");
   EXPECT_FLOAT_EQ(layer->GetVertices()[0].point.z, 2.0f);
   EXPECT_FLOAT_EQ(layer->GetVertices()[4 + 4 * 16].point.z, 25.0f);
}

TEST_F(FogTest, WithoutGridsTheLayerIsEmpty)
{
   Con::evaluate("fogCreate();");
   ASSERT_NE(FogScene::GetInstance()->layer, nullptr);
   EXPECT_TRUE(FogScene::GetInstance()->layer->GetVertices().empty());
   // There is no object to reveal around and no vertex to raise; the call has to return without
   // touching either.
   FogScene::GetInstance()->RevealAround(nullptr);
}
