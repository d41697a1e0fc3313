// The game object: components from its datablock, its ghost's team and health, healing and
// death over ticks, team changes, the saveID counter, shadows and scoping of its components.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Game/Utilities/randomTextGenerator.h"
#include "engine/core/stringTable.h"
#include "engine/game/gameConstants.h"
#include "tests/Game/World/Object/worldObjectTestSupport.h"

using namespace objTest;
using KVG::KVGameObj;
using KVG::KVObjectDatabase;

namespace {

// These tests build game objects mostly through console script: run declares datablocks and
// objects, object finds one by name, and the C++ state is then checked. Tests that need a client
// call connect first and step afterwards, so that ghosts arrive before ghostOf looks for them.
// Calls into other systems are read back from services as lines of text, which a test clears just
// before the action it examines. Script callbacks append to global variables, so one string
// comparison checks the number, the order and the arguments of the calls together.
class GameObjTest : public WorldObjectTest
{};

// Four parts are named but only two components result. NoSuchPart names nothing and StaticPart is
// a datablock of another class, and neither stops the object from being added.
TEST_F(GameObjTest, ComponentsComeFromTheDatablockInItsOrder)
{
   // Assigning addCmpData again adds another part and does not replace the last one, so a
   // datablock lists its parts by repeating the field.
   run("datablock StaticShapeData(StaticPart) {};"
       "datablock KVGameObjData(MillData) { addCmpData = \"BuildingPart\"; addCmpData = \"NoSuchPart\";"
       "   addCmpData = \"AIPart\"; addCmpData = \"StaticPart\"; };"
       "new KVGameObj(Mill) { dataBlock = MillData; buildingState = 2; };");
   KVGameObj* mill = object("Mill");
   ASSERT_NE(mill, nullptr);
   ObjTestBuildingCmp* building = component<ObjTestBuildingCmp>(mill, KVG::CID_BUILDING);
   ASSERT_NE(building, nullptr);
   // The component knows its owner by object id, not by pointer.
   EXPECT_EQ(building->GetOwner(), mill->getId());
   EXPECT_EQ(building->state, 2);
   // The buildingState given on the object reaches both the current and the requested state, so
   // the building does not start with a change of state outstanding.
   EXPECT_EQ(building->requestedState, 2);
   EXPECT_NE(component<ObjTestAICmp>(mill, KVG::CID_AI), nullptr);
   EXPECT_TRUE(mill->HasComponent(KVG::CID_BUILDING));
   EXPECT_TRUE(mill->HasComponent(KVG::CID_AI));
   EXPECT_EQ(mill->GetComponentSet().size(), 2u);
   // The type bits come from the components: one object carries the building bit and the AI bit
   // beside its own game object bit.
   EXPECT_TRUE(mill->getType() & BuildingObjectType);
   EXPECT_TRUE(mill->getType() & AIObjectType);
   EXPECT_TRUE(mill->getType() & GameObjectType);
   EXPECT_FALSE(mill->IsMortal());
   // The type hash is taken from the datablock's name, not the object's, and letter case does not
   // matter: MillData and milldata give the same value.
   EXPECT_EQ(mill->GetTypeHash(), _StringTable::hashString("milldata"));
   EXPECT_TRUE(listed(KVObjectDatabase::ServerBuildings, mill));
}

// Settler leaves compInit alone and its character is made with init true, while Tree sets it to
// false and its prop sees false. The field therefore defaults to true and only serves the making
// of components.
TEST_F(GameObjTest, CharactersAndPropsTakeCompInitAndTheFlagIsClearedAfterwards)
{
   run("datablock KVGameObjData(SettlerData) { addCmpData = \"CharacterPart\"; };"
       "datablock KVGameObjData(TreeData) { addCmpData = \"PropPart\"; };"
       "new KVGameObj(Settler) { dataBlock = SettlerData; };"
       "new KVGameObj(Tree) { dataBlock = TreeData; compInit = false; };");
   ObjTestCharacterCmp* character = component<ObjTestCharacterCmp>(object("Settler"), KVG::CID_CHARACTER);
   ObjTestPropCmp* prop = component<ObjTestPropCmp>(object("Tree"), KVG::CID_PROP);
   ASSERT_NE(character, nullptr);
   ASSERT_NE(prop, nullptr);
   EXPECT_TRUE(character->init);
   EXPECT_FALSE(prop->init);
   // The field reads 0 although Settler never set it, because adding the object uses the flag up.
   EXPECT_STREQ(run("return Settler.compInit;"), "0");
   EXPECT_TRUE(object("Settler")->getType() & CharacterObjectType);
   // A prop that is not to be collected carries no prop bit.
   EXPECT_FALSE(object("Tree")->getType() & PropObjectType);
   EXPECT_TRUE(listed(KVObjectDatabase::ServerCharacters, object("Settler")));
   // Membership in the prop list follows from the component, not from the type bit, so Tree is
   // listed here without carrying PropObjectType.
   EXPECT_TRUE(listed(KVObjectDatabase::ServerProps, object("Tree")));
}

// Swaps the datablock of an object that is already added. With creation switched off the new
// datablock is still accepted and still decides the type hash, but its character part is not made.
TEST_F(GameObjTest, WithoutCreateComponentsTheDatablockMakesNone)
{
   run("datablock KVGameObjData(HutData) { addCmpData = \"BuildingPart\"; };"
       "datablock KVGameObjData(ShedData) { addCmpData = \"CharacterPart\"; };"
       "new KVGameObj(Hut) { dataBlock = HutData; };");
   KVGameObj* hut = object("Hut");
   ASSERT_NE(hut, nullptr);
   // This has to come before setDataBlock, since changing the datablock is what would make the
   // components.
   hut->SetCreateComponents(false);
   ASSERT_TRUE(hut->setDataBlock(Sim::findObject<KVG::KVGameObjData>("ShedData")));
   EXPECT_EQ(component<ObjTestCharacterCmp>(hut, KVG::CID_CHARACTER), nullptr);
   EXPECT_EQ(hut->GetTypeHash(), _StringTable::hashString("shedData"));
}

// Covers both ways to lack a proper datablock: one of another class, and none at all. In each case
// the add fails, so the name finds nothing afterwards.
TEST_F(GameObjTest, AnObjectWithoutAGameObjectDatablockIsRefused)
{
   run("datablock StaticShapeData(PlainShape) {};"
       "new KVGameObj(Wrong) { dataBlock = PlainShape; };"
       "new KVGameObj(None);");
   EXPECT_EQ(object("Wrong"), nullptr);
   EXPECT_EQ(object("None"), nullptr);
   // A refused object must not remain in the database either, where a stale entry would outlive
   // it.
   EXPECT_TRUE(list(KVObjectDatabase::ServerOther)->IsEmpty());
}

// Every way of setting health is held between zero and the current maximum: the field at creation,
// the field later on, SetHealth and AddHealth.
TEST_F(GameObjTest, HealthStaysWithinItsMaximum)
{
   run("datablock KVGameObjData(WellData) { healthMax = 100; };"
       "new KVGameObj(Well) { dataBlock = WellData; health = 150; };");
   KVGameObj* well = object("Well");
   ASSERT_NE(well, nullptr);
   EXPECT_FLOAT_EQ(well->GetHealth(), 100.0f);
   run("Well.health = -5;");
   EXPECT_FLOAT_EQ(well->GetHealth(), 0.0f);
   // The modifier is added to the datablock's maximum, 100 + 20 = 120, and the clamp follows the
   // sum: setting 150 now stops at 120 where it stopped at 100 before.
   run("Well.healthMaxMod = 20;");
   EXPECT_FLOAT_EQ(well->GetMaxHealth(), 120.0f);
   well->SetHealth(150.0f);
   EXPECT_FLOAT_EQ(well->GetHealth(), 120.0f);
   // 120 - 500 would be -380, but 0 is stored. IsDead answers from the health at once, without
   // waiting for a tick.
   well->AddHealth(-500.0f);
   EXPECT_FLOAT_EQ(well->GetHealth(), 0.0f);
   EXPECT_TRUE(well->IsDead());
}

// The rate is per second and a tick lasts 0.032 s, so a rate of 10 adds 0.32 each tick. From 50
// that gives 50.32, then 50.96 after the third tick. The fourth would reach 51.28 and is cut to
// the maximum of 51.
TEST_F(GameObjTest, HealingGainsTheRateEveryTickAndStopsAtTheMaximum)
{
   run("datablock KVGameObjData(HerbData) { healthMax = 51; healingRate = 10; };"
       "new KVGameObj(Herb) { dataBlock = HerbData; health = 50; isHealing = true; };");
   KVGameObj* herb = object("Herb");
   ASSERT_NE(herb, nullptr);
   // Ticks are called by hand so that their number is exact and does not depend on simulated time.
   // No move is passed, as none is needed to heal.
   herb->processTick(nullptr);
   EXPECT_NEAR(herb->GetHealth(), 50.32f, 1e-4);
   herb->processTick(nullptr);
   herb->processTick(nullptr);
   EXPECT_NEAR(herb->GetHealth(), 50.96f, 1e-4);
   herb->processTick(nullptr);
   EXPECT_FLOAT_EQ(herb->GetHealth(), 51.0f);
   EXPECT_TRUE(herb->IsFullyHealed());
   // Paused or waiting, nothing happens.
   herb->SetHealth(40.0f);
   // Health was put back to 40, well under the maximum, so a tick that healed would show. The
   // pause counter and the waiting flag are global and are reset right after use, or ticks in
   // later tests would do nothing.
   Game::pauseCounter = 1;
   herb->processTick(nullptr);
   Game::pauseCounter = 0;
   Game::waiting = true;
   herb->processTick(nullptr);
   Game::waiting = false;
   EXPECT_FLOAT_EQ(herb->GetHealth(), 40.0f);
}

// Whether death is reported depends on three things: the datablock's canDamage, the object's own
// canDamage that overrides it, and the components. Every object starts with zero health, so these
// are the only differences between them.
TEST_F(GameObjTest, DeathCallsOnDestroyOnceAndOnlyForMortalDamageableObjects)
{
   run("function KVGameObj::onDestroy(%this) { $destroyed = $destroyed SPC %this.getName(); }"
       "datablock KVGameObjData(RockData) {};"
       "datablock KVGameObjData(SafeData) { canDamage = false; };"
       "datablock KVGameObjData(HouseData) { addCmpData = \"BuildingPart\"; };"
       "datablock KVGameObjData(PersonData) { addCmpData = \"CharacterPart\"; };"
       "new KVGameObj(Rock) { dataBlock = RockData; health = 0; };"
       "new KVGameObj(Safe) { dataBlock = SafeData; health = 0; };"
       "new KVGameObj(Guarded) { dataBlock = RockData; health = 0; canDamage = false; };"
       "new KVGameObj(Forced) { dataBlock = SafeData; health = 0; canDamage = true; };"
       "new KVGameObj(House) { dataBlock = HouseData; health = 0; };"
       "new KVGameObj(Person) { dataBlock = PersonData; health = 0; };");
   // Two ticks each, so an object that reported its death again would appear twice in the string.
   for (const char* name : {"Rock", "Safe", "Guarded", "Forced", "House", "Person"}) {
      ASSERT_NE(object(name), nullptr) << name;
      object(name)->processTick(nullptr);
      object(name)->processTick(nullptr);
   }
   // Rock uses the defaults. Forced sets canDamage itself and so overrides SafeData, while Guarded
   // forbids damage over a datablock that allows it. House and Person stay silent because their
   // building and character components make them not mortal. The leading space comes from SPC
   // joining onto an empty variable.
   EXPECT_STREQ(Con::getVariable("$destroyed"), " Rock Forced");
   EXPECT_TRUE(object("Rock")->IsDestroyed());
   // The object's own setting is kept apart from the datablock's, and -1 records that the object
   // itself forbids damage. Safe has no setting of its own and gets its answer from SafeData.
   EXPECT_EQ(object("Guarded")->GetDamageSetting(), -1);
   EXPECT_FALSE(object("Safe")->CanDamage());
}

// Follows one object from server to client: the first update, then a batch of changes, then a tick
// on the ghost alone.
TEST_F(GameObjTest, TheGhostCarriesTeamHealthAndComponents)
{
   connect();
   run(
      "function KVGameObj::onTeamChange(%this, %old, %new) { $teamChange = $teamChange @ %old @ \">\" @ %new "
      "@ \";\"; }"
      "datablock KVGameObjData(FarmData) { addCmpData = \"BuildingPart\"; healthMax = 90; healingRate = 5; };"
      "new KVGameObj(Farm) { dataBlock = FarmData; teamNumber = 1; health = 30; name = \"Old Farm\"; };");
   KVGameObj* farm = object("Farm");
   ASSERT_NE(farm, nullptr);
   // Several steps are allowed here because the building component has a ghost of its own, which
   // must arrive and attach to the object's ghost. Later changes need only one step.
   step(3);
   KVGameObj* ghost = ghostOf(farm);
   ASSERT_NE(ghost, nullptr);
   EXPECT_TRUE(ghost->isGhost());
   EXPECT_EQ(ghost->GetTeam(), 1);
   EXPECT_FLOAT_EQ(ghost->GetHealth(), 30.0f);
   EXPECT_STREQ(ghost->GetObjName(), "Old Farm");
   EXPECT_EQ(ghost->GetTypeHash(), farm->GetTypeHash());
   // Task dialogs belong to the client side: the ghost has them and the server object has none.
   EXPECT_NE(ghost->GetTaskDialogs(), nullptr);
   EXPECT_EQ(farm->GetTaskDialogs(), nullptr);
   // The first update came before the ghost was added: no team change yet.
   EXPECT_STREQ(Con::getVariable("$teamChange"), "");
   // Its building component's ghost attached to it, so it is a client building.
   EXPECT_TRUE(ghost->HasComponent(KVG::CID_BUILDING));
   // The server object and its ghost live in the same process, so the database keeps separate
   // lists for them and neither may show up in the other's.
   EXPECT_TRUE(listed(KVObjectDatabase::ClientBuildings, ghost));
   EXPECT_FALSE(listed(KVObjectDatabase::ServerBuildings, ghost));
   EXPECT_TRUE(listed(KVObjectDatabase::ServerBuildings, farm));

   // Three changes are made before a single step, which must carry them all to the ghost.
   farm->SetTeam(0, true);
   farm->SetHealth(45.0f);
   farm->SetHealing(true);
   step();
   EXPECT_EQ(ghost->GetTeam(), 0);
   EXPECT_FLOAT_EQ(ghost->GetHealth(), 45.0f);
   EXPECT_TRUE(ghost->IsHealing());
   // Exactly one call is recorded, although team changes on both server object and ghost: the
   // callback comes from the ghost when the update arrives, with the old team first.
   EXPECT_STREQ(Con::getVariable("$teamChange"), "1>0;");

   // The ghost heals between updates by itself.
   ghost->processTick(nullptr);
   // 45 + 5 * 0.032 = 45.16. Only the ghost is ticked, so the gain cannot have come from the
   // server.
   EXPECT_NEAR(ghost->GetHealth(), 45.16f, 1e-4);
}

// Team 1 is the one with special treatment: joining it or leaving it calls the components and the
// minimap. Moves between other teams skip that part.
TEST_F(GameObjTest, TeamChangesCallTheComponentsAndSendTheMessage)
{
   run("function ObjTestCharacterCmp::OnAddToTeam(%this) { $calls = $calls @ \"add;\"; }"
       "function ObjTestCharacterCmp::OnRemoveFromTeam(%this) { $calls = $calls @ \"remove;\"; }"
       "function ObjTestBuildingCmp::OnAddToTeam(%this) { $calls = $calls @ \"building add;\"; }"
       "function serverUpdateHealthBar(%obj, %n) { $calls = $calls @ \"bar \" @ %n @ \";\"; }"
       "datablock KVGameObjData(WorkerData) { addCmpData = \"CharacterPart\"; };"
       "datablock KVGameObjData(InnData) { addCmpData = \"BuildingPart\"; };"
       "new KVGameObj(Worker) { dataBlock = WorkerData; };"
       "new KVGameObj(Inn) { dataBlock = InnData; teamNumber = 2; };");
   KVGameObj* worker = object("Worker");
   KVGameObj* inn = object("Inn");
   ASSERT_NE(worker, nullptr);
   ASSERT_NE(inn, nullptr);
   const std::string id = std::to_string(worker->getId());
   // Creating the two objects may already have logged lines, so they are dropped and the checks
   // see only what SetTeam causes.
   services.lines.clear();

   worker->SetTeam(1, true);
   EXPECT_STREQ(Con::getVariable("$calls"), "add;");
   // The message ends in -1; Worker was created without a team number.
   EXPECT_TRUE(services.has("team message " + id + " -1"));
   EXPECT_TRUE(services.has("minimap add " + id));
   EXPECT_TRUE(services.has("fog " + id));
   EXPECT_TRUE(services.has("booster " + id));

   // The same team again: nothing at all.
   services.lines.clear();
   run("$calls = \"\";");
   worker->SetTeam(1, true);
   // Setting the team an object already has returns early. Without that, the minimap, the fog and
   // the script callbacks would all be repeated.
   EXPECT_TRUE(services.lines.empty());
   EXPECT_STREQ(Con::getVariable("$calls"), "");

   // The second argument only controls the team message. With false the object still leaves the
   // minimap and its component still hears of the removal.
   worker->SetTeam(0, false);
   EXPECT_STREQ(Con::getVariable("$calls"), "remove;");
   EXPECT_TRUE(services.has("minimap remove " + id));
   EXPECT_EQ(services.count("team message"), 0u);

   run("$calls = \"\";");
   worker->SetTeam(2, true);
   // Going from 0 to 2 does not touch team 1, so neither OnAddToTeam nor OnRemoveFromTeam runs.
   // The health bar is told 0, as a worker has no building with tenants.
   EXPECT_STREQ(Con::getVariable("$calls"), "bar 0;");

   // A building reports its tenants to the health bar.
   run("$calls = \"\";");
   // Set directly on the component, so that the 3 passed to the health bar cannot be confused with
   // the worker's 0.
   component<ObjTestBuildingCmp>(inn, KVG::CID_BUILDING)->tenants = 3;
   inn->SetTeam(0, true);
   EXPECT_STREQ(Con::getVariable("$calls"), "bar 3;");
   // Writing teamNumber from script takes the same path as SetTeam, so the component callback runs
   // as well.
   run("$calls = \"\"; Inn.teamNumber = 1;");
   EXPECT_STREQ(Con::getVariable("$calls"), "building add;");
   EXPECT_EQ(inn->GetTeam(), 1);
}

// The server decides about teams. Calling SetTeam on the client's copy must change the stored
// number and have no other effect, or each change would be announced twice in a process that holds
// both sides.
TEST_F(GameObjTest, AGhostOnlyStoresItsTeam)
{
   connect();
   run(
      "function ObjTestCharacterCmp::OnAddToTeam(%this) { $calls = $calls @ %this.isClientObject() @ \";\"; }"
      "function KVGameObj::onTeamChange(%this, %old, %new) { $ghostChange = %old SPC %new; }"
      "datablock KVGameObjData(WalkerData) { addCmpData = \"CharacterPart\"; };"
      "new KVGameObj(Walker) { dataBlock = WalkerData; };");
   step(3);
   KVGameObj* ghost = ghostOf(object("Walker"));
   ASSERT_NE(ghost, nullptr);
   services.lines.clear();
   ghost->SetTeam(1, true);
   EXPECT_EQ(ghost->GetTeam(), 1);
   EXPECT_TRUE(services.lines.empty());
   EXPECT_STREQ(Con::getVariable("$calls"), "");
   // Even the ghost's own callback stays quiet here: it belongs to a team that arrives in an
   // update, not to a direct SetTeam.
   EXPECT_STREQ(Con::getVariable("$ghostChange"), "");
}

// An object without a saveID, or with 0, takes the next number from a shared counter. An explicit
// number is kept, and raises the counter only when it is higher.
TEST_F(GameObjTest, SaveIdsCountOnFromTheHighestSeen)
{
   // The counter is shared by all game objects and may have moved before this test, so every
   // expected number is relative to it.
   const S32 base = KVGameObj::GetSaveIdCounter();
   run("datablock KVGameObjData(CrateData) {};"
       "new KVGameObj(A) { dataBlock = CrateData; saveID = 0; };"
       "new KVGameObj(B) { dataBlock = CrateData; };");
   EXPECT_EQ(object("A")->GetSaveID(), base + 1);
   EXPECT_EQ(object("B")->GetSaveID(), base + 2);
   const std::string high = std::to_string(base + 40);
   run("new KVGameObj(C) { dataBlock = CrateData; saveID = " + high +
       "; };"
       "new KVGameObj(D) { dataBlock = CrateData; saveID = 3; };"
       "new KVGameObj(E) { dataBlock = CrateData; };");
   EXPECT_EQ(object("C")->GetSaveID(), base + 40);
   // A low number is accepted as it stands and does not pull the counter back: E still continues
   // from C's base + 40.
   EXPECT_EQ(object("D")->GetSaveID(), 3);
   EXPECT_EQ(object("E")->GetSaveID(), base + 41);
   // Adding the object also hands it to saving, which is the step that failSaving breaks in the
   // later tests.
   EXPECT_TRUE(services.has("saved " + std::to_string(object("E")->getId())));
}

TEST_F(GameObjTest, OnAddTellsTheTrainsTheMinimapAndTheScript)
{
   run("function KVGameObj::onAdd(%this) { $added = $added SPC %this.getName(); }"
       "datablock KVGameObjData(TrackData) { isTrack = true; addHotSpot = \"2 0 90\"; };"
       "datablock KVGameObjData(StationData) { isTrainStop = true; };"
       "datablock KVGameObjData(BareTrackData) { isTrack = true; };"
       "new KVGameObj(Track) { dataBlock = TrackData; position = \"10 20 0\"; };"
       "new KVGameObj(Station) { dataBlock = StationData; position = \"30 5 0\"; teamNumber = 1; };"
       "new KVGameObj(Bare) { dataBlock = BareTrackData; };");
   // The waypoint is the object's position plus the first two numbers of the hot spot: 10 + 2 = 12
   // and 20 + 0 = 20.
   EXPECT_TRUE(services.has("train waypoint 12 20"));
   EXPECT_TRUE(services.has("train stop 30"));
   // Bare is a track without a hot spot, so it gives the trains no waypoint, and below it gets no
   // walking bit either.
   EXPECT_EQ(services.count("train"), 2u);
   EXPECT_TRUE(object("Track")->getType() & WalkingObjectType);
   EXPECT_FALSE(object("Bare")->getType() & WalkingObjectType);
   EXPECT_TRUE(services.has("minimap add " + std::to_string(object("Station")->getId())));
   // Only Station belongs to team 1; the two objects without a team stay off the minimap.
   EXPECT_EQ(services.count("minimap add"), 1u);
   EXPECT_STREQ(Con::getVariable("$added"), " Track Station Bare");
}

// Script hears of a shadow only when its state really changes. Lamp starts with its shadow on, so
// switching it on first says nothing, and the second switch off is silent too.
TEST_F(GameObjTest, ShadowChangesTellTheScriptOnce)
{
   run("function KVGameObj::removeShadow(%this, %id) { $shadow = $shadow @ \"remove \" @ %id @ \";\"; }"
       "function KVGameObj::updateShadow(%this) { $shadow = $shadow @ \"update;\"; }"
       "datablock KVGameObjData(LampData) {};"
       "datablock KVGameObjData(FancyData) { detailLevel = 2; };"
       "new KVGameObj(Lamp) { dataBlock = LampData; };");
   KVGameObj* lamp = object("Lamp");
   ASSERT_NE(lamp, nullptr);
   lamp->setShadowEnabled(true);
   EXPECT_STREQ(Con::getVariable("$shadow"), "");
   lamp->setShadowEnabled(false);
   lamp->setShadowEnabled(false);
   lamp->setShadowEnabled(true);
   // A plain switch passes an empty id, so nothing stands between the word and the semicolon.
   // Deleting the object is the case that passes a real id.
   EXPECT_STREQ(Con::getVariable("$shadow"), "remove ;update;");
   // Below the datablock's detail level the shadow is off from the start.
   run("$shadow = \"\"; new KVGameObj(Fancy) { dataBlock = FancyData; };");
   EXPECT_FALSE(object("Fancy")->getShadowEnabled());
   EXPECT_STREQ(Con::getVariable("$shadow"), "remove ;");
   // Removing a server object takes its shadow with its id.
   const std::string id = std::to_string(lamp->getId());
   // The id was copied beforehand because lamp points to a deleted object after this line.
   run("$shadow = \"\"; Lamp.delete();");
   EXPECT_EQ(std::string(Con::getVariable("$shadow")), "remove " + id + ";");
}

// A quarter turn must swap the footprint's sides, 3 by 1 becoming 1 by 3, on the server at once
// and on the ghost after an update.
TEST_F(GameObjTest, HeadingTurnsTheObjectItsFootprintAndTheGhost)
{
   connect();
   run("datablock KVGameObjData(BarnData) { footprintXSize = 3; footprintYSize = 1; };"
       "new KVGameObj(Barn) { dataBlock = BarnData; };");
   KVGameObj* barn = object("Barn");
   ASSERT_NE(barn, nullptr);
   step(3);
   KVGameObj* ghost = ghostOf(barn);
   ASSERT_NE(ghost, nullptr);
   EXPECT_EQ(ghost->GetFootprint().width, 3u);
   barn->SetHeading(M_HALFPI_F);
   EXPECT_EQ(barn->GetFootprint().width, 1u);
   EXPECT_FLOAT_EQ(barn->GetFootprintRotation(), M_HALFPI_F);
   // The rotation stays pending until an update has carried it to the client; after the step below
   // it is back to zero.
   EXPECT_FLOAT_EQ(barn->GetPendingRotation(), M_HALFPI_F);
   Point3F x;
   barn->getTransform().getColumn(0, &x);
   // Column 0 is the object's x axis. After a quarter turn it points along +y, which fixes the
   // direction of a positive heading.
   EXPECT_NEAR(x.y, 1.0f, 1e-5);
   step();
   EXPECT_EQ(ghost->GetFootprint().width, 1u);
   EXPECT_EQ(ghost->GetFootprint().height, 3u);
   // If the pending value survived the update, the same turn could be applied again.
   EXPECT_FLOAT_EQ(barn->GetPendingRotation(), 0.0f);
}

// Rounding can leave a matrix element slightly above 1, and acos of such a value is not a number.
// The heading has to be limited first, or the NaN would spread into the footprint's rotation.
TEST_F(GameObjTest, AHeadingFromTheTransformIsFiniteAtTheEdgeOfAcos)
{
   run("datablock KVGameObjData(PlotData) { footprintXSize = 2; footprintYSize = 1; };");
   // Made in C++ and not by script, so that the flag and the exact matrix are in place before
   // registration.
   KVGameObj* plot = new KVGameObj;
   plot->setDataBlock(Sim::findObject<KVG::KVGameObjData>("PlotData"));
   plot->SetPlaceFootprint(true);
   MatrixF m(true);
   // The smallest float greater than 1, the least possible step outside the range of acos.
   m(0, 0) = std::nextafter(1.0f, 2.0f);
   plot->setTransform(m);
   ASSERT_TRUE(plot->registerObject());
   EXPECT_TRUE(std::isfinite(plot->GetFootprint().rotation));
   // The heading counts as zero, so the sides are not swapped.
   EXPECT_EQ(plot->GetFootprint().width, 2u);
   plot->deleteObject();
}

TEST_F(GameObjTest, ACameraComponentReachesTheClientWithItsOwner)
{
   connect();
   run("datablock KVGameObjData(ViewData) { addCmpData = \"CameraPart\"; };"
       "new KVGameObj(View) { dataBlock = ViewData; };");
   KVGameObj* view = object("View");
   ASSERT_NE(view, nullptr);
   ObjTestCameraCmp* camera = component<ObjTestCameraCmp>(view, KVG::CID_GODCAM);
   ASSERT_NE(camera, nullptr);
   // The camera does not offer itself for ghosting. It must still reach the client together with
   // its object, which the next checks show.
   EXPECT_FALSE(camera->isGhostable());
   step(3);
   ASSERT_NE(ghostOf(view), nullptr);
   ObjTestCameraCmp* cameraGhost = ghostOf<ObjTestCameraCmp>(camera);
   ASSERT_NE(cameraGhost, nullptr);
   // Ids differ between the two sides, so the camera's ghost has to name the object's ghost as
   // owner and not repeat the server's id.
   EXPECT_EQ(cameraGhost->GetOwner(), ghostOf(view)->getId());
}

} // namespace

namespace {

TEST_F(GameObjTest, NamesSoundsAndZonesComeThroughTheirServices)
{
   // The template holds a single text, so the random choice can only give Bram. A name set on the
   // object, as for Named, takes precedence over the key.
   KVG::RandomTextGenerator::GetInstance()->AddTemplate("woodsmen", "Bram");
   run("function playVocalSound(%clip) { return \"played \" @ %clip; }"
       "datablock KVGameObjData(WoodsmanData) { nameKey = \"woodsmen\"; audioList = \"hey: hey_1\"; };"
       "new KVGameObj(Woodsman) { dataBlock = WoodsmanData; };"
       "new KVGameObj(Named) { dataBlock = WoodsmanData; name = \"Cora\"; };");
   KVGameObj* woodsman = object("Woodsman");
   ASSERT_NE(woodsman, nullptr);
   EXPECT_STREQ(woodsman->GetObjName(), "Bram");
   EXPECT_STREQ(object("Named")->GetObjName(), "Cora");
   // The key hey is looked up in audioList, and the clip found there goes to the script function,
   // whose result is returned. An unknown key gives null for a vocal.
   EXPECT_STREQ(woodsman->PlayVocal("hey"), "played hey_1");
   EXPECT_EQ(woodsman->PlayVocal("bye"), nullptr);
   EXPECT_EQ(woodsman->PlaySFX("hey"), std::string(""));
   services.zones = {"Meadow", "North"};
   // One matching zone is enough and letter case is ignored.
   EXPECT_TRUE(woodsman->IsInZone("meadow"));
   EXPECT_FALSE(woodsman->IsInZone("South"));
   // The generator is shared by the whole process; clearing it keeps this template out of later
   // tests.
   KVG::RandomTextGenerator::GetInstance()->Clear();
}

// The datablock can answer without any object being made. A target part counts as a building kind,
// although it is not BuildingPart.
TEST_F(GameObjTest, TheDatablockKnowsTheKindsOfItsComponents)
{
   run("datablock KVGameObjData(CampData) { addCmpData = \"TargetPart\"; addCmpData = \"AIPart\"; };");
   KVG::KVGameObjData* camp = Sim::findObject<KVG::KVGameObjData>("CampData");
   ASSERT_NE(camp, nullptr);
   EXPECT_TRUE(camp->HasComponentDataOf(KVG::IID_BUILDING));
   EXPECT_TRUE(camp->HasComponentDataOf(KVG::IID_AI));
   EXPECT_FALSE(camp->HasComponentDataOf(KVG::IID_CHARACTER));
   EXPECT_FALSE(camp->HasComponentDataOf(KVG::IID_PROP));
}

TEST_F(GameObjTest, AFailedAddLeavesNothingBehind)
{
   // Saving fails after the components have been made, so the add has to take them back.
   services.failSaving = true;
   run("datablock KVGameObjData(GhostTownData) { addCmpData = \"BuildingPart\"; };"
       "new KVGameObj(GhostTown) { dataBlock = GhostTownData; };");
   EXPECT_EQ(object("GhostTown"), nullptr);
   EXPECT_TRUE(list(KVObjectDatabase::ServerBuildings)->IsEmpty());
   EXPECT_TRUE(list(KVObjectDatabase::ServerOther)->IsEmpty());
   KVG::KVGObjDBCmps buildings;
   // Asks the component manager itself, because a leftover component would no longer be reachable
   // through the lost object.
   manager->GetComponentsOfType(KVG::CID_BUILDING, buildings);
   EXPECT_EQ(buildings.GetCount(), 0);
}

// A player object whose add fails after it joined the minimap leaves the minimap again.
TEST_F(GameObjTest, AFailedAddUndoesItsRegistrations)
{
   services.failSaving = true;
   run("datablock KVGameObjData(LostMillData) {};"
       "new KVGameObj(LostMill) { dataBlock = LostMillData; teamNumber = 1; };");
   EXPECT_EQ(object("LostMill"), nullptr);
   // The add must really have happened once. Otherwise the single remove below would not show that
   // the registration was undone.
   EXPECT_EQ(services.count("minimap add"), 1u);
   EXPECT_EQ(services.count("minimap remove"), 1u);
}

TEST_F(GameObjTest, DefaultEffectsRefreshEachServerObjectOnce)
{
   run("function KVGameObj::updateShadow(%this) { $refreshed = $refreshed SPC %this.getName(); }"
       "datablock KVGameObjData(PostData) {};"
       "new KVGameObj(Post) { dataBlock = PostData; };"
       "new KVGameObj(Gate) { dataBlock = PostData; };");
   // Gives Gate a building component after it was added, so the two objects are found under
   // different kinds.
   ASSERT_TRUE(manager->AddComponentToObject(object("Gate")->getId(), "Building"));
   run("kvgLoadDefaultEffects();");
   // Post was created first but Gate is refreshed first, so the order does not follow creation.
   // Each name appears once, also for the object that gained a component later.
   EXPECT_STREQ(Con::getVariable("$refreshed"), " Gate Post");
   EXPECT_EQ(object("Post")->GetLightCount(), 0u);
}

} // namespace

namespace {

// A part that names nothing is skipped, as the first test shows; a proper part whose kind cannot
// be made refuses the whole object. BuildingPart stands first so that there is something to undo
// when CommandPart fails.
TEST_F(GameObjTest, AComponentThatCannotBeMadeRefusesTheDatablock)
{
   // No component type "Command" is registered: making it throws, the add fails, and the
   // building made before it is destroyed again.
   run(
      "datablock ObjTestCmpData(CommandPart) { kind = \"Command\"; };"
      "datablock KVGameObjData(OrderedData) { addCmpData = \"BuildingPart\"; addCmpData = \"CommandPart\"; };"
      "new KVGameObj(Ordered) { dataBlock = OrderedData; };");
   EXPECT_EQ(object("Ordered"), nullptr);
   KVG::KVGObjDBCmps buildings;
   manager->GetComponentsOfType(KVG::CID_BUILDING, buildings);
   EXPECT_EQ(buildings.GetCount(), 0);
   EXPECT_TRUE(list(KVObjectDatabase::ServerBuildings)->IsEmpty());
}

} // namespace
