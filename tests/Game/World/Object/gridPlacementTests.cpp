// Game objects on the footprint and object grids: the placement verdicts, placing and
// removing (build-over, the land layer, the object cells), road painting, the map border and
// the spatial questions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/World/Object/go_gameobjlist.h"
#include "tests/Game/World/Object/gridTestSupport.h"

using namespace gridTest;
using KVG::KVGameObj;

namespace {

// Places game objects on the footprint, object and land grids and compares the tiles before and
// after. addTerrain prepares the map, footprintData declares a datablock from rows of cell codes,
// and place creates an object whose first cell lies on the given tile, without entering it on the
// grids. PlaceObjectOnGrids and RemoveObjectFromGrids then do that work, and they must undo each
// other exactly. Answers from the rest of the game come from the tables in placement, which tests
// fill by object id.
class GridPlacement : public GridPlacementTest
{
protected:
   // Every footprint and object tile of the grids, as text.
   static std::string snapshot()
   {
      std::string out;
      const hw2terr::detGrid* d = hw2terr::GetDetailGrid();
      for (U32 i = 0; i < d->GetTileCount(); i++) {
         const hw2terr::detailTile& t = d->tiles[i];
         // An untouched tile is left out, so a map with nothing on it gives an empty string and a
         // failed comparison shows only what differs.
         if (t.code == 3 && t.value == 1.0f && t.entries.empty() && !t.cliff && !t.waterCode)
            continue;
         out += std::to_string(i) + ":" + std::to_string(t.code) + "/" + std::to_string(t.value) + "/" +
                std::to_string(t.entries.size()) + " ";
      }
      const hw2terr::objGrid* o = hw2terr::GetObjectGrid();
      // Object cells are marked with an o because their indices overlap with those of the
      // footprint tiles.
      for (U32 i = 0; i < o->GetTileCount(); i++)
         if (!o->tiles[i].ids.empty())
            out += "o" + std::to_string(i) + ":" + std::to_string(o->tiles[i].ids.size()) + " ";
      return out;
   }
};

struct VerdictCase
{
   const char* label;
   S32 tileCode;     // under the object's middle cell; -1 leaves the map
   const char* cell; // the middle cell's code
   bool character;
   bool expected;
};

// Each case is a strip of three cells whose outer two are free, so the middle cell alone decides.
// The same ground can give opposite answers for a prop and a character, as the rows for class 1
// and class 2 show.
TEST_F(GridPlacement, VerdictsOverATableOfFootprints)
{
   const VerdictCase cases[] = {
      {"free ground", 3, "2", false, true},
      {"blocked ground", 0, "2", false, false},
      {"a free cell over blocked ground", 0, "3", false, true},
      {"a prop on restricted class 1 ground", 1, "2", false, false},
      {"an odd cell on restricted ground", 1, "3", false, true},
      {"a character on class 1 ground", 1, "2", true, true},
      {"a prop on class 2 ground", 2, "2", false, true},
      {"a character on class 2 ground", 2, "2", true, false},
      {"past the map border", -1, "2", false, false},
   };
   addTerrain();
   footprintData("PropStrip", {"3 2 3"});
   footprintData("WalkerStrip", {"3 2 3"}, "addCmpData = \"CharacterPart\";");
   for (const VerdictCase& c : cases) {
      SCOPED_TRACE(c.label);
      // The tiles changed by the previous case would otherwise still count.
      hw2terr::ResetAllGrids();
      // Starting at 255, the middle cell falls on 256, one past the last tile of this 256 wide
      // map.
      const S32 fx = c.tileCode < 0 ? 255 : 20;
      if (c.tileCode >= 0)
         tile(fx + 1, 20).code = c.tileCode;
      footprintData("Case", {std::string("3 ") + c.cell + " 3"},
                    c.character ? "addCmpData = \"CharacterPart\";" : "");
      KVGameObj* obj = place("Probe", "Case", fx, 20);
      ASSERT_NE(obj, nullptr);
      EXPECT_EQ(hw2terr::TestObjectPlacement(obj), c.expected);
      // The script function has to give the same verdict as the direct call.
      EXPECT_STREQ(run("return CanPlaceObject(Probe);"), c.expected ? "1" : "0");
      // The object goes before its datablock, and both names must be free again for the next case.
      obj->deleteObject();
      run("Case.delete();");
   }
}

// For buildings, CheckPlacement works out a verdict and stores it, and TestObjectPlacement only
// reports what was stored.
TEST_F(GridPlacement, ABuildingFollowsItsOwnFootprintCheck)
{
   addTerrain();
   footprintData("Hall", {"0 0"}, "addCmpData = \"BuildingPart\";");
   KVGameObj* hall = place("Hall1", "Hall", 10, 10);
   EXPECT_TRUE(hall->CheckPlacement());
   EXPECT_TRUE(hw2terr::TestObjectPlacement(hall));
   tile(10, 10).code = 0;
   EXPECT_FALSE(hall->CheckPlacement());
   // Cell by cell the grid would refuse too, but only the check's verdict counts.
   tile(10, 10).code = 3;
   // The ground is free again, but CheckPlacement has not been repeated, so its last answer still
   // stands. Callers must run the check after anything changes before they ask the grid.
   EXPECT_FALSE(hw2terr::TestObjectPlacement(hall));
}

TEST_F(GridPlacement, ADoorThatTheLandDoesNotReachIsMarkedBlocked)
{
   addTerrain();
   footprintData("Hall", {"3 3"}, "addCmpData = \"BuildingPart\";");
   KVGameObj* hall = place("Hall1", "Hall", 10, 10);
   // The hall stands in row 10 and its door point in row 20, so a way between them must cross row
   // 15.
   placement.doors[hall->getId()] = Point3F(kOrigin + 10.5f, kOrigin + 20.5f, 2.0f);
   EXPECT_TRUE(hall->CheckPlacement());
   EXPECT_FALSE(hall->IsDoorBlocked());
   // Blocks the whole row, leaving no way around at either side.
   for (S32 x = 0; x < 256; x++)
      land().SetCellBlocked(x, 15, true);
   // The door check colours the preview; the verdict stays.
   EXPECT_TRUE(hall->CheckPlacement());
   EXPECT_TRUE(hall->IsDoorBlocked());
}

TEST_F(GridPlacement, TheConsoleFunctionsPlaceRemoveAndRevealByNameOrId)
{
   addTerrain();
   footprintData("Hut", {"0 0"});
   KVGameObj* hut = place("Hut1", "Hut", 12, 12, "KVGameObj", "teamNumber = 1;");
   // Creating a team 1 object may already have logged a fog line, which must not satisfy the check
   // below.
   walking.lines.clear();
   run("PlaceObject(Hut1);");
   EXPECT_EQ(tile(12, 12).entries.size(), 1u);
   // Placing a player's object reveals the fog around it.
   EXPECT_TRUE(walking.has("fog " + std::to_string(hut->getId())));
   EXPECT_EQ(KVG::AIStandInPathing::Instance().scatters.size(), 1u);
   // The second argument, true when left out, decides whether units are told to move away; the
   // count stays at one.
   run("PlaceObject(Hut1, false);");
   EXPECT_EQ(KVG::AIStandInPathing::Instance().scatters.size(), 1u);
   run("RemoveObject(" + std::to_string(hut->getId()) + "); RemoveObject(Hut1);");
   EXPECT_TRUE(tile(12, 12).entries.empty());
   walking.lines.clear();
   // A name that finds nothing is ignored, so one fog line is expected from the two calls.
   run("UnfogObject(" + std::to_string(hut->getId()) + "); UnfogObject(NoSuchThing);");
   EXPECT_EQ(walking.count("fog"), 1u);
   EXPECT_STREQ(run("return CanPlaceObject(NoSuchThing);"), "0");
}

TEST_F(GridPlacement, AnUnusedFootprintCellNeverFits)
{
   addTerrain();
   footprintData("Holey", {"3 3"});
   KVGameObj* obj = place("Holey1", "Holey", 10, 10);
   // Changes the object's own footprint. Both cells have the free code and the ground is open, so
   // the unused mark alone causes the refusal.
   obj->GetFootprint().GetCell(1, 0).used = 0;
   EXPECT_FALSE(hw2terr::TestObjectPlacement(obj));
}

TEST_F(GridPlacement, AReservedCellUnderTheFootprintIsRefused)
{
   addTerrain();
   // Two by two cells from (10, 10), so the hut's far corner is the cell the stranger will stand
   // on.
   footprintData("Hut", {"0 0", "0 0"});
   KVGameObj* hut = place("Hut1", "Hut", 10, 10);
   EXPECT_TRUE(hw2terr::FootprintAvoidsReservedCells(hut));
   // A foreign settler's ghost stands on cell (11, 11): the database reserves it.
   connect();
   run("datablock KVGameObjData(StrangerData) { addCmpData = \"CharacterPart\"; };"
       "new KVGameObj(Stranger) { dataBlock = StrangerData; teamNumber = 0; position = \"" +
       cellX(11) + " " + cellX(11) + " 2\"; };");
   step(3);
   // Reserved cells are worked out from the ghosts, so this must run after the steps that bring
   // the stranger's ghost.
   database->PostUpdate();
   ASSERT_TRUE(database->IsCellReserved(11, 11));
   EXPECT_FALSE(hw2terr::FootprintAvoidsReservedCells(hut));
   // The hut now covers columns 12 and 13 and no longer touches column 11. The reservation itself
   // is unchanged.
   run("Hut1.position = \"" + cellX(12) + " " + cellX(10) + " 2\";");
   EXPECT_TRUE(hw2terr::FootprintAvoidsReservedCells(hut));
}

// The shed is placed first under part of the house. Removing the house must then bring back the
// shed's cells and not an empty map.
TEST_F(GridPlacement, PlacingThenRemovingRestoresEveryCell)
{
   addTerrain();
   // A 3 x 2 house: walls (0), a road cell bound to the road texture (4), a free cell (3).
   footprintData("House", {"0 0 4", "0 0 3"}, "bindFootprintTexture = \"4 2\";");
   footprintData("Shed", {"1 1"}, "");
   KVGameObj* shed = place("Shed1", "Shed", 21, 20);
   hw2terr::PlaceObjectOnGrids(shed, false);
   const std::string withShed = snapshot();

   KVGameObj* house = place("House1", "House", 20, 20);
   hw2terr::PlaceObjectOnGrids(house, true);
   EXPECT_TRUE(house->GetPlaceFootprint());
   // Codes are ANDed, the newest entry first, walls block the land grid, the road cell stays open.
   EXPECT_EQ(tile(21, 20).code, 0);
   // The shed is still listed under the house, which is what allows its code to be restored later.
   ASSERT_EQ(tile(21, 20).entries.size(), 2u);
   EXPECT_EQ(tile(21, 20).entries[0].first, S32(house->getId()));
   EXPECT_EQ(tile(20, 20).value, 0.0f);
   EXPECT_TRUE(land().IsCellBlocked(20, 20));
   // 3 for the ground, 1 for the shed and 4 for the road have no bit in common, so the code is 0.
   // The value stays at 1 all the same: a code of 0 alone does not mean that the tile is blocked.
   EXPECT_EQ(tile(22, 20).code, 0);
   EXPECT_EQ(tile(22, 20).value, 1.0f);
   EXPECT_FALSE(land().IsCellBlocked(22, 20));
   EXPECT_FALSE(land().IsCellBlocked(22, 21));
   // An object cell is two footprint cells wide, so (10, 10) covers tiles 20 and 21 both ways. The
   // house has four cells in it but is listed only once, beside the shed.
   const auto& ids = hw2terr::GetObjectGrid()->GetTile(10, 10).ids;
   EXPECT_EQ(ids.size(), 2u);
   // The units are told to leave the house's rectangle toward its door (here its position).
   ASSERT_EQ(KVG::AIStandInPathing::Instance().scatters.size(), 1u);
   // The far corner is exclusive: 20 + 3 and 20 + 2.
   EXPECT_EQ(KVG::AIStandInPathing::Instance().scatters[0].corner1, Point2I(23, 22));
   EXPECT_EQ(KVG::AIStandInPathing::Instance().scatters[0].team, 1);

   hw2terr::RemoveObjectFromGrids(house);
   EXPECT_FALSE(house->GetPlaceFootprint());
   EXPECT_EQ(snapshot(), withShed);
   EXPECT_FALSE(land().IsCellBlocked(20, 20));
   hw2terr::RemoveObjectFromGrids(shed);
   // With both objects gone nothing differs from an untouched map.
   EXPECT_EQ(snapshot(), "");
}

TEST_F(GridPlacement, RemovingOneOfTwoKeepsTheOtherAndACliffStaysBlocked)
{
   addTerrain();
   footprintData("Wall", {"0"});
   footprintData("Post", {"2"}, "buildOver = true;");
   KVGameObj* post = place("Post1", "Post", 5, 5);
   KVGameObj* wall = place("Wall1", "Wall", 5, 5);
   hw2terr::PlaceObjectOnGrids(post, false);
   // Removing the plank must not take this as its own doing and open the tile again.
   tile(5, 5).value = 0.0f; // something blocked the tile meanwhile
   footprintData("Plank", {"2"}, "buildOver = true;");
   KVGameObj* plank = place("Plank1", "Plank", 5, 5);
   hw2terr::PlaceObjectOnGrids(plank, false);
   hw2terr::RemoveObjectFromGrids(plank);
   // The code is worked out again from what remains: the ground's 3 and the post's 2 give 2.
   EXPECT_EQ(tile(5, 5).code, 2);
   EXPECT_EQ(tile(5, 5).value, 0.0f);
   ASSERT_EQ(tile(5, 5).entries.size(), 1u);
   EXPECT_EQ(tile(5, 5).entries[0].first, S32(post->getId()));

   // A cliff keeps its blocked state even when the last object leaves, where an ordinary tile
   // would return to code 3 and value 1.
   tile(6, 6).cliff = 1;
   tile(6, 6).code = 0;
   // The wall was created on (5, 5) but never placed there, so moving it now leaves no entry
   // behind.
   run("Wall1.position = \"" + cellX(6) + " " + cellX(6) + " 2\";");
   hw2terr::PlaceObjectOnGrids(wall, false);
   hw2terr::RemoveObjectFromGrids(wall);
   EXPECT_EQ(tile(6, 6).code, 0);
   EXPECT_EQ(tile(6, 6).value, 0.0f);
}

// An object with buildOver gives way to one without it. The barn covers cells 8 and 9, so it
// removes the tree from one and both plants from the other.
TEST_F(GridPlacement, BuildingOverATreeDeletesIt)
{
   addTerrain();
   footprintData("Tree", {"2"}, "buildOver = true;");
   footprintData("Barn", {"0 0"});
   KVGameObj* tree = place("Tree1", "Tree", 8, 8);
   KVGameObj* sapling = place("Sapling", "Tree", 9, 8);
   hw2terr::PlaceObjectOnGrids(tree, false);
   hw2terr::PlaceObjectOnGrids(sapling, false);
   // A build-over object over another keeps both.
   KVGameObj* bush = place("Bush", "Tree", 9, 8);
   hw2terr::PlaceObjectOnGrids(bush, false);
   EXPECT_NE(object("Sapling"), nullptr);
   EXPECT_EQ(tile(9, 8).entries.size(), 2u);

   hw2terr::PlaceObjectOnGrids(place("Barn1", "Barn", 8, 8), false);
   // Looked up by name, since the old pointers refer to deleted objects.
   EXPECT_EQ(object("Tree1"), nullptr);
   EXPECT_EQ(object("Sapling"), nullptr);
   EXPECT_EQ(object("Bush"), nullptr);
   ASSERT_EQ(tile(8, 8).entries.size(), 1u);
   ASSERT_EQ(tile(9, 8).entries.size(), 1u);
   EXPECT_EQ(tile(9, 8).entries[0].first, S32(object("Barn1")->getId()));
}

TEST_F(GridPlacement, ARoadUnderTheFootprintRaisesThePathValueAndPaintsTheTerrain)
{
   TerrainBlock* block = addTerrain();
   footprintData("Road", {"4 4"}, "buildOver = true; bindFootprintTexture = \"4 2\";");
   KVGameObj* road = place("Road1", "Road", 40, 40);
   hw2terr::PlaceObjectOnGrids(road, false);
   hw2terr::PaintRoadUnderObject(road, 2);
   // Painting raises the value of the road tiles from 1 to 2.5, and the land grid takes 2 as the
   // cost of the same cell.
   EXPECT_FLOAT_EQ(tile(40, 40).value, 2.5f);
   EXPECT_EQ(land().GetCellCost(40, 40), 2);
   TerrainFile* file = block->getFile();
   // A terrain square is four footprint cells wide. Adding 2 before the shift rounds to the
   // nearest square: 42 >> 2 = 10.
   const U32 at = TerrainFile::index((40 + 2) >> 2, (40 + 2) >> 2);
   EXPECT_EQ(file->getAlphaMap(2)[at], 255);
   EXPECT_EQ(hw2terr::GetTerrainGrid()->GetTile(10, 10).value, 2);
   // Another texture is not bound to the footprint: nothing changes.
   hw2terr::PaintRoadUnderObject(road, 5);
   // Texture 5 has no binding in this datablock, so the path value is not touched.
   EXPECT_FLOAT_EQ(tile(40, 40).value, 2.5f);

   // Under a marked water shape the weights stay.
   file->getAlphaMap(1)[TerrainFile::index(12, 12)] = 255;
   // The name carries the square, three digits for each coordinate, so this object belongs to (12,
   // 12). Its mark protects the weights, while the terrain grid below still records the new
   // texture.
   run("new ScriptObject(water012012) { mark = true; };");
   hw2terr::PaintTerrainTexture(12, 12, 2);
   EXPECT_EQ(file->getAlphaMap(2)[TerrainFile::index(12, 12)], 0);
   EXPECT_EQ(hw2terr::GetTerrainGrid()->GetTile(12, 12).value, 2);
}

TEST_F(GridPlacement, TheMapBorderTurnsRestrictedThenBlocked)
{
   TerrainBlock* block = addTerrain();
   block->setDataField(StringTable->insert("borderRadius"), nullptr, "100");
   ASSERT_EQ(hw2terr::GetBorderRadius(), 100.0f);
   // With radius 100 and a band of 10, tiles up to 100 cells from the centre stay free, those up
   // to 110 become restricted but keep their value, and anything beyond is blocked.
   hw2terr::MarkMapBorder(10.0f);
   // The world centre's footprint cell is (128, 128); the radius counts footprint cells.
   EXPECT_EQ(tile(128, 128).code, 3);
   EXPECT_EQ(tile(128 + 100, 128).code, 3);
   EXPECT_EQ(tile(128 + 105, 128).code, 1);
   EXPECT_EQ(tile(128 + 105, 128).value, 1.0f);
   EXPECT_EQ(tile(128 + 111, 128).code, 0);
   EXPECT_EQ(tile(128 + 111, 128).value, 0.0f);
   // The corner lies about 181 cells from the centre, well past the band.
   EXPECT_EQ(tile(0, 0).code, 0);
}

TEST_F(GridPlacement, ObjectsNearAPointComeFromTheCellsBeforeTheHighCorner)
{
   addTerrain();
   footprintData("Stone", {"2"});
   KVGameObj* stone = place("Stone1", "Stone", 30, 30);
   hw2terr::PlaceObjectOnGrids(stone, false);
   run("new KVGameObjList(Near);");
   KVG::KVGameObjList* list = Sim::findObject<KVG::KVGameObjList>("Near");
   run("GetObjects(\"" + cellX(30) + " " + cellX(30) + " 2\", 5, Near);");
   EXPECT_TRUE(list->ContainsId(S32(stone->getId())));
   list->Clear();
   // A radius smaller than an object cell around a point in the middle of the cell.
   hw2terr::CollectObjectsInSphere(Point3F(kOrigin + 31.0f, kOrigin + 31.0f, 2.0f), 0.4f, *list);
   EXPECT_EQ(list->GetSize(), 0u);
}

// The scan first marks the tiles inside the radius and then floods outward from the centre over
// open tiles, clearing each mark as it visits.
TEST_F(GridPlacement, TheTargetScanMarksACircleAndFloodsAcrossALargeOpenMap)
{
   addTerrain(256);
   footprintData("Mill", {"0"});
   // Piles leave their cell open to walk over.
   footprintData("Log", {"3"}, "buildOver = true;");
   KVGameObj* mill = place("Mill1", "Mill", 512, 512);
   placement.targetBuildings.insert(mill->getId());
   run("new KVGameObjList(Targets);");
   KVG::KVGameObjList* list = Sim::findObject<KVG::KVGameObjList>("Targets");

   hw2terr::CollectTargetObjects(mill, 0.9f, *list);
   EXPECT_EQ(list->GetSize(), 0u);

   // Walls around the centre keep the flood in, so the marks stay to be counted.
   for (const Point2I& n : {Point2I(511, 512), Point2I(513, 512), Point2I(512, 511), Point2I(512, 513)})
      tile(n.x, n.y).value = 0.0f;
   hw2terr::CollectTargetObjects(mill, 3.0f, *list);
   std::vector<S32> counts;
   for (S32 y = 509; y <= 515; y++) {
      S32 marked = 0;
      for (S32 x = 505; x <= 519; x++)
         marked += tile(x, y).scanMark;
      counts.push_back(marked);
   }
   // The centre's own mark was cleared by the visit.
   EXPECT_EQ(counts, (std::vector<S32>{0, 1, 3, 4, 3, 1, 0}));
   // Must be opened again, or the large scan below could not leave the mill either.
   for (const Point2I& n : {Point2I(511, 512), Point2I(513, 512), Point2I(512, 511), Point2I(512, 513)})
      tile(n.x, n.y).value = 1.0f;

   // Far logs with wood are found, an empty one and an unreachable one are not.
   KVGameObj* east = place("East", "Log", 800, 512);
   KVGameObj* south = place("South", "Log", 512, 230);
   KVGameObj* hollow = place("Hollow", "Log", 600, 600);
   KVGameObj* walled = place("Walled", "Log", 700, 400);
   for (KVGameObj* log : {east, south, hollow, walled})
      hw2terr::PlaceObjectOnGrids(log, false);
   // The walled log gets wood too, so only the ring around it can be the reason it is missing.
   for (KVGameObj* log : {east, south, walled})
      placement.resourceful.insert(log->getId());
   placement.empty.insert(hollow->getId());
   // A closed ring with the log at its centre. At about 219 cells from the mill the log is well
   // within the radius of 300.
   for (S32 x = 695; x <= 705; x++)
      for (S32 y = 395; y <= 405; y++)
         if (x == 695 || x == 705 || y == 395 || y == 405)
            tile(x, y).value = 0.0f;
   list->Clear();
   hw2terr::CollectTargetObjects(mill, 300.0f, *list);
   EXPECT_TRUE(list->ContainsId(S32(east->getId())));
   EXPECT_TRUE(list->ContainsId(S32(south->getId())));
   EXPECT_FALSE(list->ContainsId(S32(hollow->getId())));
   EXPECT_FALSE(list->ContainsId(S32(walled->getId())));
}

// The validity test may run game code that deletes the very object it is asked about. The scan
// must look at the object again afterwards, even when the answer was yes.
TEST_F(GridPlacement, ATargetThatEndsItselfDuringTheTestIsNotListed)
{
   addTerrain();
   footprintData("Mill", {"0"});
   footprintData("Log", {"3"}, "buildOver = true;");
   KVGameObj* mill = place("Mill1", "Mill", 100, 100);
   placement.targetBuildings.insert(mill->getId());
   KVGameObj* log = place("Dry", "Log", 102, 100);
   hw2terr::PlaceObjectOnGrids(log, false);
   placement.resourceful.insert(log->getId());
   struct Deleting : TablePlacementServices
   {
      bool IsValidTarget(const KVGameObj*, KVGameObj* object) override
      {
         object->deleteObject();
         return true;
      }
   } deleting;
   // The tables are copied because the scan asks the installed services whether the mill takes
   // targets and the log has wood.
   deleting.targetBuildings = placement.targetBuildings;
   deleting.resourceful = placement.resourceful;
   KVG::IPlacementServices::Install(&deleting);
   run("new KVGameObjList(Targets);");
   KVG::KVGameObjList* list = Sim::findObject<KVG::KVGameObjList>("Targets");
   hw2terr::CollectTargetObjects(mill, 5.0f, *list);
   EXPECT_EQ(list->GetSize(), 0u);
   // Put back before the function returns, since the installed pointer would otherwise outlive the
   // local object.
   KVG::IPlacementServices::Install(&placement);
}

TEST_F(GridPlacement, TheBuildingGhostUnderABlockedCell)
{
   addTerrain();
   connect();
   footprintData("Hall", {"0 0"}, "addCmpData = \"BuildingPart\";");
   KVGameObj* hall = place("Hall1", "Hall", 10, 10);
   hw2terr::PlaceObjectOnGrids(hall, false);
   step(3);
   // Serves for both coordinates, as the hall starts on the diagonal cell (10, 10).
   const F32 x = kOrigin + 10.5f;
   placement.states[hall->getId()] = 2;
   // The building's state decides first: in state 2 it is not reported, though it stands on this
   // cell, and in state 1 it is.
   EXPECT_EQ(hw2terr::GetBuildingGhostAt(x, x), -1);
   placement.states[hall->getId()] = 1;
   EXPECT_EQ(hw2terr::GetBuildingGhostAt(x, x), server->getGhostIndex(hall));
   // The comparison above would also hold if both sides were -1, so this makes sure that a ghost
   // exists.
   EXPECT_GE(hw2terr::GetBuildingGhostAt(x, x), 0);
   EXPECT_EQ(hw2terr::GetBuildingGhostAt(x + 5.0f, x), -1);
}

} // namespace
