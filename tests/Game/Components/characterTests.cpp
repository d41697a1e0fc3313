/*
 * Tests the character component on its own and together with a building and the object manager.
 * The fixture builds on the building tests: it adds character datablocks and scripts that echo
 * their callbacks, and the tests compare those lines with the component's values. Work and home
 * links are followed from the server to the client ghost and through a save file. MakeCharacter
 * and Take clear the echoed lines, so they must be called before the action under test and not
 * between it and the check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Game/Components/com_ccmpcharacter.h"
#include "Game/World/ObjectSystem/os_isavedgame.h"
#include "engine/console/console.h"
#include "engine/sim/simBase.h"
#include "src/kvFileStream.h"
#include "tests/Game/Components/buildingTestSupport.h"
#include "tests/support/localPair.h"
#include "tests/support/scopedService.h"

namespace {

// Each callback echoes its name, some with their arguments, so a test can read which ones ran and
// in what order. The client's callback starts its line with the word client because both sides
// print into the same list.
const char* const kCharacterScripts = R"(
datablock CCmpCharacterData(TestWorker) { gender = 1; canWork = true; isHero = true; };
datablock CCmpCharacterData(TestIdler) { canDrink = true; };
function CharacterServer::onStateChange(%this, %bits, %on) { echoCall("onStateChange", %bits, %on); }
function CharacterServer::onSetWork(%this, %owner, %work) { echoCall("onSetWork"); }
function CharacterServer::onLeaveWork(%this, %owner, %work) { echoCall("onLeaveWork"); }
function CharacterServer::onInitialize(%this, %ids) { echoCall("onInitialize"); }
function CharacterServer::onUpdate(%this, %ids) { echoCall("onUpdate"); }
function CharacterClient::onEmploymentChange(%this, %work) { echoCall("client onEmploymentChange", %work); }
)";

// Stands in for the saved game during loading: a test fills the map from save id to live id, and
// the component asks it for the objects its record names.
class CharacterSavedGame : public KVG::ISavedGame
{
public:
   // Gives null for a save id that was not registered, and also when the registered object has
   // been deleted since, because the map holds ids and not pointers.
   SimObject* FindGameObject(S32 savedId) override
   {
      const auto found = objects.find(savedId);
      return found == objects.end() ? nullptr : Sim::findObject(found->second);
   }
   std::map<S32, SimObjectId> objects;
};

class CharacterTest : public buildingTest::BuildingTest
{
protected:
   // The base set-up comes first because it provides the manager the component is registered with.
   // Registration comes before the scripts declare character datablocks, and the lines are cleared
   // last so that no test starts with output from here.
   void SetUp() override
   {
      BuildingTest::SetUp();
      KVG::CCmpCharacter::RegisterComponent(*manager);
      Con::evaluate(kCharacterScripts);
      lines().clear();
   }

   // A new settler of the kind; its component.
   KVG::CCmpCharacter* MakeCharacter(const char* kind = "TestWorker")
   {
      // The owner is made by script and its id comes back as text. It carries no character
      // component until the new one is attached below.
      const SimObjectId owner = SimObjectId(
         std::stoi(Eval("return new KVGameObj() { dataBlock = TestHouseObj; teamNumber = 1; };")));
      KVG::IComponent* made = manager->CreateComponent(Sim::findObject<KVG::IDataComponentData>(kind));
      EXPECT_NE(made, nullptr);
      // A failure gives null as well as a failed expectation, so callers check the result before
      // using it.
      if (!made || !manager->AddComponentToObject(owner, made))
         return nullptr;
      // Attaching can run scripts, and their lines are dropped so a test begins with an empty
      // list.
      lines().clear();
      return dynamic_cast<KVG::CCmpCharacter*>(made);
   }

   // For tests where other lines may be echoed around the one of interest, so the whole list
   // cannot be compared.
   bool Saw(const std::vector<std::string>& seen, const std::string& line)
   {
      return std::find(seen.begin(), seen.end(), line) != seen.end();
   }
};

// The callback gets the bits that were passed in, not the resulting state. A group counts as
// already set when one of its bits is on: from 2, setting 6 stores 6 but calls nothing. Clearing 2
// from 2 | 8 leaves 8 and reports 2 with 0.
TEST_F(CharacterTest, StateChangesReachTheScriptOnlyWhenTheyChangeSomething)
{
   struct Case
   {
      const char* name;
      U32 before;
      bool set;
      U32 bits;
      std::vector<std::string> calls;
      U32 after;
   };
   const Case cases[] = {
      {"set a new bit", 0, true, 2, {"onStateChange 2 1"}, 2},
      {"set it again", 2, true, 2, {}, 2},
      {"set a group with one bit on", 2, true, 6, {}, 6},
      {"clear a bit that is off", 0, false, 2, {}, 0},
      {"clear a bit that is on", 2 | 8, false, 2, {"onStateChange 2 0"}, 8},
   };
   for (const Case& c : cases) {
      KVG::CCmpCharacter* character = MakeCharacter();
      ASSERT_NE(character, nullptr);
      if (c.before)
         character->SetStateBits(c.before);
      // Drops the callback caused by putting the starting bits in place.
      Take();
      c.set ? character->SetStateBits(c.bits) : character->ClearStateBits(c.bits);
      EXPECT_EQ(Take(), c.calls) << c.name;
      EXPECT_EQ(character->GetStateBits(), c.after) << c.name;
   }
   // The scripts have their own names for the state bits, and these must keep the same numbers as
   // the code: 2, 1024 and 256.
   EXPECT_EQ(
      Eval("return $CharacterState::Drunk SPC $CharacterState::Build SPC $CharacterState::NoWorkStageThree;"),
      "2 1024 256");
}

// A character reads its flags from the datablock when asked and keeps no copy. Changing TestWorker
// by script therefore changes the answer of a worker that was made before.
TEST_F(CharacterTest, DatablockFlagsAndTheirMethods)
{
   KVG::CCmpCharacter* worker = MakeCharacter("TestWorker");
   KVG::CCmpCharacter* idler = MakeCharacter("TestIdler");
   ASSERT_TRUE(worker && idler);
   const std::string w = std::to_string(worker->getId()), i = std::to_string(idler->getId());
   EXPECT_EQ(Eval("return " + w + ".isEmployable() SPC " + w + ".isHero() SPC " + w + ".canQuickJob();"),
             "1 1 0");
   EXPECT_EQ(Eval("return " + i + ".isEmployable() SPC " + i + ".isHero();"), "0 0");
   EXPECT_EQ(Eval("return TestWorker.canWork SPC TestIdler.canWork SPC TestIdler.canDrink;"), "1 0 1");
   // An empty text leaves the flag as it was; false clears it.
   Eval("TestWorker.canWork = \"\";");
   EXPECT_TRUE(worker->HasDataFlag(KVG::CCmpCharacterData::FlagCanWork));
   Eval("TestWorker.canWork = false;");
   EXPECT_FALSE(worker->HasDataFlag(KVG::CCmpCharacterData::FlagCanWork));
   EXPECT_EQ(Eval("return TestWorker.canWork;"), "0");
}

// The first Update runs onInitialize and not onUpdate, even though time has passed. An Update of
// zero seconds runs nothing, and the next one with time in it runs onUpdate.
TEST_F(CharacterTest, FirstUpdateOnlyInitializesAndCollectingNeedsAProp)
{
   KVG::CCmpCharacter* character = MakeCharacter();
   ASSERT_NE(character, nullptr);
   character->Update(0.1f, nullptr);
   EXPECT_EQ(Take(), std::vector<std::string>{"onInitialize"});
   character->Update(0.0f, nullptr);
   EXPECT_TRUE(Take().empty());
   character->Update(0.1f, nullptr);
   EXPECT_EQ(Take(), std::vector<std::string>{"onUpdate"});

   KVG::CCmpBuilding* building = MakeBuilding();
   ASSERT_NE(building, nullptr);
   // The building has no prop to collect from, so the call leaves the character as it was: no prop
   // id and not collecting.
   character->StartCollecting(building->GetOwner());
   EXPECT_EQ(character->GetCollectionProp(), 0u);
   EXPECT_FALSE(character->IsCollecting());
   character->SetHunger(0.5f);
   EXPECT_TRUE(character->IsHungry());
}

// Employment is held twice, as the settler's work id and as an entry in the building's list, and
// the object manager changes both together. Deleting the workplace must not leave a link the
// settler can still follow.
TEST_F(CharacterTest, EmploymentLinksAndADeletedWorkplace)
{
   GameConnection* client = nullptr;
   GameConnection* server = nullptr;
   hwtest::connectLocalPair(client, server);
   KVG::CCmpCharacter* character = MakeCharacter();
   KVG::CCmpBuilding* building = MakeBuilding();
   ASSERT_TRUE(character && building);
   building->ForceState(KVG::ICmpBuilding::Production);
   const SimObjectId settler = character->GetOwner(), hut = building->GetOwner();

   manager->EmployObject(settler, hut);
   EXPECT_TRUE(Saw(Take(), "onSetWork"));
   EXPECT_EQ(building->GetEmployeeCount(), 1);
   EXPECT_EQ(character->GetWorkId(), hut);
   EXPECT_TRUE(character->HasWork());
   hwtest::networkSteps(4);
   KVG::CCmpCharacter* ghost =
      dynamic_cast<KVG::CCmpCharacter*>(client->resolveGhost(server->getGhostIndex(character)));
   ASSERT_NE(ghost, nullptr);
   EXPECT_STREQ(ghost->getName(), "CharacterClient");
   NetObject* hutGhost = client->resolveGhost(server->getGhostIndex(Sim::findObject<NetObject>(hut)));
   ASSERT_NE(hutGhost, nullptr);
   // Each side has its own ids, so the ghost's work must be the id of the hut's ghost and not that
   // of the server's hut.
   EXPECT_EQ(ghost->GetWorkId(), hutGhost->getId());

   // The settler leaves through the object manager; its link and the hut's list agree.
   manager->UnemployObject(settler);
   EXPECT_TRUE(Saw(Take(), "onLeaveWork"));
   EXPECT_EQ(character->GetWorkId(), 0u);
   EXPECT_EQ(building->GetEmployeeCount(), 0);

   manager->EmployObject(settler, hut);
   hwtest::networkSteps(4);
   // Drops the lines of the second hiring, so the client line expected at the end belongs to the
   // lost workplace.
   Take();
   Sim::findObject(hut)->deleteObject();
   EXPECT_EQ(character->GetWork(), nullptr);
   EXPECT_FALSE(character->HasWork());
   // Marks the work link as changed so that the next steps send it. The hut no longer exists, and
   // the client receives 0.
   character->setMaskBits(KVG::CCmpCharacter::WorkMask);
   hwtest::networkSteps(4);
   EXPECT_EQ(ghost->GetWorkId(), 0u);
   EXPECT_TRUE(Saw(Take(), "client onEmploymentChange 0"));
}

// Links are saved as save ids and found again through the installed saved game, so the hut is
// registered there first. Cover is never set, and it must load as 0 rather than as some object.
TEST_F(CharacterTest, SavedRecordRoundTripsAndAShortOneIsRefused)
{
   CharacterSavedGame saved;
   hwtest::ScopedService<KVG::ISavedGame> install(&saved);
   KVG::CCmpCharacter* character = MakeCharacter();
   KVG::CCmpBuilding* building = MakeBuilding();
   ASSERT_TRUE(character && building);
   KVG::KVGameObj* hut = KVG::GameObjectFromId(building->GetOwner());
   ASSERT_GT(hut->GetSaveID(), 0);
   saved.objects[hut->GetSaveID()] = hut->getId();
   character->SetWork(hut->getId());
   character->SetHome(hut->getId());
   character->SetStateBits(KVG::ICmpCharacter::Drunk | KVG::ICmpCharacter::Build);
   character->SetHunger(0.25f);
   const std::string path = dir.path() + "/character.sav";
   {
      KVG::FileStream out(KVG::String(path.c_str()), false);
      ASSERT_TRUE(character->SaveToFile(out));
      ASSERT_TRUE(out.Close());
   }
   KVG::CCmpCharacter* loaded = MakeCharacter();
   ASSERT_NE(loaded, nullptr);
   {
      KVG::FileStream in(KVG::String(path.c_str()), true);
      ASSERT_TRUE(loaded->LoadFromFile(in));
   }
   EXPECT_EQ(loaded->GetWorkId(), hut->getId());
   EXPECT_EQ(loaded->GetHomeId(), hut->getId());
   EXPECT_EQ(loaded->GetCoverId(), 0u);
   EXPECT_EQ(loaded->GetStateBits(), KVG::ICmpCharacter::Drunk | KVG::ICmpCharacter::Build);
   EXPECT_FLOAT_EQ(loaded->GetHunger(), 0.25f);

   const std::string shortPath = dir.path() + "/short.sav";
   {
      KVG::FileStream out(KVG::String(shortPath.c_str()), false);
      // Four integers are fewer than the record needs. The load fails, and the zeros already read
      // must not replace the work link loaded before.
      for (S32 i = 0; i < 4; i++)
         out.WriteInt(0);
      ASSERT_TRUE(out.Close());
   }
   KVG::FileStream in(KVG::String(shortPath.c_str()), true);
   EXPECT_FALSE(loaded->LoadFromFile(in));
   EXPECT_EQ(loaded->GetWorkId(), hut->getId());
}

} // namespace
