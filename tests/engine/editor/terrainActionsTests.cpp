// The game's terrain tools: cliff levels with their shapes, zones, pools and water, ramps,
// and an edited terrain saved and read back.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/memStream.h"
#include "engine/editor/rampActions.h"
#include "engine/editor/terrainActions.h"
#include "engine/game/water.h"
#include "engine/terrain/hw2terrFile.h"
#include "engine/terrain/zone.h"
#include "tests/engine/editor/editorTestSupport.h"

using editorTest::EditorTest;
using editorTest::kStep;

TEST_F(EditorTest, RaisingACliffLevelLiftsTheBrushAndBuildsTheRingOfShapes)
{
   click("raiseCliff", 10, 10, 3);
   for (S32 y = 9; y <= 11; y++)
      for (S32 x = 9; x <= 11; x++) {
         EXPECT_EQ(word(x, y), 1);
         EXPECT_FLOAT_EQ(height(x, y), kStep);
      }
   EXPECT_EQ(word(12, 10), 0);
   EXPECT_STREQ(Con::evaluate("return Ed.isMissionDirty;"), "1");
   // The 4 x 4 squares touching the plateau, less the 2 x 2 inside it.
   EXPECT_EQ(cliffCount(), 12u);
   // A shape is named after its square, three digits for the column and three for the row. Square
   // (8, 8) touches the plateau with its corner point (9, 9) alone and gets a shape; square (9, 9)
   // has four raised corners, is flat and gets none.
   EXPECT_NE(Sim::findObject("cliff008008"), nullptr);
   EXPECT_EQ(Sim::findObject("cliff009009"), nullptr);
   // The empty flag goes with the shape: it is set on the square where one stands and, as the last
   // check of the test shows, cleared again when the shape is removed.
   EXPECT_TRUE(file().isEmpty(8, 8));
   EXPECT_FALSE(file().isEmpty(9, 9));

   click("lowerCliff", 10, 10, 3);
   for (S32 y = 9; y <= 11; y++)
      for (S32 x = 9; x <= 11; x++) {
         EXPECT_EQ(word(x, y), 0);
         EXPECT_FLOAT_EQ(height(x, y), 0.0f);
      }
   EXPECT_EQ(cliffCount(), 0u);
   EXPECT_FALSE(file().isEmpty(8, 8));
}

TEST_F(EditorTest, CliffShapesFollowTheCornerPatternTable)
{
   EXPECT_EQ(cliffShapeForPattern(0x20), 0);
   EXPECT_EQ(cliffShapeForPattern(0x870), 1);
   EXPECT_EQ(cliffShapeForPattern(0x830), 63);
   EXPECT_EQ(cliffShapeForPattern(0), 80);
   EXPECT_EQ(cliffShapeForPattern(0x1000), 80);
}

TEST_F(EditorTest, LevelsStayWithinZeroToFourteen)
{
   // Level and height are written together, so the ground starts at 14 * 2.5 = 35. The raise has
   // to be refused in both values, or the point would no longer stand on its step.
   setLevelEverywhere(14);
   click("raiseCliff", 20, 20, 3);
   EXPECT_EQ(word(20, 20), 14);
   EXPECT_FLOAT_EQ(height(20, 20), 14 * kStep);

   setLevelEverywhere(0);
   click("lowerCliff", 20, 20, 3);
   EXPECT_EQ(word(20, 20), 0);
   EXPECT_FLOAT_EQ(height(20, 20), 0.0f);
}

TEST_F(EditorTest, ARaiseThatLeavesANeighbourThreeBelowRaisesItToo)
{
   // After two clicks the point stands at 2 beside neighbours at 0, which is still allowed. The
   // third makes it 3, so the ring around it goes to 1. The points beyond are then just one level
   // below the ring, and the pull stops there: (22, 20) stays at 0.
   click("raiseCliff", 20, 20);
   click("raiseCliff", 20, 20);
   click("raiseCliff", 20, 20);
   EXPECT_EQ(word(20, 20), 3);
   // The ring around was pulled up to within two levels.
   EXPECT_EQ(word(21, 20), 1);
   EXPECT_EQ(word(19, 19), 1);
   EXPECT_EQ(word(22, 20), 0);
   EXPECT_FLOAT_EQ(height(21, 20), kStep);
}

TEST_F(EditorTest, ARaiseOffTheStepGridLiftsNothing)
{
   click("raiseCliff", 20, 20);
   // A higher point nearby that does not stand whole steps up.
   file().setHeight(22, 20, kStep + 0.5f);
   // The level is set by hand as well, so only the height is out of step: 3.0 is 1.2 steps of 2.5.
   // The point to be raised, (21, 20), lies between this one and the regular cliff at (20, 20).
   file().squares[TerrainFile::index(22, 20)].cliffWord = 1;
   click("raiseCliff", 21, 20);
   EXPECT_EQ(word(21, 20), 0);
}

TEST_F(EditorTest, UndoAndRedoRestoreEveryGridValueOfACliffEdit)
{
   // The third raise also changes points outside the 3 x 3 brush, because the ring around it would
   // be three levels below. Undo therefore has to cover what the action touched, not just what the
   // brush covers.
   const editorTest::Snapshot before = editorTest::snapshot(file());
   click("raiseCliff", 30, 30, 3);
   click("raiseCliff", 30, 30, 3);
   click("raiseCliff", 30, 30, 3);
   const editorTest::Snapshot after = editorTest::snapshot(file());
   ASSERT_FALSE(after == before);
   EXPECT_EQ(editor->getUndoCount(), 3u);
   // Shape objects are not part of a snapshot, so their number is compared separately. They have
   // to go and come back together with the grid values.
   const U32 pieces = cliffCount();
   editor->undo();
   editor->undo();
   editor->undo();
   EXPECT_TRUE(editorTest::snapshot(file()) == before);
   EXPECT_EQ(cliffCount(), 0u);
   editor->redo();
   editor->redo();
   editor->redo();
   EXPECT_TRUE(editorTest::snapshot(file()) == after);
   EXPECT_EQ(cliffCount(), pieces);
   // A new edit drops what could be redone.
   editor->undo();
   // One step is waiting to be redone here. The ground at (5, 5) is already at level 0, yet the
   // click still empties the redo list.
   click("lowerCliff", 5, 5);
   EXPECT_EQ(editor->getRedoCount(), 0u);
}

TEST_F(EditorTest, ZonesArePaintedOnceErasedAndUndone)
{
   Con::evaluate("Ed.setAction(\"paintZone\"); Ed.processAction();");
   EXPECT_TRUE(printed("Active Zone not created. Please create a zone"));

   // newZone returns the id of the new zone but does not make it active; that takes setActiveZone.
   // getZoneName takes an index into the list, not an id, and gives -1 past the end.
   const S32 id = dAtoi(Con::evaluate("return Ed.newZone(\"Meadow\");"));
   EXPECT_STREQ(Con::evaluate("return Ed.getZoneNum();"), "1");
   EXPECT_STREQ(Con::evaluate("return Ed.getZoneName(0);"), "Meadow");
   EXPECT_STREQ(Con::evaluate("return Ed.getZoneName(1);"), "-1");
   EXPECT_STREQ(Con::evaluate("return Ed.getActiveZone();"), "-1");
   Con::evaluate("Ed.setActiveZone(\"Meadow\");");
   EXPECT_EQ(dAtoi(Con::evaluate("return Ed.getActiveZone();")), id);
   EXPECT_STREQ(Con::evaluate("return Ed.getZoneVisible();"), "1");

   TerrainZone* zone = editor->getZoneList()->FindById(id);
   Con::evaluate("Ed.setBrushSize(2, 1); Ed.setBrushPos(\"12 12\"); Ed.processAction(); Ed.processAction();");
   ASSERT_EQ(zone->squares.size(), 2u);
   EXPECT_TRUE(zone->Contains(12, 12));
   // Membership is kept in two places, the zone's list of squares and the square's list of zones.
   // Painting, erasing and undo have to change both together.
   EXPECT_EQ(file().squares[TerrainFile::index(12, 12)].zones.size(), 1);

   Con::evaluate("Ed.undo(); Ed.undo();");
   EXPECT_EQ(zone->squares.size(), 0u);
   EXPECT_EQ(file().squares[TerrainFile::index(12, 12)].zones.size(), 0);
   Con::evaluate("Ed.redo();");
   EXPECT_EQ(zone->squares.size(), 2u);

   Con::evaluate("Ed.setBrushSize(1, 1); Ed.processAction(\"deleteZone\");");
   EXPECT_EQ(zone->squares.size(), 1u);
   EXPECT_FALSE(zone->Contains(12, 12));
   EXPECT_EQ(file().squares[TerrainFile::index(12, 12)].zones.size(), 0);

   Con::evaluate("Ed.deleteActiveZone();");
   EXPECT_STREQ(Con::evaluate("return Ed.getZoneNum();"), "0");
   // The same message was printed at the start of the test. Without clearing the captured lines
   // the check below would pass on the old one.
   lines().clear();
   Con::evaluate("Ed.processAction(\"paintZone\");");
   EXPECT_TRUE(printed("Active Zone not created. Please create a zone"));
}

TEST_F(EditorTest, ActiveZonesAreChosenByIdOrName)
{
   Con::evaluate("Ed.newZone(); Ed.setActiveZone(\"3\");");
   EXPECT_TRUE(printed("Not such zone. Please select an existing zone"));
   EXPECT_TRUE(printed("dIsAlpha was false. setActiveZone((S32)argv[2])"));
   EXPECT_STREQ(Con::evaluate("return Ed.getActiveZone();"), "-1");
   // Cleared so that the next check, that a message is missing, does not find the one from above.
   // An unknown name prints a different line than an unknown id, and it also leaves no zone
   // active.
   lines().clear();
   Con::evaluate("Ed.setActiveZone(\"Nowhere\");");
   EXPECT_FALSE(printed("Not such zone. Please select an existing zone"));
   EXPECT_TRUE(printed("c setActiveZone(Nowhere)"));
   EXPECT_STREQ(Con::evaluate("return Ed.getActiveZone();"), "-1");
   const S32 first = dAtoi(Con::evaluate("return Ed.getZoneId(0);"));
   Con::evaluate(("Ed.setActiveZone(" + std::to_string(first) + "); Ed.setZoneVisible(0);").c_str());
   EXPECT_STREQ(Con::evaluate("return Ed.getZoneVisible();"), "0");
   Con::evaluate("Ed.showAllZones();");
   EXPECT_STREQ(Con::evaluate(("return Ed.getZoneVisible(" + std::to_string(first) + ");").c_str()), "1");
}

TEST_F(EditorTest, ZoneQueriesBeforeATerrainIsAttachedAnswerNeutrally)
{
   Con::evaluate("new TerrainEditor(Bare);");
   EXPECT_STREQ(Con::evaluate("return Bare.getZoneNum();"), "0");
   EXPECT_STREQ(Con::evaluate("return Bare.getZoneName(0);"), "-1");
   EXPECT_STREQ(Con::evaluate("return Bare.getZoneId(0);"), "-1");
   EXPECT_STREQ(Con::evaluate("return Bare.getZoneVisible();"), "0");
   Con::evaluate("Bare.deleteActiveZone(); Bare.hideAllZones(); Bare.processAction(\"raiseCliff\");");
}

TEST_F(EditorTest, ShallowWaterDigsALevelAndDeletingItFillsThePoolBack)
{
   setLevelEverywhere(2);
   const editorTest::Snapshot dry = editorTest::snapshot(file());
   click("paintShallowWater", 20, 20);
   EXPECT_EQ(word(20, 20), 1);
   EXPECT_FLOAT_EQ(height(20, 20), kStep);
   TSWater* own = Sim::findObject<TSWater>("water020020");
   ASSERT_NE(own, nullptr);
   EXPECT_EQ(own->getWaterKind(), 1);
   EXPECT_TRUE(own->mark);
   // A point is the corner of four squares. For (20, 20) these are square (20, 20), whose water
   // has its mark set, and the three at column or row 19, which carry border pieces with the mark
   // clear. Each border piece lists the dug point.
   for (const char* border : {"water019020", "water019019", "water020019"}) {
      TSWater* w = Sim::findObject<TSWater>(border);
      ASSERT_NE(w, nullptr) << border;
      EXPECT_FALSE(w->mark);
      ASSERT_EQ(w->points.size(), 1u);
      EXPECT_EQ(w->points[0], Point2I(20, 20));
   }
   GridInfo info;
   ASSERT_TRUE(editor->getGridInfo(Point2I(20, 20), info));
   EXPECT_EQ(info.water, 1);

   click("deleteWater", 20, 20);
   EXPECT_EQ(word(20, 20), 2);
   EXPECT_FLOAT_EQ(height(20, 20), 2 * kStep);
   EXPECT_EQ(Sim::findObject("water020020"), nullptr);
   EXPECT_EQ(Sim::findObject("water019019"), nullptr);
   // Only the ground: the paint around the edit is material data.
   const editorTest::Snapshot filled = editorTest::snapshot(file());
   EXPECT_EQ(filled.heights, dry.heights);
   EXPECT_EQ(filled.cliffs, dry.cliffs);
}

TEST_F(EditorTest, DeepWaterDigsTwoLevelsAndDeletingRaisesTwo)
{
   setLevelEverywhere(3);
   click("paintDeepWater", 30, 30);
   EXPECT_EQ(word(30, 30), 1);
   TSWater* own = Sim::findObject<TSWater>("water030030");
   ASSERT_NE(own, nullptr);
   EXPECT_EQ(own->getWaterKind(), 2);
   click("deleteWater", 30, 30);
   EXPECT_EQ(word(30, 30), 3);
   EXPECT_FLOAT_EQ(height(30, 30), 3 * kStep);
   EXPECT_EQ(Sim::findObject("water030030"), nullptr);
}

TEST_F(EditorTest, DeepWaterOverAShallowPoolLowersItOneMoreLevelAndKeepsItsPoints)
{
   setLevelEverywhere(3);
   click("paintShallowWater", 20, 20, 2);
   ASSERT_EQ(word(20, 20), 2);
   ASSERT_EQ(word(21, 21), 2);
   TSWater* shallow = Sim::findObject<TSWater>("water020020");
   ASSERT_NE(shallow, nullptr);
   ASSERT_EQ(shallow->getWaterKind(), 1);
   // Copied by value, because the water is looked up again after the deep paint and the old
   // pointer is not used past it.
   const Vector<Point2I> points = shallow->points;

   click("paintDeepWater", 20, 20, 2);
   // The pool is already one level down, so deep water takes just one more: 3 to 2 to 1. Digging
   // two levels from here would end at 0, and deleting, which adds two, would then stop at 2
   // instead of 3.
   for (const Point2I p : {Point2I(20, 20), Point2I(21, 20), Point2I(20, 21), Point2I(21, 21)}) {
      EXPECT_EQ(word(p.x, p.y), 1) << p.x << " " << p.y;
      EXPECT_FLOAT_EQ(height(p.x, p.y), kStep);
   }
   EXPECT_EQ(word(19, 19), 3) << "the rim stays";
   EXPECT_EQ(word(22, 21), 3);
   TSWater* deep = Sim::findObject<TSWater>("water020020");
   ASSERT_NE(deep, nullptr);
   EXPECT_EQ(deep->getWaterKind(), 2);
   EXPECT_TRUE(deep->mark);
   ASSERT_EQ(deep->points.size(), points.size());
   for (const Point2I& p : points)
      EXPECT_NE(std::find(deep->points.begin(), deep->points.end(), p), deep->points.end());

   // Deleting the deep water raises the pool two levels: back to the ground it was dug from.
   click("deleteWater", 20, 20, 2);
   EXPECT_EQ(word(20, 20), 3);
}

TEST_F(EditorTest, WaterIsPaintedOnlyDuringADragAndNotIntoFreshGround)
{
   setLevelEverywhere(2);
   // processAction is called without beginAction, so no drag is open and the water action does
   // nothing, although level 2 leaves room to dig.
   editor->setBrushPos(Point2I(20, 20));
   editor->processAction(editor->lookupAction("paintShallowWater"));
   EXPECT_EQ(Sim::findObject("water020020"), nullptr);
   EXPECT_EQ(word(20, 20), 2);

   setLevelEverywhere(0);
   click("paintShallowWater", 20, 20);
   EXPECT_EQ(word(20, 20), 0);
}

TEST_F(EditorTest, DiggingNextToAStepOfThreeLevelsLeavesThePoint)
{
   // The neighbour stands three levels above the point, 5 against 2, and digging would widen that
   // to four. Unlike a raise, which pulls lower neighbours up, the dig is dropped.
   setLevelEverywhere(2);
   file().squares[TerrainFile::index(21, 20)].cliffWord = 5;
   file().setHeight(21, 20, 5 * kStep);
   click("paintShallowWater", 20, 20);
   EXPECT_EQ(word(20, 20), 2);
}

namespace {

// Points from column 11 on one level up: a straight step facing -x.
void buildStep(EditorTest* test, TerrainFile& f)
{
   (void)test;
   // Both loops include 64: 64 squares have 65 points a side, and leaving the last one at 0 would
   // put a second step at the map edge. The values are written straight into the file, so no cliff
   // shapes are built along the step.
   for (S32 y = 0; y <= 64; y++)
      for (S32 x = 11; x <= 64; x++) {
         f.squares[TerrainFile::index(x, y)].cliffWord = 1;
         f.setHeight(x, y, kStep);
      }
}

} // namespace

TEST_F(EditorTest, ARampIsPlacedBelowAStraightStepOnly)
{
   buildStep(this, file());
   click("paintRamp", 10, 10);
   // The high digit of the word marks the part of the ramp and the low digit stays the level: 0x10
   // is the bottom, 0x20 the middle and 0x31 the top, on level 1. The heights rise along +x from 0
   // over 0.4 * 2.5 = 1.0 to 2.5.
   EXPECT_EQ(word(10, 10), 0x20);
   EXPECT_EQ(word(11, 10), 0x31);
   EXPECT_EQ(word(9, 10), 0x10);
   EXPECT_FLOAT_EQ(height(9, 10), 0.0f);
   EXPECT_FLOAT_EQ(height(10, 10) - height(9, 10), 0.4f * kStep);
   EXPECT_FLOAT_EQ(height(11, 10) - height(9, 10), kStep);
   EXPECT_NE(Sim::findObject("cliff009009"), nullptr);
   EXPECT_NE(Sim::findObject("cliff010009"), nullptr);
   EXPECT_EQ(Sim::findObject("cliff009010"), nullptr);
   EXPECT_EQ(Sim::findObject("cliff010010"), nullptr);

   // Far from the step no line counts.
   click("paintRamp", 5, 30);
   EXPECT_EQ(word(5, 30), 0);
   EXPECT_EQ(Sim::findObject("cliff004029"), nullptr);
}

TEST_F(EditorTest, ARampBottomAcrossTheNewDirectionBlocksARamp)
{
   buildStep(this, file());
   // A ramp bottom beside the point that runs along +y, across the new ramp's +x.
   file().squares[TerrainFile::index(10, 11)].cliffWord = 0x10;
   file().squares[TerrainFile::index(10, 12)].cliffWord = 0x20;
   click("paintRamp", 10, 10);
   EXPECT_EQ(word(10, 10), 0);
}

TEST_F(EditorTest, RaisingARampPointRemovesTheWholeStrip)
{
   buildStep(this, file());
   click("paintRamp", 10, 10);
   ASSERT_EQ(word(10, 10), 0x20);
   // The click is on the top point (11, 10), yet the middle and the bottom lose their marks too,
   // and the middle falls from 1.0 back to 0.
   click("lowerCliff", 11, 10);
   EXPECT_EQ(rampMark(word(10, 10)), 0);
   EXPECT_EQ(rampMark(word(9, 10)), 0);
   EXPECT_FLOAT_EQ(height(10, 10), 0.0f);
}

TEST_F(EditorTest, AnEditedTerrainIsSavedAsVersionEightAndReadBackEqual)
{
   click("raiseCliff", 20, 20, 3);
   Con::evaluate("Ed.newZone(\"Field\"); Ed.setActiveZone(\"Field\"); Ed.setBrushPos(\"25 25\");"
                 "Ed.processAction(\"paintZone\"); Ed.setDetailProbabilities(2, 10, 20, 30, 40, 0);");
   MemStream out;
   ASSERT_TRUE(hw2terr::WriteTerrainFile(file(), out));
   MemStream in(out.getBuffer(), out.getStreamSize());
   std::string error;
   auto back = hw2terr::ReadTerrainFile(in, &error);
   ASSERT_TRUE(back) << error;
   EXPECT_EQ(back->mapSizeX, 64);
   // The 64 x 64 points of the map are compared, not the mirrored points at 64 or the rest of the
   // 256 x 256 block.
   for (S32 y = 0; y < 64; y++)
      for (S32 x = 0; x < 64; x++) {
         const U32 i = TerrainFile::index(x, y);
         ASSERT_EQ(back->heights[i], file().heights[i]) << x << "," << y;
         ASSERT_EQ(back->squares[i].cliffWord, file().squares[i].cliffWord) << x << "," << y;
         ASSERT_EQ(back->materials[i].flags & TerrainFile::ModifiedFlag,
                   file().materials[i].flags & TerrainFile::ModifiedFlag)
            << x << "," << y;
      }
   EXPECT_EQ(back->detailProbabilities[2][3], 40);
   TerrainZoneList* zones = hw2terr::GetZoneList(back.get());
   ASSERT_NE(zones, nullptr);
   TerrainZone* field = zones->FindByName("Field");
   ASSERT_NE(field, nullptr);
   EXPECT_TRUE(field->Contains(25, 25));
}

TEST_F(EditorTest, ADragLeftOpenEndsWithItsEditor)
{
   setLevelEverywhere(2);
   ASSERT_TRUE(editor->setAction("paintShallowWater"));
   editor->setBrushPos(Point2I(20, 20));
   editor->beginAction();
   // The editor goes while its drag is still open, with no endAction, and from here on the test
   // uses other alone. If the open drag outlived its editor, processAction below would count as
   // part of it and paint water at (30, 30).
   editor->deleteObject();
   auto* other = new TerrainEditor;
   ASSERT_TRUE(other->registerObject("Other"));
   other->attachTerrain(block);
   other->setBrushPos(Point2I(30, 30));
   other->processAction(other->lookupAction("paintShallowWater"));
   EXPECT_EQ(Sim::findObject("water030030"), nullptr);
   EXPECT_EQ(word(30, 30), 2);
}
