// Group moves and flocks: the formation's spread, the orders it gives, flock members and their
// arrival, and the manager dissolving arrived flocks.

#include <gtest/gtest.h>

#include <cmath>

#include "Game/AI/AI_Flock.h"
#include "engine/console/console.h"
#include "engine/core/random.h"
#include "tests/Game/AI/aiManagerSupport.h"

namespace {

using aiManTest::ManagerTest;
using KVG::AI_Flock;
using KVG::AIMan;

// Compares only x and y, so a height difference never counts towards the spacing checked below.
F32 Distance2D(const Point3F& a, const Point3F& b)
{
   return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

// The centre of the three is (0, 0), so the middle object gets a zero offset. The outer two stay
// on their own sides: the left one goes from -1 to -1 - 1.732 = -2.732 and the right one from 1 to
// 2.732. Spots come back in order of distance, so index is what ties a spot to its place in the
// input list.
TEST(GroupMoveSpread, ThreeInARowSpreadFromTheMiddleOne)
{
   const std::vector<AI_Flock::Spot> spots =
      AI_Flock::Spread({Point3F(-1.0f, 0.0f, 0.0f), Point3F(0.0f, 0.0f, 0.0f), Point3F(1.0f, 0.0f, 0.0f)});
   ASSERT_EQ(spots.size(), 3u);
   EXPECT_EQ(spots[0].index, 1) << "nearest the centre first";
   EXPECT_EQ(spots[0].offset, Point3F(0.0f, 0.0f, 0.0f)) << "the middle one goes to the target";
   EXPECT_EQ(spots[1].index, 0) << "equal distances keep list order";
   EXPECT_NEAR(spots[1].offset.x, -1.0f - std::sqrt(3.0f), 1e-5f);
   EXPECT_NEAR(spots[2].offset.x, 1.0f + std::sqrt(3.0f), 1e-5f);
   EXPECT_EQ(spots[2].offset.y, 0.0f);
}

TEST(GroupMoveSpread, NoTwoSpotsAreCloserThanTheSpacing)
{
   // A fixed seed makes the positions repeat from run to run. Coordinates fall between 0 and 5.99
   // in steps of 0.01, so the 30 objects start crowded into a 6 by 6 square and have to be pushed
   // apart.
   dSrand(7);
   for (S32 count : {2, 5, 12, 30}) {
      std::vector<Point3F> positions;
      for (S32 i = 0; i < count; ++i)
         positions.emplace_back(F32(dRand() % 600) / 100.0f, F32(dRand() % 600) / 100.0f, 0.0f);
      const std::vector<AI_Flock::Spot> spots = AI_Flock::Spread(positions);
      ASSERT_EQ(spots.size(), size_t(count));
      // Compares each pair once, with l below k. The 1e-4 slack absorbs float rounding in the
      // offsets.
      for (size_t k = 0; k < spots.size(); ++k)
         for (size_t l = 0; l < k; ++l)
            EXPECT_GE(Distance2D(spots[k].offset, spots[l].offset), AI_Flock::kSpacing - 1e-4f)
               << count << " objects, spots " << k << " and " << l;
   }
}

// Coincident objects give no direction to part along, so the test reseeds the generator and
// repeats the check for several seeds. The first keeps the target itself, and the second must land
// at x and y of zero or more, at least kSpacing away.
TEST(GroupMoveSpread, TwoOnOneSpotPartInAPositiveDirection)
{
   for (U32 seed : {1u, 99u, 12345u}) {
      dSrand(seed);
      const std::vector<AI_Flock::Spot> spots =
         AI_Flock::Spread({Point3F(3.0f, 3.0f, 0.0f), Point3F(3.0f, 3.0f, 0.0f)});
      EXPECT_EQ(spots[0].offset, Point3F(0.0f, 0.0f, 0.0f)) << seed;
      EXPECT_GE(spots[1].offset.x, 0.0f) << seed;
      EXPECT_GE(spots[1].offset.y, 0.0f) << seed;
      EXPECT_GE(Distance2D(spots[0].offset, spots[1].offset), AI_Flock::kSpacing) << seed;
   }
}

TEST_F(ManagerTest, AGroupMoveSendsEachToItsOwnSpot)
{
   KVG::CCmpAI* const west = Settler("West", 9.0f, 5.0f);
   KVG::CCmpAI* const middle = Settler("Middle", 10.0f, 5.0f);
   KVG::CCmpAI* const east = Settler("East", 11.0f, 5.0f);
   // The id 987654 stands for no settler. It must neither stop the move nor shift the centre,
   // which stays at x = 10, so west is expected at 30 - 2.732 = 27.268 and east at 32.732. The
   // last argument must reach every queued move as params.target.
   AI_Flock::GroupMove({S32(west->GetOwner()), S32(middle->GetOwner()), S32(east->GetOwner()), 987654},
                       Point2F(30.0f, 30.0f), 77);
   const struct
   {
      KVG::CCmpAI* ai;
      F32 x;
   } expected[] = {{west, 30.0f - 1.0f - std::sqrt(3.0f)}, {middle, 30.0f}, {east, 31.0f + std::sqrt(3.0f)}};
   for (const auto& e : expected) {
      const KVG::CCmpAI_Action* const move = Queued(e.ai, "move");
      ASSERT_NE(move, nullptr);
      EXPECT_NEAR(move->params.x, e.x, 1e-4f);
      EXPECT_NEAR(move->params.y, 30.0f, 1e-4f);
      EXPECT_EQ(move->params.target, 77);
   }
}

TEST_F(ManagerTest, OneObjectMovesToThePointItself)
{
   KVG::CCmpAI* const alone = Settler("Alone", 9.0f, 5.0f);
   // A lone object is its own centre, so its offset is zero and the target arrives unchanged.
   // Exact comparison works because 12.5 and 7.5 have exact float forms.
   AI_Flock::GroupMove({S32(alone->GetOwner())}, Point2F(12.5f, 7.5f), 0);
   const KVG::CCmpAI_Action* const move = Queued(alone, "move");
   ASSERT_NE(move, nullptr);
   EXPECT_EQ(move->params.x, 12.5f);
   EXPECT_EQ(move->params.y, 7.5f);
}

TEST_F(ManagerTest, OnlyObjectsWithAPathingJoinAFlock)
{
   KVG::CCmpAI* const walker = Settler("Member", 5.5f, 5.5f);
   KVG::CCmpAI* const still = Settler("Still", 8.5f, 5.5f);
   // Without a pathing this settler has to be left out of the flock, as does the unknown id 555555
   // added below.
   still->SetPathing(nullptr);
   AI_Flock flock(42);
   flock.AddMember(S32(walker->GetOwner()));
   flock.AddMember(S32(still->GetOwner()));
   flock.AddMember(555555);
   EXPECT_EQ(flock.GetMembers(), (std::vector<S32>{S32(walker->GetOwner())}));
   EXPECT_EQ(PathingOf(walker)->GetFlockId(), 42);
   EXPECT_FALSE(flock.HasArrived()) << "inactive";
   flock.SetActive(true);
   // The request is only queued here, as no manager update has run, and that alone must keep the
   // flock from counting as arrived. Stop(true) then ends it.
   ASSERT_TRUE(walker->RequestPath(20.5f, 5.5f));
   EXPECT_FALSE(flock.HasArrived()) << "a queued path";
   PathingOf(walker)->Stop(true);
   EXPECT_TRUE(flock.HasArrived());
   flock.RemoveAllMembers();
   EXPECT_TRUE(flock.GetMembers().empty());
   EXPECT_EQ(PathingOf(walker)->GetFlockId(), -1);
}

TEST_F(ManagerTest, ArrivedFlocksDissolveOnePerTick)
{
   KVG::CCmpAI* const a = Settler("FlockA", 5.5f, 5.5f);
   KVG::CCmpAI* const b = Settler("FlockB", 8.5f, 5.5f);
   Con::evaluate("new KVGameObjList(Herd1); Herd1.addObject(FlockA);"
                 "new KVGameObjList(Herd2); Herd2.addObject(FlockB);"
                 "new KVGameObjList(NoHerd);"
                 "CreateFlock(Herd1); CreateFlock(Herd2); CreateFlock(NoHerd); CreateFlock(Nothing);");
   ASSERT_EQ(AIMan::Shared().GetFlocks().size(), 2u) << "nothing for an empty or missing list";
   EXPECT_TRUE(AIMan::Shared().GetFlocks()[0].IsActive());
   EXPECT_NE(AIMan::Shared().GetFlocks()[0].GetId(), AIMan::Shared().GetFlocks()[1].GetId());
   ASSERT_TRUE(a->RequestPath(20.5f, 5.5f));
   // FlockB never asks for a path, yet both flocks are expected to outlast this tick. Herd1's
   // flock goes on the next update, once its walker has stopped, and Herd2's on the one after.
   AIMan::Shared().Update(0.032f); // serves the path: the member walks
   EXPECT_EQ(AIMan::Shared().GetFlocks().size(), 2u);
   PathingOf(a)->Stop(true);
   AIMan::Shared().Update(0.032f);
   ASSERT_EQ(AIMan::Shared().GetFlocks().size(), 1u);
   EXPECT_EQ(PathingOf(a)->GetFlockId(), -1);
   AIMan::Shared().Update(0.032f);
   EXPECT_TRUE(AIMan::Shared().GetFlocks().empty()) << "the second dissolves too";
   EXPECT_EQ(PathingOf(b)->GetFlockId(), -1);
}

TEST_F(ManagerTest, NoFlockBeyondTheCap)
{
   // Fills the manager's own list by reference, bypassing CreateFlock, so that ids 0 to kMaxFlocks
   // - 2 are taken and a single id remains. The next CreateFlock must find that id, and the one
   // after it must return null.
   std::vector<AI_Flock>& flocks = AIMan::Shared().GetFlocks();
   for (S32 id = 0; id < AIMan::kMaxFlocks - 1; ++id)
      flocks.emplace_back(id);
   AI_Flock* const last = AIMan::Shared().CreateFlock();
   ASSERT_NE(last, nullptr);
   EXPECT_EQ(last->GetId(), AIMan::kMaxFlocks - 1) << "the only id left";
   EXPECT_EQ(AIMan::Shared().CreateFlock(), nullptr);
}

} // namespace
