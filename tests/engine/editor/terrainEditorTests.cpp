// The terrain editor's core: the action list, selections, brushes, grid access with the map
// edge mirror, undo and redo, detail probabilities and tile sets.

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "tests/engine/editor/editorTestSupport.h"

using editorTest::EditorTest;

TEST_F(EditorTest, TheActionListHoldsTheEngineActionsThenTheGames)
{
   // The names are compared by index, so the order of the actions is part of what is checked.
   // fillPool and digPool are not in the list, and looking them up gives null.
   const char* names[] = {"select",        "softSelect",   "outlineSelect",     "paintMaterial",
                          "raiseHeight",   "lowerHeight",  "setHeight",         "setEmpty",
                          "clearEmpty",    "scaleHeight",  "brushAdjustHeight", "adjustHeight",
                          "flattenHeight", "smoothHeight", "setMaterialGroup",  "setModified",
                          "clearModified", "paintZone",    "deleteZone",        "raiseCliff",
                          "lowerCliff",    "paintRamp",    "paintDeepWater",    "paintShallowWater",
                          "deleteWater"};
   ASSERT_EQ(editor->getNumActions(), 25u);
   for (U32 i = 0; i < 25; i++)
      EXPECT_STREQ(editor->getActionName(i), names[i]) << i;
   EXPECT_STREQ(Con::evaluate("return Ed.getCurrentAction();"), "select");
   EXPECT_EQ(editor->lookupAction("fillPool"), nullptr);
   EXPECT_EQ(editor->lookupAction("digPool"), nullptr);
}

TEST_F(EditorTest, SelectionsKeepOnePointPerPosition)
{
   Selection sel;
   GridInfo a;
   a.gridPos = Point2I(3, 4);
   a.height = 1.0f;
   sel.add(a);
   // A second add at the same position is ignored and the first height, 1.0, stays. update is the
   // call that replaces an entry, and it returns false for a position that is not selected.
   a.height = 2.0f;
   sel.add(a);
   EXPECT_EQ(sel.size(), 1u);
   EXPECT_FLOAT_EQ(sel[0].height, 1.0f);
   EXPECT_TRUE(sel.update(a));
   EXPECT_FLOAT_EQ(sel[0].height, 2.0f);
   GridInfo b;
   b.gridPos = Point2I(5, 5);
   EXPECT_FALSE(sel.update(b));
   sel.add(b);
   EXPECT_TRUE(sel.remove(Point2I(3, 4)));
   EXPECT_FALSE(sel.remove(Point2I(3, 4)));
   // This point was added second. With the first one removed it has moved up to index 0, so an
   // index from find may not hold after a remove.
   EXPECT_EQ(sel.find(Point2I(5, 5)), 0);
   sel.reset();
   EXPECT_EQ(sel.size(), 0u);
}

TEST_F(EditorTest, GridAccessStopsAtTheBlockAndMirrorsTheMapEdge)
{
   GridInfo info;
   EXPECT_FALSE(editor->getGridInfo(Point2I(-1, 0), info));
   EXPECT_FALSE(editor->getGridInfo(Point2I(0, 256), info));
   // The map is 64 squares wide, so 63 is its last column and column 64 repeats it. Writing an
   // edge point copies it across in its own row alone; (64, 11) keeps its 0.
   ASSERT_TRUE(editor->getGridInfo(Point2I(63, 10), info));
   info.height = 7.0f;
   info.cliff = 2;
   editor->setGridInfo(info);
   EXPECT_FLOAT_EQ(height(64, 10), 7.0f);
   EXPECT_EQ(word(64, 10), 2);
   EXPECT_FLOAT_EQ(height(64, 11), 0.0f);

   // The corner lies on both edges, so it is copied to three points: across in its row, across in
   // its column, and to the diagonal.
   ASSERT_TRUE(editor->getGridInfo(Point2I(63, 63), info));
   info.height = 3.0f;
   editor->setGridInfo(info);
   EXPECT_FLOAT_EQ(height(64, 63), 3.0f);
   EXPECT_FLOAT_EQ(height(64, 64), 3.0f);
   EXPECT_FLOAT_EQ(height(63, 64), 3.0f);

   // The height alone is not written at the diagonal.
   ASSERT_TRUE(editor->getGridInfo(Point2I(63, 63), info));
   info.height = 5.0f;
   editor->setGridInfoHeight(info);
   EXPECT_FLOAT_EQ(height(64, 63), 5.0f);
   EXPECT_FLOAT_EQ(height(63, 64), 5.0f);
   EXPECT_FLOAT_EQ(height(64, 64), 3.0f);
}

TEST_F(EditorTest, OnAFullSizeMapNothingIsMirrored)
{
   block->mMapSizeX = block->mMapSizeY = 256;
   GridInfo info;
   ASSERT_TRUE(editor->getGridInfo(Point2I(255, 255), info));
   info.height = 9.0f;
   editor->setGridInfo(info);
   // On a map of 256 a mirror copy would go to index 256, one past the end. If that wrapped round,
   // it would overwrite column 0 or row 0 on the far side.
   EXPECT_FLOAT_EQ(height(0, 255), 0.0f);
   EXPECT_FLOAT_EQ(height(255, 0), 0.0f);
}

TEST_F(EditorTest, ScriptedHeightToolsChangeTheBrushAndUndoRedoRestoreIt)
{
   const editorTest::Snapshot before = editorTest::snapshot(file());
   Con::evaluate("Ed.setHeightVal = 12; Ed.setBrushSize(3, 3); Ed.setBrushPos(\"20 20\");"
                 "Ed.processAction(\"setHeight\");");
   EXPECT_FLOAT_EQ(height(19, 19), 12.0f);
   EXPECT_FLOAT_EQ(height(21, 21), 12.0f);
   EXPECT_FLOAT_EQ(height(22, 21), 0.0f);
   EXPECT_STREQ(Con::evaluate("return Ed.getBrushPos();"), "20 20");
   EXPECT_STREQ(Con::evaluate("return Ed.isDirty;"), "1");
   const editorTest::Snapshot after = editorTest::snapshot(file());

   Con::evaluate("Ed.undo();");
   EXPECT_TRUE(editorTest::snapshot(file()) == before);
   Con::evaluate("Ed.redo();");
   EXPECT_TRUE(editorTest::snapshot(file()) == after);
   // Undoing with nothing left changes nothing.
   Con::evaluate("Ed.undo(); Ed.undo(); Ed.undo();");
   EXPECT_TRUE(editorTest::snapshot(file()) == before);
}

TEST_F(EditorTest, FlagToolsSetAndClearTheMaterialFlags)
{
   struct Case
   {
      const char* action;
      U8 flag;
      bool set;
   } cases[] = {
      {"setEmpty", TerrainFile::EmptyFlag, true},
      {"clearEmpty", TerrainFile::EmptyFlag, false},
      {"setModified", TerrainFile::ModifiedFlag, true},
      {"clearModified", TerrainFile::ModifiedFlag, false},
   };
   // Each clear case follows the set case of the same flag, so it has a flag to remove; the order
   // of the table matters.
   editor->setBrushPos(Point2I(5, 5));
   for (const Case& c : cases) {
      editor->processAction(editor->lookupAction(c.action));
      EXPECT_EQ((file().materials[TerrainFile::index(5, 5)].flags & c.flag) != 0, c.set) << c.action;
   }
}

TEST_F(EditorTest, PaintingMaterialWeightsTheSlotAndPicksADetailSet)
{
   // A detail set is drawn at random by these percentages. With the full 100 on set 2 the draw has
   // one possible result, which makes the last check exact.
   const S32 half[5] = {0, 0, 100, 0, 0};
   ASSERT_TRUE(editor->setDetailProbabilities(3, half));
   editor->setPaintMaterial(3);
   editor->setBrushPos(Point2I(8, 8));
   editor->processAction(editor->lookupAction("paintMaterial"));
   const U32 i = TerrainFile::index(8, 8);
   ASSERT_TRUE(file().alphaMaps[3]);
   EXPECT_EQ(file().alphaMaps[3][i], 255);
   EXPECT_EQ(file().materials[i].index, 3);
   EXPECT_EQ(file().squares[i].detailSet, 2);
}

TEST_F(EditorTest, HeightToolsLeavePointsNextToCliffShapesAlone)
{
   click("raiseCliff", 30, 30);
   ASSERT_NE(Sim::findObject("cliff029029"), nullptr);
   const F32 cliffTop = height(30, 30);
   editor->mAdjustHeightVal = 1.0f;
   editor->setBrushSize(1, 1);
   for (const char* tool : {"raiseHeight", "smoothHeight", "flattenHeight"}) {
      editor->setBrushPos(Point2I(30, 30));
      editor->processAction(editor->lookupAction(tool));
      EXPECT_FLOAT_EQ(height(30, 30), cliffTop) << tool;
   }
   // The counter-check away from the shapes: raiseHeight adds its 1.0 here, so it was the cliff
   // next to (30, 30) that kept that point unchanged.
   editor->setBrushPos(Point2I(40, 40));
   editor->processAction(editor->lookupAction("raiseHeight"));
   EXPECT_FLOAT_EQ(height(40, 40), 1.0f);
   // setHeight has no guard.
   editor->mSetHeightVal = 4.0f;
   editor->setBrushPos(Point2I(30, 30));
   editor->processAction(editor->lookupAction("setHeight"));
   EXPECT_FLOAT_EQ(height(30, 30), 4.0f);
}

TEST_F(EditorTest, DetailProbabilitiesAreCheckedAndCopiedIntoTheTerrain)
{
   const U8 first = file().detailProbabilities[0][0];
   // Changed directly in the file, past the editor. A refused call that still copied the editor's
   // own table into the terrain would overwrite this value and show up below.
   file().detailProbabilities[0][0] = U8(first + 1);
   Con::evaluate("Ed.setDetailProbabilities(8, 0, 100, 0, 0, 0);");
   EXPECT_TRUE(printed("Incorrect materialGroup. Can not be greater or equal than 8"));
   EXPECT_EQ(file().detailProbabilities[0][0], first + 1);

   // These add up to 90, so the call is refused, and the file still agrees with the editor's table
   // for this group.
   Con::evaluate("Ed.setDetailProbabilities(1, 50, 40, 0, 0, 0);");
   EXPECT_TRUE(printed("Probability must be an integer from 0 to 100 and their sum must be equal to 100"));
   EXPECT_EQ(file().detailProbabilities[1][0], editor->getDetailProbabilities(1)[0]);

   Con::evaluate("Ed.setDetailProbabilities(1, 50, 50, 0, 0, 0);");
   EXPECT_EQ(file().detailProbabilities[1][0], 50);
   EXPECT_EQ(file().detailProbabilities[1][1], 50);
   // Draws 1..50 give set 0, 51..100 set 1.
   S32 counts[5] = {};
   // About 1000 draws are expected for each set, with a standard deviation of about 22, so falling
   // to 800 by chance is out of reach in practice. The sum of 2000 shows that sets 2 to 4, at 0
   // percent, were not drawn.
   for (S32 i = 0; i < 2000; i++)
      counts[editor->pickDetailTileSet(1)]++;
   EXPECT_GT(counts[0], 800);
   EXPECT_GT(counts[1], 800);
   EXPECT_EQ(counts[0] + counts[1], 2000);
}

TEST_F(EditorTest, TileSetsAnswerTheirValuesAndIgnoreBadIndexes)
{
   EXPECT_STREQ(Con::evaluate("return Ed.getTSName(4);"), "-1");
   Con::evaluate("Ed.setTileSet(\"rocks\", 3, 0.5, 2); Ed.setTSWeight(2, 7); Ed.setTileSet(\"x\", 1, 1, 8);");
   EXPECT_STREQ(Con::evaluate("return Ed.getTSName(2);"), "rocks");
   EXPECT_STREQ(Con::evaluate("return Ed.getTSProp(2);"), "7");
   EXPECT_FLOAT_EQ(dAtof(Con::evaluate("return Ed.getTSWeight(2);")), 0.5f);
   // Slots run from 0 to 7. Outside them a name is answered with -1 and the property with 0.
   EXPECT_STREQ(Con::evaluate("return Ed.getTSName(8);"), "-1");
   EXPECT_STREQ(Con::evaluate("return Ed.getTSProp(-1);"), "0");
   // smTileSets is static and outlives this editor, so the slot is reset to keep its entry from
   // showing up in later tests of the same run.
   TerrainEditor::smTileSets[2] = TileSet();
}
