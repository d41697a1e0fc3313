// The pathing companion: queued and immediate searches, moves, lengths, connectivity,
// occupancy and making room, and the saved record.

#include <gtest/gtest.h>

#include <cmath>

#include "Game/AI/Pathing/AI_Pathing.h"
#include "Game/AI/Pathing/AI_PathingGrid.h"
#include "Game/AI/Pathing/AI_PathingGrids.h"
#include "Game/Message/ms_msgsys.h"
#include "Game/Utilities/exception.h"
#include "Game/World/Object/go_gameobjservices.h"
#include "engine/core/stringTable.h"
#include "engine/terrain/hw2terrcommon.h"
#include "src/kvFileStream.h"
#include "tests/Game/Components/aiComponentTestSupport.h"
#include "tests/support/scopedService.h"

using KVG::AIPathing;
using KVG::AIPathingGrid;
using KVG::AIPathingGrids;

namespace {

// Each test gets a fresh 60 by 60 grid named "land" in the shared AIPathingGrids registry, and the
// pathings made by Walker find it through that name. The land pointer is borrowed from the
// registry, so it must not be used after a Clear.
class PathingService : public aiCmpTest::AIComponentTest
{
protected:
   void SetUp() override
   {
      AIComponentTest::SetUp();
      AIPathingGrids::Shared().Clear();
      land = &AIPathingGrids::Shared().Create("land");
      land->Resize(60, 60);
   }
   void TearDown() override
   {
      AIPathingGrids::Shared().Clear();
      AIComponentTest::TearDown();
   }

   // A settler at (x, y) whose AI moves it with a pathing on "land".
   AIPathing* Walker(const char* name, F32 x, F32 y, S32 team = 1)
   {
      KVG::CCmpAI* ai = MakeSettler(name, team);
      KVG::KVGameObj* owner = Owner(ai);
      owner->setPosition(Point3F(x, y, 0.0f));
      // The pathing goes to the AI by raw pointer, and the tests keep only a borrowed pointer to
      // it. The owner is positioned first because PlacePathing takes no position argument.
      AIPathing* pathing = new AIPathing("land");
      ai->SetPathing(pathing);
      ai->PlacePathing();
      return pathing;
   }

   AIPathingGrid* land = nullptr;
};

} // namespace

// A request from a pathing that is already queued adds no second entry, so three calls from two
// walkers leave two requests. One ServeRequests call serves one of them here: a's search runs
// while b still waits, and the second call empties the queue.
TEST_F(PathingService, QueuedRequestsWaitForTheirTurnAndAreServedOldestFirst)
{
   AIPathing* a = Walker("WalkerA", 5.5f, 5.5f);
   AIPathing* b = Walker("WalkerB", 6.5f, 5.5f);
   ASSERT_TRUE(a->FindPath(20.5f, 5.5f));
   ASSERT_TRUE(a->FindPath(30.5f, 5.5f)); // the new goal replaces the waiting one
   ASSERT_TRUE(b->FindPath(40.5f, 5.5f));
   EXPECT_EQ(land->GetRequestQueue().size(), 2u);
   EXPECT_TRUE(a->IsWaiting());
   EXPECT_TRUE(a->IsFollowingPath());
   EXPECT_TRUE(a->IsPathRequested());
   land->ServeRequests();
   EXPECT_FALSE(a->IsWaiting());
   EXPECT_TRUE(b->IsWaiting());
   ASSERT_FALSE(a->GetWaypoints().empty());
   EXPECT_EQ(a->GetGoal(), Point2F(30.5f, 5.5f));
   EXPECT_EQ(Owner(dynamic_cast<KVG::CCmpAI*>(manager->QueryInterface(a->GetOwnerId(), KVG::CID_AI)))
                ->GetDestination(),
             a->GetWaypoints().front());
   land->ServeRequests();
   EXPECT_TRUE(land->GetRequestQueue().empty());
}

TEST_F(PathingService, StoppingBeforeTheTurnLeavesTheQueueEmpty)
{
   AIPathing* a = Walker("WalkerA", 5.5f, 5.5f);
   a->FindPath(20.5f, 5.5f);
   a->FindPath(21.5f, 5.5f);
   a->FindPath(22.5f, 5.5f);
   a->Stop(true);
   EXPECT_TRUE(land->GetRequestQueue().empty());
   EXPECT_FALSE(a->IsWaiting());
   EXPECT_FALSE(a->IsFollowingPath());
}

TEST_F(PathingService, ServingClearsTheOneShotIgnoreBlockedOption)
{
   AIPathing* a = Walker("WalkerA", 5.5f, 5.5f);
   // 6 is 2 + 4 and 8 is the ignore-blocked bit, so the options start at 14. Serving the request
   // takes off the 8 and leaves the other two bits, so a caller has to set it again for another
   // such search.
   a->SetOptions(6 | 8);
   a->FindPath(9.5f, 5.5f);
   land->ServeRequests();
   EXPECT_EQ(a->GetOptions(), 6);
}

TEST_F(PathingService, GoingStraightAppendsAndAdvancingWalksTheRoute)
{
   AIPathing* a = Walker("WalkerA", 5.0f, 5.0f);
   KVG::KVGameObj* owner = KVG::GameObjectFromId(a->GetOwnerId());
   ASSERT_TRUE(a->GoStraightTo(8.0f, 5.0f));
   ASSERT_TRUE(a->GoStraightTo(8.0f, 9.0f));
   EXPECT_EQ(a->GetWaypoints().size(), 2u);
   EXPECT_EQ(owner->GetDestination(), Point2F(8.0f, 5.0f));
   owner->setPosition(Point3F(8.0f, 5.0f, 0.0f));
   EXPECT_TRUE(a->IsAtNextPoint());
   // Advance drops the reached waypoint and sends the owner to the next. From (8, 5) to (8, 9) the
   // offset is (0, 4), which gives the unit direction (0, 1).
   a->Advance();
   ASSERT_EQ(a->GetWaypoints().size(), 1u);
   EXPECT_EQ(owner->GetDestination(), Point2F(8.0f, 9.0f));
   EXPECT_EQ(a->GetDirection(), Point2F(0.0f, 1.0f));
   owner->setPosition(Point3F(8.0f, 9.0f, 0.0f));
   a->Advance();
   EXPECT_TRUE(a->GetWaypoints().empty());
   EXPECT_FALSE(a->IsFollowingPath());
}

TEST_F(PathingService, ImmediateSearchFailureStops)
{
   AIPathing* a = Walker("WalkerA", 5.5f, 5.5f);
   for (S32 c = 0; c < 60; c++)
      land->SetCellBlocked(c, 10, true);
   land->LabelAllRegions();
   // This gives the pathing a waypoint to lose; without it the check for an empty route at the end
   // would pass even if the failed search left an old route alone.
   a->GoStraightTo(6.0f, 6.0f);
   // Blocked start cell: no substitute on another region.
   KVG::GameObjectFromId(a->GetOwnerId())->setPosition(Point3F(3.5f, 10.5f, 0.0f));
   EXPECT_FALSE(a->FindPathNow(3.5f, 30.5f));
   EXPECT_TRUE(a->GetWaypoints().empty());
}

TEST_F(PathingService, PathLengthSumsSquaredDistancesFromTheStart)
{
   AIPathing* a = Walker("WalkerA", 0.5f, 0.5f);
   // The sum depends on how many waypoints there are, and options 0 keep one for each cell. Merged
   // into the single waypoint (3.5, 0.5), the same route would sum to 9.
   a->SetOptions(0);
   // Unsmoothed: waypoints at (1.5, 0.5), (2.5, 0.5), (3.5, 0.5): 1 + 4 + 9.
   EXPECT_FLOAT_EQ(a->PathLength(3.5f, 0.5f), 14.0f);
   for (S32 r = 0; r < 60; r++)
      land->SetCellBlocked(20, r, true);
   land->LabelAllRegions();
   // Unreachable: -1 though a route to a substitute exists.
   EXPECT_EQ(a->PathLength(30.5f, 0.5f), -1.0f);
   EXPECT_FALSE(a->PathExists(20.5f, 3.5f));
   EXPECT_TRUE(a->PathExists(10.5f, 3.5f));
   EXPECT_FALSE(a->PathConnected(Point2F(30.5f, 0.5f)));
   EXPECT_TRUE(a->PathConnected(Point2F(10.5f, 30.5f)));
   EXPECT_TRUE(a->IsBlocked(20, 7));
}

TEST_F(PathingService, AMissingGridIsReportedByName)
{
   AIPathing* a = Walker("WalkerA", 5.5f, 5.5f);
   AIPathing water("water");
   water.SetOwnerId(a->GetOwnerId());
   try {
      water.FindPath(1.0f, 1.0f);
      FAIL() << "no exception";
   } catch (KVG::Exception* e) {
      EXPECT_EQ(e->GetMessage(), "water is an invalid pathing grid! Cannot find path.");
      EXPECT_EQ(e->GetFunction(), "KVG::AIPathing::FindPath");
      EXPECT_EQ(e->GetCode(), 17);
      // The exception arrives by pointer, so whoever catches it has to delete it.
      delete e;
   }
   // Clearing the registry shows that the grid is looked up by name at the time of the call: a was
   // built while "land" existed and still fails now.
   AIPathingGrids::Shared().Clear();
   try {
      a->IsBlocked(1, 1);
      FAIL() << "no exception";
   } catch (KVG::Exception* e) {
      EXPECT_EQ(e->GetMessage(), "land is an invalid pathing grid! Cannot find path.");
      delete e;
   }
}

TEST_F(PathingService, MovingKeepsOneOccupantEntryAndRemoveFromTileDropsIt)
{
   AIPathing* a = Walker("WalkerA", 5.5f, 5.5f);
   a->UpdateOccupancy(Point2F(6.5f, 5.5f));
   const Point2I cell = hw2terr::WorldToFootprintCell(6.5f, 5.5f);
   EXPECT_TRUE(land->HasOccupant(cell.x, cell.y, a->GetOwnerId()));
   EXPECT_FALSE(a->UpdateOccupancyAt(Point2F(0.0f, 0.0f)));
   a->RemoveFromTile();
   EXPECT_FALSE(land->HasOccupant(cell.x, cell.y, a->GetOwnerId()));
}

TEST_F(PathingService, FreeSpotsLieOnTheNearestRingWithRoomAndFallBackToTheGoal)
{
   AIPathing* a = Walker("WalkerA", 20.5f, 20.5f);
   a->GoStraightTo(20.5f, 20.5f);
   const Point2I goal = a->GetGoalCell();
   const Point2F spot = a->FindFreeSpot();
   const Point2I cell = hw2terr::WorldToFootprintCell(spot.x, spot.y);
   // The larger offset is the ring number, and the two offsets together also make 2, so the spot
   // lies straight out from the goal along a row or column. For a goal cell (20, 20) that means
   // (22, 20), (18, 20), (20, 22) or (20, 18), not a corner such as (22, 22).
   EXPECT_EQ(std::max(std::abs(cell.x - goal.x), std::abs(cell.y - goal.y)), 2);
   EXPECT_EQ(std::abs(cell.x - goal.x) + std::abs(cell.y - goal.y), 2);
   const std::vector<Point2F> spots = a->FindFreeSpots({1, 2, 3});
   ASSERT_EQ(spots.size(), 3u);
   for (size_t i = 0; i < spots.size(); i++)
      for (size_t j = i + 1; j < spots.size(); j++) {
         const Point2I p = hw2terr::WorldToFootprintCell(spots[i].x, spots[i].y);
         const Point2I q = hw2terr::WorldToFootprintCell(spots[j].x, spots[j].y);
         // Two spots must differ by more than one column or more than one row, so they do not
         // touch, not even diagonally.
         EXPECT_TRUE(std::abs(p.x - q.x) > 1 || std::abs(p.y - q.y) > 1);
      }
   // Everything within nine rings taken: the goal itself.
   for (S32 c = goal.x - 10; c <= goal.x + 10; c++)
      for (S32 r = goal.y - 10; r <= goal.y + 10; r++)
         land->SetCellBlocked(c, r, !(c == goal.x && r == goal.y));
   EXPECT_EQ(a->FindFreeSpot(), a->GetGoal());
}

TEST_F(PathingService, AnArrivingSettlerDisplacesAnIdlePlayerSettler)
{
   AIPathing* idle = Walker("Idle", 20.5f, 20.5f);
   idle->UpdateOccupancy(Point2F(20.5f, 20.5f));
   AIPathing* comer = Walker("Comer", 10.5f, 20.5f);
   comer->GoStraightTo(20.5f, 20.5f);
   // The comer's object stays at (10.5, 20.5); the position reported here, one cell short of the
   // goal, is what brings about the displacement.
   comer->UpdateOccupancy(Point2F(19.5f, 20.5f));
   // The idle settler was sent to a free spot two to nine cells away.
   ASSERT_EQ(idle->GetWaypoints().size(), 1u);
   const Point2I spot = idle->GetGoalCell();
   const Point2I goal = comer->GetGoalCell();
   const S32 ring = std::max(std::abs(spot.x - goal.x), std::abs(spot.y - goal.y));
   EXPECT_GE(ring, 2);
   EXPECT_LE(ring, 9);
   EXPECT_EQ(comer->GetGoalCell(), goal);
}

TEST_F(PathingService, AnArrivingSettlerYieldsToAnotherTeamAndStepsAside)
{
   // Team 0 against the comer's default team 1 is the difference in setup that matters compared
   // with the displacement test above.
   AIPathing* stranger = Walker("Stranger", 20.5f, 20.5f, 0);
   stranger->UpdateOccupancy(Point2F(20.5f, 20.5f));
   AIPathing* comer = Walker("Comer", 10.5f, 20.5f);
   comer->GoStraightTo(20.5f, 20.5f);
   // The goal cell is read before UpdateOccupancy, since that call gives the comer a new goal and
   // the distance is measured from the old one.
   const Point2I goal = comer->GetGoalCell();
   comer->UpdateOccupancy(Point2F(19.5f, 20.5f));
   EXPECT_TRUE(stranger->GetWaypoints().empty());
   const Point2I spot = comer->GetGoalCell();
   EXPECT_GE(std::max(std::abs(spot.x - goal.x), std::abs(spot.y - goal.y)), 2);
}

TEST_F(PathingService, TheSavedRecordRoundTrips)
{
   AIPathing* a = Walker("WalkerA", 5.5f, 5.5f);
   a->SetSpeed(4.0f);
   a->SetSpeedScalar(1.5f);
   a->GoStraightTo(8.0f, 5.0f);
   a->GoStraightTo(8.0f, 9.0f);
   a->SetFlockId(3);
   // The options do not come back as saved: 1 is set here and 6 is expected after loading.
   a->SetOptions(1);
   const std::string file = dir.at("pathing.bin");
   {
      KVG::FileStream out(file.c_str(), false);
      ASSERT_TRUE(out.IsOK());
      ASSERT_TRUE(a->Save(out));
      out.Close();
   }
   AIPathing loaded("water");
   KVG::FileStream in(file.c_str(), true);
   ASSERT_TRUE(in.IsOK());
   ASSERT_TRUE(loaded.Load(in));
   EXPECT_EQ(loaded.GetSpeed(), 4.0f);
   EXPECT_EQ(loaded.GetWaypoints(), a->GetWaypoints());
   EXPECT_EQ(loaded.GetGoal(), a->GetGoal());
   EXPECT_EQ(loaded.GetGoalCell(), a->GetGoalCell());
   EXPECT_EQ(loaded.GetLastStart(), a->GetLastStart());
   EXPECT_EQ(loaded.GetDirection(), a->GetDirection());
   EXPECT_EQ(loaded.GetGridName(), KVG::String("land"));
   EXPECT_EQ(loaded.GetFlockId(), 3);
   EXPECT_EQ(loaded.GetOptions(), 6);
   // Without a saved game loading, the owner does not resolve.
   EXPECT_EQ(loaded.GetOwnerId(), 0);
}

TEST_F(PathingService, ADamagedRecordFailsTheLoad)
{
   const std::string file = dir.at("damaged.bin");
   {
      KVG::FileStream out(file.c_str(), false);
      ASSERT_TRUE(out.IsOK());
      out.WriteFloat(1.0f);
      out.WriteFloat(1.0f);
      // The record ends right after the largest S32, and Load has to report the failure through
      // its return value.
      out.WriteInt(0x7FFFFFFF);
      out.Close();
   }
   AIPathing loaded("land");
   KVG::FileStream in(file.c_str(), true);
   ASSERT_TRUE(in.IsOK());
   EXPECT_FALSE(loaded.Load(in));
}

TEST_F(PathingService, ARelabelledRectangleAcrossTheRouteReplansIt)
{
   AIPathing* a = Walker("WalkerA", 5.5f, 5.5f);
   AIPathing* b = Walker("WalkerB", 5.5f, 50.5f);
   land->LabelAllRegions();
   a->GoStraightTo(40.5f, 5.5f);
   // This route ends in column 15, short of the wall in column 20, while a's line to column 40
   // runs straight through it.
   b->GoStraightTo(15.5f, 50.5f);
   for (S32 r = 0; r < 60; r++)
      if (r != 30)
         land->SetCellBlocked(20, r, true);
   // The rectangle is column 20, one cell wide and 60 tall, which covers the cells that changed.
   // Replanning happens inside this call, as no ServeRequests comes before the route is checked.
   land->LabelRegionsInRect(RectI(20, 0, 1, 60), true);
   // The crossing route goes round through the gap; the other stays as it was.
   ASSERT_GT(a->GetWaypoints().size(), 1u);
   EXPECT_EQ(hw2terr::WorldToFootprintCell(a->GetWaypoints().back().x, a->GetWaypoints().back().y),
             Point2I(40, 5));
   EXPECT_EQ(b->GetWaypoints().size(), 1u);
}

namespace {

// Zone "A" over object-grid columns 10 to 19, "B" over 15 to 24.
class ZoneServices : public KVG::IGameObjServices
{
public:
   void GetZonesAtObjectCell(S32 x, S32, Vector<StringTableEntry>& names) override
   {
      if (x >= 10 && x < 20)
         names.push_back(StringTable->insert("A"));
      if (x >= 15 && x < 25)
         names.push_back(StringTable->insert("B"));
   }
};

} // namespace

TEST_F(PathingService, EnteringAZoneSendsOneMessageAndLeavingSendsNone)
{
   ZoneServices zones;
   hwtest::ScopedService<KVG::IGameObjServices> installed(&zones);
   AIPathing* a = Walker("WalkerA", 5.0f, 5.0f);
   KVG::KVMsgRouter& router = KVG::KVMsgRouter::Get();
   const U32 before = router.GetDeferredCount();
   const F32 objectCell = F32(hw2terr::GetObjectCellSize());
   // One move: the object-grid column to go to, the messages sent since the start, and the length
   // of the zone list afterwards. The message numbers are running totals, so an unchanged number
   // means the move sent nothing.
   struct Step
   {
      F32 column;
      U32 messages;
      size_t zones;
   };
   // Into A: a message. Into the overlap: a message naming both. Back into A, and within
   // the same cell: nothing.
   for (const Step& step :
        {Step{12, 1, 1}, Step{17, 2, 2}, Step{17.4f, 2, 2}, Step{12, 2, 2}, Step{30, 2, 0}}) {
      // Adding 0.5 puts the point just inside the cell. Returning to column 12 leaves both entries
      // in the list, though only A covers that cell; the list is emptied at column 30, where there
      // is no zone.
      a->UpdateZones(Point2F(step.column * objectCell + 0.5f, 5.0f));
      EXPECT_EQ(router.GetDeferredCount() - before, step.messages) << step.column;
      EXPECT_EQ(a->GetZones().size(), step.zones) << step.column;
   }
}
