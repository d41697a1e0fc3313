// The component scheduler: the frame's budget, the cursor that carries over between frames,
// each component's own elapsed time, disabled and camera types, and the catch-up pass of a
// frame without elapsed time. The test clock moves only when a test or an update moves it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/Utilities/exception.h"
#include "Game/World/ObjectSystem/os_database.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "Game/World/ObjectSystem/os_scheduler.h"
#include "tests/Game/World/ObjectSystem/testComponents.h"

using namespace testComponents;

namespace {

class SchedulerTest : public ObjectManTest
{
protected:
   // At the fixture's 1 MHz this is 1000 ticks.
   static constexpr S64 kMillisecond = kFrequency / 1000;

   // Every component gets an owner of its own, so the owner ids in the journal tell them apart.
   // The vector holds plain pointers in creation order, and one dangles once its component is
   // destroyed.
   template <class T> std::vector<T*> MakeAttached(S32 componentId, int count)
   {
      std::vector<T*> made;
      for (int i = 0; i < count; i++)
         made.push_back(Make<T>(componentId, MakeOwner()));
      return made;
   }

   // The update lines of one frame.
   std::vector<std::string> Frame(F32 elapsed)
   {
      // Cleared first, so that lines from setup or an earlier frame are not counted. Other kinds
      // of line, such as messages, are filtered out below.
      Journal().clear();
      manager->Update(elapsed);
      std::vector<std::string> out;
      for (const std::string& line : Journal())
         if (line.rfind("update", 0) == 0)
            out.push_back(line);
      return out;
   }

   // Builds the text that TestComponent::Log writes for an update, so kind must match the
   // registered type name exactly. It reads the owner from the component, so call it while the
   // component is alive.
   template <class T> static std::string Line(const char* kind, const T* component)
   {
      return std::string("update ") + kind + " " + std::to_string(component->GetOwner());
   }
};

} // namespace

TEST_F(SchedulerTest, BudgetIsThirtyMillisecondsLessTheFrameNeverBelowFive)
{
   // At 0.025 s the two rules meet: 30 ms less 25 ms is exactly the 5 ms floor. Longer frames stay
   // on the floor, even one of 2 s. The tolerance absorbs the rounding of the 32-bit elapsed time.
   const struct
   {
      F32 elapsed;
      F64 budget;
   } cases[] = {{0.0f, 0.03}, {0.01f, 0.02}, {0.02f, 0.01}, {0.025f, 0.005}, {0.05f, 0.005}, {2.0f, 0.005}};
   for (const auto& c : cases)
      EXPECT_NEAR(KVG::ComponentScheduler::GetBudget(c.elapsed), c.budget, 1e-7) << c.elapsed;
}

TEST_F(SchedulerTest, APassStopsOnceTheBudgetIsSpent)
{
   // More than the 30 updates the largest budget allows, so the budget ends a pass and not a lack
   // of components.
   MakeAttached<TestBuildingCmp>(KVG::CID_BUILDING, 40);
   TestClock::updateCost = kMillisecond;
   // At 1 ms per update the count equals the budget in milliseconds: a 0.02 s frame leaves 10 ms
   // and so 10 updates.
   const struct
   {
      F32 elapsed;
      size_t updates;
   } frames[] = {{0.02f, 10}, {0.05f, 5}, {0.0f, 30}, {0.015f, 15}};
   for (const auto& f : frames)
      EXPECT_EQ(Frame(f.elapsed).size(), f.updates) << f.elapsed;

   // However costly, a pass updates at least one component.
   TestClock::updateCost = 100 * kMillisecond;
   // The first update alone takes 100 ms against a budget of 10 ms, so the budget can only be
   // checked after an update.
   EXPECT_EQ(Frame(0.02f).size(), 1u);
}

TEST_F(SchedulerTest, TheCursorCarriesOverToTheNextFrameInsideAType)
{
   std::vector<TestBuildingCmp*> buildings = MakeAttached<TestBuildingCmp>(KVG::CID_BUILDING, 2);
   std::vector<TestCharacterCmp*> characters = MakeAttached<TestCharacterCmp>(KVG::CID_CHARACTER, 4);
   // 4 ms each against a 10 ms budget: three updates per frame.
   TestClock::updateCost = 4 * kMillisecond;

   // The updates start at 0, 4 and 8 ms. The third still begins inside the 10 ms budget and ends
   // at 12 ms, which stops the pass with the cursor on the second character.
   EXPECT_EQ(Frame(0.02f),
             (std::vector<std::string>{Line("Building", buildings[0]), Line("Building", buildings[1]),
                                       Line("Character", characters[0])}));
   EXPECT_EQ(Frame(0.02f),
             (std::vector<std::string>{Line("Character", characters[1]), Line("Character", characters[2]),
                                       Line("Character", characters[3])}));
   // The last character was reached in the frame before, so the cursor wraps round to the first
   // type.
   EXPECT_EQ(Frame(0.02f),
             (std::vector<std::string>{Line("Building", buildings[0]), Line("Building", buildings[1]),
                                       Line("Character", characters[0])}));
}

TEST_F(SchedulerTest, EachComponentGetsTheTimeSinceItsOwnLastUpdate)
{
   std::vector<TestPropCmp*> props = MakeAttached<TestPropCmp>(KVG::CID_PROP, 3);
   // A component's time counts from its creation, and the clock stands still while the three are
   // made, so they share this stamp.
   const S64 made = TestClock::Now();

   // Two updates per frame (6 ms each, 10 ms budget).
   TestClock::updateCost = 6 * kMillisecond;
   TestClock::Advance(20 * kMillisecond);
   const S64 firstFrame = TestClock::Now();
   Frame(0.02f);
   EXPECT_NEAR(props[0]->lastDt, 0.020f, 1e-6);
   // The first update has already moved the clock by 6 ms. A counter read again for the second
   // prop would give 26 ms instead of 20.
   EXPECT_NEAR(props[1]->lastDt, 0.020f, 1e-6) << "the pass reads the counter once";
   EXPECT_EQ(props[2]->updates, 0u);

   TestClock::Advance(20 * kMillisecond);
   const S64 secondFrame = TestClock::Now();
   Frame(0.02f);
   // From creation this is 20 ms, then 12 ms spent by the first frame's two updates, then 20 ms
   // more: 52 ms in all.
   EXPECT_NEAR(props[2]->lastDt, F32(secondFrame - made) / kFrequency, 1e-6) << "all the time it waited";
   // Counted from the start of the first pass, not from the end of this prop's update, so the 12
   // ms of update cost is included: 32 ms.
   EXPECT_NEAR(props[0]->lastDt, F32(secondFrame - firstFrame) / kFrequency, 1e-6);
   // The field starts as a non-null marker, so null here shows that Update really received it.
   EXPECT_EQ(props[0]->lastMove, nullptr) << "the scheduler passes no move";
}

TEST_F(SchedulerTest, AFrameWithoutElapsedTimeCatchesEveryComponentUp)
{
   std::vector<TestBuildingCmp*> buildings = MakeAttached<TestBuildingCmp>(KVG::CID_BUILDING, 40);
   TestClock::Advance(500 * kMillisecond);
   // Taken before the frame, because the 30 updates push the clock 30 ms further while the stamps
   // must show the start of the pass.
   const S64 now = TestClock::Now();
   TestClock::updateCost = kMillisecond;

   // A zero elapsed time gives the full 30 ms budget, so 10 of the 40 buildings get no update in
   // this pass.
   EXPECT_EQ(Frame(0.0f).size(), 30u);
   for (TestBuildingCmp* building : buildings) {
      // A building that was not updated still has its initial lastDt of -1, so only the updated
      // ones can be checked for zero.
      if (building->updates) {
         EXPECT_EQ(building->lastDt, 0.0f);
      }
      EXPECT_EQ(building->GetTimestamp(), now) << "caught up even when not updated";
   }
}

TEST_F(SchedulerTest, WaitingGivesEveryUpdateZeroTime)
{
   TestCharacterCmp* character = MakeAttached<TestCharacterCmp>(KVG::CID_CHARACTER, 1)[0];
   TestClock::Advance(40 * kMillisecond);
   Game::waiting = true;
   Frame(0.02f);
   EXPECT_EQ(character->updates, 1u);
   EXPECT_EQ(character->lastDt, 0.0f);
   // The stamp moves on although the update was given no time, so the 40 ms spent waiting is not
   // handed out later. Updates cost nothing here, so the clock still shows the start of the pass.
   EXPECT_EQ(character->GetTimestamp(), TestClock::Now());
}

TEST_F(SchedulerTest, ADisabledTypeIsSkippedAndThenGetsAllItsTime)
{
   TestBuildingCmp* building = MakeAttached<TestBuildingCmp>(KVG::CID_BUILDING, 1)[0];
   TestCharacterCmp* character = MakeAttached<TestCharacterCmp>(KVG::CID_CHARACTER, 1)[0];
   const S64 made = TestClock::Now();
   KVG::SetComponentTypeEnabled(KVG::CID_CHARACTER, false);
   EXPECT_FALSE(KVG::IsComponentTypeEnabled(KVG::CID_CHARACTER));

   for (int i = 0; i < 3; i++) {
      TestClock::Advance(10 * kMillisecond);
      EXPECT_EQ(Frame(0.01f), std::vector<std::string>{Line("Building", building)});
   }
   // Skipping a disabled type leaves its stamp alone, and that is why the whole gap arrives once
   // it is enabled again.
   EXPECT_EQ(character->GetTimestamp(), made);

   KVG::SetComponentTypeEnabled(KVG::CID_CHARACTER, true);
   TestClock::Advance(10 * kMillisecond);
   Frame(0.01f);
   // Three skipped frames and this one, 10 ms each, make 40 ms. The building was updated every
   // frame and gets only the last 10.
   EXPECT_NEAR(character->lastDt, 0.040f, 1e-6);
   EXPECT_NEAR(building->lastDt, 0.010f, 1e-6);

   // Ids outside the table are ignored.
   KVG::SetComponentTypeEnabled(9, false);
   KVG::SetComponentTypeEnabled(-1, false);
   EXPECT_FALSE(KVG::IsComponentTypeEnabled(9));
   EXPECT_TRUE(KVG::IsComponentTypeEnabled(KVG::CID_COMMAND));
}

TEST_F(SchedulerTest, CamerasAreNeverUpdated)
{
   TestGodCameraCmp* camera = MakeAttached<TestGodCameraCmp>(KVG::CID_GODCAM, 1)[0];
   TestAICmp* ai = MakeAttached<TestAICmp>(KVG::CID_AI, 1)[0];
   // The first frame has no elapsed time and the other two have some, so both kinds of pass are
   // covered. The AI component shows that the passes did run, once per frame.
   for (int i = 0; i < 3; i++)
      Frame(i ? 0.02f : 0.0f);
   EXPECT_EQ(camera->updates, 0u);
   EXPECT_EQ(ai->updates, 3u);
}

TEST_F(SchedulerTest, APassEndsWhenNothingCanBeUpdated)
{
   EXPECT_TRUE(Frame(0.02f).empty()) << "no components at all";
   EXPECT_TRUE(Frame(0.0f).empty());

   // The cursor in the middle of the characters, and then the characters switched off.
   std::vector<TestCharacterCmp*> characters = MakeAttached<TestCharacterCmp>(KVG::CID_CHARACTER, 3);
   // One update costs more than the 10 ms budget, so the frame stops after the first character and
   // leaves the cursor inside that type.
   TestClock::updateCost = 20 * kMillisecond;
   ASSERT_EQ(Frame(0.02f).size(), 1u);
   // With free updates the budget is never used up, so the passes below can end only because there
   // is nothing left to visit.
   TestClock::updateCost = 0;
   KVG::SetComponentTypeEnabled(KVG::CID_CHARACTER, false);
   EXPECT_TRUE(Frame(0.0f).empty());
   EXPECT_TRUE(Frame(0.02f).empty());

   // Other types are still visited once each per pass.
   TestPropCmp* prop = MakeAttached<TestPropCmp>(KVG::CID_PROP, 1)[0];
   // The budget would allow many more updates, so a single line shows that one pass does not go
   // round to the same component twice.
   EXPECT_EQ(Frame(0.02f), std::vector<std::string>{Line("Prop", prop)});
   EXPECT_EQ(Frame(0.0f), std::vector<std::string>{Line("Prop", prop)});

   // Nothing enabled at all.
   for (S32 id = 0; id < KVG::NUM_COMPONENT_IDS; id++)
      KVG::SetComponentTypeEnabled(id, false);
   EXPECT_TRUE(Frame(0.02f).empty());
}

TEST_F(SchedulerTest, ComponentsMayDestroyComponentsDuringTheirUpdate)
{
   std::vector<TestBuildingCmp*> buildings = MakeAttached<TestBuildingCmp>(KVG::CID_BUILDING, 4);
   // The expected lines are built before the frame, because the third building no longer exists
   // once the frame has run.
   const std::string first = Line("Building", buildings[0]);
   const std::string third = Line("Building", buildings[2]);
   const std::string fourth = Line("Building", buildings[3]);
   // The first destroys the next one, the third destroys itself.
   buildings[0]->onUpdate = [&] { manager->DestroyComponent(buildings[1]); };
   TestBuildingCmp* self = buildings[2];
   // Destroying itself is possible because TestComponent::Update runs a copy of the action as its
   // last step and touches no member afterwards.
   buildings[2]->onUpdate = [this, self] { manager->DestroyComponent(self); };

   // The second building is gone before its turn and leaves no line. The third logs its update
   // before its action runs, so its line is there.
   EXPECT_EQ(Frame(0.02f), (std::vector<std::string>{first, third, fourth}));
   // The action must be cleared, since buildings[1] is now a dangling pointer and a second run
   // would pass it to the manager again.
   buildings[0]->onUpdate = nullptr;
   EXPECT_EQ(Frame(0.02f), (std::vector<std::string>{first, fourth}));
}

TEST_F(SchedulerTest, AFailingComponentDoesNotHoldTheCursor)
{
   std::vector<TestPropCmp*> props = MakeAttached<TestPropCmp>(KVG::CID_PROP, 3);
   // Exceptions here are heap records thrown by pointer, so whoever catches one must delete it.
   props[0]->onUpdate = [] { throw KVG::Exception::Create("TestPropCmp::Update", "test", 1, "broken", 1); };

   try {
      Frame(0.02f);
      ADD_FAILURE() << "the failure must reach the world tick";
   } catch (KVG::Exception* record) {
      const std::unique_ptr<KVG::Exception> owned(record);
      // The record that arrives names the manager's Update as its function, while the text of the
      // original failure is kept as the inner message.
      EXPECT_EQ(std::string(record->GetFunction().CStr()), "KVG::ObjectMan::Update");
      EXPECT_EQ(std::string(record->GetInnerMessage().CStr()), "broken");
   }
   props[0]->onUpdate = nullptr;
   const std::vector<std::string> next = Frame(0.02f);
   ASSERT_FALSE(next.empty());
   // The cursor has to step past a component before updating it. Otherwise the failing prop would
   // be first again in every frame and hold up the others.
   EXPECT_EQ(next.front(), Line("Prop", props[1]));
}

TEST_F(SchedulerTest, TimestampsKeepTheirPrecisionOnALargeCounter)
{
   // Ten days of a 10 MHz counter: a 32-bit float could not tell a 16 ms step.
   constexpr S64 kTenMegahertz = 10000000;
   // This is 8.64e12 ticks, where neighbouring 32-bit floats lie 524288 ticks, about 52 ms, apart.
   // The 16 ms step is 160000 ticks and would be lost.
   constexpr S64 kTenDays = kTenMegahertz * 864000;
   // Replaces the fixture's 1 MHz clock before the component is made, so that its first stamp is
   // already the large value.
   TestClock::Install(kTenMegahertz, kTenDays);
   KVG::ObjectMan local;
   RegisterTestFamilies(local);
   TestBuildingCmp* building = dynamic_cast<TestBuildingCmp*>(local.CreateComponent(KVG::CID_BUILDING));
   ASSERT_NE(building, nullptr);
   ASSERT_TRUE(local.AddComponentToObject(MakeOwner()->getId(), building));

   TestClock::Advance(kTenMegahertz * 16 / 1000);
   local.Update(0.016f);
   EXPECT_NEAR(building->lastDt, 0.016f, 1e-6);
   EXPECT_EQ(building->GetTimestamp(), kTenDays + kTenMegahertz * 16 / 1000);
   // The local manager ends with this scope, before the console shuts down and deletes what is
   // left, so its component has to go now.
   local.DestroyAllComponents();
}

//------------------------------------------------------------------------------------------
// The database keeps the cursor valid under inserts and erases.

TEST_F(SchedulerTest, TheCursorSurvivesInsertsAndErases)
{
   KVG::KVGameObjDB& database = manager->GetDatabase();
   // A reference to the live cursor, so the checks below see what the database itself does to it.
   KVG::KVGameObjDB::Cursor& cursor = database.GetCursor();
   std::vector<TestBuildingCmp*> buildings = MakeAttached<TestBuildingCmp>(KVG::CID_BUILDING, 2);

   // Erasing the entry under the cursor moves the cursor on first.
   cursor.type = KVG::CID_BUILDING;
   cursor.position = database.GetMap(KVG::CID_BUILDING).begin();
   manager->DestroyComponent(buildings[0]);
   // Checked before the dereference below, which would be undefined at the end of the map.
   ASSERT_NE(cursor.position, database.GetMap(KVG::CID_BUILDING).end());
   EXPECT_EQ(cursor.position->second, buildings[1]);

   // At the end of its type, an insert there moves it to that type's beginning.
   ++cursor.position;
   ASSERT_EQ(cursor.position, database.GetMap(KVG::CID_BUILDING).end());
   Make<TestBuildingCmp>(KVG::CID_BUILDING, MakeOwner());
   EXPECT_EQ(cursor.position, database.GetMap(KVG::CID_BUILDING).begin());
}
