// The placement verdict of a game object following the cursor, computed without a display:
// footprint cells against the grid tiles, the land pathing, foreign characters and the level
// of the ground, and the failures of inner cells moved out to the nearest open cells.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Utilities/exception.h"
#include "engine/terrain/hw2terrcommon.h"
#include "engine/terrain/terrainBlock.h"
#include "tests/Game/World/Object/worldObjectTestSupport.h"
#include "tests/support/flatTerrain.h"

using namespace objTest;
using KVG::KVGameObj;

namespace {

// A world point over footprint-grid cell (10 + dx, 10 + dy) of the 64-square test map.
constexpr F32 kCellX = -512.0f + 10.0f;
constexpr F32 kCellY = -512.0f + 10.0f;

class PlacementTest : public WorldObjectTest
{
protected:
   void TearDown() override
   {
      WorldObjectTest::TearDown();
      hw2terr::DestroyTerrainGrid();
      hw2terr::DestroyObjectGrid();
      hw2terr::DestroyDetailGrid();
   }

   // The terrain "Terrain" of 64 x 64 squares of 4 m at the game's origin, with its grids;
   // slope raises the ground 1 m per square along x.
   void addTerrain(bool slope = false)
   {
      std::shared_ptr<TerrainFile> file;
      if (slope) {
         std::vector<F32> h(TerrainFile::PointCount, 0.0f);
         for (S32 y = 0; y < S32(TerrainFile::BlockSize); y++)
            for (S32 x = 0; x < S32(TerrainFile::BlockSize); x++)
               h[TerrainFile::index(x, y)] = F32(x);
         file = TerrainFile::createFromHeights(h.data());
      } else
         file = TerrainFile::createFlat(2.0f);
      ASSERT_TRUE(hwtest::addTerrainBlock(std::move(file), {4, 64, false})->isProperlyAdded());
      hw2terr::ResizeGrids(64, 64);
      hw2terr::ResetAllGrids();
   }

   void setTileCode(S32 dx, S32 dy, S32 code)
   {
      hw2terr::GetDetailGrid()->GetTile(U32(10 + dx), U32(10 + dy)).code = code;
   }

   // A game object of a 3 x 1 footprint with these codes, standing on cell (10, 10).
   KVGameObj* makeStrip(const char* codes, const char* name = "Strip")
   {
      // footprintSetRow writes from the last column back, so the codes go in reversed.
      std::vector<std::string> c;
      std::string word;
      for (const char* p = codes;; p++) {
         if (*p == ' ' || !*p) {
            if (!word.empty())
               c.push_back(word);
            word.clear();
            if (!*p)
               break;
         } else
            word += *p;
      }
      std::string row = "0";
      for (auto it = c.rbegin(); it != c.rend(); ++it)
         row += " " + *it;
      run(std::string("datablock KVGameObjData(") + name + "Data) { footprintXSize = " +
          std::to_string(c.size()) + "; footprintYSize = 1; footprintSetRow = \"" + row +
          "\"; bindFootprintTexture = \"5 2\"; };"
          "new KVGameObj(" +
          name + ") { dataBlock = " + name + "Data; position = \"" + std::to_string(kCellX + 0.5f) + " " +
          std::to_string(kCellY + 0.5f) + " 2\"; };");
      return object(name);
   }

   static std::string marks(const KVGameObj* obj)
   {
      std::string out;
      const hw2terr::footPrint& fp = obj->GetFootprint();
      for (U32 r = 0; r < fp.height; r++)
         for (U32 c = 0; c < fp.width; c++)
            out += (out.empty() ? "" : " ") + std::to_string(fp.GetCell(c, r).mark);
      return out;
   }
};

TEST_F(PlacementTest, FreeGroundTakesTheFootprint)
{
   addTerrain();
   KVGameObj* strip = makeStrip("0 2 0");
   ASSERT_NE(strip, nullptr);
   EXPECT_TRUE(strip->CheckPlacement());
   EXPECT_TRUE(KVGameObj::GetLastPlacementVerdict());
   EXPECT_EQ(marks(strip), "2 0 2");
   EXPECT_FALSE(strip->IsOnRamp());
}

TEST_F(PlacementTest, AnInnerFailureMovesToTheNearestOpenCells)
{
   addTerrain();
   KVGameObj* strip = makeStrip("0 2 0");
   setTileCode(1, 0, 0);
   EXPECT_FALSE(strip->CheckPlacement());
   EXPECT_FALSE(KVGameObj::GetLastPlacementVerdict());
   EXPECT_EQ(marks(strip), "3 0 3");
}

TEST_F(PlacementTest, OnlyTheNearestOpenCellTakesTheFailure)
{
   addTerrain();
   KVGameObj* strip = makeStrip("0 2 2 2 0", "Long");
   setTileCode(1, 0, 1);
   EXPECT_FALSE(strip->CheckPlacement());
   EXPECT_EQ(marks(strip), "3 0 0 0 2");
}

TEST_F(PlacementTest, FreeCellsAndTheGroundOutsideTheMap)
{
   addTerrain();
   // Code 3 cells are free whatever lies under them; other cells need ground.
   KVGameObj* strip = makeStrip("3 2 3");
   setTileCode(0, 0, 0);
   setTileCode(2, 0, 1);
   EXPECT_TRUE(strip->CheckPlacement());
   run("Strip.position = \"-600 -600 0\";");
   EXPECT_FALSE(strip->CheckPlacement());
   // Without the grids nothing can be placed.
   hw2terr::DestroyDetailGrid();
   run("Strip.position = \"" + std::to_string(kCellX + 0.5f) + " " + std::to_string(kCellY + 0.5f) + " 2\";");
   EXPECT_FALSE(strip->CheckPlacement());
}

TEST_F(PlacementTest, RestrictedAndRoadCellsAskTheLandPathing)
{
   addTerrain();
   KVGameObj* strip = makeStrip("1 0 5");
   // Without the AI's land grid the pathing question fails as the pathing does.
   try {
      strip->CheckPlacement();
      ADD_FAILURE() << "no pathing failure";
   } catch (KVG::Exception* e) {
      EXPECT_STREQ(e->GetInnerMessage().CStr(), "land is an invalid pathing grid! Cannot find path.");
      delete e;
   }
   EXPECT_FALSE(KVGameObj::GetLastPlacementVerdict());
}

TEST_F(PlacementTest, AForeignCharacterOnACellBlocksIt)
{
   connect();
   addTerrain();
   KVGameObj* strip = makeStrip("0 2 0");
   run("datablock KVGameObjData(StrangerData) { addCmpData = \"CharacterPart\"; };"
       "new KVGameObj(Stranger) { dataBlock = StrangerData; teamNumber = 0; position = \"" +
       std::to_string(kCellX + 2.5f) + " " + std::to_string(kCellY + 0.5f) + " 2\"; };");
   step(3);
   ASSERT_TRUE(listed(KVG::KVObjectDatabase::ClientCharacters, ghostOf(object("Stranger"))));
   EXPECT_FALSE(strip->CheckPlacement());
   EXPECT_EQ(marks(strip), "2 0 3");
   // The player's own settlers do not count.
   object("Stranger")->SetTeam(1, false);
   step();
   EXPECT_TRUE(strip->CheckPlacement());
}

TEST_F(PlacementTest, SlopingGroundIsARamp)
{
   addTerrain(true);
   KVGameObj* strip = makeStrip("0 0");
   EXPECT_FALSE(strip->CheckPlacement());
   EXPECT_TRUE(strip->IsOnRamp());
   // Only the first uneven cell is marked.
   EXPECT_EQ(marks(strip), "3 2");
}

TEST_F(PlacementTest, AStaleTargetIsDroppedAndAnEmptyFootprintNeverFits)
{
   addTerrain();
   run("datablock KVGameObjData(DotData) {};"
       "new KVGameObj(Dot) { dataBlock = DotData; };"
       "new KVGameObj(Anchor) { dataBlock = DotData; };");
   KVGameObj* dot = object("Dot");
   dot->SetTargetObject(object("Anchor")->getId());
   EXPECT_EQ(dot->GetTargetObject(), object("Anchor")->getId());
   run("Anchor.delete();");
   EXPECT_FALSE(dot->CheckPlacement());
   EXPECT_EQ(dot->GetTargetObject(), 0u);
   // A target that is not a game object is never stored.
   dot->SetTargetObject(Sim::findObject("DotData")->getId());
   EXPECT_EQ(dot->GetTargetObject(), 0u);
}

} // namespace
