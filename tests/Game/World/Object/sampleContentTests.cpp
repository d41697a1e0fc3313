// The sample world: its mission's terrain file, its datablocks and the world demonstration,
// run by the built program.
//
// The terrain file content/missions/harnwick.ter (version 8) is made by this test's helper: run
//    HW_WRITE_SAMPLE_TERRAIN=1 ./tests/test_Game_World_Object --gtest_filter='SampleContent.*Terrain*'
// from the build folder to write it again; otherwise the test checks the file in the tree is
// exactly what the helper makes.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/memStream.h"
#include "engine/terrain/terrainFile.h"
#include "engine/terrain/zone.h"
#include "tests/support/programRun.h"

namespace {

const std::string kTerrainPath = std::string(HW_SOURCE_DIR) + "/content/missions/harnwick.ter";

// A valley along the y axis on a map of 120 x 120 squares (within the 125 that the land
// pathing grid holds at 4 m squares): 4 m at its floor (x = 64, world x = -256), rising 1 m
// every 32 squares to either side. East of the floor stands a shelf one cliff level (2 m)
// higher, squares 80..81 x 50..51. Two zones: "Village" around the settlement and
// "Riverside" south of it. Heights are whole steps of the file's fixed point, so the bytes
// are exact; the file is the game's version 8.
std::string sampleTerrainBytes()
{
   std::shared_ptr<TerrainFile> file = TerrainFile::createFlat(0.0f);
   file->mapSizeX = 120;
   file->mapSizeY = 120;
   for (S32 y = 0; y < S32(TerrainFile::BlockSize); y++)
      for (S32 x = 0; x < S32(TerrainFile::BlockSize); x++)
         file->heights[TerrainFile::index(x, y)] = U16(128 + (x > 64 ? x - 64 : 64 - x));
   for (S32 y = 50; y <= 52; y++)
      for (S32 x = 80; x <= 82; x++)
         file->heights[TerrainFile::index(x, y)] += 64;
   for (S32 y = 50; y < 52; y++)
      for (S32 x = 80; x < 82; x++)
         file->squares[TerrainFile::index(x, y)].cliffWord = 1;
   TerrainZoneList* zones = hw2terr::GetZoneList(file.get());
   TerrainZone* village = zones->CreateZone("Village");
   for (S32 y = 62; y < 72; y++)
      for (S32 x = 58; x < 70; x++)
         village->AddSquare(x, y);
   TerrainZone* riverside = zones->CreateZone("Riverside");
   for (S32 y = 40; y < 50; y++)
      for (S32 x = 58; x < 70; x++)
         riverside->AddSquare(x, y);
   MemStream stream;
   EXPECT_TRUE(file->write(stream));
   return std::string(reinterpret_cast<const char*>(stream.getBuffer()), stream.getStreamSize());
}

std::string readAll(const std::string& path)
{
   std::ifstream in(path, std::ios::binary);
   return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(SampleContent, TheMissionTerrainIsTheValley)
{
   const std::string bytes = sampleTerrainBytes();
   if (const char* write = std::getenv("HW_WRITE_SAMPLE_TERRAIN"); write && *write == '1') {
      std::ofstream out(kTerrainPath, std::ios::binary | std::ios::trunc);
      out << bytes;
      ASSERT_TRUE(out.good());
   }
   EXPECT_EQ(readAll(kTerrainPath), bytes);
   std::string error;
   std::shared_ptr<TerrainFile> file = TerrainFile::loadFile(kTerrainPath.c_str(), &error);
   ASSERT_NE(file, nullptr) << error;
   EXPECT_EQ(file->mapSizeX, 120);
   EXPECT_FLOAT_EQ(file->getHeight(64, 40), 4.0f);
   EXPECT_FLOAT_EQ(file->getHeight(0, 40), 6.0f);
   EXPECT_EQ(file->squares[TerrainFile::index(81, 51)].cliffWord, 1);
   EXPECT_EQ(hw2terr::GetZoneList(file.get())->zones.size(), 2u);
}

TEST(SampleContent, TheWorldDemonstrationPrintsTheDatabaseLists)
{
   const std::string script = hwtest::writeTempScript("exec(\"demo/world.cs\");\n"
                                                      "function stopWorld() { quit(); }\n"
                                                      "schedule(1500, 0, stopWorld);\n");
   const hwtest::ProgramRun run = hwtest::runGame(script);
   std::remove(script.c_str());
   EXPECT_EQ(run.status, 0) << run.out;
   for (const char* line : {
           "World: the terrain block is Terrain, a TerrainBlock",
           "World: no team, neutral and the player are teams -1, 0 and 1",
           "World: server other list: 4 objects (Harnwick Inn, Settler Ada, Oak, Stone)",
           "World: server building list: 0 objects",
           "World: the old cart is destroyed",
           "World: the harnwick inn changed team on the client from 0 to 1",
           "World: the stone heals to 100",
           "World: the settler's name is Settler Ada; the oak can be damaged: 0",
        })
      EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
   EXPECT_EQ(run.out.find("Error"), std::string::npos) << run.out;
}

} // namespace
