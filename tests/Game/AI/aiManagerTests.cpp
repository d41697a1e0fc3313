// The AI manager: templates with their pathing, building once, template switches that keep the
// queue, the tick's path searches, removals and happiness sound, scattering off a new
// building, resizing the grids, bandit targets and the saved section.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "Game/AI/AI_ManagerDisasters.h"
#include "Game/AI/Pathing/AI_IPathing.h"
#include "Game/Components/com_ccmpbuilding.h"
#include "Game/Components/com_icmpbuilding.h"
#include "Game/Message/ms_gameobjmsg.h"
#include "Game/Message/ms_msgsys.h"
#include "Game/Message/ms_msgtypes.h"
#include "Game/World/ObjectSystem/os_isavedgame.h"
#include "engine/console/console.h"
#include "engine/core/random.h"
#include "src/kvFileStream.h"
#include "src/xmlSettings.h"
#include "tests/Game/AI/aiManagerSupport.h"
#include "tests/support/scopedService.h"

namespace {

using aiManTest::ManagerTest;
using KVG::AIMan;

// Two speeds are in play. The template carries the 2 of its settings, while a settler placed in
// the world answers with the 3 of its datablock, so the first two speed checks must read the
// template and the later one the settler.
TEST_F(ManagerTest, ATemplateWalksOnTheGridItNamesAtItsSpeed)
{
   // The cast is needed because GetSpeed and GetGridName are asked of the concrete AIPathing. It
   // gives null for a missing pathing too, hence the assertion before the first use.
   const KVG::AIPathing* const walking =
      dynamic_cast<const KVG::AIPathing*>(AIMan::Shared().GetComponent("settler")->GetPathing());
   ASSERT_NE(walking, nullptr);
   EXPECT_EQ(walking->GetGridName(), "land");
   EXPECT_EQ(walking->GetSpeed(), 2.0f);
   // The swimmer's settings name "sea", but the pathing_grids section lists just land and water.
   // The definition itself still loads, so GetComponent can be dereferenced here.
   EXPECT_EQ(AIMan::Shared().GetComponent("swimmer")->GetPathing(), nullptr)
      << "a grid the manager lacks gives no pathing";
   KVG::CCmpAI* const ai = Settler("Walker", 3.5f, 4.5f);
   ASSERT_NE(PathingOf(ai), nullptr);
   EXPECT_EQ(PathingOf(ai)->GetSpeed(), 3.0f) << "the datablock's speed";
   // Settler() sets the owner's position first and calls PlacePathing() after it, which is how the
   // pathing comes to hold the same point.
   EXPECT_EQ(PathingOf(ai)->GetPosition(), Point2F(3.5f, 4.5f));
}

TEST_F(ManagerTest, BuildingTwiceReadsTheSettingsOnce)
{
   // The handler is declared before the settings object that receives its address, so it outlives
   // that object.
   hwtest::RecordingHandler alerts;
   KVG::XMLSettings xml(&alerts, nullptr);
   // release() gives up the unique_ptr's ownership as the tree is handed over. Keeping it in the
   // pointer as well would leave two owners for one node.
   xml.AddTopElement(hwtest::ParseSettings(aiManTest::ManagerSettings()).release());
   AIMan& ai = AIMan::Shared();
   // SetUp has already loaded the manager directly from XML. It is cleared here so that the script
   // call has to do the loading.
   ai.ClearAll();
   Con::evaluate("kvgBuildAISystem();");
   ASSERT_TRUE(ai.IsLoaded());
   // The four are settler, drunk, swimmer and sim.
   EXPECT_EQ(ai.GetComponentCount(), 4);
   // Emptying the definitions makes a second read visible: had the settings been read again, the
   // count would be back at 4 instead of 0.
   ai.ClearComponents();
   Con::evaluate("kvgBuildAISystem();");
   EXPECT_EQ(ai.GetComponentCount(), 0) << "the second call reads nothing";
   EXPECT_TRUE(KVG::KVMsgRouter::Get().IsHandlerRegistered(&ai, KVG::MSG_KVGOBJSELECT));
   // The count guards against a double registration, which IsHandlerRegistered alone could not
   // tell from a single one.
   EXPECT_EQ(KVG::KVMsgRouter::Get().GetHandlerCount(KVG::MSG_KVGOBJSELECT), 1u);
}

// The two definitions differ on purpose: both know walk, but dynamite belongs to settler alone.
// Keeping the queue therefore means keeping an order that the new definition could not have given.
TEST_F(ManagerTest, ATemplateSwitchKeepsTheQueuedActions)
{
   KVG::CCmpAI* const ai = Settler("Drinker", 5.5f, 5.5f);
   ASSERT_TRUE(ai->PerformAction("walk", nullptr));
   ASSERT_TRUE(ai->PerformAction("dynamite", nullptr));
   // The names are taken before the switch is requested, so the later comparison covers both the
   // content and the order of the queue.
   const std::vector<std::string> before = QueueNames(*ai);
   // AddPendingClone just records the request. The definition changes in Update, which also
   // empties the list.
   AIMan::Shared().AddPendingClone(ai->GetOwner(), "drunk");
   AIMan::Shared().AddPendingClone(ai->GetOwner(), "");
   EXPECT_TRUE(AIMan::Shared().HasPendingClone(ai->GetOwner(), "drunk"));
   // The longer name shows that the whole definition name is compared, not a common beginning.
   EXPECT_FALSE(AIMan::Shared().HasPendingClone(ai->GetOwner(), "drunken"));
   EXPECT_EQ(AIMan::Shared().GetPendingClones().size(), 1u) << "an empty name is ignored";
   AIMan::Shared().Update(0.032f);
   EXPECT_EQ(ai->GetDefinitionName(), "drunk");
   EXPECT_EQ(QueueNames(*ai), before);
   EXPECT_EQ(ai->FindAvailableAction("dynamite"), nullptr) << "the new definition's actions";
   EXPECT_TRUE(AIMan::Shared().GetPendingClones().empty());
}

// A request that leads to no switch must still leave the list, or it would be tried again at each
// later tick.
TEST_F(ManagerTest, ASwitchToTheSameOrAnUnknownDefinitionChangesNothing)
{
   KVG::CCmpAI* const ai = Settler("Sober", 5.5f, 5.5f);
   ASSERT_TRUE(ai->PerformAction("walk", nullptr));
   ai->GetMonitors(); // untouched below
   // The first name is the definition the settler already has, the second is absent from the
   // settings. The definition name is passed as the failure text to tell the two rounds apart.
   for (const char* definition : {"settler", "nobody"}) {
      AIMan::Shared().AddPendingClone(ai->GetOwner(), definition);
      AIMan::Shared().Update(0.032f);
      EXPECT_EQ(ai->GetDefinitionName(), "settler") << definition;
      EXPECT_EQ(QueueNames(*ai), (std::vector<std::string>{"walk"})) << definition;
      EXPECT_TRUE(AIMan::Shared().GetPendingClones().empty()) << definition;
   }
}

// The rock shares the settler's datablock but is created by plain script with no AI component
// attached, so the datablock is not what decides.
TEST_F(ManagerTest, TheScriptSwitchReachesOnlyObjectsWithAnAI)
{
   KVG::CCmpAI* const ai = Settler("Switched", 5.5f, 5.5f);
   Con::evaluate("new KVGameObj(Rock) { dataBlock = AITestSettlerData; };");
   // Both calls run before the list is read and no Update comes between, so a request for the rock
   // would still be there to be counted.
   Con::evaluate("Switched.setAI(\"drunk\"); Rock.setAI(\"drunk\");");
   ASSERT_EQ(AIMan::Shared().GetPendingClones().size(), 1u);
   // The request is keyed by the id of the owning game object, not by that of the AI component.
   EXPECT_EQ(AIMan::Shared().GetPendingClones()[0].objectId, ai->GetOwner());
}

// Each grid serves its own queue, oldest first, one request a tick. With A and B waiting on land
// and C on water, the first tick serves A and C, and B has to wait for the next tick that has time
// in it.
TEST_F(ManagerTest, TwoGridsEachServeOneRequestPerTick)
{
   KVG::AIPathingGrid* const water = KVG::AIPathingGrids::Shared().Find("water");
   // SetUp sizes the land grid alone, so water needs its cells before a pathing can be placed on
   // it.
   water->Resize(60, 60);
   KVG::CCmpAI* const a = Settler("LandA", 5.5f, 5.5f);
   KVG::CCmpAI* const b = Settler("LandB", 6.5f, 5.5f);
   KVG::CCmpAI* const c = Settler("Sailor", 7.5f, 5.5f);
   // The new pathing replaces the land one that Settler() placed. It has no place on the water
   // grid yet, so PlacePathing() must follow before a path is requested.
   c->SetPathing(new KVG::AIPathing("water"));
   c->PlacePathing();
   ASSERT_TRUE(a->RequestPath(20.5f, 5.5f));
   ASSERT_TRUE(b->RequestPath(21.5f, 5.5f));
   ASSERT_TRUE(c->RequestPath(22.5f, 5.5f));
   // C asked last of the three, yet it is served now: its place in the order counts among water's
   // requests, where it is the first.
   AIMan::Shared().Update(0.032f);
   EXPECT_FALSE(PathingOf(a)->IsWaiting()) << "the oldest on land";
   EXPECT_TRUE(PathingOf(b)->IsWaiting());
   EXPECT_FALSE(PathingOf(c)->IsWaiting()) << "water's own turn";
   // With B still waiting, a tick of 0 seconds is the case where a search could wrongly run.
   AIMan::Shared().Update(0.0f);
   EXPECT_TRUE(PathingOf(b)->IsWaiting()) << "a paused tick searches nothing";
   AIMan::Shared().Update(0.032f);
   EXPECT_FALSE(PathingOf(b)->IsWaiting());
}

// This follows one request through its whole life: queued, searched by the manager, walked by the
// component database and ended on arrival.
TEST_F(ManagerTest, AQueuedPathIsServedWalkedAndEndsOnArrival)
{
   KVG::CCmpAI* const ai = Settler("Commuter", 5.5f, 5.5f);
   ASSERT_TRUE(ai->RequestPath(12.5f, 9.5f));
   AIMan::Shared().Update(0.1f); // the search
   ASSERT_FALSE(PathingOf(ai)->IsWaiting());
   // The straight line is about 8.06 units long, which at speed 3 takes some 2.7 seconds, or 27
   // steps of 0.1. The limit of 100 steps keeps a settler that never arrives from hanging the
   // test.
   for (S32 i = 0; i < 100 && ai->IsFollowingPath(); ++i) {
      database->Update(0.1f); // the move step hands each position and arrival back
      AIMan::Shared().Update(0.1f);
   }
   EXPECT_FALSE(ai->IsFollowingPath());
   // The object's own position and the pathing's are checked separately, since the walk has to
   // keep the two in step.
   const Point3F at = Owner(ai)->getPosition();
   EXPECT_NEAR(at.x, 12.5f, 0.01f);
   EXPECT_NEAR(at.y, 9.5f, 0.01f);
   EXPECT_NEAR(PathingOf(ai)->GetPosition().x, 12.5f, 0.01f);
   EXPECT_TRUE(land->HasOccupants(12, 9)) << "the pathing took the new cell";
   // The start cell must be given up as well, or a walker would leave occupied cells behind it.
   EXPECT_FALSE(land->HasOccupants(5, 5));
}

// The interval is 10 seconds. 312 ticks of 0.032 make 9.984, which is short of it, and the 313th
// makes 10.016.
TEST_F(ManagerTest, TheHappinessSoundPlaysEvery313TicksOf32Milliseconds)
{
   Con::evaluate("$happy = 0; function playHappinessSound() { $happy++; }");
   // The settings give no happy_interval, so this is the value the manager uses without one.
   EXPECT_EQ(AIMan::Shared().GetHappinessInterval(), 10.0f);
   // From the sound on, the timer starts again at 0.
   for (S32 i = 0; i < 313 && std::string(Con::getVariable("$happy")) == "0"; ++i)
      AIMan::Shared().Update(0.032f);
   // The loop stops at the first sound and may need fewer than 313 ticks, because the timer's
   // value at the start of the test is not assumed. The exact count begins from here.
   ASSERT_STREQ(Con::getVariable("$happy"), "1");
   // The first sound leaves 0.016 seconds over. If they were carried on, the next 312 ticks would
   // add up to about 10.0 and the sound could come one tick early.
   EXPECT_EQ(AIMan::Shared().GetHappinessTimer(), 0.0f) << "the excess is dropped";
   for (S32 i = 0; i < 312; ++i)
      AIMan::Shared().Update(0.032f);
   EXPECT_STREQ(Con::getVariable("$happy"), "1");
   AIMan::Shared().Update(0.032f);
   EXPECT_STREQ(Con::getVariable("$happy"), "2");
   // The timer is at 0 after the second sound, so any time added by the paused tick would show.
   AIMan::Shared().Update(0.0f);
   EXPECT_EQ(AIMan::Shared().GetHappinessTimer(), 0.0f) << "a paused tick adds nothing";
}

// The script call only notes the AI. The callback, the freed cell and the emptied list all come
// with the next Update.
TEST_F(ManagerTest, ARemovalCallsOnDestroyAndLeavesTheTile)
{
   KVG::CCmpAI* const ai = Settler("Leaver", 5.5f, 5.5f);
   Con::evaluate("function KVGameObj::onDestroy(%this) { echo(\"gone\" SPC %this.getName()); }");
   ASSERT_TRUE(land->HasOccupants(5, 5));
   // Take() hands over the recorded output and empties it, so the comparison below sees nothing
   // from the setup.
   Take();
   Con::evaluate((std::string("RemoveObjectFromPlay(") + std::to_string(ai->getId()) + ");").c_str());
   // A name that finds no object adds no entry, which leaves the count at 1.
   Con::evaluate("RemoveObjectFromPlay(NoSuchAI);");
   ASSERT_EQ(AIMan::Shared().GetPendingRemovals().size(), 1u);
   AIMan::Shared().Update(0.032f);
   // The callback can still ask the object for its name, so it runs before the object is gone.
   EXPECT_EQ(Take(), (std::vector<std::string>{"gone Leaver"}));
   EXPECT_FALSE(land->HasOccupants(5, 5));
   EXPECT_TRUE(AIMan::Shared().GetPendingRemovals().empty());
}

// Of the five settlers, two meet all conditions. Each of the others fails exactly one: no pathing,
// a cell outside the rectangle, or another team.
TEST_F(ManagerTest, ANewBuildingScattersTheAIUnitsItCovers)
{
   // Three settlers of the player on ground the building now blocks; one has no pathing.
   KVG::CCmpAI* const a = Settler("Under1", 10.5f, 10.5f);
   KVG::CCmpAI* const b = Settler("Under2", 13.5f, 13.5f);
   KVG::CCmpAI* const c = Settler("Under3", 10.5f, 13.5f);
   KVG::CCmpAI* const outside = Settler("Beside", 16.5f, 10.5f);
   KVG::CCmpAI* const stranger = Settler("Stranger", 13.5f, 10.5f, 2);
   c->SetPathing(nullptr);
   // The blocked area runs to column 16 and so includes the cell of Beside, while the scattered
   // rectangle ends at column 13. Standing on blocked ground is therefore not enough to be
   // scattered.
   for (S32 x = 10; x <= 16; ++x)
      for (S32 y = 10; y <= 13; ++y)
         land->SetCellBlocked(x, y, true);
   // Both corners belong to the rectangle: Under2 stands in its last cell (13, 13) and must move.
   // The target (12, 14) lies one row beyond it.
   KVG::IAIPathingService::Get().ScatterFromArea(Point2I(10, 10), Point2I(13, 13), Point2I(12, 14), 1);
   for (KVG::CCmpAI* const moved : {a, b}) {
      const KVG::CCmpAI_Action* const scatter = Queued(moved, "scatter");
      ASSERT_NE(scatter, nullptr) << Owner(moved)->getName();
      EXPECT_EQ(scatter->params.x, 12.0f);
      EXPECT_EQ(scatter->params.y, 14.0f);
      EXPECT_EQ(scatter->params.target, 0);
      // The settlers start on blocked cells. Without this option bit, their own surroundings would
      // stand in the way of the search that is to lead them out.
      EXPECT_EQ(PathingOf(moved)->GetOptions() & 8, 8) << "blocked cells ignored once";
   }
   EXPECT_EQ(Queued(c, "scatter"), nullptr) << "no pathing";
   EXPECT_EQ(Queued(outside, "scatter"), nullptr) << "outside the rectangle";
   EXPECT_EQ(Queued(stranger, "scatter"), nullptr) << "another team";
}

// The width shrinks from 500 to 300 while the height grows from 500 to 600, so one call covers
// cells that are cut off, cells that are kept and cells that are new.
TEST_F(ManagerTest, ResizingKeepsTheOverlapAndTheQueuedRequests)
{
   land->Resize(500, 500);
   // (299, 499) is the last cell of the overlap, and (300, 10) is in the first column to be cut
   // off.
   land->SetCellBlocked(299, 499, true);
   land->SetCellBlocked(300, 10, true);
   land->SetCellCost(5, 6, 9.0f);
   KVG::CCmpAI* const ai = Settler("Patient", 5.5f, 5.5f);
   ASSERT_TRUE(ai->RequestPath(40.5f, 40.5f));
   AIMan::Shared().ResizePathingGrids(300, 600);
   // The grid is looked up again by name instead of going through the pointer from SetUp, which
   // need not survive the resize.
   KVG::AIPathingGrid* const resized = KVG::AIPathingGrids::Shared().Find("land");
   EXPECT_EQ(resized->GetWidth(), 300u);
   EXPECT_EQ(resized->GetHeight(), 600u);
   EXPECT_TRUE(resized->IsCellBlocked(299, 499));
   EXPECT_FALSE(resized->IsCellBlocked(200, 550)) << "new rows are open";
   EXPECT_EQ(resized->GetCellCost(5, 6), 9.0f);
   // The queue holds owner ids, so a waiting request stays valid when the cells around it change.
   EXPECT_EQ(resized->GetRequestQueue(), (std::vector<S32>{S32(ai->GetOwner())}));
   AIMan::Shared().Update(0.032f);
   EXPECT_FALSE(PathingOf(ai)->IsWaiting()) << "served at the next tick";

   // Each pair has one bad value and one good one, 0 for the width and -1 for the height, so both
   // messages and both limits are covered.
   for (const auto& [x, y, text] : {std::tuple{0, 5, "sizeX = 0, an invalid size for the pathing grid."},
                                    std::tuple{5, -1, "sizeY = -1, an invalid size for the pathing grid."}}) {
      try {
         AIMan::Shared().ResizePathingGrids(x, y);
         ADD_FAILURE() << text;
      } catch (KVG::Exception* failure) {
         // Exceptions are thrown here as pointers, so the handler that catches one also has to
         // delete it.
         EXPECT_EQ(failure->GetInnerMessage(), text);
         delete failure;
      }
   }
   EXPECT_EQ(KVG::AIPathingGrids::Shared().Find("land")->GetWidth(), 300u)
      << "a refused size changes nothing";
}

// The simulation AI exists only when the settings name a definition in simobj. The settings loaded
// by SetUp do not, which is why it is null at first.
TEST_F(ManagerTest, TheSimulationAIIsClonedAndTakesMoveOrders)
{
   ASSERT_EQ(AIMan::Shared().GetSimulation(), nullptr);
   auto settings = hwtest::ParseSettings(
      aiManTest::ManagerSettings("<simobj>sim</simobj><happy_interval>4</happy_interval>"));
   // These settings are loaded over the ones from SetUp without a Destroy between, and the new
   // interval of 4 replaces the 10.
   AIMan::Shared().LoadFromXML(settings.get());
   ASSERT_NE(AIMan::Shared().GetSimulation(), nullptr);
   EXPECT_EQ(AIMan::Shared().GetHappinessInterval(), 4.0f);
   Con::evaluate("$moved = SimAI_MoveOrder(3, 4);");
   // The order returns -1 although it was accepted, as the queued cmd_move below shows. The result
   // cannot be used to tell success.
   EXPECT_STREQ(Con::getVariable("$moved"), "-1");
   const KVG::CCmpAI_Action* const order = Queued(AIMan::Shared().GetSimulation(), "cmd_move");
   ASSERT_NE(order, nullptr);
   EXPECT_EQ(order->params.x, 3.0f);
   EXPECT_EQ(order->params.y, 4.0f);
   AIMan::Shared().Destroy();
   EXPECT_EQ(AIMan::Shared().GetSimulation(), nullptr);
}

// Bare words such as walk and fly reach the script function as strings. The 4 is the priority from
// the actions section of the settings, and 0 stands for both an unknown and an empty name.
TEST_F(ManagerTest, TheActionPriorityIsZeroForUnknownActions)
{
   Con::evaluate("$p1 = kvgAIManGetActionPriority(walk); $p2 = kvgAIManGetActionPriority(fly);"
                 "$p3 = kvgAIManGetActionPriority(\"\");");
   EXPECT_STREQ(Con::getVariable("$p1"), "4");
   EXPECT_STREQ(Con::getVariable("$p2"), "0");
   EXPECT_STREQ(Con::getVariable("$p3"), "0");
}

TEST_F(ManagerTest, SelectedObjectsHearOnSelectAtTheNextUpdate)
{
   KVG::CCmpAI* const picked = Settler("Picked", 5.5f, 5.5f);
   Con::evaluate("function KVGameObj::onSelect(%this) { echo(\"selected\" SPC %this.getName()); }");
   // SetUp loads the settings without going through kvgBuildAISystem, so the test registers the
   // manager for its messages itself.
   AIMan::Shared().RegisterForMsgs();
   KVG::KVGameObjSelectMsg* const message = new KVG::KVGameObjSelectMsg;
   message->AddObjectId(S32(picked->GetOwner()));
   // The test holds a reference of its own while it queues the message and lets go afterwards.
   // From decRef on, the queue is what keeps the message alive, and the test must not touch it
   // again.
   message->incRef();
   AIMan::Shared().QueueMsg(message);
   message->decRef();
   Take();
   AIMan::Shared().Update(0.0f);
   EXPECT_EQ(Take(), (std::vector<std::string>{"selected Picked"})) << "even in a paused tick";
}

//------------------------------------------------------------------------------------------
// Disasters and the saved section

// Knows the disasters of a table: kind by id, bandits by attack.
class TableDisasters : public KVG::IAIDisasters
{
public:
   bool IsDisaster(SimObjectId id) override { return kinds.count(id) != 0; }
   // count() is asked first because operator[] on a map would add the missing id, and IsDisaster
   // would then answer true for it.
   S32 GetLiveKind(SimObjectId id) override { return kinds.count(id) ? kinds[id] : -1; }
   // An unknown attack gets an empty list here, so its count is 0.
   S32 GetBanditCount(SimObjectId attack) override { return S32(bandits[attack].size()); }
   // The index is not checked. It has to be below GetBanditCount at the time of the call, which a
   // DropBandit before it may have lowered.
   SimObjectId GetBandit(SimObjectId attack, S32 index) override { return bandits[attack][size_t(index)]; }
   // The bandits behind the dropped one move down, so the same index then names the next bandit.
   // The result is true while some are left; dropping the last one also ends the attack.
   bool DropBandit(SimObjectId attack, S32 index) override
   {
      bandits[attack].erase(bandits[attack].begin() + index);
      if (!bandits[attack].empty())
         return true;
      kinds.erase(attack);
      return false;
   }
   void RemoveAllBandits(SimObjectId attack) override
   {
      // The emptied list stays in the map and just the kind is erased, so a test can still look at
      // bandits[attack] after the attack has ended.
      bandits[attack].clear();
      kinds.erase(attack);
   }
   // The index is a place in the live list and the inverse of GetDisasterID. It is what stays
   // meaningful across a load, when ids may differ.
   S32 GetDisasterIndex(SimObjectId id) override
   {
      for (size_t i = 0; i < live.size(); ++i)
         if (live[i] == id)
            return S32(i);
      return -1;
   }
   SimObjectId GetDisasterID(S32 index) override
   {
      return index >= 0 && size_t(index) < live.size() ? live[size_t(index)] : 0;
   }

   std::map<SimObjectId, S32> kinds;
   std::map<SimObjectId, std::vector<SimObjectId>> bandits;
   // The order matters here, since the index in this list stands for a disaster in the saved
   // section. It is filled separately from kinds, and neither follows the other.
   std::vector<SimObjectId> live;
};

// Finds restored objects by the saved id they carry.
class SavedIds : public KVG::ISavedGame
{
public:
   SimObject* FindGameObject(S32 savedId) override
   {
      // The cast is unchecked, so a test may put nothing but game objects into the list. The list
      // does not own them.
      for (SimObject* object : objects)
         if (static_cast<KVG::KVGameObj*>(object)->GetSaveID() == savedId)
            return object;
      return nullptr;
   }
   std::vector<SimObject*> objects;
};

class SavedManagerTest : public ManagerTest
{
protected:
   bool Save(const char* file = "ai.sav")
   {
      KVG::FileStream out(file, false);
      const bool saved = AIMan::Shared().Save(out);
      // Close() comes first in the condition so that the file is closed even when saving failed.
      // Both have to succeed.
      return out.Close() && saved;
   }
   bool Load(const char* file = "ai.sav")
   {
      KVG::FileStream in(file, true);
      return AIMan::Shared().Load(in);
   }

   TableDisasters disasters;
   // Each service is declared after the object it points to. Members are destroyed in reverse
   // order, so the registration ends before its object does.
   hwtest::ScopedService<KVG::IAIDisasters> useDisasters{&disasters};
   SavedIds saved;
   hwtest::ScopedService<KVG::ISavedGame> useSaved{&saved};
};

TEST_F(SavedManagerTest, TheSectionRoundTrips)
{
   KVG::CCmpAI* const a = Settler("Flocker", 5.5f, 5.5f);
   KVG::CCmpAI* const b = Settler("Leaving", 6.5f, 5.5f);
   saved.objects = {Owner(a), Owner(b)};
   disasters.kinds = {{900, 2}, {901, 7}};
   disasters.live = {900, 901};
   AIMan& man = AIMan::Shared();
   // 901 is at index 1 of the live list. 555 is not in the table of kinds, so the manager does not
   // take it.
   man.AddDisaster(901);
   man.AddDisaster(555); // no disaster
   man.RemoveObjectFromPlay(b->GetOwner());
   man.CreateFlock()->AddMember(S32(a->GetOwner()));
   // The second flock has no members, which checks that an empty one is saved as well.
   man.CreateFlock();
   man.AddPendingClone(a->GetOwner(), "drunk");
   // This names the definition the settler already has. It would change nothing when applied, yet
   // it is a pending request and must come back.
   man.AddPendingClone(b->GetOwner(), "settler");
   // The id is noted before Destroy() drops the flocks, to show that loading restores the old id
   // instead of drawing a new one.
   const S32 firstFlock = man.GetFlocks()[0].GetId();
   ASSERT_TRUE(Save());

   man.Destroy();
   disasters.live = {901, 900}; // the live list is rebuilt in another order: the index holds
   ASSERT_TRUE(Load());
   EXPECT_EQ(man.GetPendingRemovals(), (std::vector<S32>{S32(b->GetOwner())}));
   ASSERT_EQ(man.GetFlocks().size(), 2u);
   EXPECT_EQ(man.GetFlocks()[0].GetId(), firstFlock);
   EXPECT_EQ(man.GetFlocks()[0].GetMembers(), (std::vector<S32>{S32(a->GetOwner())}));
   EXPECT_EQ(man.GetFlocks()[0].GetParam(0), 4.0f);
   EXPECT_EQ(man.GetFlocks()[0].GetParam(3), 0.0f);
   // 901 was saved as index 1. With the live list now {900, 901} reversed, index 1 is 900, so that
   // is the id the manager holds.
   EXPECT_EQ(man.GetDisasters(), (std::vector<SimObjectId>{900}));
   ASSERT_EQ(man.GetPendingClones().size(), 2u);
   EXPECT_EQ(man.GetPendingClones()[0].definition, "drunk");
   EXPECT_EQ(man.GetPendingClones()[1].objectId, b->GetOwner());
   EXPECT_EQ(man.GetPendingClones()[1].definition, "settler");
}

// Loading has to be all or nothing. The manager holds a request that differs from the saved one,
// and each damaged file must leave it as it is.
TEST_F(SavedManagerTest, ADamagedSectionIsRefusedAndChangesNothing)
{
   KVG::CCmpAI* const a = Settler("Kept", 5.5f, 5.5f);
   saved.objects = {Owner(a)};
   AIMan& man = AIMan::Shared();
   man.CreateFlock()->AddMember(S32(a->GetOwner()));
   man.AddPendingClone(a->GetOwner(), "drunk");
   ASSERT_TRUE(Save());
   // The file is read in binary so that the bytes changed below are exactly the ones that were
   // written.
   std::ifstream in(dir.path() + "/ai.sav", std::ios::binary);
   const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
   man.Destroy();
   // The saved request asks for "drunk" and this one for "settler", so the name shows which of the
   // two is in the list after a refused load.
   man.AddPendingClone(a->GetOwner(), "settler");

   auto write = [&](const std::string& bytes) {
      // The stream is closed when the lambda returns, so the bytes are on disk before Load opens
      // the file. Each call replaces the content before it.
      std::ofstream out(dir.path() + "/bad.sav", std::ios::binary);
      out << bytes;
   };
   std::string wrongMarker = whole;
   // A single flipped bit in the last byte leaves the length and all the lists intact, so the end
   // marker alone gives the damage away.
   wrongMarker[wrongMarker.size() - 1] ^= 0x10;
   std::string hugeCount = whole;
   // Whichever byte of the count this is, the count becomes at least 127, while the file holds one
   // flock.
   hugeCount[4] = '\x7f'; // the flock count
   // The four cases are an end cut off by two bytes, a wrong marker, a count beyond the data and
   // an empty file.
   for (const std::string& bad : {whole.substr(0, whole.size() - 2), wrongMarker, hugeCount, std::string()}) {
      write(bad);
      EXPECT_FALSE(Load("bad.sav")) << bad.size();
      EXPECT_TRUE(man.GetFlocks().empty());
      ASSERT_EQ(man.GetPendingClones().size(), 1u);
      EXPECT_EQ(man.GetPendingClones()[0].definition, "settler") << "the lists stay as they were";
   }
}

class BanditTargetTest : public SavedManagerTest
{
protected:
   void SetUp() override
   {
      SavedManagerTest::SetUp();
      // The building component has to be registered with this test's manager before Building() can
      // create one from its datablock.
      KVG::CCmpBuilding::RegisterComponent(*manager);
      Con::evaluate("datablock KVGameObjData(Bank) {}; datablock KVGameObjData(Shop) {};"
                    "datablock CCmpBuildingData(BanditTestBuilding) {};"
                    "datablock CCmpBuildingData(BanditTestShed) { flammable = false; };");
   }
   // A building of the kind; producing unless told otherwise.
   SimObjectId Building(const char* kind, Point3F at, S32 team = 1, bool producing = true,
                        const char* data = "BanditTestBuilding")
   {
      Con::evaluate((std::string("$b = new KVGameObj() { dataBlock = ") + kind +
                     "; teamNumber = " + std::to_string(team) + "; };")
                       .c_str());
      // The id travels through the script variable $b, because the object is created by script and
      // has no name to find it by.
      const SimObjectId id = SimObjectId(Con::getIntVariable("$b"));
      KVG::GameObjectFromId(id)->setPosition(at);
      KVG::IComponent* const made = manager->CreateComponent(Sim::findObject<KVG::IDataComponentData>(data));
      EXPECT_TRUE(made && manager->AddComponentToObject(id, made));
      // Without this the building stays in its starting state, which does not count as producing.
      if (producing)
         dynamic_cast<KVG::ICmpBuilding*>(made)->ForceState(KVG::ICmpBuilding::Production);
      return id;
   }
   SimObjectId TargetOf(KVG::CCmpAI* bandit)
   {
      const KVG::CCmpAI_Action* const attack = Queued(bandit, "bandit_attack");
      // 0 means that the bandit has no attack queued, so comparing the result with a real building
      // also covers a missing order.
      return attack ? SimObjectId(attack->params.target) : 0;
   }
};

// Each of the four shops fails just one condition for a target: team, position, production or
// flammability. With none left, the attack is ended and its bandits are dropped.
TEST_F(BanditTargetTest, AnAttackWithoutPlayerBuildingsLosesItsBandits)
{
   KVG::CCmpAI* const one = Settler("Bandit1", 1.5f, 1.5f, 3);
   Building("Shop", Point3F(20, 20, 0), 2);                         // not the player's
   Building("Shop", Point3F(0, 0, 0));                              // at the origin
   Building("Shop", Point3F(25, 20, 0), 1, false);                  // not producing
   Building("Shop", Point3F(30, 20, 0), 1, true, "BanditTestShed"); // cannot burn
   disasters.kinds = {{700, KVG::IAIDisasters::kBanditAttack}};
   disasters.bandits = {{700, {one->GetOwner()}}};
   // Adding the attack is enough to make the manager look for targets; ChooseBanditTarget is not
   // called here.
   AIMan::Shared().AddDisaster(700);
   EXPECT_TRUE(disasters.bandits[700].empty());
   EXPECT_EQ(disasters.kinds.count(700), 0u) << "the attack ended";
   EXPECT_TRUE(one->GetQueue().empty());
}

// One draw modulo 3 decides for the whole group: 1 sends all bandits to the bank, while 0 and 2
// let each pick any producing building, the bank included.
TEST_F(BanditTargetTest, BanditsGoForTheBankTogetherOrEachForAnyBuilding)
{
   const SimObjectId bank = Building("Bank", Point3F(10, 10, 0));
   const SimObjectId shopA = Building("Shop", Point3F(20, 10, 0));
   const SimObjectId shopB = Building("Shop", Point3F(30, 10, 0));
   Building("Shop", Point3F(40, 10, 0), 1, false);
   KVG::CCmpAI* const one = Settler("Bandit1", 1.5f, 1.5f, 3);
   KVG::CCmpAI* const two = Settler("Bandit2", 2.5f, 1.5f, 3);
   std::set<S32> draws;
   // Seeds are tried until 0, 1 and 2 have all been drawn, so both branches run whatever the
   // generator yields for a given seed.
   for (U32 seed = 1; draws.size() < 3 && seed < 100; ++seed) {
      dSrand(seed);
      const S32 r = dRand() % 3;
      draws.insert(r);
      // The orders of the round before are removed, since TargetOf() reads the first bandit_attack
      // it finds.
      while (!one->GetQueue().empty())
         one->PopFrontAction();
      while (!two->GetQueue().empty())
         two->PopFrontAction();
      // A bandit whose object is gone is dropped and the next one takes its place.
      disasters.kinds = {{700, KVG::IAIDisasters::kBanditAttack}};
      // The missing object is at the front. Once it is dropped, the first real bandit moves to
      // index 0 and must not be skipped. The table is filled anew each round because the drop
      // changes it.
      disasters.bandits = {{700, {99999, one->GetOwner(), two->GetOwner()}}};
      // Seeding again makes the manager's first draw the same number as the r taken above.
      dSrand(seed);
      AIMan::Shared().ChooseBanditTarget(700);
      EXPECT_EQ(disasters.bandits[700].size(), 2u);
      if (r == 1) {
         EXPECT_EQ(TargetOf(one), bank) << seed;
         EXPECT_EQ(TargetOf(two), bank) << seed;
      } else {
         for (KVG::CCmpAI* const bandit : {one, two}) {
            const SimObjectId target = TargetOf(bandit);
            EXPECT_TRUE(target == bank || target == shopA || target == shopB) << seed << " " << target;
         }
      }
   }
   // Fails if the seeds ran out before each of the three draws was seen, in which case a branch
   // might have gone unchecked.
   EXPECT_EQ(draws.size(), 3u);
}

} // namespace
