// The object manager's services: settlers employed, housed and hidden at buildings, the
// production boosters, the refresh of the player's production, selection, the notice to the
// AI, and the saved section of every component.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "Game/World/Object/go_objectdatabase.h"
#include "Game/World/ObjectSystem/os_iaicomponents.h"
#include "Game/World/ObjectSystem/os_isavedgame.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/core/stringFunctions.h"
#include "src/kvFileStream.h"
#include "tests/Game/Utilities/settingsText.h"
#include "tests/Game/World/ObjectSystem/testComponents.h"
#include "tests/support/localPair.h"
#include "tests/support/tempDir.h"

using namespace testComponents;

namespace {

// The saved-game manager while a game loads: objects by saved id.
class RestoredObjects : public KVG::ISavedGame
{
public:
   // Goes from saved id to live id and from there to the object. An id the test has not entered
   // gives null, which is how a load meets an object it cannot find.
   SimObject* FindGameObject(S32 savedId) override
   {
      const auto it = objects.find(savedId);
      return it == objects.end() ? nullptr : KVG::GameObjectFromId(it->second);
   }
   // Finds the object first, then asks the manager installed at that moment. Null can mean an
   // unknown saved id, no manager, or an object without such a component.
   KVG::IComponent* FindComponent(S32 componentId, S32 savedId) override
   {
      SimObject* object = FindGameObject(savedId);
      KVG::ObjectMan* manager = KVG::ObjectMan::GetInstance();
      return object && manager ? manager->QueryInterface(object->getId(), componentId) : nullptr;
   }
   // Saved id to live id. Tests fill it after saving and before loading, and clear it to make
   // every object unknown.
   std::map<S32, SimObjectId> objects;
};

// The AI side: which components were told to re-plan, and their template names.
class RecordingAI : public KVG::IAIComponents
{
public:
   // The pointer leads into templateName, so it holds only until that string is changed.
   const char* GetTemplateName(KVG::IComponent*) override { return templateName.c_str(); }
   // Notes the name and reports success without touching templateName, so a test can see what the
   // load asked for.
   bool CopyTemplate(KVG::IComponent*, const char* name) override
   {
      copied.push_back(name);
      return true;
   }
   // Keeps the order of the calls, which the pathing test relies on; the rectangle is ignored.
   void RepathAroundRect(KVG::IComponent* ai, const RectF&) override { repathed.push_back(ai); }
   std::string templateName = "Worker";
   std::vector<std::string> copied;
   std::vector<KVG::IComponent*> repathed;
};

class ObjectManServicesTest : public ObjectManTest
{
protected:
   // The base set-up runs first, as the script at the end needs a working console and component
   // classes.
   void SetUp() override
   {
      ObjectManTest::SetUp();
      database = new KVG::KVObjectDatabase;
      database->Build();
      KVG::ISavedGame::Install(&restored);
      KVG::IAIComponents::Install(&ai);
      // The component datablocks come before the object datablocks that name them. Settler sets
      // addCmpData twice and gets both a character and an AI component, so the field gathers
      // values instead of replacing them.
      Con::evaluate(
         "datablock TestCmpData(BuildingKind) { kind = \"Building\"; };"
         "datablock TestCmpData(CharacterKind) { kind = \"Character\"; };"
         "datablock TestCmpData(AIKind) { kind = \"AI\"; };"
         "datablock KVGameObjData(Mill) { addCmpData = \"BuildingKind\"; };"
         "datablock KVGameObjData(Bakery) { addCmpData = \"BuildingKind\"; };"
         "datablock KVGameObjData(Settler) { addCmpData = \"CharacterKind\"; addCmpData = \"AIKind\"; };"
         "new SimGroup(MissionGroup);");
   }
   // The two services are members of the fixture and are withdrawn while they still exist. The
   // database goes last, so that whatever the base fixture takes down can still reach it.
   void TearDown() override
   {
      KVG::ISavedGame::Install(nullptr);
      KVG::IAIComponents::Install(nullptr);
      ObjectManTest::TearDown();
      delete database;
   }

   // A game object of the player's in the mission group.
   KVG::KVGameObj* Spawn(const char* kind, S32 team = 1)
   {
      // For "Mill" and team 1 the script is "%o = new KVGameObj() { dataBlock = Mill; teamNumber =
      // 1; }; MissionGroup.add(%o); return %o;". Being in MissionGroup matters for saving: objects
      // outside it are left out of the section.
      const std::string id =
         Con::evaluate(("%o = new KVGameObj() { dataBlock = " + std::string(kind) +
                        "; teamNumber = " + std::to_string(team) + "; }; MissionGroup.add(%o); return %o;")
                          .c_str());
      // The script returns the id as text, hence the conversion before the lookup.
      return KVG::GameObjectFromId(dAtoi(id.c_str()));
   }
   // Null when the object has no such component, so tests check the result with ASSERT_NE where
   // that is in question.
   TestBuildingCmp* Building(SimObject* object)
   {
      return dynamic_cast<TestBuildingCmp*>(manager->QueryInterface(object->getId(), KVG::CID_BUILDING));
   }
   TestCharacterCmp* Character(SimObject* object)
   {
      return dynamic_cast<TestCharacterCmp*>(manager->QueryInterface(object->getId(), KVG::CID_CHARACTER));
   }
   // Matches a whole line, ids included, anywhere in the journal; order is not checked.
   static bool Journaled(const std::string& line)
   {
      return std::find(Journal().begin(), Journal().end(), line) != Journal().end();
   }
   static std::string Id(const SimObject* object) { return std::to_string(object->getId()); }

   KVG::KVObjectDatabase* database = nullptr;
   RestoredObjects restored;
   RecordingAI ai;
   hwtest::TempDir folder;
   // Built from folder, so it must stay declared after it: members are initialised in order of
   // declaration.
   std::string path = folder.at("objectManServicesTest.sav");
};

} // namespace

TEST_F(ObjectManServicesTest, EmployingLinksBothSidesAndEndsTheProtest)
{
   KVG::KVGameObj* mill = Spawn("Mill");
   KVG::KVGameObj* settler = Spawn("Settler");
   ASSERT_NE(Building(mill), nullptr);
   ASSERT_NE(Character(settler), nullptr);
   std::vector<std::string> scriptCalls;
   // Defines a script method on the component's class in C++, so that the call made by the manager
   // can be recorded with its object and argument count.
   registryTest::defineCpp("TestCharacterCmp", "endProtestingWork",
                           [&](Namespace::Entry*, SimObject* self, S32 argc, const char**) {
                              scriptCalls.push_back(std::to_string(self->getId()) + " " +
                                                    std::to_string(argc));
                              return std::string();
                           });
   // Goes through the script function, which covers the binding as well as the manager's method.
   Con::evaluate(("kvgEmployObject(" + Id(settler) + ", " + Id(mill) + ");").c_str());
   EXPECT_EQ(Building(mill)->employees, std::vector<SimObjectId>{settler->getId()});
   EXPECT_EQ(Character(settler)->work, mill->getId());
   EXPECT_TRUE(Journaled("onSetWork " + Id(settler) + " " + Id(mill)));
   ASSERT_EQ(scriptCalls.size(), 1u);
   // The count includes the method's name and the object itself, which makes 2 the smallest for a
   // method call. The id is the component's, not the settler's.
   EXPECT_EQ(scriptCalls[0], std::to_string(Character(settler)->getId()) + " 2"); // no arguments

   Con::evaluate(("kvgUnemployObject(" + Id(settler) + ");").c_str());
   EXPECT_TRUE(Building(mill)->employees.empty());
   // Id 0 stands for having no workplace.
   EXPECT_EQ(Character(settler)->work, 0u);
   EXPECT_TRUE(Journaled("onLeaveWork " + Id(settler) + " " + Id(mill)));
   settler->updateFade(0.001f); // fading in, at once
   EXPECT_FLOAT_EQ(settler->getFadeVal(), 1.0f);
}

TEST_F(ObjectManServicesTest, AFullBuildingRefusesButTheSettlerKeepsTheLink)
{
   KVG::KVGameObj* mill = Spawn("Mill");
   KVG::KVGameObj* settler = Spawn("Settler");
   TestBuildingCmp* building = Building(mill);
   // With all three limits at 0 the building turns down the very first settler of each sort.
   building->employeeMax = 0;
   building->tenantMax = 0;
   building->hiderMax = 0;
   manager->EmployObject(settler->getId(), mill->getId());
   manager->HouseObject(settler->getId(), mill->getId());
   manager->HideObject(settler->getId(), mill->getId());
   for (const char* what : {"employ", "house", "hide"})
      EXPECT_TRUE(Journaled(std::string(what) + " " + Id(settler) + " at " + Id(mill) + " refused")) << what;
   // The settler's side is set whatever the building answers, so after a refusal the two sides
   // differ: the settler names the mill, but the mill does not list the settler.
   EXPECT_EQ(Character(settler)->work, mill->getId());
   EXPECT_EQ(Character(settler)->home, mill->getId());
   EXPECT_EQ(Character(settler)->cover, mill->getId());
}

TEST_F(ObjectManServicesTest, OnlyAProducingBuildingTakesSettlers)
{
   KVG::KVGameObj* mill = Spawn("Mill");
   KVG::KVGameObj* settler = Spawn("Settler");
   Building(mill)->state = 1; // under construction
   manager->EmployObject(settler->getId(), mill->getId());
   manager->HouseObject(settler->getId(), mill->getId());
   manager->HideObject(settler->getId(), mill->getId());
   EXPECT_TRUE(Building(mill)->employees.empty());
   EXPECT_TRUE(Building(mill)->tenants.empty());
   // Unlike the refusal by a full building, this one comes before either side is touched, so the
   // settler keeps no link at all.
   EXPECT_EQ(Character(settler)->work, 0u);
   EXPECT_EQ(Character(settler)->home, 0u);
   EXPECT_EQ(Character(settler)->cover, 0u);
   // Being turned away for the building's state is not an error of components, so that line must
   // not appear.
   EXPECT_TRUE(lines().empty() || !printed("Trying to employ an object without a character component"));
}

TEST_F(ObjectManServicesTest, MissingComponentsGiveTheirErrorLines)
{
   KVG::KVGameObj* mill = Spawn("Mill");
   KVG::KVGameObj* settler = Spawn("Settler");
   const std::string s = Id(settler), m = Id(mill);
   // Each call lacks exactly the component its line names. A mill used as its own settler has a
   // building but no character; a settler used as its own workplace has a character but no
   // building. Id 0 and an unknown name end in the same messages as an object without the
   // component.
   const struct
   {
      std::string call;
      const char* line;
   } cases[] = {
      {"kvgEmployObject(" + m + ", " + m + ");", "Trying to employ an object without a character component"},
      {"kvgEmployObject(" + s + ", " + s + ");",
       "Trying to employ at an object without a building component"},
      {"kvgHouseObject(" + m + ", " + m + ");", "Trying to house an object without a character component"},
      {"kvgHouseObject(" + s + ", 0);", "Trying to house at an object without a building component"},
      {"kvgHideObject(" + m + ", " + m + ");", "Trying to hide an object without a character component"},
      {"kvgHideObject(" + s + ", " + s + ");", "Trying to hide at an object without a building component"},
      {"kvgUnemployObject(" + m + ");", "Trying to unemploy an object without a character component"},
      {"kvgUnhouseObject(" + m + ");", "Trying to unhouse an object without a character component"},
      {"kvgUnhideObject(NoSuchObject);", "Trying to unhide an object without a character component"},
   };
   for (const auto& c : cases) {
      // Cleared for each case, or a line printed by an earlier call could satisfy a later one.
      lines().clear();
      Con::evaluate(c.call.c_str());
      EXPECT_TRUE(printed(c.line)) << c.call;
   }
   // None of the failed calls may have left half a link behind.
   EXPECT_EQ(Character(settler)->work, 0u);
   EXPECT_TRUE(Building(mill)->employees.empty());
}

TEST_F(ObjectManServicesTest, HousingAndHidingComeUndone)
{
   KVG::KVGameObj* mill = Spawn("Mill");
   KVG::KVGameObj* settler = Spawn("Settler");
   manager->HouseObject(settler->getId(), mill->getId());
   manager->HideObject(settler->getId(), mill->getId());
   EXPECT_EQ(Building(mill)->tenants.size(), 1u);
   EXPECT_EQ(Building(mill)->hiders.size(), 1u);
   // Undoing takes the settler alone, so the building has to be found through the link the settler
   // holds. It must therefore be read before it is cleared.
   manager->UnhouseObject(settler->getId());
   manager->UnhideObject(settler->getId());
   EXPECT_TRUE(Building(mill)->tenants.empty());
   EXPECT_TRUE(Building(mill)->hiders.empty());
   EXPECT_EQ(Character(settler)->home, 0u);
   EXPECT_EQ(Character(settler)->cover, 0u);
   EXPECT_TRUE(Journaled("onLeaveHome " + Id(settler) + " " + Id(mill)));
}

TEST_F(ObjectManServicesTest, StaffedBoostersShareTheirBoostOverTheBoostedKind)
{
   // The second entry names a booster but neither a boosted building nor a value.
   const auto list =
      hwtest::ParseSettings("<boostlist>"
                            "<b><boosterBuilding>Mill</boosterBuilding>"
                            "<boostedBuilding>Bakery</boostedBuilding><boostValue>0.5</boostValue></b>"
                            "<b><boosterBuilding>Mill</boosterBuilding></b>"
                            "</boostlist>");
   KVG::BoosterList boosters;
   boosters.Load(*list);
   ASSERT_EQ(boosters.GetEntries().size(), 1u); // the incomplete entry is skipped
   // GetBoosters gives a const reference, and writing through it puts the test's list into the
   // manager without a settings file.
   const_cast<KVG::BoosterList&>(manager->GetBoosters()) = boosters;

   // Three mills, two staffed; four bakeries sharing one datablock boost.
   F32 bakeryBoost = 0.0f;
   std::vector<KVG::KVGameObj*> mills;
   for (int i = 0; i < 3; i++) {
      mills.push_back(Spawn("Mill"));
      Building(mills.back())->employeeMax = 2;
   }
   for (int i = 0; i < 4; i++)
      Building(Spawn("Bakery"))->boost = &bakeryBoost;
   Building(Spawn("Bakery", 0))->boost = &bakeryBoost; // not the player's: not counted
   // One entry in the list is enough to count as staffed. The 1 is a filler and does not have to
   // name a settler.
   Building(mills[0])->employees.push_back(1);
   Building(mills[1])->employees.push_back(1);
   manager->UpdateBooster(mills[0]);
   // Two staffed mills times 0.5, shared over the player's four bakeries, give 0.25. Counting the
   // idle mill would give 0.375, and counting the neutral bakery 0.2.
   EXPECT_FLOAT_EQ(bakeryBoost, 0.25f);
   // This mill has no employees: being a booster depends on the kind, while staff decides only
   // whether it adds to the boost.
   EXPECT_EQ(Con::evaluate(("return kvgGetBooster(" + Id(mills[2]) + ");").c_str()), std::string("Mill"));
   // Nine boosters over two buildings would give 9 * 0.5 / 2 = 2.25, so the cap takes effect.
   EXPECT_EQ(KVG::BoosterList::ComputeBoost(9, 2, 0.5f), 0.5f); // held at the value
}

TEST_F(ObjectManServicesTest, RefreshAndConstructionQueriesSeeThePlayersBuildingsOnly)
{
   KVG::KVGameObj* mill = Spawn("Mill");
   // Same kind as the first mill with only the team differing, so any difference in the answers
   // comes from the team.
   KVG::KVGameObj* neutral = Spawn("Mill", 0);
   manager->RefreshPlayerProduction();
   EXPECT_EQ(Building(mill)->productionUpdates, 1u);
   EXPECT_EQ(Building(neutral)->productionUpdates, 0u);

   EXPECT_EQ(std::string(Con::evaluate("return kvgIsBeingConstructed(Mill);")), "0");
   Building(neutral)->state = 1;
   // The neutral mill has the state of a building under construction, yet the query by kind still
   // answers 0.
   EXPECT_EQ(std::string(Con::evaluate("return kvgIsBeingConstructed(Mill);")), "0");
   // Now a mill of the player's is in state 0, and one such building of the kind is enough for the
   // answer 1.
   Building(mill)->state = 0;
   EXPECT_EQ(std::string(Con::evaluate("return kvgIsBeingConstructed(Mill);")), "1");
}

TEST_F(ObjectManServicesTest, RandomPlayerCharacterAndSelection)
{
   EXPECT_EQ(std::string(Con::evaluate("return kvgGetRandomPlayerCharacterObj();")), "0");
   // Made first, so that a choice which ignored the team could return it. With one settler of the
   // player's the random pick has a single right answer.
   Spawn("Settler", 0);
   KVG::KVGameObj* settler = Spawn("Settler");
   EXPECT_EQ(std::string(Con::evaluate("return kvgGetRandomPlayerCharacterObj();")), Id(settler));

   // The selection holds ids of client ghosts, not of server objects, which is why the test needs
   // a connection before it can select anything.
   KVG::KVGameObjList* selected = new KVG::KVGameObjList;
   ASSERT_TRUE(selected->registerObject());
   database->SetSelectedGroup(selected);
   EXPECT_FALSE(manager->IsSelected(settler->getId())); // no client ghost without a connection

   GameConnection* client = nullptr;
   GameConnection* server = nullptr;
   hwtest::connectLocalPair(client, server);
   // The ghost reaches the client only through network traffic, so a few steps must run before it
   // can be resolved.
   hwtest::networkSteps(3);
   // The way from server object to client object: the server's connection gives the ghost index,
   // and the client's connection turns that index into its own object.
   NetObject* ghost = client->resolveGhost(server->getGhostIndex(settler));
   ASSERT_NE(ghost, nullptr);
   selected->AddId(S32(ghost->getId()));
   // Just the ghost's id is in the group. The server id is answered by translating it to the
   // ghost, the ghost's id by finding it directly.
   EXPECT_TRUE(manager->IsSelected(settler->getId()));
   EXPECT_TRUE(manager->IsSelected(ghost->getId()));
   EXPECT_TRUE(manager->IsOnlySelected(settler->getId()));
   EXPECT_EQ(std::string(Con::evaluate(("return kvgIsSelected(" + Id(settler) + ");").c_str())), "1");
   // A second entry ends the sole selection, although the settler itself is still selected.
   selected->AddId(12345);
   EXPECT_FALSE(manager->IsOnlySelected(settler->getId()));

   // Back from work, the settler's ghost collides again.
   std::vector<std::string> collisions;
   // An empty class name defines a plain script function. Its argv[0] is the function's name, so
   // the first argument is argv[1].
   registryTest::defineCpp("", "EnableCollision",
                           [&](Namespace::Entry*, SimObject*, S32 argc, const char** argv) {
                              collisions.push_back(argc > 1 ? argv[1] : "");
                              return std::string();
                           });
   KVG::KVGameObj* mill = Spawn("Mill");
   manager->EmployObject(settler->getId(), mill->getId());
   manager->UnemployObject(settler->getId());
   // One call for the whole trip to work and back, and it carries the ghost index, not the
   // object's id.
   EXPECT_EQ(collisions, std::vector<std::string>{std::to_string(server->getGhostIndex(settler))});
}

TEST_F(ObjectManServicesTest, PathingNoticeReachesEveryServerAIComponent)
{
   KVG::KVGameObj* first = Spawn("Settler");
   // On no player's team, yet told as well: the notice does not look at teams.
   KVG::KVGameObj* second = Spawn("Settler", 0);
   manager->NotifyAIPathingChanged(RectF(0.0f, 0.0f, 4.0f, 4.0f));
   // Stops the test on a wrong count, since the lines below index the list.
   ASSERT_EQ(ai.repathed.size(), 2u);
   EXPECT_EQ(ai.repathed[0]->GetOwner(), first->getId());
   EXPECT_EQ(ai.repathed[1]->GetOwner(), second->getId());
}

//------------------------------------------------------------------------------------------
// The saved section

namespace {

// Reads the nine counts of a saved section whose entries carry no data of their own but the
// test building's two integers.
std::vector<S32> SectionCounts(const std::string& path)
{
   std::vector<S32> counts;
   // The second argument chooses the direction: true reads, false writes.
   KVG::FileStream in(path.c_str(), true);
   // The section has no type markers. Each type in id order writes a count and then that many
   // entries, so the position in the result is the component id: 0 for AI, 3 for buildings, 5 for
   // characters.
   for (S32 type = 0; type < KVG::NUM_COMPONENT_IDS; type++) {
      const S32 count = in.ReadInt();
      counts.push_back(count);
      for (S32 i = 0; i < count; i++) {
         // An entry starts and ends with an integer; an AI has its template name in between, a
         // building its two integers. All of it must be read, or the next count would be taken
         // from the middle of an entry.
         in.ReadInt();
         if (type == KVG::CID_AI)
            in.ReadString();
         if (type == KVG::CID_BUILDING) {
            in.ReadInt();
            in.ReadInt();
         }
         in.ReadInt();
      }
   }
   return counts;
}

} // namespace

TEST_F(ObjectManServicesTest, ComponentSectionRoundTrips)
{
   KVG::KVGameObj* mill = Spawn("Mill");
   KVG::KVGameObj* settler = Spawn("Settler");
   KVG::KVGameObj* outside = Spawn("Mill");
   // Takes the mill out of the mission group while it stays alive, the first of two ways to be
   // left out of the section.
   Con::evaluate(("MissionGroup.remove(" + Id(outside) + ");").c_str());
   KVG::KVGameObj* unsaved = Spawn("Mill");
   // The second way: a save id of 0 keeps an object out even though it is in the group.
   unsaved->saveID = 0;
   Building(mill)->payload = 77;
   Building(mill)->state = 3;
   {
      // The block closes the stream, and the result of Close is checked, before the same file is
      // opened for reading.
      KVG::FileStream out(path.c_str(), false);
      ASSERT_TRUE(manager->SaveComponents(out));
      ASSERT_TRUE(out.Close());
   }
   // One building, one character, one AI; empty types write their count alone.
   EXPECT_EQ(SectionCounts(path), (std::vector<S32>{1, 0, 0, 1, 0, 1, 0, 0, 0}));

   // Entered after saving, as it is the load that has to turn saved ids back into objects.
   restored.objects[mill->GetSaveID()] = mill->getId();
   restored.objects[settler->GetSaveID()] = settler->getId();
   // Both values are moved away from what was saved, so finding 77 and 3 again can come only from
   // the file.
   Building(mill)->payload = 0;
   Building(mill)->state = 2;
   ai.templateName = "Farmer"; // the saved template differs from the live one
   KVG::FileStream in(path.c_str(), true);
   ASSERT_TRUE(manager->LoadComponents(in));
   EXPECT_EQ(Building(mill)->payload, 77);
   EXPECT_EQ(Building(mill)->state, 3);
   // The name comes from the file: the live one was already "Farmer" when the load ran.
   EXPECT_EQ(ai.copied, std::vector<std::string>{"Worker"});
}

TEST_F(ObjectManServicesTest, AMissingComponentIsMadeFromTheDatablockOnLoad)
{
   KVG::KVGameObj* mill = Spawn("Mill");
   Building(mill)->payload = 5;
   {
      KVG::FileStream out(path.c_str(), false);
      ASSERT_TRUE(manager->SaveComponents(out));
      ASSERT_TRUE(out.Close());
   }
   // Only the component goes; its owner stays and keeps its datablock, from which the load can
   // make a new building.
   manager->DestroyComponent(Building(mill));
   ASSERT_EQ(Building(mill), nullptr);
   restored.objects[mill->GetSaveID()] = mill->getId();
   KVG::FileStream in(path.c_str(), true);
   ASSERT_TRUE(manager->LoadComponents(in));
   ASSERT_NE(Building(mill), nullptr);
   // The new component has also been given its saved data, not merely created.
   EXPECT_EQ(Building(mill)->payload, 5);
}

TEST_F(ObjectManServicesTest, DamagedSectionsAreRefusedAtOnce)
{
   KVG::KVGameObj* mill = Spawn("Mill");
   {
      KVG::FileStream out(path.c_str(), false);
      ASSERT_TRUE(manager->SaveComponents(out));
      ASSERT_TRUE(out.Close());
   }
   restored.objects[mill->GetSaveID()] = mill->getId();
   std::FILE* file = std::fopen(path.c_str(), "rb");
   ASSERT_NE(file, nullptr);
   // Room for far more than is needed: nine counts and one building's four integers, at four bytes
   // each, are 52 bytes. The resize then cuts the buffer to what was read.
   std::string bytes(4096, '\0');
   bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
   std::fclose(file);

   // Writes the bytes over the same file, closes it so that they are on disk, and tells whether
   // the manager accepts them.
   const auto loads = [&](const std::string& content) {
      std::FILE* f = std::fopen(path.c_str(), "wb");
      std::fwrite(content.data(), 1, content.size(), f);
      std::fclose(f);
      KVG::FileStream in(path.c_str(), true);
      return manager->LoadComponents(in);
   };
   // The undamaged bytes must load first, or the refusals below could have some other cause.
   EXPECT_TRUE(loads(bytes));
   // Cuts the last type's count in half, so even a section whose entries are all complete is
   // refused.
   EXPECT_FALSE(loads(bytes.substr(0, bytes.size() - 2))); // truncated
   std::string huge = bytes;
   // The first four bytes are the AI count, low byte first. The length 4 is given so that exactly
   // these bytes are replaced and the rest stays in place.
   huge.replace(0, 4, std::string("\xff\xff\xff\x7f", 4)); // 0x7FFFFFFF AI components
   EXPECT_FALSE(loads(huge));
   // An object the save manager does not know.
   restored.objects.clear();
   // The bytes are intact again; what is missing is the object they belong to.
   EXPECT_FALSE(loads(bytes));
   // A component whose own load fails.
   restored.objects[mill->GetSaveID()] = mill->getId();
   Building(mill)->failLoad = true;
   EXPECT_FALSE(loads(bytes));
}

TEST_F(ObjectManServicesTest, AComponentThatCannotBeSavedFailsTheSection)
{
   KVG::KVGameObj* mill = Spawn("Mill");
   // A single component that fails is enough to make the whole save report failure.
   Building(mill)->failSave = true;
   KVG::FileStream out(path.c_str(), false);
   EXPECT_FALSE(manager->SaveComponents(out));
}
