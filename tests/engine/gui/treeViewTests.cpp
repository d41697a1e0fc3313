// The tree view: items standing for objects (and plain ones), items that follow their
// objects away, the two selections, and deleting the selection with its callbacks.

#include <gtest/gtest.h>

#include "engine/game/demoGame.h"
#include "engine/gui/guiTreeViewCtrl.h"
#include "engine/sim/simGroup.h"
#include "tests/engine/gui/guiTestSupport.h"

namespace {

// Opens a small mission in a tree named "Tree". The name matters, because the script functions in
// the Tree namespace are the callbacks of that control. They append the item count to $log when a
// deletion begins and when it is complete, so the log shows both the order of the calls and how
// many items were there at each.
class TreeViewTest : public guiTest::CanvasTest
{
protected:
   void SetUp() override
   {
      CanvasTest::SetUp();
      tree = make<GuiTreeViewCtrl>("Tree", RectI(0, 0, Size, Size), content);
      // Mission { A, B, Props { C } }
      Con::evaluate("new SimGroup(Mission) { new ScriptObject(A); new ScriptObject(B);"
                    "   new SimGroup(Props) { new ScriptObject(C); }; };"
                    "$log = \"\";"
                    "function Tree::onDeleteSelection(%this) { $log = $log @ \"begin \" @ "
                    "%this.getItemCount() @ \";\"; }"
                    "function Tree::onObjectDeleteCompleted(%this) { $log = $log @ \"end \" @ "
                    "%this.getItemCount() @ \";\"; }");
      // The tree is opened after the objects exist, so it lists Mission, A, B, Props and C: five
      // items, which the counts in the tests start from.
      tree->open(Sim::findObject("Mission"));
   }
   // Goes through the object's name to the item standing for it now, so tests need not assume how
   // item ids are numbered.
   S32 itemOf(const char* name) { return tree->findItemByObject(Sim::findObject(name)); }

   GuiTreeViewCtrl* tree = nullptr;
};

TEST_F(TreeViewTest, OpeningListsTheObjectAndItsMembersAsInspectorItems)
{
   EXPECT_EQ(tree->getItemCount(), 5);
   const S32 mission = itemOf("Mission");
   // Id 0 stands for no item. It is also the parent of a root item and the result of an insert
   // that fails.
   ASSERT_NE(mission, 0);
   EXPECT_EQ(tree->getItem(mission)->parent, 0);
   EXPECT_EQ(tree->getItem(itemOf("A"))->parent, mission);
   EXPECT_EQ(tree->getItem(itemOf("C"))->parent, itemOf("Props"));
   EXPECT_EQ(tree->getItemObject(itemOf("B")), Sim::findObject("B"));
   // Everything starts expanded, and rows come depth first: each item is followed directly by the
   // items below it.
   EXPECT_EQ(tree->getVisibleItems(),
             (std::vector<S32>{mission, itemOf("A"), itemOf("B"), itemOf("Props"), itemOf("C")}));
   // Only C lies below Props, so the five rows become four; Props itself stays visible.
   tree->setItemExpanded(itemOf("Props"), false);
   EXPECT_EQ(tree->getVisibleItems().size(), 4u) << "a collapsed item hides its children";

   // A plain item carries text and a value but no object. Asking for its object gives null and
   // also prints a message, which the next check looks for.
   const S32 note = tree->insertItem(mission, "a note", "42");
   EXPECT_EQ(tree->getItemObject(note), nullptr);
   EXPECT_TRUE(
      printed("Tried to get the object for item " + std::to_string(note) + ", which is not InspectorData!"));
   EXPECT_STREQ(Con::evaluate(("return Tree.getItemValue(" + std::to_string(note) + ");").c_str()), "42");
   EXPECT_EQ(tree->insertItem(999, "orphan"), 0) << "an unknown parent";
}

TEST_F(TreeViewTest, AnObjectThatGoesAwayTakesItsItemAndTheItemsBelow)
{
   const S32 props = itemOf("Props");
   // C is selected so that the test also shows what happens to a selection whose item disappears.
   tree->selectItem(itemOf("C"));
   Sim::findObject("Props")->deleteObject(); // deletes C with it
   EXPECT_EQ(tree->getItem(props), nullptr);
   // Props and C are gone from the five, leaving Mission, A and B. C must also be out of both
   // selections, or they would hold an id and a pointer to things that no longer exist.
   EXPECT_EQ(tree->getItemCount(), 3);
   EXPECT_TRUE(tree->getSelectedItems().empty());
   EXPECT_TRUE(tree->getSelectedObjects().empty());
}

TEST_F(TreeViewTest, DeletingTheSelectionDeletesItemsWithAParentAndTheirObjects)
{
   // The note brings the count to six, the number the log must show when the deletion begins.
   const S32 note = tree->insertItem(itemOf("Mission"), "a note");
   for (const char* name : {"Mission", "A", "Props"})
      tree->selectItem(itemOf(name));
   tree->selectItem(note);
   // Four items are selected but only three objects, since the note stands for none.
   ASSERT_EQ(tree->getSelectedObjects().size(), 3u);
   Con::evaluate("Tree.deleteSelection();");
   EXPECT_EQ(Sim::findObject("A"), nullptr);
   EXPECT_EQ(Sim::findObject("Props"), nullptr);
   EXPECT_EQ(Sim::findObject("C"), nullptr);
   EXPECT_NE(Sim::findObject("Mission"), nullptr) << "the root item has no parent";
   EXPECT_NE(Sim::findObject("B"), nullptr);
   EXPECT_EQ(tree->getItem(note), nullptr);
   EXPECT_TRUE(
      printed("Tried to get the object for item " + std::to_string(note) + ", which is not InspectorData!"));
   // The first callback runs while all six items are present, the second when A, Props, C and the
   // note are gone. C was not selected; it went with its group. Mission was selected but stays, so
   // 6 - 4 = 2 items remain.
   EXPECT_EQ(Con::getVariable("log"), std::string("begin 6;end 2;"));
   EXPECT_TRUE(tree->getSelectedItems().empty());
}

TEST_F(TreeViewTest, WithoutSelectedItemsTheObjectsListedAsSelectedAreDeleted)
{
   // This adds to the list of selected objects without selecting an item, so deleteSelection has
   // to fall back to that list.
   Con::evaluate("Tree.addSelectedObject(B);");
   EXPECT_STREQ(Con::evaluate("return Tree.getSelectedObjectCount();"), "1");
   tree->deleteSelection();
   EXPECT_EQ(Sim::findObject("B"), nullptr);
   // Only the object was named for deletion; its item follows it away, which takes the count from
   // 5 to 4.
   EXPECT_EQ(tree->getItemCount(), 4);
   EXPECT_EQ(Con::getVariable("log"), std::string("begin 5;end 4;"));
}

TEST_F(TreeViewTest, APressSelectsTheRowAndShiftAddsOrRemoves)
{
   GuiEvent e;
   // Rows are found from y: the first begins at 0, the second at one item height, the third at
   // two. The extra 2 pixels put each press inside its row and not on the border.
   e.mousePoint = Point2I(10, tree->getItemHeight() + 2); // the second row: A
   tree->onMouseDown(e);
   EXPECT_EQ(tree->getSelectedItems(), std::vector<S32>{itemOf("A")});
   // The third row is B, and with Shift held it joins A in the selection.
   e.mousePoint.y = 2 * tree->getItemHeight() + 2;
   e.modifier = InputEvent::Shift;
   tree->onMouseDown(e);
   EXPECT_EQ(tree->getSelectedItems().size(), 2u);
   tree->onMouseDown(e);
   EXPECT_EQ(tree->getSelectedItems(), std::vector<S32>{itemOf("A")}) << "Shift again takes it out";
   // Without Shift a press replaces the whole selection, so A drops out and Mission is left alone,
   // in the list of items as in the list of objects.
   e.modifier = 0;
   e.mousePoint.y = 2;
   tree->onMouseDown(e);
   EXPECT_EQ(tree->getSelectedItems(), std::vector<S32>{itemOf("Mission")});
   EXPECT_EQ(tree->getSelectedObjects(), std::vector<SimObject*>{Sim::findObject("Mission")});
}

TEST_F(TreeViewTest, TheSelectedRowIsDrawnHighlighted)
{
   // The normal and highlighted fills differ clearly, so one pixel is enough to tell which of them
   // a row was drawn with.
   Con::evaluate("new GuiControlProfile(TreeProfile) { opaque = true; fillColor = \"0 0 0\"; fillColorHL = "
                 "\"0 0 255\"; };");
   tree->setControlProfile(Sim::findObject<GuiControlProfile>("TreeProfile"));
   tree->selectItem(itemOf("B"));
   frame();
   // B is the third row, so its middle lies at 2 * h + h / 2. The sample near the right edge shows
   // that the highlight reaches across the row, and the first row must keep the normal fill.
   const S32 h = tree->getItemHeight();
   EXPECT_EQ(pixel(Size - 2, 2 * h + h / 2), ColorI(0, 0, 255)) << "row 3";
   EXPECT_EQ(pixel(Size - 2, h / 2), ColorI(0, 0, 0)) << "row 1";
}

} // namespace
