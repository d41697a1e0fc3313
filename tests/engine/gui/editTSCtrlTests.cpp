// The edit view: while one is awake the mission is being edited, and the mission's objects
// hear when editing begins and ends, once however many views there are.

#include <gtest/gtest.h>

#include "engine/gui/editTSCtrl.h"
#include "engine/scene/sceneObject.h"
#include "engine/sim/simGroup.h"
#include "tests/engine/gui/guiTestSupport.h"

namespace {

// Keeps a separate count for each hook, so a test can tell one call per switch of editing from one
// call per view.
class Counted : public SceneObject
{
public:
   void onEditorEnable() override { enabled++; }
   void onEditorDisable() override { disabled++; }
   S32 enabled = 0, disabled = 0;
};

class EditViewTest : public guiTest::CanvasTest
{};

TEST_F(EditViewTest, TheFirstViewToWakeAndTheLastToSleepSwitchMissionEditing)
{
   SimGroup* mission = new SimGroup;
   ASSERT_TRUE(mission->registerObject("MissionGroup"));
   SimGroup* nested = new SimGroup;
   ASSERT_TRUE(nested->registerObject());
   // The inner group lets the test see whether the walk over the mission goes below its first
   // level: `top` sits directly in the mission, `inner` one group deeper.
   mission->addObject(nested);
   Counted* top = new Counted;
   Counted* inner = new Counted;
   ASSERT_TRUE(top->registerObject());
   ASSERT_TRUE(inner->registerObject());
   mission->addObject(top);
   nested->addObject(inner);

   EXPECT_FALSE(EditTSCtrl::isEditingMission());
   auto* first = make<EditTSCtrl>("EditA", RectI(0, 0, Size, Size), content);
   // The second view wakes while the first is already awake, so the counts checked below must
   // still be 1, not 2.
   auto* second = make<EditTSCtrl>("EditB", RectI(0, 0, Size, Size), content);
   EXPECT_TRUE(EditTSCtrl::isEditingMission());
   EXPECT_STREQ(Con::evaluate("return isEditingMission();"), "1");
   EXPECT_EQ(top->enabled, 1);
   EXPECT_EQ(inner->enabled, 1) << "nested groups are walked too";

   // Taking a view out of the content puts it to sleep but does not delete it, which is why both
   // views are deleted by hand at the end.
   content->removeObject(first);
   EXPECT_EQ(top->disabled, 0) << "another view is still awake";
   content->removeObject(second);
   EXPECT_FALSE(EditTSCtrl::isEditingMission());
   EXPECT_EQ(top->disabled, 1);
   EXPECT_EQ(inner->disabled, 1);
   first->deleteObject();
   second->deleteObject();
}

} // namespace
