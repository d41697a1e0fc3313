// The resource stack: the server's resources living with the stack objects, pushed states and
// their pops, housing, the console methods and the saved section.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Game/World/Timer/os_timer.h"
#include "engine/core/stringFunctions.h"
#include "src/kvFileStream.h"
#include "tests/Game/UI/HUD/resourcesTestSupport.h"
#include "tests/support/tempDir.h"

using KVG::KVResourceStack;
using resourcesTest::ResourcesTest;

namespace {

class ResourceStackTest : public ResourcesTest
{
protected:
   // Every argument negative: nothing changes.
   static KVResourceStack::PushArgs NothingPushed()
   {
      // The maxima of food and water and the people limit are not set here, so this relies on
      // their defaults in PushArgs also meaning no change.
      KVResourceStack::PushArgs args;
      for (KVResourceStack::PushValue* value :
           {&args.experience, &args.gold, &args.wood, &args.food, &args.water})
         *value = {-1, false};
      args.happiness = {-1.0f, false};
      return args;
   }
   // A snapshot of count, max and limit for each cap, then the happiness, as one string, so that a
   // single comparison covers them. Production rates and carried fractions are not part of it.
   std::string Counts()
   {
      std::string text;
      for (S32 i = 0; i < KVG::RES_CAP_COUNT; i++)
         text += std::to_string(Cap(i)->GetCount()) + "/" + std::to_string(Cap(i)->GetMax()) + "/" +
                 std::to_string(Cap(i)->GetLimit()) + " ";
      return text + std::to_string(Happiness()->GetCount());
   }

   // Must stay declared before path: members are initialized in order of declaration, and path
   // asks the folder for its name.
   hwtest::TempDir folder;
   std::string path = folder.at("resourceStackTest.sav");
};

} // namespace

TEST_F(ResourceStackTest, ThePoppedGoldKeepsWhatWasEarnedOnlyWhenAsked)
{
   MakeStack();
   // In each pair the second number says whether later changes survive the pop. Gold starts at 200
   // and is pushed to 500; with 1, earning 30 gives 530, and the pop returns 200 + (530 - 500) =
   // 230. With 0, the second pop just goes back to 230.
   Eval("PlayerResources.push(\"-1\", \"500 1\", \"-1\", \"-1\", -1, \"-1\", -1, -1, \"-1\");");
   EXPECT_EQ(Cap(KVG::RES_GOLD)->GetCount(), 500);
   Cap(KVG::RES_GOLD)->IncreaseCount(30);
   Eval("PlayerResources.pop();");
   EXPECT_EQ(Cap(KVG::RES_GOLD)->GetCount(), 230);

   Eval("PlayerResources.push(\"-1\", \"500 0\", \"-1\", \"-1\", -1, \"-1\", -1, -1, \"-1\");");
   Cap(KVG::RES_GOLD)->IncreaseCount(30);
   // The script method counts the pushed states, while the C++ GetStackCount counts the live stack
   // objects.
   EXPECT_EQ(Eval("return PlayerResources.getStackCount();"), "1");
   Eval("PlayerResources.pop();");
   EXPECT_EQ(Cap(KVG::RES_GOLD)->GetCount(), 230);
   EXPECT_EQ(Eval("return PlayerResources.getStackCount();"), "0");
}

TEST_F(ResourceStackTest, PushAndPopRestoreEveryValue)
{
   KVResourceStack* stack = MakeStack();
   const std::string before = Counts();
   // A push that changes nothing still saves a state, so it needs its own pop.
   stack->Push(NothingPushed());
   EXPECT_EQ(KVResourceStack::GetSavedStateCount(), 1);
   EXPECT_EQ(Counts(), before);

   KVResourceStack::PushArgs args;
   args.experience = {7, false};
   args.gold = {900, false};
   args.wood = {1, false};
   args.food = {60, false};
   args.foodMax = 60;
   args.water = {70, false};
   args.waterMax = 70;
   args.peopleLimit = 3;
   args.happiness = {99.0f, false};
   stack->Push(args);
   EXPECT_NE(Counts(), before);
   EXPECT_EQ(Cap(KVG::RES_FOOD)->GetMax(), 60);
   EXPECT_EQ(Cap(KVG::RES_PEOPLE)->GetLimit(), 3);
   Cap(KVG::RES_PEOPLE)->SetCountRaw(2);
   // The pops undo the pushes in reverse order, first the one that changed the values and then the
   // empty one. A third pop finds no state, prints a message and leaves the values alone.
   stack->Pop();
   stack->Pop();
   EXPECT_EQ(Counts(), before);
   stack->Pop();
   EXPECT_TRUE(printed("There are no resources in the stack-- pop resource stack aborted."));
   EXPECT_EQ(Counts(), before);
}

TEST_F(ResourceStackTest, KeptNegativeValuesStillCarryOver)
{
   KVResourceStack* stack = MakeStack();
   // Gold has to be a counter before it is set to -30; a pool would hold it at 0.
   Cap(KVG::RES_GOLD)->SetKind(KVG::KVResourceCap::CAP_COUNTER);
   Happiness()->SetCount(-20.0f);
   KVResourceStack::PushArgs args = NothingPushed();
   args.happiness = {-1.0f, true};
   args.gold = {-1, true};
   Cap(KVG::RES_GOLD)->SetCount(-30);
   // The gains must carry over although the pushed and the saved values are negative: happiness
   // ends at -20 + 5 = -15 and gold at -30 + 4 = -26.
   stack->Push(args);
   Happiness()->IncreaseCount(5.0f);
   Cap(KVG::RES_GOLD)->IncreaseCount(4);
   stack->Pop();
   EXPECT_FLOAT_EQ(Happiness()->GetCount(), -15.0f);
   EXPECT_EQ(Cap(KVG::RES_GOLD)->GetCount(), -26);
}

TEST_F(ResourceStackTest, PushAndPopNeedTheResources)
{
   // Registered but not initialized, so there are no resources yet. Push and Pop print their
   // message and save nothing, and the housing calls answer with false and -1.
   KVResourceStack* stack = new KVResourceStack;
   ASSERT_TRUE(stack->registerObject("Lonely"));
   stack->Push(NothingPushed());
   stack->Pop();
   EXPECT_TRUE(printed("The resource stack needs to be initialized before push is called."));
   EXPECT_TRUE(printed("The resource stack needs to be initialized before pop is called."));
   EXPECT_EQ(KVResourceStack::GetSavedStateCount(), 0);
   EXPECT_FALSE(stack->CanHouse());
   EXPECT_FLOAT_EQ(stack->GetHouseTime(), -1.0f);
}

TEST_F(ResourceStackTest, HouseTimeFollowsTheHousingNodes)
{
   // The nodes pair a happiness with a time, and the time is interpolated between neighbours: at
   // 50 it is halfway from 60 to 30, so 45; at 150 halfway from 30 to 10, so 20. Past the last
   // node it stays at 10, and below the minimum of 10 it is -1.
   Eval("datablock KVResourceData(Housing) {}; new KVResourceStack(Homes) { dataBlock = Housing; "
        "addHousingNode = \"0 60\"; addHousingNode = \"100 30\"; addHousingNode = \"200 10\"; "
        "addHousingNode = \"1 2 3\"; minHousingHappiness = 10; };");
   ASSERT_EQ(KVResourceStack::GetHousingNodes().size(), 3u); // three numbers add no node
   Eval("Homes.initialize();");
   ASSERT_NE(Happiness(), nullptr);
   const struct
   {
      F32 happiness, time;
   } cases[] = {{10.0f, 57.0f}, {50.0f, 45.0f}, {150.0f, 20.0f}, {300.0f, 10.0f}, {5.0f, -1.0f}};
   for (const auto& c : cases) {
      Happiness()->SetCount(c.happiness);
      EXPECT_FLOAT_EQ(dAtof(Eval("return Homes.getHouseTime();").c_str()), c.time) << c.happiness;
   }
   // The loop left happiness at 5, under the minimum. A value equal to the minimum already allows
   // housing.
   EXPECT_EQ(Eval("return Homes.canHouse();"), "0");
   Happiness()->SetCount(10.0f);
   EXPECT_EQ(Eval("return Homes.canHouse();"), "1");

   // With the minimum lowered, -5 is allowed but lies before the first node, so that node's time
   // of 60 is used.
   KVResourceStack::SetMinHousingHappiness(-100.0f);
   Happiness()->SetCount(-5.0f);
   EXPECT_FLOAT_EQ(dAtof(Eval("return Homes.getHouseTime();").c_str()), 60.0f);
}

TEST_F(ResourceStackTest, TheLastServerStackTakesTheResourcesWithIt)
{
   KVResourceStack* mission = MakeStack();
   EXPECT_EQ(KVResourceStack::GetStackCount(), 1);
   {
      // An unregistered local stack counts from its construction and reaches the same shared
      // resources. Its destruction brings the count from 2 back to 1, so the resources stay until
      // the mission's stack is deleted.
      KVResourceStack accessor; // made only to reach the resources
      EXPECT_EQ(KVResourceStack::GetStackCount(), 2);
      EXPECT_EQ(accessor.GetResource(), Server());
   }
   ASSERT_NE(Server(), nullptr);
   mission->deleteObject();
   EXPECT_EQ(KVResourceStack::GetStackCount(), 0);
   EXPECT_EQ(Server(), nullptr);
}

TEST_F(ResourceStackTest, GhostStacksDoNotCount)
{
   Connect();
   KVResourceStack* mission = MakeStack();
   // Server and client live in one process and share the static count. A ghost that counted would
   // give 2 here and would keep the resources alive after the server's last stack had gone.
   hwtest::networkSteps(4);
   ASSERT_NE(GhostOf<KVResourceStack>(mission), nullptr);
   EXPECT_EQ(KVResourceStack::GetStackCount(), 1);
   mission->deleteObject();
   hwtest::networkSteps(2);
   EXPECT_EQ(KVResourceStack::GetStackCount(), 0);
}

TEST_F(ResourceStackTest, DestroyAndInitializeAgainMakeFreshResources)
{
   MakeStack();
   Cap(KVG::RES_GOLD)->SetCount(999);
   Eval("PlayerResources.destroy();");
   EXPECT_EQ(Server(), nullptr);
   EXPECT_EQ(Eval("return PlayerResources.getResource();"), "0");
   Eval("PlayerResources.initialize();");
   ASSERT_NE(Server(), nullptr);
   // The new caps are filled from the datablock again, so gold is 200 and not the 999 set before.
   EXPECT_EQ(Cap(KVG::RES_GOLD)->GetCount(), 200);
   EXPECT_EQ(Eval("return PlayerResources.getResource();"), std::to_string(Server()->getId()));
}

TEST_F(ResourceStackTest, SavedSectionRoundTrips)
{
   KVResourceStack* stack = MakeStack();
   KVResourceStack::AddHousingNode(0.0f, 60.0f);
   KVResourceStack::AddHousingNode(100.0f, 30.0f);
   KVResourceStack::SetMinHousingHappiness(10.0f);
   KVResourceStack::PushArgs args = NothingPushed();
   args.gold = {500, true};
   // Gold goes from 200 to 500 and an empty push lies on top, so the file has to keep two states
   // and their order. GetSavedStates lists the newest first: index 0 is the empty push and index 1
   // the one with gold.
   stack->Push(args);
   stack->Push(NothingPushed());
   {
      KVG::FileStream out(path.c_str(), false);
      ASSERT_TRUE(stack->SaveToFile(out));
      ASSERT_TRUE(out.Close());
   }
   // Has to be a copy, because the next line empties the saved states it is compared with.
   const auto saved = KVResourceStack::GetSavedStates();
   KVResourceStack::ClearProcessState();
   Cap(KVG::RES_GOLD)->SetCount(1);

   // Reading without apply changes nothing.
   {
      KVG::FileStream in(path.c_str(), true);
      ASSERT_TRUE(stack->LoadFromFile(in, false));
      EXPECT_EQ(KVResourceStack::GetSavedStateCount(), 0);
      EXPECT_EQ(Cap(KVG::RES_GOLD)->GetCount(), 1);
   }
   // Opened again so that the second read starts at the beginning of the section.
   KVG::FileStream in(path.c_str(), true);
   ASSERT_TRUE(stack->LoadFromFile(in, true));
   EXPECT_EQ(Cap(KVG::RES_GOLD)->GetCount(), 500);
   ASSERT_EQ(KVResourceStack::GetSavedStateCount(), 2);
   EXPECT_EQ(KVResourceStack::GetSavedStates()[1].goldBefore, saved[1].goldBefore);
   EXPECT_EQ(KVResourceStack::GetSavedStates()[1].goldAfter, 500);
   EXPECT_EQ(KVResourceStack::GetSavedStates()[0].goldAfter, -1);
   EXPECT_EQ(KVResourceStack::GetHousingNodes().size(), 2u);
   EXPECT_FLOAT_EQ(KVResourceStack::GetMinHousingHappiness(), 10.0f);
   EXPECT_EQ(KVResourceStack::GetStackCount(), 1); // the live count, not the saved one
   // The first pop takes the empty push. The second finds gold still at the pushed 500, so nothing
   // was earned and it returns to 200.
   stack->Pop();
   stack->Pop();
   EXPECT_EQ(Cap(KVG::RES_GOLD)->GetCount(), 200);
}

TEST_F(ResourceStackTest, ImpossibleCountsFailTheLoadAtOnce)
{
   KVResourceStack* stack = MakeStack();
   // This node is the witness: a failed load must leave the housing list as it was, even with
   // apply set.
   KVResourceStack::AddHousingNode(0.0f, 60.0f);
   // The resources' record, then a record count no file can hold.
   for (const S32 count : {0x7FFFFFFF, -1}) {
      SCOPED_TRACE(count);
      {
         KVG::FileStream out(path.c_str(), false);
         // The section begins with the resources' own record, so writing that first makes the
         // following integer land where the reader expects a count. It must be rejected before it
         // is used to size or read anything.
         ASSERT_TRUE(Server()->SaveToFile(out));
         out.WriteInt(count);
         ASSERT_TRUE(out.Close());
      }
      KVG::FileStream in(path.c_str(), true);
      EXPECT_FALSE(stack->LoadFromFile(in, true));
      EXPECT_EQ(KVResourceStack::GetHousingNodes().size(), 1u);
   }
}

// A happiness timer naming the stack changes the server's happiness slider; one naming no stack
// goes at its first update.
TEST_F(ResourceStackTest, HappinessTimersChangeTheStacksHappiness)
{
   MakeStack();
   const F32 before = Happiness()->GetCount();
   // The change comes once, when the 2 seconds are up, and not in parts: the first second returns
   // true with happiness unchanged, and the second adds 6 times the slider's rate and returns
   // false.
   Eval("new KVHappyTimer(Cheer) { time = 2; count = 6; resource = PlayerResources; animate = false; };");
   KVG::KVHappyTimer* cheer = Sim::findObject<KVG::KVHappyTimer>("Cheer");
   ASSERT_NE(cheer, nullptr);
   EXPECT_TRUE(cheer->Update(1.0f));
   EXPECT_FLOAT_EQ(Happiness()->GetCount(), before);
   EXPECT_FALSE(cheer->Update(1.0f));
   EXPECT_FLOAT_EQ(Happiness()->GetCount(), before + 6.0f * Happiness()->GetRate());

   Eval("new KVHappyTimer(Gloom) { time = 2; count = -6; resource = Nobody; };");
   KVG::KVHappyTimer* gloom = Sim::findObject<KVG::KVHappyTimer>("Gloom");
   ASSERT_NE(gloom, nullptr);
   // False after 0.5 of 2 seconds shows that the timer ends because its resource was not found,
   // not because its time ran out.
   EXPECT_FALSE(gloom->Update(0.5f));
   EXPECT_FLOAT_EQ(Happiness()->GetCount(), before + 6.0f * Happiness()->GetRate());
   // A false result only reports the end; the timers still exist and are deleted here.
   cheer->deleteObject();
   gloom->deleteObject();
}
