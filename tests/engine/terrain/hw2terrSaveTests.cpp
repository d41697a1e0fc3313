// The terrain grid's section of a saved game: its bytes, and loads that are refused without
// touching the live grid.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/net/gameConnection.h"
#include "src/kvFileStream.h"
#include "tests/engine/terrain/hw2terrTestSupport.h"

using namespace hw2terrTest;

namespace {

// Copies each value as it lies in memory, so on a little-endian machine the low byte comes first.
std::string int32s(std::initializer_list<S32> values)
{
   std::string bytes;
   for (S32 v : values)
      bytes.append(reinterpret_cast<const char*>(&v), 4);
   return bytes;
}

// Binary mode is needed, because text mode can change line-end bytes on some platforms.
std::string readAll(const std::string& path)
{
   std::ifstream in(path, std::ios::binary);
   return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Puts a small grid with known tiles in place and runs bytes through a real file, since Load reads
// from a file stream. Tests compare the live tiles before and after to see whether a load touched
// them.
class TerrainGridSaveTest : public GridTest
{
protected:
   // A 2 x 2 map with tiles 10, 11, 12, 13 row by row.
   hw2terr::terGrid& makeGrid()
   {
      hw2terr::ResizeGrids(2, 2);
      hw2terr::ResetAllGrids();
      hw2terr::terGrid& g = *hw2terr::GetTerrainGrid();
      for (U32 i = 0; i < 4; i++)
         g.tiles[i].value = S32(10 + i);
      return g;
   }
   bool load(const std::string& bytes)
   {
      const std::string path = dir.writeFile("section.bin", bytes);
      KVG::FileStream in(path.c_str(), true);
      return hw2terr::GetTerrainGrid()->Load(in);
   }
   std::vector<S32> tiles() const
   {
      const hw2terr::terGrid& g = *hw2terr::GetTerrainGrid();
      std::vector<S32> out;
      for (size_t i = 0; i < g.GetTileCount(); i++)
         out.push_back(g.tiles[i].value);
      return out;
   }
};

} // namespace

TEST_F(TerrainGridSaveTest, SaveWritesWidthHeightAndTheTilesRowByRow)
{
   hw2terr::ResizeGrids(3, 2);
   hw2terr::ResetAllGrids();
   hw2terr::terGrid& g = *hw2terr::GetTerrainGrid();
   g.GetTile(1, 0).value = 7;
   // Four different bytes show that the whole 32-bit value is stored and in which order.
   g.GetTile(2, 1).value = 0x01020304;
   const std::string path = dir.at("grid.sav");
   {
      KVG::FileStream out(path.c_str(), false);
      EXPECT_TRUE(g.Save(out));
      // Two 32-bit sizes and six tiles of 4 bytes make 32 bytes.
      EXPECT_EQ(out.GetByteCount(), 8 + 6 * 4);
      EXPECT_TRUE(out.Close());
   }
   EXPECT_EQ(readAll(path), int32s({3, 2, -1, 7, -1, -1, -1, 0x01020304}));
}

TEST_F(TerrainGridSaveTest, ASavedSectionLoadsBack)
{
   // The block is needed for the answer: without one, Load fills the tiles but still returns
   // false.
   addTerrain(4, 2);
   hw2terr::terGrid& g = makeGrid();
   const std::string path = dir.at("grid.sav");
   {
      KVG::FileStream out(path.c_str(), false);
      g.Save(out);
      // The marker stands right behind the section. It is found again only if Load consumed
      // exactly the bytes that Save wrote.
      out.WriteMarker();
      ASSERT_TRUE(out.Close());
   }
   // The tiles go back to -1 first, so the values compared at the end can only have come from the
   // file.
   hw2terr::ResetAllGrids();
   KVG::FileStream in(path.c_str(), true);
   EXPECT_TRUE(g.Load(in));
   EXPECT_TRUE(in.CheckMarker());
   EXPECT_EQ(tiles(), (std::vector<S32>{10, 11, 12, 13}));
}

TEST_F(TerrainGridSaveTest, RefusedSectionsKeepTheLiveGrid)
{
   addTerrain(4, 2);
   makeGrid();
   const std::string good = int32s({2, 2, 1, 2, 3, 4});
   // Comparing the number of tiles would not be enough: -2 times -2 is 4, just like the live grid.
   // Each side has to match, and the tiles must all be read before any is stored, or the truncated
   // case would leave a mixture.
   struct Case
   {
      const char* what;
      std::string bytes;
   } cases[] = {
      {"wider", int32s({3, 2, 1, 2, 3, 4, 5, 6})},
      {"taller", int32s({2, 3, 1, 2, 3, 4, 5, 6})},
      {"smaller", int32s({1, 1, 1})},
      {"empty section", int32s({0, 0})},
      {"negative", int32s({-2, -2, 1, 2, 3, 4})},
      {"huge counts", int32s({0x7FFFFFFF, 0x7FFFFFFF, 1, 2, 3, 4})},
      {"truncated tiles", good.substr(0, good.size() - 1)},
      {"no tiles", good.substr(0, 8)},
      {"cut in the height", good.substr(0, 6)},
      {"nothing", ""},
   };
   for (const Case& c : cases) {
      EXPECT_FALSE(load(c.bytes)) << c.what;
      EXPECT_EQ(hw2terr::GetTerrainGrid()->width, 2u) << c.what;
      EXPECT_EQ(tiles(), (std::vector<S32>{10, 11, 12, 13})) << c.what;
   }
   // The uncut section is accepted at the end, which shows that the refusals came from the bytes
   // and not from the setup.
   EXPECT_TRUE(load(good));
   EXPECT_EQ(tiles(), (std::vector<S32>{1, 2, 3, 4}));
}

TEST_F(TerrainGridSaveTest, AnEmptyGridLoadsAnEmptySection)
{
   addTerrain(4, 0);
   hw2terr::ResizeGrids(0, 0);
   EXPECT_TRUE(load(int32s({0, 0})));
   EXPECT_EQ(hw2terr::GetTerrainGrid()->GetTileCount(), 0u);
   // A size of 0 by 1 has no tiles either, but its height differs from the live grid, so it is
   // refused.
   EXPECT_FALSE(load(int32s({0, 1})));
}

TEST_F(TerrainGridSaveTest, WithoutTerrainTheTilesLoadButTheAnswerIsFalse)
{
   makeGrid();
   // False does not mean an untouched grid here: the tiles are already replaced when the missing
   // terrain decides the answer.
   EXPECT_FALSE(load(int32s({2, 2, 5, 6, 7, 8})));
   EXPECT_EQ(tiles(), (std::vector<S32>{5, 6, 7, 8}));
}

TEST_F(TerrainGridSaveTest, WithTheLocalPairTheClientMustHoldTheTerrainGhost)
{
   // The ghost loads the block's file by name.
   const std::string file = dir.writeFile("map.ter", terrainBytes(2.0f));
   Con::evaluate(("new TerrainBlock(Terrain) { terrainFile = \"" + file + "\"; };").c_str());
   ASSERT_NE(hw2terr::FindTerrainBlock(), nullptr);
   makeGrid();
   // Both ends of the connection live in this process, so the test can drive the server and the
   // client by hand.
   Con::evaluate("new GameConnection(ServerConnection); ServerConnection.connectLocal();");
   GameConnection* server = GameConnection::getLocalGhostingConnection();
   ASSERT_NE(server, nullptr);
   const std::string section = int32s({2, 2, 5, 6, 7, 8});
   EXPECT_FALSE(load(section)); // not ghosted yet

   server->activateGhosting();
   // The order matters: the server has to send the ghosts before the client's step can take them
   // in.
   NetConnection::serverStep();
   NetConnection::clientStep();
   // An index of zero or more means that the block is ghosted on this connection. Without that the
   // load below would fail for a reason of its own.
   ASSERT_GE(server->getGhostIndex(hw2terr::FindTerrainBlock()), 0);
   EXPECT_TRUE(load(section));
   EXPECT_EQ(tiles(), (std::vector<S32>{5, 6, 7, 8}));
}
