// Zones: ids reused smallest first, names found ignoring case, squares kept in order, the
// file block, and the zones and objects found on the map.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Game/World/Object/go_gameobjlist.h"
#include "engine/core/memStream.h"
#include "engine/terrain/hw2terrBlock.h"
#include "engine/terrain/zone.h"
#include "tests/engine/terrain/hw2terrTestSupport.h"

namespace {

// Checks zone lists in memory, as file bytes and on a map. The helpers build those bytes by hand:
// a record is a 4-byte id, a 30-byte name field, a 4-byte square count and two bytes per square,
// and a block is a 4-byte zone count followed by its records. In the map tests zones are created
// in the list belonging to a terrain file, the file is put into the world, and lookups then go
// from an object cell or a position to the square and its zones. Squares added after that count
// only once the grid map is rebuilt.
std::string zoneRecord(S32 id, const char* name, std::initializer_list<std::pair<U8, U8>> squares)
{
   std::string b((const char*)&id, 4);
   // Zero filled, so a short name is padded. A name of 30 characters or more fills the field and
   // leaves no ending zero, a case the round trip test relies on.
   char field[30] = {};
   std::memcpy(field, name, std::min<size_t>(std::strlen(name), 30));
   b.append(field, 30);
   const S32 n = S32(squares.size());
   b.append((const char*)&n, 4);
   for (auto [x, y] : squares) {
      b.push_back(char(x));
      b.push_back(char(y));
   }
   return b;
}

// The count is given apart from the records, so a test can claim more zones than really follow.
std::string zoneBlock(S32 count, const std::string& records)
{
   return std::string((const char*)&count, 4) + records;
}

bool readZones(const std::string& bytes, TerrainZoneList& list)
{
   MemStream s(bytes.data(), U32(bytes.size()));
   return list.Read(s);
}

} // namespace

TEST(ZoneTest, NewZonesTakeTheSmallestFreeIdAtTheirSortedPlace)
{
   TerrainZoneList list;
   EXPECT_EQ(list.CreateZone("a")->id, 0);
   EXPECT_EQ(list.CreateZone("b")->id, 1);
   EXPECT_EQ(list.CreateZone("c")->id, 2);
   EXPECT_EQ(list.CreateZone("d")->id, 3);
   // Leaves a gap between ids 1 and 3. The next zone must take id 2 and be placed between them, so
   // that index and id agree again for the four zones.
   list.RemoveZone(2);
   TerrainZone* z = list.CreateZone();
   EXPECT_EQ(z->id, 2);
   EXPECT_EQ(z->name, "");
   EXPECT_EQ(z->visible, 0);
   ASSERT_EQ(list.zones.size(), 4u);
   for (S32 i = 0; i < 4; i++)
      EXPECT_EQ(list.zones[size_t(i)].id, i);
   // A new zone gets its colour parts without being told any; whatever they are, they must lie
   // from 0 up to but not including 1.
   for (F32 c : list.zones[2].colour) {
      EXPECT_GE(c, 0.0f);
      EXPECT_LT(c, 1.0f);
   }
   EXPECT_EQ(list.FindById(3)->name, "d");
   EXPECT_EQ(list.FindById(7), nullptr);
   // 29 characters are the most that fit the 30-byte name field of the file together with an
   // ending zero.
   EXPECT_EQ(list.CreateZone(std::string(40, 'x').c_str())->name.size(), 29u);
}

TEST(ZoneTest, NamesAreFoundIgnoringCase)
{
   TerrainZoneList list;
   list.CreateZone("Town");
   list.CreateZone("Forest");
   ASSERT_NE(list.FindByName("TOWN"), nullptr);
   EXPECT_EQ(list.FindByName("TOWN")->id, 0);
   EXPECT_EQ(list.FindByName("forest")->id, 1);
   EXPECT_EQ(list.FindByName("Lake"), nullptr);
   // A null name is answered with null, like a name that is not in the list.
   EXPECT_EQ(list.FindByName(nullptr), nullptr);
}

TEST(ZoneTest, SquaresAreAddedOnceAndRemovedInOrder)
{
   TerrainZone zone;
   zone.AddSquare(1, 1);
   zone.AddSquare(2, 1);
   zone.AddSquare(3, 1);
   // Adding a square again returns a reference to the entry already there, so the count stays at
   // 3.
   zone.AddSquare(2, 1).x = 2; // the existing entry
   EXPECT_EQ(zone.squares.size(), 3u);
   zone.RemoveSquare(2, 1);
   // Removing a square the zone does not have changes nothing.
   zone.RemoveSquare(9, 9);
   ASSERT_EQ(zone.squares.size(), 2u);
   // The squares left keep their order: the gap is closed by moving up, not by putting the last
   // one into it.
   EXPECT_EQ(zone.squares[0], Point2I(1, 1));
   EXPECT_EQ(zone.squares[1], Point2I(3, 1));
   EXPECT_TRUE(zone.Contains(3, 1));
   EXPECT_FALSE(zone.Contains(2, 1));
}

TEST(ZoneTest, TheFileBlockRoundTripsAndKeepsIdsSorted)
{
   // Ids 3 then 1: the list reads sorted; a repeated square collapses; a full name field ends.
   const std::string bytes =
      zoneBlock(3, zoneRecord(3, "Lake", {{4, 5}, {4, 5}, {6, 7}}) +
                      zoneRecord(1, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd", {}) + zoneRecord(3, "Again", {{1, 1}}));
   TerrainZoneList list;
   ASSERT_TRUE(readZones(bytes, list));
   // Three records give two zones: the second record with id 3 is dropped, and the name Lake below
   // shows that the first one wins.
   ASSERT_EQ(list.zones.size(), 2u);
   EXPECT_EQ(list.zones[0].id, 1);
   // The field holds 30 characters without an ending zero; the reader keeps 29 and the final d is
   // lost.
   EXPECT_EQ(list.zones[0].name, "ABCDEFGHIJKLMNOPQRSTUVWXYZabc");
   EXPECT_EQ(list.zones[1].name, "Lake");
   EXPECT_EQ(list.zones[1].squares.size(), 2u);
   // FindById points into the list itself and not at a copy, so changes made through the pointer
   // reach the list.
   EXPECT_EQ(list.FindById(1), &list.zones[0]);
   // Ids 1 and 3 are taken, so the smallest free ones are 0 and then 2.
   EXPECT_EQ(list.CreateZone()->id, 0);
   EXPECT_EQ(list.CreateZone()->id, 2);

   MemStream out;
   ASSERT_TRUE(list.Write(out));
   TerrainZoneList back;
   MemStream in(out.getBuffer(), out.getStreamSize());
   ASSERT_TRUE(back.Read(in));
   ASSERT_EQ(back.zones.size(), 4u);
   EXPECT_EQ(back.FindByName("lake")->squares[1], Point2I(6, 7));
   // Reading must stop exactly at the end of the block, or whatever follows it in a larger file
   // would be read from the wrong place.
   EXPECT_EQ(in.bytesLeft(), 0u);
}

TEST(ZoneTest, DamagedBlocksAreRefusedAndLeaveTheListAlone)
{
   // This block is 4 + 38 + 2 * 2 = 46 bytes long. Dropping one byte cuts the last square in half,
   // and keeping 20 ends inside the name, after 12 of its characters.
   const std::string good = zoneBlock(1, zoneRecord(0, "Town", {{1, 2}, {3, 4}}));
   // The case with the huge square count keeps the first 34 bytes of a record, its id and name,
   // and puts its own count after them.
   const struct
   {
      const char* what;
      std::string bytes;
   } cases[] = {
      {"huge zone count", zoneBlock(0x7FFFFFFF, zoneRecord(0, "Town", {}))},
      {"negative zone count", zoneBlock(-1, "")},
      {"huge square count",
       zoneBlock(1, zoneRecord(0, "Town", {}).substr(0, 34) + std::string("\xff\xff\xff\x7f", 4))},
      {"cut in the squares", good.substr(0, good.size() - 1)},
      {"cut in the name", good.substr(0, 20)},
   };
   for (const auto& c : cases) {
      // The list already holds a zone, to show that a refused read neither clears the list nor
      // leaves half of the new zones in it.
      TerrainZoneList list;
      list.CreateZone("Kept");
      EXPECT_FALSE(readZones(c.bytes, list)) << c.what;
      ASSERT_EQ(list.zones.size(), 1u) << c.what;
      EXPECT_EQ(list.zones[0].name, "Kept");
   }
}

class ZoneMapTest : public hw2terrTest::GridTest
{};

TEST_F(ZoneMapTest, ZonesAtAnObjectCellAreThoseOfItsSquare)
{
   auto file = TerrainFile::createFlat(0.0f);
   TerrainZoneList* zones = hw2terr::GetZoneList(file.get());
   // The list belongs to the terrain file, so zones made here are those the map lookups see once
   // the file is in the world.
   zones->CreateZone("Meadow")->AddSquare(2, 3);
   TerrainZone* middle = zones->CreateZone("Middle");
   middle->AddSquare(2, 3);
   // Copied now because the id is still needed after the zone is removed, when the pointer can no
   // longer be used.
   const S32 middleId = middle->id;
   zones->CreateZone("Town")->AddSquare(2, 3);
   // Carries the zones' squares over into the file's own squares, before the terrain is added.
   zones->FillSquares(*file);
   addTerrain(4, 64, file);

   // Two object cells lie along each side of a square, so cell (5, 7) falls in square (5 / 2, 7 /
   // 2) = (2, 3).
   const std::vector<std::string> names = hw2terr::GetZonesAtObjectCell(5, 7);
   ASSERT_EQ(names.size(), 3u);
   EXPECT_EQ(names[0], "Meadow");
   EXPECT_EQ(names[2], "Town");
   // A deleted zone drops out of the square's list without leaving anything dangling.
   zones->RemoveZone(middleId);
   const std::vector<std::string> after = hw2terr::GetZonesAtObjectCell(5, 7);
   ASSERT_EQ(after.size(), 2u);
   EXPECT_EQ(after[1], "Town");
   // A zone made later under the freed id does not inherit the square.
   EXPECT_EQ(zones->CreateZone("Later")->id, middleId);
   // The freed id is in use again, yet the count stays at 2: the removal also took the id out of
   // the square.
   EXPECT_EQ(hw2terr::GetZonesAtObjectCell(5, 7).size(), 2u);
   EXPECT_TRUE(hw2terr::GetZonesAtObjectCell(4, 4).empty());
   EXPECT_TRUE(hw2terr::GetZonesAtObjectCell(128, 0).empty()); // outside the 128-cell grid
   EXPECT_TRUE(hw2terr::GetZonesAtObjectCell(-1, 7).empty());
   // Cell (4, 6) is another cell of square (2, 3); the script call joins the names with tabs.
   EXPECT_STREQ(Con::evaluate("return getZonesAtObjectCell(4, 6);"), "Meadow\tTown");
   EXPECT_STREQ(Con::evaluate("return getZonesAtObjectCell(0, 0);"), "");

   // Squares painted later count once the grid map is built again.
   zones->FindByName("Meadow")->AddSquare(0, 0);
   // Cell (1, 1) lies in the square just painted, but the lookup still answers from the map built
   // earlier.
   EXPECT_TRUE(hw2terr::GetZonesAtObjectCell(1, 1).empty());
   hw2terr::RebuildGridMap(hw2terr::FindTerrainBlock());
   EXPECT_EQ(hw2terr::GetZonesAtObjectCell(1, 1).size(), 1u);

   Con::evaluate("Terrain.showAllZones(true);");
   EXPECT_EQ(zones->FindByName("town")->visible, 1);
   Con::evaluate("Terrain.showAllZones(0);");
   EXPECT_EQ(zones->FindByName("town")->visible, 0);
}

TEST_F(ZoneMapTest, ObjectsAreFilteredByTheZoneUnderThem)
{
   auto file = TerrainFile::createFlat(0.0f);
   TerrainZone* town = hw2terr::GetZoneList(file.get())->CreateZone("Town");
   town->AddSquare(10, 10);
   addTerrain(4, 64, file);
   auto place = [](F32 x, F32 y) {
      SceneObject* obj = new SceneObject;
      obj->setPosition(Point3F(x, y, 0.0f));
      EXPECT_TRUE(obj->registerObject());
      return obj;
   };
   // Square (10, 10) is world -472..-468 on both axes.
   SceneObject* in1 = place(-471.0f, -470.0f);
   // With the terrain's corner at -512 and squares 4 wide, x = -466 is (512 - 466) / 4 = 11.5, one
   // square past the zone.
   SceneObject* out = place(-466.0f, -470.0f);
   SceneObject* in2 = place(-468.5f, -469.0f);
   KVG::KVGameObjList list, found;
   // The ids go in as in2, out, in1, neither in order of creation nor of position, so the checks
   // below show that the filter keeps the order of the list it is given.
   list.AddId(S32(in2->getId()));
   list.AddId(S32(out->getId()));
   list.AddId(S32(in1->getId()));
   hw2terr::FilterObjectsInZone(&list, "TOWN", found);
   ASSERT_EQ(found.GetSize(), 2u);
   EXPECT_EQ(found.GetIds()[0], S32(in2->getId()));
   EXPECT_EQ(found.GetIds()[1], S32(in1->getId()));
   // The result list still holds two ids from the call before; it must come back empty, so the
   // filter clears it first.
   hw2terr::FilterObjectsInZone(&list, "Nowhere", found);
   EXPECT_TRUE(found.IsEmpty());
   hw2terr::FilterObjectsInZone(nullptr, "Town", found);
   EXPECT_TRUE(found.IsEmpty());
}
