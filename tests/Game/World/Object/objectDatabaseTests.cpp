// The object database: filing by side and kind, the move steps (once per object and frame,
// however many lists hold it), the reserved cells under the client's characters, the match
// queries and the console functions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/terrain/hw2terrcommon.h"
#include "engine/terrain/terrainBlock.h"
#include "tests/Game/World/Object/worldObjectTestSupport.h"
#include "tests/support/flatTerrain.h"

using namespace objTest;
using KVG::KVGameObj;
using KVG::KVGameObjList;
using KVG::KVObjectDatabase;

namespace {

// Drives the database directly through FileObject, Update and PostUpdate, or over the local
// connection when a test calls connect() and step(). Only the terrain grids are added to what the
// base fixture sets up and takes down.
class ObjectDatabaseTest : public WorldObjectTest
{
protected:
   void TearDown() override
   {
      // The base teardown deletes the database and the manager first. The grids are reached
      // through free functions and belong to no fixture, so they are destroyed by hand to keep one
      // test's cells out of the next.
      WorldObjectTest::TearDown();
      hw2terr::DestroyTerrainGrid();
      hw2terr::DestroyObjectGrid();
      hw2terr::DestroyDetailGrid();
   }

   void declareKinds()
   {
      // Each addCmpData names a component datablock that run() declares beforehand. MillData and
      // FarmData share the Building kind so that type filters have something to tell apart,
      // CampData is a TargetBuilding, and RockData has no component at all.
      run("datablock KVGameObjData(MillData) { addCmpData = \"BuildingPart\"; };"
          "datablock KVGameObjData(FarmData) { addCmpData = \"BuildingPart\"; };"
          "datablock KVGameObjData(CampData) { addCmpData = \"TargetPart\"; };"
          "datablock KVGameObjData(SettlerData) { addCmpData = \"CharacterPart\"; };"
          "datablock KVGameObjData(TreeData) { addCmpData = \"PropPart\"; };"
          "datablock KVGameObjData(RockData) {};");
   }

   // The names of the listed objects, in list order.
   static std::string names(const KVGameObjList* l)
   {
      // A missing list gives "(none)" while an empty one gives "", so a comparison can tell them
      // apart. An id that no longer resolves, or an object without a name, shows as "?".
      std::string out;
      if (!l)
         return "(none)";
      for (const S32 id : l->GetIds()) {
         SimObject* o = Sim::findObject(SimObjectId(id));
         out += std::string(out.empty() ? "" : " ") + (o && o->getName() ? o->getName() : "?");
      }
      return out;
   }

   TerrainBlock* addTerrain() { return hwtest::addTerrainBlock(nullptr, {4, 64, false}); }
};

TEST_F(ObjectDatabaseTest, ObjectsAreFiledByTheirKind)
{
   declareKinds();
   run("new KVGameObj(Mill) { dataBlock = MillData; };"
       "new KVGameObj(Camp) { dataBlock = CampData; };"
       "new KVGameObj(Settler) { dataBlock = SettlerData; };"
       "new KVGameObj(Tree) { dataBlock = TreeData; };"
       "new KVGameObj(Rock) { dataBlock = RockData; };");
   // Camp's component is a TargetBuilding, which is registered for the same building interface as
   // Mill's Building, so both land in one list, in order of creation.
   EXPECT_EQ(names(list(KVObjectDatabase::ServerBuildings)), "Mill Camp");
   EXPECT_EQ(names(list(KVObjectDatabase::ServerCharacters)), "Settler");
   EXPECT_EQ(names(list(KVObjectDatabase::ServerProps)), "Tree");
   EXPECT_EQ(names(list(KVObjectDatabase::ServerOther)), "Rock");
   // Nothing is connected here, so no ghosts exist: the client lists are built but empty. The loop
   // relies on the client kinds being consecutive enum values.
   for (S32 k = KVObjectDatabase::ClientBuildings; k <= KVObjectDatabase::ClientOther; k++)
      EXPECT_TRUE(list(KVObjectDatabase::ListKind(k))->IsEmpty()) << k;

   // Filing again finds it there already.
   EXPECT_FALSE(database->FileObject(object("Mill")->getId()));
   EXPECT_FALSE(database->FileObject(object("Rock")->getId()));
   EXPECT_EQ(list(KVObjectDatabase::ServerOther)->GetSize(), 1u);
   // A datablock has a valid id but is not a game object, so filing it is refused as well.
   EXPECT_FALSE(database->FileObject(Sim::findObject("MillData")->getId()));
}

TEST_F(ObjectDatabaseTest, GhostsAreFiledInTheClientLists)
{
   connect();
   declareKinds();
   run("new KVGameObj(Mill) { dataBlock = MillData; };"
       "new KVGameObj(Rock) { dataBlock = RockData; };");
   // The ghosts reach the client only through network steps; before that ghostOf() would return
   // null.
   step(3);
   KVGameObj* mill = ghostOf(object("Mill"));
   KVGameObj* rock = ghostOf(object("Rock"));
   ASSERT_NE(mill, nullptr);
   ASSERT_NE(rock, nullptr);
   EXPECT_TRUE(listed(KVObjectDatabase::ClientBuildings, mill));
   EXPECT_TRUE(listed(KVObjectDatabase::ClientOther, rock));
   EXPECT_TRUE(listed(KVObjectDatabase::ServerBuildings, object("Mill")));
   // The ghost is an object of its own with its own id, though both sides run in one process. It
   // must not turn up in a server list.
   EXPECT_FALSE(listed(KVObjectDatabase::ServerBuildings, mill));
}

TEST_F(ObjectDatabaseTest, AKindThatChangesLaterKeepsTheOldListToo)
{
   declareKinds();
   run("new KVGameObj(Ruin) { dataBlock = RockData; };");
   KVGameObj* ruin = object("Ruin");
   ASSERT_TRUE(listed(KVObjectDatabase::ServerOther, ruin));
   // No FileObject call follows: adding the component is itself enough to get the object filed
   // under its new kind. The filing adds an entry and leaves the old one in place.
   ASSERT_TRUE(manager->AddComponentToObject(ruin->getId(), "Building"));
   EXPECT_TRUE(listed(KVObjectDatabase::ServerOther, ruin));
   EXPECT_TRUE(listed(KVObjectDatabase::ServerBuildings, ruin));
   // Deleting it takes it out of every list.
   run("Ruin.delete();");
   EXPECT_TRUE(list(KVObjectDatabase::ServerOther)->IsEmpty());
   EXPECT_TRUE(list(KVObjectDatabase::ServerBuildings)->IsEmpty());
   // Unfiling an id that is in no list reports false.
   EXPECT_FALSE(database->UnfileObject(Sim::findObject("RockData")->getId()));
}

TEST_F(ObjectDatabaseTest, AnObjectInTwoListsMovesOncePerFrame)
{
   declareKinds();
   run("new KVGameObj(Walker) { dataBlock = RockData; position = \"0 0 0\"; };");
   KVGameObj* walker = object("Walker");
   ASSERT_TRUE(manager->AddComponentToObject(walker->getId(), "Character"));
   ASSERT_TRUE(listed(KVObjectDatabase::ServerOther, walker));
   ASSERT_TRUE(listed(KVObjectDatabase::ServerCharacters, walker));
   // Speed 2 over 0.5 s is 1 unit along x. Were the object moved once for each list holding it, x
   // would be 2.
   walker->MoveToDestination(Point2F(100.0f, 0.0f), 2.0f, 0);
   database->Update(0.5f);
   EXPECT_FLOAT_EQ(walker->getPosition().x, 1.0f);
   // An update of no length adds no distance.
   database->Update(0.0f);
   EXPECT_FLOAT_EQ(walker->getPosition().x, 1.0f);
}

TEST_F(ObjectDatabaseTest, ADoubleFiledGhostMovesOncePerFrame)
{
   connect();
   declareKinds();
   run("new KVGameObj(Walker) { dataBlock = RockData; position = \"0 0 0\"; };");
   KVGameObj* walker = object("Walker");
   step(3);
   KVGameObj* ghost = ghostOf(walker);
   ASSERT_NE(ghost, nullptr);
   ASSERT_TRUE(listed(KVObjectDatabase::ClientOther, ghost));
   // The component is added on the server only. The ghost enters the client character list during
   // the steps below, while its entry in the other list remains.
   ASSERT_TRUE(manager->AddComponentToObject(walker->getId(), "Character"));
   walker->MoveToDestination(Point2F(0.0f, 100.0f), 4.0f, 0);
   step(3);
   ASSERT_TRUE(listed(KVObjectDatabase::ClientOther, ghost));
   ASSERT_TRUE(listed(KVObjectDatabase::ClientCharacters, ghost));
   // The velocity is the direction to the destination times the speed: straight along y at 4.
   EXPECT_FLOAT_EQ(ghost->GetVelocity().y, 4.0f);
   // Both positions are taken after the network steps, so the check measures this one update and
   // does not depend on how far either object had come by then.
   const F32 serverBefore = walker->getPosition().y;
   const F32 ghostBefore = ghost->getPosition().y;
   database->Update(0.25f);
   // Speed 4 over 0.25 s is 1 unit on each side. A second move through the other list would make
   // it 2.
   EXPECT_FLOAT_EQ(walker->getPosition().y - serverBefore, 1.0f);
   EXPECT_FLOAT_EQ(ghost->getPosition().y - ghostBefore, 1.0f);
}

TEST_F(ObjectDatabaseTest, AStepThatPassesTheDestinationArrivesThere)
{
   declareKinds();
   run("new KVGameObj(Runner) { dataBlock = RockData; position = \"5 5 0\"; };");
   KVGameObj* runner = object("Runner");
   // The goal is 1 unit away, but speed 10 over 0.5 s covers 5. The step has to stop at x = 6
   // instead of running on to 10, and the move ends there.
   runner->MoveToDestination(Point2F(6.0f, 5.0f), 10.0f, 0);
   EXPECT_TRUE(runner->IsMoving());
   database->Update(0.5f);
   EXPECT_FLOAT_EQ(runner->getPosition().x, 6.0f);
   EXPECT_FALSE(runner->IsMoving());
   // A move to where it stands never starts.
   runner->MoveToDestination(Point2F(6.0f, 5.0f), 10.0f, 0);
   EXPECT_FALSE(runner->IsMoving());
}

TEST_F(ObjectDatabaseTest, MatchesFilterByTypeTeamAndState)
{
   declareKinds();
   run("new KVGameObj(A) { dataBlock = MillData; teamNumber = 1; buildingState = 2; };"
       "new KVGameObj(B) { dataBlock = MillData; teamNumber = 1; buildingState = 1; };"
       "new KVGameObj(C) { dataBlock = MillData; teamNumber = 0; buildingState = 2; };"
       "new KVGameObj(D) { dataBlock = FarmData; teamNumber = 1; buildingState = 2; };"
       "new KVGameObj(E) { dataBlock = CampData; teamNumber = 1; buildingState = 2; };"
       "new KVGameObj(F) { dataBlock = RockData; teamNumber = 1; };");
   // An empty type accepts any building type, so team 1 in state 2 gives A, D and E. Type names
   // ignore case, as "milldata" finding B shows. RockData finds nothing because F has no building
   // component.
   struct Case
   {
      const char* type;
      S32 team;
      S32 state;
      const char* expected;
   } cases[] = {
      {"MillData", 1, 2, "A"}, {"", 1, 2, "A D E"}, {"milldata", 1, 1, "B"}, {"MillData", 0, 2, "C"},
      {"FarmData", 1, 1, ""},  {"", 1, 3, ""},      {"RockData", 1, 0, ""},
   };
   for (const Case& c : cases) {
      KVGameObjList out;
      // F is put in beforehand and appears in no expected result, so the query must replace the
      // list's content, not append to it.
      out.AddId(S32(object("F")->getId()));
      database->MatchServerBuildings(out, c.team, c.state, c.type);
      EXPECT_EQ(names(&out), c.expected) << c.type << " " << c.team << " " << c.state;
      // The count takes type, team and state in that order, while the match takes the output list,
      // team, state and then type. Both must agree on the number of hits.
      EXPECT_EQ(database->CountServerMatches(c.type, c.team, c.state), S32(out.GetSize()));
   }
   // Objects without a building component never match, whatever list they come from.
   KVGameObjList source;
   source.AddId(S32(object("F")->getId()));
   source.AddId(S32(object("A")->getId()));
   // Source and output are the same list here, so the match must not lose entries by clearing its
   // output before it has read the source. F is on team 1 too, but drops out.
   KVObjectDatabase::Match(source, source, 1, 2, 0);
   EXPECT_EQ(names(&source), "A");
   EXPECT_STREQ(run("return kvgGetServerBuildingListMatchCount(\"\", 1, 2);"), "3");
   // Only C is a mill of team 0 in state 2, hence the size of 1.
   run("$out = new KVGameObjList(); kvgGetServerBuildingListMatch(\"MillData\", 0, 2, $out);");
   EXPECT_STREQ(run("return $out.getSize();"), "1");
   // Not a game object list: nothing happens.
   run("kvgGetServerBuildingListMatch(\"MillData\", 0, 2, RockData);");
}

TEST_F(ObjectDatabaseTest, ListsAreReachedFromScriptAndMayBeDeletedThere)
{
   declareKinds();
   run("new KVGameObj(Mill) { dataBlock = MillData; };");
   // The script functions return the list's id as text, and "0" when there is no list. The result
   // is kept as a string of its own, so the later run() calls cannot affect it.
   const std::string id = run("return kvgGetServerBuildingList();");
   EXPECT_EQ(id, std::to_string(list(KVObjectDatabase::ServerBuildings)->getId()));
   EXPECT_STREQ(run("return kvgGetServerBuildingList().getSize();"), "1");
   EXPECT_STRNE(run("return kvgGetClientCharacterList();"), "0");
   // A list deleted by script is gone from the database; the frame skips it.
   run("kvgGetServerBuildingList().delete();");
   EXPECT_STREQ(run("return kvgGetServerBuildingList();"), "0");
   database->Update(0.1f);
   // Building again makes only what is missing.
   const std::string props = run("return kvgGetServerPropList();");
   // The building list comes back, while the prop list keeps its id: rebuilding does not replace a
   // list that still exists, nor lose what it holds.
   run("kvgBuildObjectDatabase();");
   EXPECT_STRNE(run("return kvgGetServerBuildingList();"), "0");
   EXPECT_EQ(std::string(run("return kvgGetServerPropList();")), props);
   run("kvgDestroyObjectDatabase();");
   for (const char* fn : {"kvgGetServerBuildingList", "kvgGetServerCharacterList", "kvgGetServerPropList",
                          "kvgGetServerOtherList", "kvgGetClientBuildingList", "kvgGetClientCharacterList",
                          "kvgGetClientPropList"})
      EXPECT_STREQ(run(std::string("return ") + fn + "();"), "0") << fn;
   // Mill itself is still alive, but with the lists destroyed there is nowhere to file it, so the
   // call reports false.
   EXPECT_FALSE(database->FileObject(object("Mill")->getId()));
}

TEST_F(ObjectDatabaseTest, TheSelectedGroupIsAGameObjectListOrNone)
{
   run("$group = new KVGameObjList(); kvgSetSelectedGroup($group);");
   ASSERT_NE(database->GetSelectedGroup(), nullptr);
   EXPECT_STREQ(database->GetSelectedGroup()->getIdString(), Con::getVariable("$group"));
   // RootGroup is a valid object but not a game object list, so the selection becomes null instead
   // of staying on the previous group.
   run("kvgSetSelectedGroup(RootGroup);");
   EXPECT_EQ(database->GetSelectedGroup(), nullptr);
   // Deleting the selected list clears the selection, so GetSelectedGroup() does not return a
   // dangling pointer.
   run("kvgSetSelectedGroup($group); $group.delete();");
   EXPECT_EQ(database->GetSelectedGroup(), nullptr);
}

TEST_F(ObjectDatabaseTest, ReservedCellsLieUnderTheClientCharacters)
{
   connect();
   declareKinds();
   run("new KVGameObj(Settler) { dataBlock = SettlerData; position = \"10 20 0\"; };");
   step(3);
   // The reserved cells come from the characters on the client, so the ghost must exist before
   // PostUpdate() can find anything.
   ASSERT_TRUE(ghostOf(object("Settler")));
   // Without the terrain block nothing changes.
   database->PostUpdate();
   EXPECT_TRUE(database->GetReservedCells().empty());

   TerrainBlock* terrain = addTerrain();
   database->PostUpdate();
   ASSERT_EQ(database->GetReservedCells().size(), 1u);
   // The expected cell is worked out from the position the settler was given, with the terrain
   // module's own conversion.
   const Point2I cell = hw2terr::WorldToFootprintCell(10.0f, 20.0f);
   EXPECT_EQ(database->GetReservedCells()[0], cell);
   EXPECT_TRUE(database->IsCellReserved(cell.x, cell.y));

   // Once the terrain is gone the cells stay as they were.
   terrain->deleteObject();
   // A pass with terrain would now reserve the cell at 40 40 instead; finding the old cell proves
   // that the list was left alone.
   run("Settler.position = \"40 40 0\";");
   step();
   database->PostUpdate();
   ASSERT_EQ(database->GetReservedCells().size(), 1u);
   EXPECT_EQ(database->GetReservedCells()[0], cell);
}

} // namespace
