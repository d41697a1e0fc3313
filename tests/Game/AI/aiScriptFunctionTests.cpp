// The AI script functions: their fixed answers for arguments that name nothing, the state's
// variables and the action's parameters, settlers and buildings, the path choices, the
// regions of the land grid, and ghost indexes.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>

#include "Game/AI/AI_Script.h"
#include "Game/World/Object/go_gameobj.h"
#include "engine/core/random.h"
#include "tests/Game/AI/aiScriptTestSupport.h"
#include "tests/support/flatTerrain.h"
#include "tests/support/localPair.h"

namespace {

using aiScriptTest::AIScriptTest;
using KVG::AIPathing;

// Reads the "x y" form in which the script functions return a point. Empty text gives (0, 0),
// which lies far from the places expected below, so a missing answer fails the comparison.
Point2F ParsePoint(const std::string& text)
{
   std::istringstream in(text);
   Point2F p(0.0f, 0.0f);
   in >> p.x >> p.y;
   return p;
}

// The answer for "nothing" differs by function: -1 for most positions and indexes, 0 for most
// flags and ids, empty text where there is no result. NeedsAreMet and IsAlive answer 1, so scripts
// must not take a 1 from them as proof that the object exists.
TEST_F(AIScriptTest, ArgumentsThatNameNothingGiveTheFixedAnswers)
{
   // The rock covers the second way to fail: the name resolves to an object, but that object has
   // no AI, pathing or building behind it.
   Place("Rock", "ScriptSettlerData", 3.0f, 3.0f); // a game object without AI
   const struct
   {
      const char* call;
      const char* answer;
   } cases[] = {
      {"ReturnValue(NoSuchAI, 3)", "0"},
      {"EndStateMachine()", "10001"},
      {"SetStateVariable(NoSuchAI, 0, 1)", "0"},
      {"GetStateVariable(NoSuchAI, 0)", "-1"},
      {"SetStringVariable(NoSuchAI, \"a\", \"b\")", "0"},
      {"GetStringVariable(NoSuchAI, \"a\")", ""},
      {"TimeInNode(NoSuchAI)", "0"},
      {"GetThisObject(Rock)", "0"},
      {"GetParameterX(NoSuchAI)", "-1"},
      {"GetParameterY(NoSuchAI)", "-1"},
      {"GetParameterTarget(NoSuchAI)", "-1"},
      {"SetParameterTarget(NoSuchAI, 5)", "0"},
      {"RandomNumber(5, 5)", "5"},
      {"RandomNumber(7, 3)", "7"},
      {"PathingPosX(NoSuchAI)", "-1"},
      {"PathingPosY(Rock)", "-1"},
      {"PathDestX(NoSuchAI)", "-1"},
      {"PathDestY(NoSuchAI)", "-1"},
      {"LastPathDestX(NoSuchAI)", "-1"},
      {"LastPathDestY(NoSuchAI)", "-1"},
      {"SetPathToSpot(NoSuchAI, 1, 1)", "0"},
      {"SetPathToSpotAccurate(NoSuchAI, 1, 1)", "0"},
      {"ForcePathToSpot(NoSuchAI, 1, 1)", "0"},
      {"SetPathForLastLocation(NoSuchAI)", "0"},
      {"SetPathForNearbySpot(NoSuchAI, 3)", ""},
      {"SetPathForNearObject(NoSuchAI, Rock)", "0"},
      {"SetPathForMapEdge(NoSuchAI)", "0"},
      {"SetPathAwayFromObject(NoSuchAI, Rock)", "0"},
      {"SetPathForTeamBuilding(NoSuchAI)", "0"},
      {"SetPathForBuilding(NoSuchAI, Rock, 2)", "0"},
      {"SetPathForNearestTeamBuilding(NoSuchAI, \"house\", 1)", "0"},
      {"SetPathForNearestTeamBuilding(NoSuchAI, \"house\", 1, 2)", "0"},
      {"SetPathForRandomLocation(NoSuchAI, 0, 0, 5, 5)", "0"},
      {"IsFollowingPath(NoSuchAI)", "0"},
      {"IsAtDestination(NoSuchAI)", "0"},
      {"StopMoving(NoSuchAI)", ""},
      {"ContinueMoving(NoSuchAI)", ""},
      {"SetSpeedScalar(NoSuchAI, 2)", ""},
      {"IsSameRegion(NoSuchObject, 1, 1)", "0"},
      {"GetSameRegionPosition(NoSuchObject, 3)", ""},
      {"TargetHasArrived(NoSuchAI, Rock)", "0"},
      {"FaceObject(NoSuchAI, Rock)", ""},
      {"GetWorkplace(NoSuchAI)", "0"},
      {"GetHome(NoSuchAI)", "0"},
      {"GetBuildingDoorX(Rock)", "0"},
      {"GetBuildingDoorY(NoSuchObject)", "0"},
      {"NeedsAreMet(NoSuchAI)", "1"},
      {"IsHungry(NoSuchAI)", "0"},
      {"IsHomeless(NoSuchAI)", "0"},
      {"IsJobless(NoSuchAI)", "0"},
      {"TeamBuildingExists(NoSuchAI, \"ScriptHouseObj\")", "0"},
      {"GetTeamBuildingWithinSight(NoSuchAI)", "0"},
      {"kvgGetGhostIndex(Rock)", "-1"},
      {"kvgResolveGhost(0)", "0"},
      {"IsAlive(NoSuchObject)", "1"},
   };
   // The call text is the failure message, since all rows share this one expectation.
   for (const auto& c : cases)
      EXPECT_EQ(Eval(c.call), c.answer) << c.call;
}

// The minimum can be drawn and the maximum cannot: (2, 5) gives 2, 3 or 4. With 200 draws from
// three values, the chance of missing one is negligible, so the exact set can be compared.
TEST_F(AIScriptTest, RandomNumbersStayBelowTheMaximum)
{
   std::set<std::string> seen;
   for (int i = 0; i < 200; i++)
      seen.insert(Eval("RandomNumber(2, 5)"));
   EXPECT_EQ(seen, (std::set<std::string>{"2", "3", "4"}));
}

// The variables live in the state of the running action. Before an action starts there is nowhere
// to store one, so setting answers 0 and reading -1.
TEST_F(AIScriptTest, StateVariablesBelongToTheRunningState)
{
   KVG::CCmpAI* const ai = Walker("Vera", 5.5f, 5.5f);
   const std::string id = Id(ai);
   EXPECT_EQ(Eval("SetStateVariable(" + id + ", 2, 1.5)"), "0") << "no state runs yet";
   EXPECT_EQ(Eval("GetStateVariable(" + id + ", 2)"), "-1");
   EXPECT_EQ(Eval("GetStringVariable(" + id + ", \"mood\")"), "");

   // The state exists as soon as PerformAction returns; no tick is needed before the variables can
   // be used.
   ai->PerformAction("walk", nullptr);
   EXPECT_EQ(Eval("SetStateVariable(" + id + ", 2, 1.5)"), "1");
   // Storing at index 2 also creates the indexes 0 and 1.
   EXPECT_EQ(Eval("GetStateVariable(" + id + ", 2)"), "1.5");
   EXPECT_EQ(Eval("GetStateVariable(" + id + ", 0)"), "0") << "the numbers below are filled with 0";
   // An index beyond the stored ones reads as 0. The -1 from before is kept for the case without a
   // running state.
   EXPECT_EQ(Eval("GetStateVariable(" + id + ", 9)"), "0");
   EXPECT_EQ(Eval("SetStringVariable(" + id + ", \"mood\", \"calm\")"), "1");
   EXPECT_EQ(Eval("GetStringVariable(" + id + ", \"mood\")"), "calm");
   // Reading through the component confirms where the value went: into the state of walk_sm.
   EXPECT_EQ(ai->GetActionState("walk_sm")->GetNumber(2), 1.5f);
}

// The same script functions serve monitors and actions. Which variables they reach depends on what
// is being updated at the time of the call, not on the arguments.
TEST_F(AIScriptTest, DuringTheMonitorPassTheVariablesAreTheMonitors)
{
   KVG::CCmpAI* const ai = Walker("Vera", 5.5f, 5.5f);
   ai->PerformAction("walk", nullptr);
   // The variable is set from inside the monitor's own Update, as the monitor's state is the
   // target only during that pass. $seen shows afterwards that the function ran and that the value
   // was accepted.
   Con::evaluate("function AISMN_Look::Update(%this, %ai) { $seen = SetStateVariable(%ai, 1, 7); }");
   Tick(ai);
   EXPECT_EQ(Con::getVariable("$seen"), std::string("1"));
   ASSERT_EQ(ai->GetMonitors().size(), 1u);
   EXPECT_EQ(ai->GetMonitors()[0].GetNumber(1), 7.0f);
   // The walk action is running too, so a value stored in the wrong place would show up in this
   // count.
   EXPECT_EQ(ai->GetActionState("walk_sm")->GetNumberCount(), 0) << "the action's state is left alone";
}

// An action started with null has no parameters to read or change. The -1 then means "not given",
// which a script cannot tell from a real coordinate of -1.
TEST_F(AIScriptTest, ParametersAreReadAndRetargetedOnlyWhenGiven)
{
   KVG::CCmpAI* const ai = Walker("Vera", 5.5f, 5.5f);
   const std::string id = Id(ai);
   ai->PerformAction("walk", nullptr);
   EXPECT_EQ(Eval("GetParameterX(" + id + ")"), "-1");
   EXPECT_EQ(Eval("SetParameterTarget(" + id + ", 77)"), "0");
   // GetParams() gives an object even in this case, and the refused target must not have been
   // written to it.
   EXPECT_EQ(ai->GetParams()->target, 0);

   // The first walk is removed so that the parameters read below are those of the second one.
   ai->PopAllActions();
   KVG::AIParams params;
   params.x = 4.5f;
   // A negative value other than -1 shows that real negative coordinates get through.
   params.y = -2.0f;
   ai->PerformAction("walk", &params);
   EXPECT_EQ(Eval("GetParameterX(" + id + ")"), "4.5");
   EXPECT_EQ(Eval("GetParameterY(" + id + ")"), "-2");
   EXPECT_EQ(Eval("SetParameterTarget(" + id + ", 77)"), "1");
   EXPECT_EQ(Eval("GetParameterTarget(" + id + ")"), "77");
}

// Work and home are what count as needs here. An animal has no character to ask, so its needs are
// met and it is not jobless either.
TEST_F(AIScriptTest, AnAnimalsNeedsAreMetAndASettlerNeedsWorkAndHome)
{
   KVG::CCmpAI* const animal = Walker("Wolf", 5.5f, 5.5f, 0);
   EXPECT_EQ(Eval("NeedsAreMet(" + Id(animal) + ")"), "1");
   EXPECT_EQ(Eval("IsJobless(" + Id(animal) + ")"), "0") << "no character, no answer";

   // The last argument gives this settler the character that the wolf lacks.
   KVG::CCmpAI* const settler = Walker("Edda", 6.5f, 5.5f, 1, true);
   const std::string id = Id(settler);
   EXPECT_EQ(Eval("NeedsAreMet(" + id + ")"), "0");
   EXPECT_EQ(Eval("IsJobless(" + id + ")"), "1");
   EXPECT_EQ(Eval("IsHomeless(" + id + ")"), "1");
   EXPECT_EQ(Eval("IsHungry(" + id + ")"), "0");

   KVG::KVGameObj* const mill = House("Mill", 20.0f, 20.0f);
   KVG::KVGameObj* const home = House("Cottage", 30.0f, 20.0f);
   auto* const character =
      dynamic_cast<KVG::CCmpCharacter*>(manager->FindInterface(settler->GetOwner(), KVG::IID_CHARACTER));
   ASSERT_NE(character, nullptr);
   character->SetWork(mill->getId());
   // Work alone is not enough; the home is still missing.
   EXPECT_EQ(Eval("NeedsAreMet(" + id + ")"), "0");
   character->SetHome(home->getId());
   character->SetHunger(0.5f);
   // Hunger is at 0.5 and IsHungry answers 1 below, yet the needs are met: hunger is not part of
   // this answer.
   EXPECT_EQ(Eval("NeedsAreMet(" + id + ")"), "1");
   EXPECT_EQ(Eval("GetWorkplace(" + id + ")"), Id(mill));
   EXPECT_EQ(Eval("GetHome(" + id + ")"), Id(home));
   EXPECT_EQ(Eval("IsJobless(" + id + ")"), "0");
   EXPECT_EQ(Eval("IsHomeless(" + id + ")"), "0");
   EXPECT_EQ(Eval("IsHungry(" + id + ")"), "1");
   EXPECT_EQ(Eval("GetBuildingDoorX(Mill)"), "20");
   // The mill stands at (20, 20) and its door is 3 units lower in y, at (20, 17). Paths to
   // buildings lead to that point.
   EXPECT_EQ(Eval("GetBuildingDoorY(Mill)"), "17");
}

// The two functions use different conditions. TeamBuildingExists wants a producing building of the
// kind at any distance; GetTeamBuildingWithinSight wants one of the team in sight, producing or
// not.
TEST_F(AIScriptTest, TeamBuildingsAreFoundByKindStateAndSight)
{
   KVG::CCmpAI* const ai = Walker("Vera", 5.0f, 5.0f);
   const std::string id = Id(ai);
   // Far is some 35 units away, well out of sight, and still counts for TeamBuildingExists.
   House("Far", 30.0f, 30.0f);
   House("Idle", 8.0f, 5.0f, 1, "ScriptMillObj", false);
   House("Theirs", 6.0f, 5.0f, 2);
   EXPECT_EQ(Eval("TeamBuildingExists(" + id + ", \"scripthouseOBJ\")"), "1") << "letter case aside";
   EXPECT_EQ(Eval("TeamBuildingExists(" + id + ", \"ScriptMillObj\")"), "0") << "not producing";
   // Theirs is nearer, at 1 unit against 3, but belongs to team 2. Idle is found although it does
   // not produce.
   EXPECT_EQ(Eval("GetTeamBuildingWithinSight(" + id + ")"), Id(Sim::findObject("Idle")));

   // A team of -1 means no team, so no building can be the settler's own.
   KVG::CCmpAI* const loner = Walker("Loner", 5.0f, 9.0f, -1);
   EXPECT_EQ(Eval("TeamBuildingExists(" + Id(loner) + ", \"ScriptHouseObj\")"), "0") << "no team";
}

// The search takes the nearest building that has a listed kind, belongs to the given team, is
// producing and has a door the settler can reach. Each of the extra mills fails one of these
// conditions.
TEST_F(AIScriptTest, NearestTeamBuildingTakesAnyKindNamedInTheList)
{
   KVG::CCmpAI* const ai = Walker("Vera", 5.0f, 5.0f);
   AIPathing* const pathing = PathingOf(ai);
   const std::string id = Id(ai);
   House("House", 30.0f, 30.0f);
   House("Mill", 10.0f, 12.0f, 1, "ScriptMillObj");
   House("IdleMill", 6.0f, 8.0f, 1, "ScriptMillObj", false);
   House("OtherMill", 5.0f, 7.0f, 2, "ScriptMillObj");
   // The region labels have to be made anew once the land has changed, because the search compares
   // the door's region with the settler's.
   Label();

   EXPECT_EQ(Eval("SetPathForNearestTeamBuilding(" + id + ", \"ScriptHouseObj\", 1)"), "1");
   EXPECT_EQ(pathing->GetGoal(), Point2F(30.0f, 27.0f)) << "the house's door";
   // Kinds are separated by a space and compared without letter case. From (5, 5) the mill's door
   // at (10, 9) is about 6.4 units away and the house's at (30, 27) about 33.3, so the mill wins.
   EXPECT_EQ(Eval("SetPathForNearestTeamBuilding(" + id + ", \"ScriptHouseObj scriptmillobj\", 1)"), "1");
   EXPECT_EQ(pathing->GetGoal(), Point2F(10.0f, 9.0f)) << "the nearer producing mill's door";
   EXPECT_EQ(Eval("SetPathForNearestTeamBuilding(" + id + ", \"ScriptMillObj\", 2)"), "1");
   // The third argument is the team, so team 2's mill is found for a settler of team 1.
   EXPECT_EQ(pathing->GetGoal(), Point2F(5.0f, 4.0f)) << "another team's";
   EXPECT_EQ(Eval("SetPathForNearestTeamBuilding(" + id + ", \"ScriptBarnObj\", 1)"), "0");

   // With a distance the settler goes somewhere around the footprint at once.
   EXPECT_EQ(Eval("SetPathForNearestTeamBuilding(" + id + ", \"ScriptMillObj\", 1, 1)"), "1");
   // Unlike the paths to a door, which are queued, this one is searched during the call, so
   // nothing is left waiting.
   EXPECT_FALSE(pathing->IsWaiting());
   const Point2F goal = pathing->GetGoal();
   // The mill is centred on (10, 12), so the bounds allow 2 units to each side of it.
   EXPECT_GE(goal.x, 8.0f);
   EXPECT_LE(goal.x, 12.0f);
   EXPECT_GE(goal.y, 10.0f);
   EXPECT_LE(goal.y, 14.0f);

   // A door the land does not connect is passed over.
   Wall(0, 25, 39, 25);
   // The wall runs along row 25 and cuts the house's door in row 27 off from the settler in row 5.
   // The house still exists and produces, so reachability alone makes the answer 0.
   Label();
   EXPECT_EQ(Eval("SetPathForNearestTeamBuilding(" + id + ", \"ScriptHouseObj\", 1)"), "0");
}

// Without a distance the goal is the door and the request is queued. With a distance the goal is a
// spot near the footprint.
TEST_F(AIScriptTest, TeamBuildingAndBuildingPathsLeadToTheDoorOrAroundTheFootprint)
{
   KVG::CCmpAI* const ai = Walker("Vera", 5.0f, 5.0f);
   AIPathing* const pathing = PathingOf(ai);
   const std::string id = Id(ai);
   EXPECT_EQ(Eval("SetPathForTeamBuilding(" + id + ")"), "0") << "no building yet";
   House("Barn", 20.0f, 20.0f);
   EXPECT_EQ(Eval("SetPathForTeamBuilding(" + id + ")"), "1");
   EXPECT_TRUE(pathing->IsWaiting());
   EXPECT_EQ(pathing->GetGoal(), Point2F(20.0f, 17.0f));

   // The spot may differ from call to call, so the bounds are checked over 20 calls. For the barn
   // at (20, 20) they are 3 units to each side.
   for (int i = 0; i < 20; i++) {
      ASSERT_EQ(Eval("SetPathForBuilding(" + id + ", Barn, 1)"), "1");
      const Point2F goal = pathing->GetGoal();
      EXPECT_GE(goal.x, 17.0f);
      EXPECT_LE(goal.x, 23.0f);
      EXPECT_GE(goal.y, 17.0f);
      EXPECT_LE(goal.y, 23.0f);
   }
   EXPECT_EQ(Eval("SetPathForBuilding(" + id + ", NoSuchBarn, 1)"), "0");
}

// The goal is where the target can just see the settler, so it is the target's sight that counts
// and not the settler's.
TEST_F(AIScriptTest, NearObjectPathsToTheTargetWithoutSightElseToTheEdgeOfItsSight)
{
   KVG::CCmpAI* const ai = Walker("Vera", 5.0f, 10.0f);
   AIPathing* const pathing = PathingOf(ai);
   const std::string id = Id(ai);
   Place("Blind", "ScriptBlindData", 20.5f, 10.5f);
   EXPECT_EQ(Eval("SetPathForNearObject(" + id + ", Blind)"), "1");
   EXPECT_EQ(pathing->GetGoal(), Point2F(20.5f, 10.5f)) << "sight 0: the target's own place";

   Place("Watcher", "ScriptSettlerData", 20.0f, 10.0f);
   Label();
   EXPECT_EQ(Eval("SetPathForNearObject(" + id + ", Watcher)"), "1");
   // The watcher sees 6 units far and stands at (20, 10). Coming from (5, 10), the nearest place
   // on that circle is 20 - 6 = 14.
   EXPECT_EQ(pathing->GetGoal(), Point2F(14.0f, 10.0f)) << "the circle's cell nearest the settler";

   // The nearest cells are walled off from the settler: the nearest reachable one wins.
   Wall(14, 0, 14, 12);
   // The wall takes column 14 from row 0 to row 12, and with it the goal chosen before. Cells
   // behind it can still be reached around its end at row 13.
   Label();
   EXPECT_EQ(Eval("SetPathForNearObject(" + id + ", Watcher)"), "1");
   // The goal is turned into its cell first, since the choice is made by cell and the exact point
   // within it does not matter here.
   EXPECT_EQ(hw2terr::WorldToFootprintCell(pathing->GetGoal().x, pathing->GetGoal().y), Point2I(15, 13))
      << "the first of the two nearest";

   // Drops the request from the step before, so that a waiting pathing could only come from the
   // next call.
   pathing->Stop(true);
   Place("Near", "ScriptSettlerData", 9.0f, 12.0f);
   // The distance from (5, 10) to (9, 12) is about 4.5, within the sight of 6. The answer is 1
   // because the settler is already near enough.
   EXPECT_EQ(Eval("SetPathForNearObject(" + id + ", Near)"), "1");
   EXPECT_FALSE(pathing->IsWaiting()) << "within the target's sight: no path";
}

// The answer is 0 even when the request was made, so a script cannot use it to tell success. The
// pathing has to be asked instead.
TEST_F(AIScriptTest, LastLocationAsksForThePathButAnswersFalse)
{
   KVG::CCmpAI* const ai = Walker("Vera", 5.5f, 5.5f);
   AIPathing* const pathing = PathingOf(ai);
   ASSERT_EQ(Eval("SetPathToSpot(" + Id(ai) + ", 20.5, 5.5)"), "1");
   // Stopping clears the request to (20.5, 5.5). The last location remains: the place where the
   // settler stood when that path was requested.
   pathing->Stop(true);
   EXPECT_EQ(Eval("SetPathForLastLocation(" + Id(ai) + ")"), "0");
   EXPECT_TRUE(pathing->IsWaiting());
   EXPECT_EQ(pathing->GetGoal(), Point2F(5.5f, 5.5f));
}

// The three calls differ in what they check: the accurate one refuses a spot in another region,
// the plain one queues any spot, and the forced one goes straight there without a search.
TEST_F(AIScriptTest, SpotPathsQueueOrWalkStraight)
{
   KVG::CCmpAI* const ai = Walker("Vera", 5.5f, 5.5f);
   AIPathing* const pathing = PathingOf(ai);
   const std::string id = Id(ai);
   // The wall fills column 10 over rows 0 to 39 and leaves no gap, so x = 8.5 is on the settler's
   // side and x = 20.5 is not.
   Wall(10, 0, 10, 39);
   Label();
   EXPECT_EQ(Eval("SetPathToSpotAccurate(" + id + ", 20.5, 5.5)"), "0") << "beyond the wall";
   EXPECT_FALSE(pathing->IsWaiting());
   EXPECT_EQ(Eval("SetPathToSpotAccurate(" + id + ", 8.5, 30.5)"), "1");
   EXPECT_EQ(Eval("PathDestX(" + id + ")"), "8.5");
   EXPECT_EQ(Eval("PathDestY(" + id + ")"), "30.5");
   // A path that is still waiting for its search already counts as being followed.
   EXPECT_EQ(Eval("IsFollowingPath(" + id + ")"), "1");
   EXPECT_EQ(Eval("SetPathToSpot(" + id + ", 20.5, 5.5)"), "1") << "no region test";
   EXPECT_EQ(Eval("StopMoving(" + id + ")"), "");
   // StopMoving also takes back the waiting request, not just a walk under way.
   EXPECT_FALSE(pathing->IsWaiting());
   EXPECT_EQ(Eval("IsFollowingPath(" + id + ")"), "0");

   EXPECT_EQ(Eval("ForcePathToSpot(" + id + ", 7.5, 5.5)"), "1");
   // A straight walk has its goal as the one waypoint.
   EXPECT_EQ(pathing->GetWaypoints().size(), 1u);
   EXPECT_EQ(Eval("LastPathDestX(" + id + ")"), "5.5");
   EXPECT_EQ(Eval("PathingPosX(" + id + ")"), "5.5");
   Eval("SetSpeedScalar(" + id + ", 2)");
   // The settler has not been moved since the order, so it still stands at 5.5 and not at the goal
   // at 7.5.
   EXPECT_EQ(Eval("IsAtDestination(" + id + ")"), "0");
}

// The goal lies on the line from the object through the settler, first 7 units beyond the settler
// and then 10 if that cell is blocked. There is no third try.
TEST_F(AIScriptTest, AwayFromAnObjectTriesSevenThenTenUnits)
{
   KVG::CCmpAI* const ai = Walker("Vera", 10.5f, 10.5f);
   AIPathing* const pathing = PathingOf(ai);
   const std::string id = Id(ai);
   Place("Bear", "ScriptSettlerData", 5.5f, 10.5f);
   EXPECT_EQ(Eval("SetPathAwayFromObject(" + id + ", Bear)"), "1");
   // The bear is to the left on the same row, so the way out is along x: 10.5 + 7 = 17.5.
   EXPECT_EQ(pathing->GetGoal(), Point2F(17.5f, 10.5f));

   land->SetCellBlocked(17, 10, true);
   EXPECT_EQ(Eval("SetPathAwayFromObject(" + id + ", Bear)"), "1");
   // With cell 17 blocked, the second distance gives 10.5 + 10 = 20.5.
   EXPECT_EQ(pathing->GetGoal(), Point2F(20.5f, 10.5f));

   land->SetCellBlocked(20, 10, true);
   EXPECT_EQ(Eval("SetPathAwayFromObject(" + id + ", Bear)"), "0");
}

// Without a distance the scan is fixed: it starts at the low corner of the settler's sight and
// takes the first cell in the settler's own region.
TEST_F(AIScriptTest, NearbySpotScansFromTheLowCornerWithinTheSettlersRegion)
{
   KVG::CCmpAI* const ai = Walker("Vera", 10.5f, 10.5f);
   AIPathing* const pathing = PathingOf(ai);
   const std::string id = Id(ai);
   Wall(7, 0, 7, 39);
   Label();
   Eval("SetPathForNearbySpot(" + id + ")");
   EXPECT_TRUE(pathing->IsWaiting());
   // The sight of 6 puts the low corner at 10.5 - 6 = 4.5, which is cell 4 in both directions.
   // Columns 4 to 6 are cut off by the wall and 7 is the wall itself, so column 8 is the first
   // that fits. The goal is the cell's low corner, not its centre.
   EXPECT_EQ(pathing->GetGoal(), Point2F(8.0f, 4.0f)) << "row 4 first, the cells left of the wall skipped";

   for (int i = 0; i < 20; i++) {
      Eval("SetPathForNearbySpot(" + id + ", 5)");
      // With a distance given, the exact spot is left open and just the region is checked, over
      // several calls.
      EXPECT_TRUE(KVG::AIScript::InSameLandRegion(Point2F(10.5f, 10.5f), pathing->GetGoal()));
   }

   KVG::CCmpAI* const blind = Walker("Blind", 20.5f, 20.5f, 1, false, "ScriptBlindData");
   Eval("SetPathForNearbySpot(" + Id(blind) + ")");
   EXPECT_FALSE(PathingOf(blind)->IsWaiting()) << "no sight, no spot";
}

// The draw may land on a cell that cannot be used, and the function then looks for another one
// inside the rectangle. It answers 0 when there is none.
TEST_F(AIScriptTest, RandomLocationFindsAConnectedPointOrNone)
{
   KVG::CCmpAI* const ai = Walker("Vera", 5.5f, 5.5f);
   AIPathing* const pathing = PathingOf(ai);
   const std::string id = Id(ai);
   Label();
   EXPECT_EQ(Eval("SetPathForRandomLocation(" + id + ", 10, 10, 14, 12)"), "1");
   EXPECT_FALSE(pathing->IsWaiting()) << "found at once";
   EXPECT_FALSE(pathing->GetWaypoints().empty());
   EXPECT_GE(pathing->GetGoal().x, 10.0f);
   // The upper corner is a cell that belongs to the rectangle, so points up to the far side of
   // cell 14 are allowed, which is 15.
   EXPECT_LE(pathing->GetGoal().x, 15.0f);

   // Every other column of the rectangle is blocked: a draw that lands on one is walked off it.
   for (S32 column = 20; column <= 30; column += 2)
      Wall(column, 20, column, 30);
   // The odd columns stay open at both ends, outside rows 20 to 30, so their cells remain
   // connected to the settler.
   Label();
   for (int i = 0; i < 20; i++) {
      ASSERT_EQ(Eval("SetPathForRandomLocation(" + id + ", 20, 20, 30, 30)"), "1");
      const Point2I cell = hw2terr::WorldToFootprintCell(pathing->GetGoal().x, pathing->GetGoal().y);
      // The blocked columns are the even ones, so an odd column proves that the goal is on an open
      // cell.
      EXPECT_EQ(cell.x % 2, 1) << cell.x;
      EXPECT_GE(cell.y, 20);
      EXPECT_LE(cell.y, 30);
   }
   // Now the odd columns are filled too, and no cell of the rectangle is left to choose.
   Wall(20, 20, 30, 30);
   Label();
   EXPECT_EQ(Eval("SetPathForRandomLocation(" + id + ", 20, 20, 30, 30)"), "0");
   // The upper x of 9 is below the lower x of 10, so the rectangle has no cells. This ground is
   // open, which leaves the order of the corners as the reason for the 0.
   EXPECT_EQ(Eval("SetPathForRandomLocation(" + id + ", 10, 10, 9, 12)"), "0") << "an empty rectangle";
}

TEST_F(AIScriptTest, WithoutTheLandGridTheErrorIsLoggedAndTheAnswerIsFalse)
{
   KVG::CCmpAI* const ai = Walker("Vera", 5.5f, 5.5f);
   // Errors must be written while the test runs, because the log file is read back before the
   // handler is reset.
   handler->SetLogDuringRuntime(true);
   // The grids are removed after the settler was made, so it still has a pathing and the missing
   // grid is the one thing wrong.
   KVG::AIPathingGrids::Shared().Clear();
   EXPECT_EQ(Eval("SetPathForRandomLocation(" + Id(ai) + ", 10, 10, 14, 12)"), "0");
   EXPECT_EQ(Eval("SetPathToSpot(" + Id(ai) + ", 10, 10)"), "0");
   const std::string log = dir.readFile("error_log.txt");
   EXPECT_NE(log.find("land is an invalid pathing grid! Cannot find path."), std::string::npos) << log;
   // The entry names the script function as well, so the log tells which call failed.
   EXPECT_NE(log.find("SetPathForRandomLocation"), std::string::npos) << log;
   handler->Reset();
}

// The position is picked on the edge of a square around the object, in the object's own region. If
// the square offers none, the object's own position is the answer.
TEST_F(AIScriptTest, SameRegionPositionIsOnTheSquareAroundOrTheObjectItself)
{
   Place("Islander", "ScriptSettlerData", 20.5f, 20.5f);
   Label();
   for (int i = 0; i < 20; i++) {
      const Point2F p = ParsePoint(Eval("GetSameRegionPosition(Islander, 2.5)"));
      // The larger of the two offsets is the same all along the edge of a square. The distance 2.5
      // becomes 3 whole cells, and since all the values are multiples of a half, the floats can be
      // compared exactly.
      EXPECT_EQ(std::max(std::fabs(p.x - 20.5f), std::fabs(p.y - 20.5f)), 3.0f) << p.x << " " << p.y;
   }
   EXPECT_EQ(Eval("IsSameRegion(Islander, 30, 30)"), "1");

   // Water all round, two cells out.
   Wall(18, 18, 22, 18);
   // The four walls close a ring from 18 to 22 around the object's cell (20, 20), which leaves the
   // cells 19 to 21 as its region.
   Wall(18, 22, 22, 22);
   Wall(18, 18, 18, 22);
   Wall(22, 18, 22, 22);
   Label();
   // At distance 3 the square runs from cell 17 to 23, entirely outside the ring, so no place on
   // it is in the object's region.
   EXPECT_EQ(Eval("GetSameRegionPosition(Islander, 3)"), "20.5 20.5");
   // A square far larger than the map has no place on it either, and the call still has to come
   // back with an answer.
   EXPECT_EQ(Eval("GetSameRegionPosition(Islander, 100000000)"), "20.5 20.5");
   EXPECT_EQ(Eval("IsSameRegion(Islander, 30, 30)"), "0");
   // (21, 19.5) is in cell (21, 19), just inside the ring.
   EXPECT_EQ(Eval("IsSameRegion(Islander, 21, 19.5)"), "1");

   KVG::AIPathingGrids::Shared().Clear();
   // Without the grid the text is empty, which differs from the object's own position given when
   // no place was found.
   EXPECT_EQ(Eval("GetSameRegionPosition(Islander, 3)"), "");
   EXPECT_EQ(Eval("IsSameRegion(Islander, 21, 19.5)"), "0");
}

// Neighbours include the diagonal ones: (6, 6) touches the settler's cell (5, 5), while (7, 5) is
// two columns away.
TEST_F(AIScriptTest, ArrivalCountsTheNeighbouringCells)
{
   KVG::CCmpAI* const ai = Walker("Vera", 5.5f, 5.5f);
   const std::string id = Id(ai);
   Place("Next", "ScriptSettlerData", 6.5f, 6.5f);
   Place("Apart", "ScriptSettlerData", 7.5f, 5.5f);
   EXPECT_EQ(Eval("TargetHasArrived(" + id + ", Next)"), "1");
   EXPECT_EQ(Eval("TargetHasArrived(" + id + ", Apart)"), "0");
   EXPECT_EQ(Eval("FaceObject(" + id + ", Apart)"), "");
}

// A point inside moves to its nearest side, keeping the other coordinate. A point outside is
// brought to the closest point of the rectangle, so (-3, 14) ends up at the corner (0, 10).
TEST_F(AIScriptTest, NearestEdgePointOfARectangle)
{
   const hw2terr::WorldRect square{0.0f, 0.0f, 10.0f, 10.0f};
   const struct
   {
      // The centre is 5 away from all four sides, and the tie goes to the high x side. For (9, 2)
      // the distances are 1 to x = 10 and 2 to y = 0, so x wins.
      Point2F p;
      Point2F edge;
   } cases[] = {
      {{5.0f, 5.0f}, {10.0f, 5.0f}},  {{2.0f, 5.0f}, {0.0f, 5.0f}},  {{5.0f, 1.0f}, {5.0f, 0.0f}},
      {{5.0f, 8.0f}, {5.0f, 10.0f}},  {{9.0f, 2.0f}, {10.0f, 2.0f}}, {{-3.0f, 14.0f}, {0.0f, 10.0f}},
      {{12.0f, 4.0f}, {10.0f, 4.0f}}, {{4.0f, -6.0f}, {4.0f, 0.0f}}, {{4.0f, 11.0f}, {4.0f, 10.0f}},
   };
   for (const auto& c : cases) {
      // A pure calculation on its arguments, so no settler or grid is set up for it.
      const Point2F edge = KVG::AIScript::NearestEdgePoint(square, c.p);
      EXPECT_EQ(edge, c.edge) << c.p.x << " " << c.p.y;
   }
}

TEST_F(AIScriptTest, TheMapEdgeIsTwoUnitsInsideTheTerrain)
{
   // The terrain has to exist before its rectangle is read, and the settler is then placed
   // relative to that rectangle.
   ASSERT_NE(hwtest::addTerrainBlock(nullptr, {4, 64, false}), nullptr);
   const hw2terr::WorldRect map = hw2terr::GetTerrainWorldRect();
   KVG::CCmpAI* const ai = Walker("Vera", map.x0 + 5.0f, map.y0 + 100.0f);
   // The answer is 0 although the path was requested, as the waiting pathing shows.
   EXPECT_EQ(Eval("SetPathForMapEdge(" + Id(ai) + ")"), "0");
   EXPECT_TRUE(PathingOf(ai)->IsWaiting());
   // The settler is 5 units from the low x side and 100 from the low y side, so it heads for the
   // former. The goal keeps y and stops at x0 + 2, which is still on the map.
   EXPECT_EQ(PathingOf(ai)->GetGoal(), Point2F(map.x0 + 2.0f, map.y0 + 100.0f));
}

// A ghost is the client's copy of a server object, and an index stands for it on the connection.
// Both directions need a connected pair, which is set up in this process.
TEST_F(AIScriptTest, GhostIndexesAreLookedUpWithinBounds)
{
   GameConnection* client = nullptr;
   GameConnection* server = nullptr;
   hwtest::connectLocalPair(client, server);
   KVG::KVGameObj* const rock = Place("Rock", "ScriptSettlerData", 3.0f, 3.0f);
   // The rock's ghost has to travel to the client first; before that there is no copy for the
   // index to lead to.
   hwtest::networkSteps(2);
   const std::string index = Eval("kvgGetGhostIndex(Rock)");
   ASSERT_NE(index, "-1");
   const std::string ghost = Eval("kvgResolveGhost(" + index + ")");
   EXPECT_NE(ghost, "0");
   // Server object and ghost live side by side here, so the ghost must be found as an object with
   // an id of its own.
   EXPECT_NE(ghost, Id(rock));
   EXPECT_NE(dynamic_cast<KVG::KVGameObj*>(Sim::findObject(ghost.c_str())), nullptr);
   // An index that is negative, too large or leads to no ghost has to give 0 instead of reading
   // outside the table.
   for (const char* index : {"-1", "1048576", "8192"})
      EXPECT_EQ(Eval(std::string("kvgResolveGhost(") + index + ")"), "0") << index;
   client->deleteObject();
}

} // namespace
