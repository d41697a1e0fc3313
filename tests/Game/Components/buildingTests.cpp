// The building component: its states, production, workforce, status and fire, what reaches
// the client ghost, and its saved record.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Game/Components/com_ccmpbuilding.h"
#include "Game/Message/ms_gameobjmsg.h"
#include "Game/World/Object/go_gameobjservices.h"
#include "Game/World/ObjectSystem/os_isavedgame.h"
#include "engine/console/console.h"
#include "engine/sim/simBase.h"
#include "src/kvFileStream.h"
#include "tests/Game/Components/buildingTestSupport.h"
#include "tests/support/localPair.h"
#include "tests/support/scopedService.h"

namespace buildingTest {

namespace {

using Lines = std::vector<std::string>;

// Runs the building's Update the given number of times with a fixed tick of 0.032 seconds. The
// tests use it to tell a requested state from an entered one: SetState takes effect in a later
// Update, so nothing is echoed until a step runs.
void Step(KVG::ICmpBuilding* building, S32 times = 1)
{
   for (S32 i = 0; i < times; i++)
      building->Update(0.032f, nullptr);
}

// Creating by the bare name gives null because the component takes its setup from a datablock. The
// same component type works through MakeBuilding, which attaches it to an owner, and the object
// manager then recognises that owner's id as a building.
TEST_F(BuildingTest, RegistrationMakesBuildingsByKindName)
{
   // A building needs its datablock.
   EXPECT_EQ(manager->CreateComponent("Building"), nullptr);
   KVG::CCmpBuilding* building = MakeBuilding();
   ASSERT_NE(building, nullptr);
   EXPECT_EQ(building->GetComponentID(), KVG::CID_BUILDING);
   EXPECT_STREQ(building->getName(), "BuildingServer");
   EXPECT_TRUE(manager->IsBuilding(building->GetOwner()));
}

// A state request is acted on at the next Update. The step that sees the request runs the old
// state's exit and the new state's enter, and the step after it runs the new state's update. Six
// steps over three states therefore give eight lines, with the first exit echoed in the third
// step.
TEST_F(BuildingTest, StatesRunEachCallbackOnceInOrder)
{
   KVG::CCmpBuilding* building = MakeBuilding();
   ASSERT_NE(building, nullptr);
   // With no state requested yet, Update still calls a script callback, the one for having no
   // state.
   Step(building);
   EXPECT_EQ(Take(), Lines({"onNoStateUpdate"}));
   building->SetState(KVG::ICmpBuilding::Construction);
   Step(building, 2);
   building->SetState(KVG::ICmpBuilding::Production);
   Step(building, 2);
   building->SetState(KVG::ICmpBuilding::Destruction);
   Step(building, 2);
   EXPECT_EQ(Take(),
             Lines({"onConstructionEnter", "onConstructionUpdate", "onConstructionExit", "onProductionEnter",
                    "onProductionUpdate", "onProductionExit", "onDestructionEnter", "onDestructionUpdate"}));
   // A request taken back within one step changes nothing.
   building->SetState(KVG::ICmpBuilding::Production);
   // Only the latest request counts when the step compares it with the current state. Asking for
   // Production and then Destruction again leaves them equal, so neither exit nor enter runs and
   // the step is a plain update.
   building->SetState(KVG::ICmpBuilding::Destruction);
   Step(building);
   EXPECT_EQ(Take(), Lines({"onDestructionUpdate"}));
   // A forced state runs no exit or enter.
   building->ForceState(KVG::ICmpBuilding::Production);
   // ForceState has already made Production current, so this step finds no pending change and goes
   // straight to the update callback. Code that relies on the enter script must go through
   // SetState instead.
   Step(building);
   EXPECT_EQ(Take(), Lines({"onProductionUpdate"}));
   EXPECT_EQ(building->GetState(), KVG::ICmpBuilding::Production);
}

TEST_F(BuildingTest, ProductionCarriesFractionsOverTicks)
{
   struct Case
   {
      // The multiplier given to SetProductionRate. At 1.0 a settler in this kind of building
      // brings 2 gold a tick, so 2 settlers at 0.25 bring 4 * 0.25 = 1.
      F32 rate;
      S32 employees;
      std::vector<S32> paid; // gold per tick
   } cases[] = {
      {1.0f, 2, {4, 4, 4}},     {1.0f, 1, {2, 2, 2}},     {1.0f, 0, {0, 0, 0}},
      {0.75f, 1, {1, 2, 1, 2}}, {0.25f, 2, {1, 1, 1, 1}}, {0.3f, 1, {0, 1, 0, 1, 1}},
   };
   for (const Case& c : cases) {
      // A new building for each case starts with no carried fraction, so the rest left over by one
      // case cannot shift the payments of the next.
      KVG::CCmpBuilding* building = MakeBuilding();
      ASSERT_NE(building, nullptr);
      building->SetProductionRate(c.rate);
      for (S32 i = 0; i < c.employees; i++)
         ASSERT_TRUE(building->AddEmployee(MakeSettler()));
      for (std::size_t t = 0; t < c.paid.size(); t++) {
         // The player's gold is shared by all the cases and keeps growing, so a tick is judged by
         // the difference it makes and not by the total.
         const S64 before = Cap(1)->GetCount();
         building->ProduceResources(false);
         EXPECT_EQ(Cap(1)->GetCount() - before, c.paid[t])
            << "rate " << c.rate << " employees " << c.employees << " tick " << t;
      }
   }
}

// Follows one building through its factors. Two settlers give 4 gold, a boost of 0.5 adds half to
// make 6, and a boost of 0 returns the kind to unboosted. The boost is stored per datablock, not
// per building, which is why the script asks TestHouse itself whether it is boosted.
TEST_F(BuildingTest, ProductionTickShowsAmountsAndAppliesFactors)
{
   KVG::CCmpBuilding* building = MakeBuilding();
   ASSERT_NE(building, nullptr);
   building->AddEmployee(MakeSettler());
   building->AddEmployee(MakeSettler());
   // Drops whatever adding the settlers printed, so that the next comparison holds the production
   // line alone.
   Take();
   building->ProduceResources(false);
   EXPECT_EQ(Take(), Lines({"SendProduction 4 0 0 0 1"}));
   EXPECT_EQ(building->GetTrueProduction(1), 4);

   KVG::BuildingProduction::Get().SetBoost(building->GetBuildingData(), 0.5f);
   building->ProduceResources(false);
   EXPECT_EQ(building->GetLastShownAmounts()[0], 6);
   EXPECT_EQ(Take(), Lines({"SendProduction 6 0 0 0 1"}));
   EXPECT_STREQ(Con::evaluate("return TestHouse.isBoosted();"), "1");

   KVG::BuildingProduction::Get().SetBoost(building->GetBuildingData(), 0.0f);
   EXPECT_STREQ(Con::evaluate("return TestHouse.isBoosted();"), "0");
   // Gold is the one resource this building was paying. Once it is stopped there is no amount to
   // show, and the tick sends no line at all instead of a line of zeros.
   building->StopProduce(1);
   building->ProduceResources(false);
   EXPECT_EQ(Take(), Lines());
}

// One special setting is held at a time, made of a kind, a resource and a factor. With one settler
// the base is 2 gold, so factor 3 gives 6. Naming another kind replaces the setting and the house
// falls back to 2, and a setting for resource 2 leaves resource 1 alone.
TEST_F(BuildingTest, SpecialProductionScalesOneResourceOfOneKind)
{
   KVG::CCmpBuilding* building = MakeBuilding();
   ASSERT_NE(building, nullptr);
   building->AddEmployee(MakeSettler());
   Con::evaluate("setSpecialProduction(TestHouse, 1, 3);");
   EXPECT_EQ(building->GetProductionAmount(1), 6);
   Con::evaluate("setSpecialProduction(NoSuchKind, 1, 5);");
   EXPECT_EQ(building->GetProductionAmount(1), 2);
   Con::evaluate("setSpecialProduction(TestHouse, 2, 3);");
   EXPECT_EQ(building->GetProductionAmount(1), 2);
}

// The mill wants 10 wood and the player has 5, so the consumption is satisfied by 5 / 10 = 0.5.
// That factor scales the output, 10 * 0.5 = 5 gold, while the 5 wood on hand is used up and the
// stock stops at 0 instead of going negative.
TEST_F(BuildingTest, ShortStockOfAConsumedResourceHalvesProduction)
{
   Con::evaluate("datablock CCmpBuildingData(TestMill) { employeeMax = 1; produceGold = \"10\"; "
                 "consumeWood = \"10\"; };");
   KVG::CCmpBuilding* building = MakeBuilding("TestMill");
   ASSERT_NE(building, nullptr);
   // The starting wood comes from the fixture. The factor of one half below depends on it, so a
   // change there must stop the test here rather than show up as a wrong factor.
   ASSERT_EQ(Cap(2)->GetCount(), 5);
   EXPECT_FLOAT_EQ(building->GetConsumptionSatisfaction(0), 0.5f);
   building->ProduceResources(false);
   EXPECT_EQ(Cap(1)->GetCount(), 5);
   EXPECT_EQ(Cap(2)->GetCount(), 0);
}

// The argument of ProduceResources forces a tick. Forcing gets past the hold on the TestStop kind,
// which pays 0 unforced and 2 forced, but it does not get past ownership: the building of team 2
// adds nothing to the player's gold even when forced.
TEST_F(BuildingTest, OnlyThePlayersBuildingsProduceAndTrainStopsOnlyWhenForced)
{
   KVG::CCmpBuilding* other = MakeBuilding("TestHouse", 2);
   ASSERT_NE(other, nullptr);
   other->AddEmployee(MakeSettler());
   other->ProduceResources(true);
   EXPECT_EQ(Cap(1)->GetCount(), 0);

   KVG::CCmpBuilding* stop = MakeBuilding("TestStop");
   ASSERT_NE(stop, nullptr);
   stop->AddEmployee(MakeSettler());
   stop->ProduceResources(false);
   EXPECT_EQ(Cap(1)->GetCount(), 0);
   stop->ProduceResources(true);
   EXPECT_EQ(Cap(1)->GetCount(), 2);
}

// Adding reports whether the id was taken, and a full list or an id without a character component
// gives false. Removing reports the index that was freed, or -1 when the id is not in the list.
// The last entry fills the gap, so an index into a list is not stable across a removal.
TEST_F(BuildingTest, WorkforceLimitsAndSwapInRemoval)
{
   KVG::CCmpBuilding* building = MakeBuilding();
   ASSERT_NE(building, nullptr);
   // The declarations run from left to right, so a, b and c are three separate settlers made in
   // that order. The first two fill both employee places and the third finds none free.
   const SimObjectId a = MakeSettler(), b = MakeSettler(), c = MakeSettler();
   EXPECT_TRUE(building->AddEmployee(a));
   EXPECT_TRUE(building->AddEmployee(b));
   EXPECT_FALSE(building->AddEmployee(c));
   EXPECT_EQ(building->GetEmployeeCount(), 2);
   // Ids that name no character are refused.
   Con::evaluate("$plain = new KVGameObj() { dataBlock = TestHouseObj; };");
   // This object exists but carries no character component, while 999999 in the next check names
   // no object. Both are refused in the same way.
   EXPECT_FALSE(building->AddTenant(SimObjectId(Con::getIntVariable("$plain"))));
   EXPECT_FALSE(building->AddTenant(999999));
   EXPECT_TRUE(building->AddTenant(a));
   EXPECT_TRUE(building->AddTenant(b));
   EXPECT_TRUE(building->AddHider(c));
   EXPECT_FALSE(building->AddHider(a));

   // Clearing the list must also free its places, which adding the same two settlers again shows.
   building->RemoveAllTenants();
   EXPECT_TRUE(building->AddTenant(a));
   EXPECT_TRUE(building->AddTenant(b));
   EXPECT_EQ(building->RemoveTenant(a), 0);
   // Settler a was at index 0 and b at 1. Taking a out moves b to index 0 and leaves one entry, so
   // index 1 is now past the end.
   EXPECT_EQ(building->GetTenant(0), b);
   EXPECT_EQ(building->RemoveTenant(a), -1);
   // An index below zero or past the count gives id 0, which callers can take as nobody.
   EXPECT_EQ(building->GetTenant(-1), 0u);
   EXPECT_EQ(building->GetTenant(1), 0u);
}

// Two entries cannot tell a swap from a shift, so this needs three. From a, b, c the removal of a
// gives c, b: the last entry jumps into the hole and the middle one stays where it was. A shift
// would have given b, c.
TEST_F(BuildingTest, RemovingTheFirstOfThreeMovesTheThirdIntoItsPlace)
{
   Con::evaluate("datablock CCmpBuildingData(TestHall) { employeeMax = 3; };");
   KVG::CCmpBuilding* building = MakeBuilding("TestHall");
   ASSERT_NE(building, nullptr);
   const SimObjectId a = MakeSettler(), b = MakeSettler(), c = MakeSettler();
   building->AddEmployee(a);
   building->AddEmployee(b);
   building->AddEmployee(c);
   building->RemoveEmployee(a);
   EXPECT_EQ(building->GetEmployee(0), c);
   EXPECT_EQ(building->GetEmployee(1), b);
   EXPECT_EQ(building->GetEmployeeCount(), 2);
}

// The produce is dropped by script when the count of employees falls to zero, but only if a
// produce is set. The first round has none and stays silent, and the second has wheat and calls
// removeProduce once.
TEST_F(BuildingTest, TheLastEmployeeLeavingEndsTheProduce)
{
   KVG::CCmpBuilding* building = MakeBuilding();
   ASSERT_NE(building, nullptr);
   const SimObjectId a = MakeSettler();
   building->AddEmployee(a);
   building->RemoveEmployee(a);
   EXPECT_EQ(Take(), Lines());
   building->SetProduce("wheat");
   building->AddEmployee(a);
   building->RemoveEmployee(a);
   EXPECT_EQ(Take(), Lines({"removeProduce"}));
}

// The size of the lists comes from the datablock. Going from a maximum of 3 to 1 with three
// employees does not keep the first one: the list is emptied, and the new limit holds from there,
// so one settler fits and the second is refused.
TEST_F(BuildingTest, ANewDatablockEmptiesTheListsWithItsMaxima)
{
   Con::evaluate("datablock CCmpBuildingData(TestHut) { employeeMax = 1; };");
   Con::evaluate("datablock CCmpBuildingData(TestHall) { employeeMax = 3; };");
   KVG::CCmpBuilding* building = MakeBuilding("TestHall");
   ASSERT_NE(building, nullptr);
   for (S32 i = 0; i < 3; i++)
      building->AddEmployee(MakeSettler());
   ASSERT_TRUE(building->setDataBlock(Sim::findObject<KVG::ICmpBuildingData>("TestHut")));
   EXPECT_EQ(building->GetEmployeeCount(), 0);
   EXPECT_TRUE(building->AddEmployee(MakeSettler()));
   EXPECT_FALSE(building->AddEmployee(MakeSettler()));
   EXPECT_EQ(building->GetEmployeeCount(), 1);
}

// Status 0 stands for having no other status and is worked out, not stored: it is true at the
// start, false while 2 is set and true again after ClearAllStatus. Setting or clearing it echoes
// nothing. Setting 2 a second time changes nothing and so is not reported either.
TEST_F(BuildingTest, StatusFlagsReportEachChange)
{
   KVG::CCmpBuilding* building = MakeBuilding();
   ASSERT_NE(building, nullptr);
   EXPECT_TRUE(building->HasStatus(0));
   building->SetStatus(0);
   building->ClearStatus(0);
   building->SetStatus(2);
   building->SetStatus(2);
   EXPECT_EQ(Take(), Lines({"onStatusChange 2 1"}));
   EXPECT_FALSE(building->HasStatus(0));
   building->ClearStatus(2);
   building->SetStatus(1);
   building->SetStatus(5);
   // Drops the lines for clearing 2 and setting 1 and 5, so what follows comes from
   // ClearAllStatus, which reports each status it turns off in rising order.
   Take();
   building->ClearAllStatus();
   EXPECT_EQ(Take(), Lines({"onStatusChange 1 0", "onStatusChange 5 0"}));
   EXPECT_TRUE(building->HasStatus(0));
}

// The scripts hear about the start and the end of a fire, not about changes in strength. Catching
// 5, adding 0 and putting out 2 leaves 3 and one onCatchFire. Putting out 10 more stops at 0 and
// gives one onExtinguishFire, and putting out a fire that is not burning gives none.
TEST_F(BuildingTest, FireBurnsAndIsPutOut)
{
   KVG::CCmpBuilding* building = MakeBuilding();
   ASSERT_NE(building, nullptr);
   EXPECT_TRUE(building->IsFlammable());
   building->ExtinguishFire(1);
   EXPECT_EQ(Take(), Lines());
   building->CatchFire(5);
   building->CatchFire(0);
   building->ExtinguishFire(2);
   EXPECT_FLOAT_EQ(building->GetFireStrength(), 3.0f);
   EXPECT_TRUE(building->IsOnFire());
   building->ExtinguishFire(10);
   EXPECT_FLOAT_EQ(building->GetFireStrength(), 0.0f);
   building->ExtinguishFire(10);
   EXPECT_EQ(Take(), Lines({"onCatchFire", "onExtinguishFire"}));

   KVG::CCmpBuilding* shed = MakeBuilding("TestShed");
   ASSERT_NE(shed, nullptr);
   // The shed's kind is not flammable, so the call is ignored: no strength is stored and no script
   // runs.
   shed->CatchFire(5);
   EXPECT_FALSE(shed->IsOnFire());
   EXPECT_FALSE(shed->IsFlammable());
   EXPECT_EQ(Take(), Lines());
}

// The return value tells the sender whether the component dealt with the message. Type 12 comes
// back as not handled and prints nothing, while type 10 is handled by running the destroy script.
TEST_F(BuildingTest, OnlyDestroyAndQuitMessagesAreHandled)
{
   KVG::CCmpBuilding* building = MakeBuilding();
   ASSERT_NE(building, nullptr);
   KVG::KVMsg other(12);
   EXPECT_EQ(building->HandleMessage(&other), KVG::IComponent::MsgNotHandled);
   KVG::KVMsg destroyed(10);
   EXPECT_EQ(building->HandleMessage(&destroyed), KVG::IComponent::MsgHandled);
   EXPECT_EQ(Take(), Lines({"onDestroyMsg"}));
}

// The building owns the props added to it: destroying the component deletes both script objects,
// so nothing else may count on them afterwards. An id that names no object is not stored, which
// keeps the count at 2.
TEST_F(BuildingTest, PropsGoWithTheBuilding)
{
   KVG::CCmpBuilding* building = MakeBuilding();
   ASSERT_NE(building, nullptr);
   Con::evaluate("$p1 = new ScriptObject(); $p2 = new ScriptObject();");
   const S32 p1 = Con::getIntVariable("$p1"), p2 = Con::getIntVariable("$p2");
   building->AddProp(SimObjectId(p1), 0);
   building->AddProp(SimObjectId(p2), 1);
   building->AddProp(999999, 1);
   EXPECT_EQ(building->GetPropCount(), 2);
   EXPECT_EQ(building->GetProp(5), 0u);
   manager->DestroyComponent(building);
   EXPECT_EQ(Sim::findObject(SimObjectId(p1)), nullptr);
   EXPECT_EQ(Sim::findObject(SimObjectId(p2)), nullptr);
}

// The record refers to settlers by save id, and loading turns those back into live objects through
// the installed saved game. The second half feeds damaged records to a building that already holds
// good values and checks that a refusal leaves them in place.
TEST_F(BuildingTest, SavedRecordRoundTripsAndADamagedOneIsRefused)
{
   buildingTest::TestSavedGame saved;
   // Declared after the saved game it points to, so it is destroyed first and does not outlive
   // that object.
   hwtest::ScopedService<KVG::ISavedGame> install(&saved);
   KVG::CCmpBuilding* building = MakeBuilding();
   ASSERT_NE(building, nullptr);
   const SimObjectId a = MakeSettler(), b = MakeSettler();
   for (const SimObjectId id : {a, b}) {
      KVG::KVGameObj* settler = KVG::GameObjectFromId(id);
      // A save id of 0 or less would make a poor key for the lookup, so the test stops here if the
      // object has none.
      ASSERT_GT(settler->GetSaveID(), 0);
      saved.objects[settler->GetSaveID()] = id;
   }
   building->AddEmployee(a);
   building->AddEmployee(b);
   building->SetStatus(1);
   building->SetStatus(4);
   building->SetState(KVG::ICmpBuilding::Production);
   building->SetProduce("wheat");
   building->SetBuilder(a);
   building->CatchFire(2);
   {
      KVG::FileStream out(KVG::String((dir.path() + "/building.sav").c_str()), false);
      ASSERT_TRUE(building->SaveToFile(out));
      // The file is closed, with its result checked, before the load opens the same path, so the
      // reader sees the whole record.
      ASSERT_TRUE(out.Close());
   }
   KVG::CCmpBuilding* loaded = MakeBuilding();
   ASSERT_NE(loaded, nullptr);
   {
      KVG::FileStream in(KVG::String((dir.path() + "/building.sav").c_str()), true);
      ASSERT_TRUE(loaded->LoadFromFile(in));
   }
   EXPECT_EQ(loaded->GetEmployeeCount(), 2);
   EXPECT_EQ(loaded->GetEmployee(0), a);
   EXPECT_EQ(loaded->GetEmployee(1), b);
   EXPECT_TRUE(loaded->HasStatus(1));
   EXPECT_TRUE(loaded->HasStatus(4));
   // The load is judged by the requested state, since no Update has run on this building that
   // could have entered it.
   EXPECT_EQ(loaded->GetNextState(), KVG::ICmpBuilding::Production);
   EXPECT_STREQ(loaded->GetProduce(), "wheat");
   EXPECT_EQ(loaded->GetBuilder(), a);
   EXPECT_FLOAT_EQ(loaded->GetFireStrength(), 2.0f);

   // Counts the lists or the file cannot hold are refused and store nothing.
   for (const S32 count : {3, -1, 0x7FFFFFFF}) {
      {
         KVG::FileStream out(KVG::String((dir.path() + "/bad.sav").c_str()), false);
         out.WriteInt(0);
         out.WriteInt(0);
         out.WriteInt(count);
         ASSERT_TRUE(out.Close());
      }
      KVG::FileStream in(KVG::String((dir.path() + "/bad.sav").c_str()), true);
      EXPECT_FALSE(loaded->LoadFromFile(in)) << count;
      EXPECT_EQ(loaded->GetEmployeeCount(), 2) << count;
   }
   // A record cut short is refused too.
   {
      KVG::FileStream out(KVG::String((dir.path() + "/short.sav").c_str()), false);
      out.WriteInt(0);
      out.WriteInt(0);
      out.WriteInt(0);
      // The empty employee list before this is valid, so the load gets further than in the loop
      // above and fails when the data ends. The state read from the start of the record must still
      // not replace Production.
      out.WriteInt(1);
      ASSERT_TRUE(out.Close());
   }
   KVG::FileStream in(KVG::String((dir.path() + "/short.sav").c_str()), true);
   EXPECT_FALSE(loaded->LoadFromFile(in));
   EXPECT_EQ(loaded->GetNextState(), KVG::ICmpBuilding::Production);
}

// Changes made on the server building must show up on its ghost after a few network steps. Ids
// differ between the two sides, so the employee and the builder are compared with the id of the
// settler's own ghost, not with the server's settler.
TEST_F(BuildingTest, ChangesReachTheClientGhost)
{
   GameConnection* client = nullptr;
   GameConnection* server = nullptr;
   hwtest::connectLocalPair(client, server);
   KVG::CCmpBuilding* building = MakeBuilding();
   ASSERT_NE(building, nullptr);
   const SimObjectId settler = MakeSettler();
   // The building and the settler need these steps to get ghosts. Before that, resolving the index
   // would not give the client's copy.
   hwtest::networkSteps(4);
   KVG::CCmpBuilding* ghost =
      dynamic_cast<KVG::CCmpBuilding*>(client->resolveGhost(server->getGhostIndex(building)));
   ASSERT_NE(ghost, nullptr);
   EXPECT_STREQ(ghost->getName(), "BuildingClient");
   EXPECT_EQ(ghost->GetEmployeeMax(), 2);
   // Drops what was echoed while the ghost was being made, so the client lines looked for below
   // belong to the changes that follow.
   Take();

   building->AddEmployee(settler);
   building->AddEmployee(MakeSettler());
   building->SetState(KVG::ICmpBuilding::Construction);
   building->SetStatus(4);
   building->CatchFire(3);
   building->SetRepair(true);
   building->SetBuilder(settler);
   hwtest::networkSteps(4);
   EXPECT_EQ(ghost->GetNextState(), KVG::ICmpBuilding::Construction);
   EXPECT_TRUE(ghost->HasStatus(4));
   EXPECT_FLOAT_EQ(ghost->GetFireStrength(), 3.0f);
   EXPECT_TRUE(ghost->IsUnderRepair());
   EXPECT_EQ(ghost->GetEmployeeCount(), 2);
   EXPECT_EQ(ghost->GetTrueProduction(1), 4);
   NetObject* settlerGhost = client->resolveGhost(server->getGhostIndex(Sim::findObject<NetObject>(settler)));
   ASSERT_NE(settlerGhost, nullptr);
   EXPECT_EQ(ghost->GetEmployee(0), settlerGhost->getId());
   EXPECT_EQ(ghost->GetBuilder(), settlerGhost->getId());
   // Server and client echo into the same list and their order depends on the packets, so the
   // client lines are searched for instead of comparing the whole list.
   const Lines seen = Take();
   EXPECT_NE(std::find(seen.begin(), seen.end(), "client onStatusChange 4 1"), seen.end());
   EXPECT_NE(std::find(seen.begin(), seen.end(), "client onEmployeeChange"), seen.end());

   // A forced state arrives whole.
   building->ForceState(KVG::ICmpBuilding::Production);
   // SetState gave the ghost a next state to move to. ForceState is checked through GetState, with
   // no Update run on the ghost by the test itself.
   hwtest::networkSteps(2);
   EXPECT_EQ(ghost->GetState(), KVG::ICmpBuilding::Production);
}

// The first count takes buildings of the same kind and team that are in Production: first and
// second, but not the one still without a state nor the one of team 2. The second count is over
// different produce names and needs employees, so it stays 0 until each of the three has a
// settler.
TEST_F(BuildingTest, CountsOfProducingBuildings)
{
   KVG::CCmpBuilding* first = MakeBuilding();
   KVG::CCmpBuilding* second = MakeBuilding();
   KVG::CCmpBuilding* building = MakeBuilding();
   KVG::CCmpBuilding* foreign = MakeBuilding("TestHouse", 2);
   ASSERT_TRUE(first && second && building && foreign);
   for (KVG::CCmpBuilding* b : {first, second, foreign})
      b->ForceState(KVG::ICmpBuilding::Production);
   EXPECT_EQ(first->GetDuplicateCount(), 2);
   first->SetProduce("Wheat");
   second->SetProduce("wheat");
   building->SetProduce("corn");
   building->ForceState(KVG::ICmpBuilding::Production);
   EXPECT_EQ(first->GetUniqueProduceCount(), 0);
   for (KVG::CCmpBuilding* b : {first, second, building})
      b->AddEmployee(MakeSettler());
   // Names are told apart by case once they are known produce.
   EXPECT_EQ(first->GetUniqueProduceCount(), 3);
   // Turnip is not a known produce here, so second drops out of the count and Wheat and corn
   // remain.
   second->SetProduce("turnip");
   EXPECT_EQ(first->GetUniqueProduceCount(), 2);
}

// Boosts are saved by kind, and a kind may be gone by the time of loading. Its entry is skipped
// and the rest still loads with success, so one boost out of two comes back.
TEST_F(BuildingTest, ProductionSettingsRoundTripAndSkipUnknownKinds)
{
   Con::evaluate("datablock CCmpBuildingData(TestGone) { employeeMax = 1; };");
   KVG::BuildingProduction& settings = KVG::BuildingProduction::Get();
   settings.goldRate = 2.0f;
   settings.waterRate = 0.5f;
   settings.SetBoost(Sim::findObject<KVG::ICmpBuildingData>("TestHouse"), 0.25f);
   settings.SetBoost(Sim::findObject<KVG::ICmpBuildingData>("TestGone"), 1.0f);
   const KVG::String path((dir.path() + "/rates.sav").c_str());
   {
      KVG::FileStream out(path, false);
      ASSERT_TRUE(KVG::SaveBuildingProductionRates(out));
      ASSERT_TRUE(out.Close());
   }
   // Without the reset the old values would still be in place and the checks after loading would
   // pass even if nothing had been read.
   settings.ResetAll();
   Sim::findObject("TestGone")->deleteObject();
   {
      KVG::FileStream in(path, true);
      EXPECT_TRUE(KVG::LoadBuildingProductionRates(in));
   }
   EXPECT_FLOAT_EQ(settings.goldRate, 2.0f);
   EXPECT_FLOAT_EQ(settings.waterRate, 0.5f);
   ASSERT_EQ(settings.boosts.size(), 1u);
   EXPECT_FLOAT_EQ(settings.BoostOf(Sim::findObject<KVG::ICmpBuildingData>("TestHouse")), 0.25f);

   {
      KVG::FileStream out(path, false);
      for (S32 i = 0; i < 4; i++)
         out.WriteFloat(1.0f);
      // This is the number of boosts, which follows the four rates. No such number of entries can
      // be in the file, so the load must fail on the count.
      out.WriteInt(0x7FFFFFFF);
      ASSERT_TRUE(out.Close());
   }
   KVG::FileStream in(path, true);
   EXPECT_FALSE(KVG::LoadBuildingProductionRates(in));
}

// An employee list can arrive before the ghosts of the settlers it names. The list must then stay
// empty and be filled in later, while other changes such as the status are applied at once.
TEST_F(BuildingTest, AListWaitsForItsSettlersGhosts)
{
   GameConnection* client = nullptr;
   GameConnection* server = nullptr;
   hwtest::connectLocalPair(client, server);
   KVG::CCmpBuilding* building = MakeBuilding();
   ASSERT_NE(building, nullptr);
   hwtest::networkSteps(4);
   KVG::CCmpBuilding* ghost =
      dynamic_cast<KVG::CCmpBuilding*>(client->resolveGhost(server->getGhostIndex(building)));
   ASSERT_NE(ghost, nullptr);
   // One ghost made per packet: the settler's ghost comes after the building's groups.
   server->setMaxGhostCreatesPerPacket(1);
   const SimObjectId settler = MakeSettler();
   building->AddEmployee(settler);
   building->SetStatus(3);
   // One server step and one client step by hand, where a longer run would let the settler's ghost
   // arrive too and hide the gap.
   NetConnection::serverStep();
   NetConnection::clientStep();
   EXPECT_TRUE(ghost->HasStatus(3));
   EXPECT_EQ(ghost->GetEmployeeCount(), 0);
   server->setMaxGhostCreatesPerPacket(0);
   hwtest::networkSteps(6);
   EXPECT_EQ(ghost->GetEmployeeCount(), 1);
   // A count alone would also be right for an entry without a settler, so the id is checked as
   // well.
   EXPECT_NE(ghost->GetEmployee(0), 0u);
}


// A game object whose datablock lists a building starts it in the object's buildingState, and
// the object database reads that state back through the running game's services.
TEST_F(BuildingTest, AListedBuildingStartsInTheObjectsState)
{
   Eval("datablock KVGameObjData(TestListedHouse) { addCmpData = \"TestHouse\"; };"
        "$listed = new KVGameObj() { dataBlock = TestListedHouse; teamNumber = 1; buildingState = 2; };");
   const SimObjectId id = SimObjectId(std::stoi(Con::getVariable("$listed")));
   KVG::ICmpBuilding* building =
      dynamic_cast<KVG::ICmpBuilding*>(manager->QueryInterface(id, KVG::CID_BUILDING));
   ASSERT_NE(building, nullptr);
   EXPECT_EQ(building->GetState(), 2);
   EXPECT_EQ(building->GetNextState(), 2);
   // Starts at a value that is not the expected one, so the check below proves that the service
   // wrote the result.
   S32 state = -1;
   EXPECT_TRUE(KVG::IGameObjServices::Get().GetBuildingState(building, state));
   EXPECT_EQ(state, 2);
   EXPECT_EQ(KVG::IGameObjServices::Get().GetTenantCount(building), building->GetTenantCount());
}

} // namespace

} // namespace buildingTest
