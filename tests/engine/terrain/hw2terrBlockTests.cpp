// The game's terrain block: its fields, origin and grids, the border ring, the cliff and
// water objects it makes, the map size applied and its set-up values on the network.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/console/console.h"
#include "engine/core/bitStream.h"
#include "engine/core/stringFunctions.h"
#include "engine/game/missionArea.h"
#include "engine/game/tsCliff.h"
#include "engine/game/water.h"
#include "engine/sim/simBase.h"
#include "engine/sim/simGroup.h"
#include "engine/terrain/hw2terrBlock.h"
#include "tests/engine/terrain/hw2terrTestSupport.h"

namespace {

// Tests the game's side of TerrainBlock on a map set up by addTerrain, reading results from the
// block, the named objects in Sim and the global grids. A square has one cell in the terrain grid,
// two by two in the object grid and four by four in the detail grid, so square (3, 3) owns detail
// cells 12 to 15 each way. Cliffs and water mark those cells when made and release them on
// deletion. The fixture points CliffModelPath at the source tree, since a cliff is only made when
// its shape loads.
class TerrainBlockGameTest : public hw2terrTest::GridTest
{
protected:
   void SetUp() override
   {
      GridTest::SetUp();
      const std::string path = std::string(HW_SOURCE_DIR) + "/content/assets/data/shapes/cliff";
      Con::setVariable("CliffModelPath", path.c_str());
   }
   void TearDown() override
   {
      Con::setVariable("CliffModelPath", "assets/data/shapes/cliff");
      GridTest::TearDown();
   }
};

} // namespace

TEST_F(TerrainBlockGameTest, FieldsHaveTheirDefaultsAndTheBlockItsOrigin)
{
   TerrainBlock* block = addTerrain(4, 64);
   EXPECT_STREQ(Con::evaluate("return Terrain.borderDatablock;"), "DefaultBorder");
   EXPECT_STREQ(Con::evaluate("return Terrain.cliffSkin;"), "rock");
   EXPECT_STREQ(Con::evaluate("return Terrain.mapSizeX;"), "64");
   EXPECT_FLOAT_EQ(F32(dAtof(Con::evaluate("return Terrain.waterDepth;"))), 1.0f);
   // The two trailing spaces belong to the field's name, so script reaches it through
   // getFieldValue and not with a dot.
   EXPECT_STREQ(Con::evaluate("return Terrain.getFieldValue(\"ObjVisible  \");"), "0");
   EXPECT_EQ(block->findField(StringTable->insert("position")), nullptr);
   EXPECT_NE(block->findField(StringTable->insert("TerrVisible  ")), nullptr);
   EXPECT_FLOAT_EQ(block->mObjGrid.colour.r, 1.0f);
   EXPECT_FLOAT_EQ(block->mTerrGrid.colour.b, 1.0f);
   // The block sits at -128 squares whatever position it was given.
   block->deleteObject();
   TerrainBlock* moved = new TerrainBlock;
   moved->setSquareSize(2);
   moved->attachFile(TerrainFile::createFlat(0.0f));
   moved->setPosition(Point3F(10.0f, 10.0f, 5.0f));
   ASSERT_TRUE(moved->registerObject("Terrain"));
   // -128 squares of 2 m give -256 on both axes, and the height of 5 is dropped too.
   EXPECT_EQ(moved->getPosition(), Point3F(-256.0f, -256.0f, 0.0f));
   ASSERT_NE(hw2terr::GetDetailGrid(), nullptr);
   EXPECT_EQ(hw2terr::GetDetailGrid()->width, 1024u);
}

TEST_F(TerrainBlockGameTest, GridsAreBuiltWhenTheFileAttaches)
{
   EXPECT_EQ(hw2terr::GetDetailGrid(), nullptr);
   addTerrain(4, 40);
   ASSERT_NE(hw2terr::GetTerrainGrid(), nullptr);
   EXPECT_EQ(hw2terr::GetTerrainGrid()->width, 40u);
   EXPECT_EQ(hw2terr::GetObjectGrid()->height, 80u);
   EXPECT_EQ(hw2terr::GetDetailGrid()->width, 160u);
}

TEST_F(TerrainBlockGameTest, TheBorderRingFollowsItsFields)
{
   TerrainBlock* block = addTerrain(4, 64);
   // The number of pieces is radius / spacing x 2 pi, rounded: 250 / 10 x 6.2832 = 157.08, so 157.
   EXPECT_EQ(block->mBorder.size(), 157u);
   EXPECT_STREQ(Con::evaluate("return Terrain.getBorderPieceCount();"), "157");
   // A spacing of 0 cannot be divided by; it is raised to 1, which gives 250 x 6.2832 = 1570.8, so
   // 1571 pieces.
   Con::evaluate("Terrain.borderDiff = 0;");
   EXPECT_FLOAT_EQ(block->mBorderDiff, 1.0f);
   EXPECT_EQ(block->mBorder.size(), 1571u);

   // Shrinking keeps the first pieces and moves them to the new spacing.
   Con::evaluate("Terrain.borderRadius = 100; Terrain.borderDiff = 25;");
   ASSERT_EQ(block->mBorder.size(), 25u);
   const TerrainBlock::BorderEntry& second = block->mBorder[1];
   // Pieces sit at equal angles, a full turn over the count and here 2 pi / 25, so the ring closes
   // even though the count was rounded from 25.13. Its centre is the middle of the map: -512 + 64
   // x 4 / 2 = -384.
   EXPECT_NEAR(second.x, 100.0f * std::cos(6.2831853f / 25.0f) - 384.0f, 1e-3f);
   EXPECT_NEAR(second.y, 100.0f * std::sin(6.2831853f / 25.0f) - 384.0f, 1e-3f);

   Con::evaluate("Terrain.borderRadius = 4; Terrain.borderDiff = 6.283185;");
   ASSERT_EQ(block->mBorder.size(), 4u);
   Con::evaluate("Terrain.borderRandomRotate = false;");
   // Without random turns, piece i of n is turned by (i + 1) x 360 / n degrees: with four, 90 for
   // the first and 360 for the last.
   EXPECT_FLOAT_EQ(block->mBorder[0].rotation, 90.0f);
   EXPECT_FLOAT_EQ(block->mBorder[3].rotation, 360.0f);
   Con::evaluate("Terrain.borderRandomRotate = true;");
   for (const TerrainBlock::BorderEntry& e : block->mBorder) {
      EXPECT_GE(e.rotation, 0.0f);
      EXPECT_LE(e.rotation, 360.0f);
      EXPECT_FLOAT_EQ(e.scale, 1.0f);
   }
}

TEST_F(TerrainBlockGameTest, CliffPiecesHaveTheirShapeTurnAndHeightCorner)
{
   const struct
   {
      S32 piece;
      const char* shape;
      F32 turn;
      // The corner of the square that gives the cliff its height, as an offset; the call below
      // passes square (0, 0), so corner and offset are the same.
      Point2I corner;
   } cases[] = {
      {0, "cliffCorner.dts", 0.0f, {0, 0}},
      {13, "cliffDoubleCorner.dts", 90.0f, {0, 1}},
      {12, "cliffDoubleCorner.dts", 0.0f, {1, 1}},
      {26, "tallDoubleCorner.dts", 0.0f, {1, 1}},
      {27, "tallDoubleCorner.dts", 90.0f, {0, 1}},
      {31, "stepLeftEdge.dts", 270.0f, {1, 0}},
      {63, "stepReverseCornerStairM.dts", 270.0f, {1, 0}},
      {64, "rampBottomLeft.dts", 0.0f, {0, 0}},
      {68, "rampBottomRight.dts", 90.0f, {0, 0}},
      {73, "rampTopLeft.dts", 180.0f, {1, 1}},
      {78, "rampTopRight.dts", 270.0f, {1, 1}},
   };
   for (const auto& c : cases) {
      EXPECT_STREQ(hw2terr::CliffPieceShape(c.piece), c.shape) << c.piece;
      EXPECT_FLOAT_EQ(hw2terr::CliffPieceRotation(c.piece), c.turn) << c.piece;
      Point2I corner;
      hw2terr::CliffPieceHeightCorner(c.piece, 0, 0, &corner.x, &corner.y);
      EXPECT_EQ(corner, c.corner) << c.piece;
   }
   // Piece 5 has two possible shapes, so one answer is kept and either name is accepted.
   const std::string edge = hw2terr::CliffPieceShape(5);
   EXPECT_TRUE(edge == "cliffEdge1.dts" || edge == "cliffEdge2.dts") << edge;
   EXPECT_STREQ(hw2terr::CliffPieceShape(80), "");
}

TEST_F(TerrainBlockGameTest, CliffsBlockTheirSquareAndFreeItWhenRemoved)
{
   TerrainBlock* block = addTerrain(4, 64, hw2terrTest::makeSlope());
   EXPECT_EQ(hw2terr::AddTSCliff(block, 3, 3, 80, "none"), nullptr);
   SceneObject* cliff = hw2terr::AddTSCliff(block, 3, 3, 13, "cliff003003");
   ASSERT_NE(cliff, nullptr);
   EXPECT_EQ(Sim::findObject("cliff003003"), cliff);
   SimGroup* group = Sim::findObject<SimGroup>("CliffGroup");
   ASSERT_NE(group, nullptr);
   // One entry only: the refused piece 80 has put nothing in the group.
   EXPECT_EQ(group->size(), 1u);
   // Square (3, 3) centre; height from corner (3, 4): 3 + 8 quarter metres.
   EXPECT_NEAR(cliff->getPosition().x, -512.0f + 14.0f, 1e-4f);
   EXPECT_NEAR(cliff->getPosition().z, F32(3 + 8) * 0.25f, 1e-4f);
   EXPECT_TRUE(cliff->getType() & 0x40000);
   EXPECT_EQ(cliff->getScale(), Point3F(1.0f, 1.0f, 1.0f));
   EXPECT_STREQ(Con::evaluate("return cliff003003.rotation;"), "0 0 1 90");
   // The file name is the block's cliffSkin, an underscore and the piece's shape.
   EXPECT_NE(std::string(Con::evaluate("return cliff003003.shapeName;")).find("/rock_cliffDoubleCorner.dts"),
             std::string::npos);
   EXPECT_STREQ(Con::evaluate("return cliff003003.receiveLMLighting;"), "0");

   hw2terr::detGrid* grid = hw2terr::GetDetailGrid();
   // The footprint cell of the centre is (14, 14); the window is 12..15.
   EXPECT_EQ(grid->GetTile(12, 12).code, 0);
   EXPECT_EQ(grid->GetTile(15, 15).cliff, 1);
   EXPECT_EQ(grid->GetTile(16, 15).code, 3);
   // One cell under water, one under a placed object.
   grid->GetTile(12, 13).water = 1;
   grid->GetTile(13, 13).entries.push_back({7, 0});
   cliff->deleteObject();
   // Deletion works each cell out afresh instead of giving back a remembered code: a bare cell
   // gets 3, one under water 1, and one with an entry 0.
   EXPECT_EQ(grid->GetTile(12, 12).code, 3);
   EXPECT_FLOAT_EQ(grid->GetTile(12, 12).value, 1.0f);
   EXPECT_EQ(grid->GetTile(12, 13).code, 1);
   EXPECT_EQ(grid->GetTile(12, 13).waterCode, 1);
   EXPECT_EQ(grid->GetTile(13, 13).code, 0);

   // A cliff whose shape does not load leaves the cells alone.
   Con::evaluate("Terrain.cliffSkin = \"missing\";");
   EXPECT_EQ(hw2terr::AddTSCliff(block, 0, 0, 0, "cliff000000"), nullptr);
   // The cell must not end up blocked by a cliff that was never made.
   EXPECT_EQ(grid->GetTile(0, 0).code, 3);
}

TEST_F(TerrainBlockGameTest, AtTheCornerACliffMarksOnlyCellsInsideTheGrid)
{
   TerrainBlock* block = addTerrain(4, 64);
   SceneObject* cliff = hw2terr::AddTSCliff(block, 0, 0, 0, "cliff000000");
   ASSERT_NE(cliff, nullptr);
   hw2terr::detGrid* grid = hw2terr::GetDetailGrid();
   EXPECT_EQ(grid->GetTile(0, 0).code, 0);
   EXPECT_EQ(grid->GetTile(3, 3).code, 0);
   EXPECT_EQ(grid->GetTile(4, 4).code, 3);
}

TEST_F(TerrainBlockGameTest, WaterMarksItsSquareAndGivesBackOnlyWhatItTook)
{
   TerrainBlock* block = addTerrain(4, 64);
   hw2terr::detGrid* grid = hw2terr::GetDetailGrid();
   grid->GetTile(9, 9).code = 0; // blocked before the water came
   SceneObject* shallow = hw2terr::AddWater(block, 2, 2, 3.0f, 1, "water002002", true);
   ASSERT_NE(shallow, nullptr);
   auto* water = dynamic_cast<TSWater*>(shallow);
   ASSERT_NE(water, nullptr);
   EXPECT_EQ(water->getWaterKind(), 1);
   EXPECT_FLOAT_EQ(water->getAlpha(), 0.6f);
   EXPECT_TRUE(water->mark);
   // The height passed is 3; the default waterDepth of 1 accounts for the rest.
   EXPECT_FLOAT_EQ(shallow->getPosition().z, 4.0f);
   EXPECT_EQ(Sim::findObject<SimGroup>("WaterGroup")->size(), 1u);
   for (U32 y = 8; y < 12; y++)
      for (U32 x = 8; x < 12; x++)
         EXPECT_EQ(grid->GetTile(x, y).water, 1) << x << " " << y;
   // Water of kind 1 lowers the code to 1, but a cell that is already blocked keeps its 0 even
   // though its water flag is set.
   EXPECT_EQ(grid->GetTile(8, 8).code, 1);
   EXPECT_EQ(grid->GetTile(9, 9).code, 0);
   EXPECT_EQ(grid->GetTile(12, 8).water, 0);
   // Added while the water is there. On deletion this cell must not go back to 3 like its
   // neighbour (8, 8), so it stays at 1.
   grid->GetTile(10, 10).entries.push_back({5, 1});
   shallow->deleteObject();
   EXPECT_EQ(grid->GetTile(8, 8).code, 3);
   EXPECT_EQ(grid->GetTile(8, 8).water, 0);
   EXPECT_EQ(grid->GetTile(9, 9).code, 0);
   EXPECT_EQ(grid->GetTile(10, 10).code, 1);

   SceneObject* deep = hw2terr::AddWater(block, 63, 63, 0.0f, 2, "water063063", false);
   ASSERT_NE(deep, nullptr);
   EXPECT_EQ(dynamic_cast<TSWater*>(deep)->getWaterKind(), 2);
   // Square 63 is the last one and owns cells 252 to 255, so the marks end exactly at the grid's
   // corner.
   EXPECT_EQ(grid->GetTile(255, 255).water, 1);
}

TEST_F(TerrainBlockGameTest, ShrinkingTheMapDropsCliffsAndWaterOutsideIt)
{
   Con::evaluate("new MissionArea(MissionArea) { area = \"-512 -512 256 256\"; };");
   TerrainBlock* block = addTerrain(4, 64);
   ASSERT_NE(hw2terr::AddTSCliff(block, 5, 5, 0, "cliff005005"), nullptr);
   ASSERT_NE(hw2terr::AddTSCliff(block, 50, 50, 0, "cliff050050"), nullptr);
   ASSERT_NE(hw2terr::AddWater(block, 40, 5, 0.0f, 2, "water040005", false), nullptr);
   ASSERT_NE(hw2terr::AddWater(block, 6, 6, 0.0f, 2, "water006006", false), nullptr);
   // A value to follow through the resize: a cell inside the new size must be carried over, not
   // reset.
   hw2terr::GetTerrainGrid()->GetTile(10, 10).value = 4;

   // The new map is 32 wide and 48 high. The cliff at (50, 50) is outside both ways, the water at
   // (40, 5) only in x, which is enough to remove it.
   hw2terr::ApplyMapSize(block, 32, 48);
   EXPECT_EQ(block->mMapSizeX, 32);
   EXPECT_EQ(block->getFile()->mapSizeY, 48);
   EXPECT_EQ(hw2terr::GetTerrainGrid()->width, 32u);
   EXPECT_EQ(hw2terr::GetDetailGrid()->height, 192u);
   EXPECT_EQ(hw2terr::GetTerrainGrid()->GetTile(10, 10).value, 4);
   EXPECT_NE(Sim::findObject("cliff005005"), nullptr);
   EXPECT_EQ(Sim::findObject("cliff050050"), nullptr);
   EXPECT_EQ(Sim::findObject("water040005"), nullptr);
   EXPECT_NE(Sim::findObject("water006006"), nullptr);
}

TEST_F(TerrainBlockGameTest, TheSetUpValuesTravelInOneGroup)
{
   TerrainBlock* block = addTerrain(4, 64);
   Con::evaluate("Terrain.portraitRadius = 90; Terrain.waterDepth = 2.5; Terrain.borderDatablock = \"Posts\";"
                 "Terrain.FootRender = true; Terrain.BigMaxRenderDistance = 7;");
   block->mObjGrid.visible = true;
   BitStream out;
   TerrainBlock::getExtension()->packSetup(block, &out);
   BitStream in(out.getBuffer(), out.getPosition());
   // This block is never registered and has no file attached, so unpackSetup must store the values
   // without a terrain to apply them to.
   TerrainBlock copy;
   TerrainBlock::getExtension()->unpackSetup(&copy, &in);
   EXPECT_EQ(copy.mMapSizeX, 64);
   EXPECT_FLOAT_EQ(copy.mPortraitRadius, 90.0f);
   EXPECT_FLOAT_EQ(copy.mWaterDepth, 2.5f);
   EXPECT_STREQ(copy.mBorderDatablock, "Posts");
   EXPECT_TRUE(copy.mObjGrid.visible);
   EXPECT_TRUE(copy.mFootRender);
   EXPECT_FLOAT_EQ(copy.mBigGrid.maxDistance, 7.0f);
   EXPECT_EQ(copy.getSquareSize(), 4);
}

TEST_F(TerrainBlockGameTest, AMapSizeReceivedFromTheServerIsApplied)
{
   TerrainBlock* block = addTerrain(4, 64);
   // Written straight to the member, so the file and the grids keep their 64; only the packed
   // values say 32.
   block->mMapSizeX = 32;
   block->mBorderRadius = 20.0f;
   BitStream out;
   TerrainBlock::getExtension()->packSetup(block, &out);
   // The one block plays both ends. Putting back the old values makes the unpacked ones a change,
   // so the sizes and the ring checked below can only come from unpackSetup.
   block->mMapSizeX = 64;
   block->mBorderRadius = 250.0f;
   BitStream in(out.getBuffer(), out.getPosition());
   TerrainBlock::getExtension()->unpackSetup(block, &in);
   EXPECT_EQ(block->getFile()->mapSizeX, 32);
   EXPECT_EQ(hw2terr::GetTerrainGrid()->width, 32u);
   EXPECT_EQ(hw2terr::GetTerrainGrid()->height, 64u);
   // The ring was rebuilt for the new radius (round(20 / 10 x 2 pi)).
   EXPECT_EQ(block->mBorder.size(), 13u);
}

TEST_F(TerrainBlockGameTest, RemovingOneOfTwoOverlappingCliffsFreesTheSharedCells)
{
   TerrainBlock* block = addTerrain(4, 64);
   SceneObject* first = hw2terr::AddTSCliff(block, 6, 6, 0, "cliff006006");
   // A ramp on the same square, so both objects claim cells 24 to 27 each way.
   SceneObject* second = hw2terr::AddTSCliff(block, 6, 6, 64, "ramp006006");
   ASSERT_NE(first, nullptr);
   ASSERT_NE(second, nullptr);
   hw2terr::detGrid* grid = hw2terr::GetDetailGrid();
   EXPECT_EQ(grid->GetTile(24, 24).code, hw2terr::TileBlocked);
   first->deleteObject();
   EXPECT_EQ(grid->GetTile(24, 24).code, hw2terr::TileFree);
   // No count is kept of the cliffs on a cell: the first deletion clears the mark although the
   // ramp still stands.
   EXPECT_EQ(grid->GetTile(24, 24).cliff, 0);
   EXPECT_NE(Sim::findObject("ramp006006"), nullptr);
}
