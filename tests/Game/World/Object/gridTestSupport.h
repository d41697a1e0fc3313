#pragma once
// Game objects on the grids: a 64-square flat terrain with its grids, the stand-in's land
// grid beside it, placement services that answer from tables, and footprint datablocks made
// from rows of cell codes.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Game/AI/Pathing/AI_IPathing.h"
#include "Game/World/Object/go_placementservices.h"
#include "engine/terrain/hw2terrcommon.h"
#include "engine/terrain/hw2terrext.h"
#include "engine/terrain/terrainBlock.h"
#include "tests/Game/World/Object/worldObjectTestSupport.h"
#include "tests/support/flatTerrain.h"

namespace gridTest {

class TablePlacementServices : public KVG::IPlacementServices
{
public:
   bool GetDoorPosition(const KVG::KVGameObj* building, Point3F& out) override
   {
      auto it = doors.find(building->getId());
      if (it == doors.end())
         return false;
      out = it->second;
      return true;
   }
   S32 GetBuildingState(const KVG::KVGameObj* building) override
   {
      auto it = states.find(building->getId());
      return it == states.end() ? -1 : it->second;
   }
   bool IsTargetBuilding(const KVG::KVGameObj* object) override
   {
      return targetBuildings.count(object->getId()) != 0;
   }
   bool IsValidTarget(const KVG::KVGameObj*, KVG::KVGameObj* object) override
   {
      validityChecks++;
      return resourceful.count(object->getId()) != 0 || empty.count(object->getId()) != 0;
   }
   bool HasPropResources(const KVG::KVGameObj* object) override
   {
      return resourceful.count(object->getId()) != 0;
   }

   std::map<SimObjectId, Point3F> doors;
   std::map<SimObjectId, S32> states;
   std::set<SimObjectId> targetBuildings;
   std::set<SimObjectId> resourceful;
   std::set<SimObjectId> empty;
   S32 validityChecks = 0;
};

// The recording services, with an AI that has a pathing object and notes where it is sent.
class WalkingServices : public objTest::RecordingServices
{
public:
   bool HasPathingObject(const KVG::KVGameObj*) override { return true; }
   void MoveAIToPoint(KVG::KVGameObj*, const Point2F& point) override { moves.push_back(point); }

   std::vector<Point2F> moves;
};

class GridPlacementTest : public objTest::WorldObjectTest
{
protected:
   static constexpr F32 kOrigin = -512.0f;

   void SetUp() override
   {
      WorldObjectTest::SetUp();
      KVG::IPlacementServices::Install(&placement);
      KVG::IGameObjServices::Install(&walking);
      Con::setIntVariable("$Texture::Road", 2);
   }
   void TearDown() override
   {
      WorldObjectTest::TearDown();
      KVG::IPlacementServices::Install(nullptr);
      KVG::AIStandInPathing::Instance().DestroyLandGrid();
      hw2terr::DestroyTerrainGrid();
      hw2terr::DestroyObjectGrid();
      hw2terr::DestroyDetailGrid();
   }

   // A flat terrain "Terrain" of mapSize squares of 4 m at height 2, its grids, and a land
   // grid of the footprint grid's size with its regions labelled.
   TerrainBlock* addTerrain(S32 mapSize = 64)
   {
      hwtest::TerrainLayout layout;
      layout.mapSize = mapSize;
      layout.ghostable = false;
      TerrainBlock* block = hwtest::addTerrainBlock(TerrainFile::createFlat(2.0f), layout);
      hw2terr::ResizeGrids(U32(mapSize), U32(mapSize));
      hw2terr::ResetAllGrids();
      KVG::AIStandInPathing::Instance().BuildLandGrid(U32(mapSize) * 4, U32(mapSize) * 4).LabelAllRegions();
      return block;
   }

   static KVG::StandInPathingGrid& land() { return *KVG::AIStandInPathing::Instance().GetStandInLandGrid(); }
   static hw2terr::detailTile& tile(S32 x, S32 y)
   {
      return hw2terr::GetDetailGrid()->GetTile(U32(x), U32(y));
   }

   // The datablock `name` with one footprint row per text (cell codes, first column first)
   // and the extra fields given.
   void footprintData(const std::string& name, const std::vector<std::string>& rows,
                      const std::string& extra = "", const std::string& cls = "KVGameObjData")
   {
      std::string text =
         "datablock " + cls + "(" + name + ") { footprintYSize = " + std::to_string(rows.size()) + ";";
      U32 width = 0;
      std::vector<std::vector<std::string>> cells;
      for (const std::string& row : rows) {
         std::vector<std::string> words;
         std::string word;
         for (const char* p = row.c_str();; p++) {
            if (*p == ' ' || !*p) {
               if (!word.empty())
                  words.push_back(word);
               word.clear();
               if (!*p)
                  break;
            } else
               word += *p;
         }
         width = std::max(width, U32(words.size()));
         cells.push_back(words);
      }
      text += " footprintXSize = " + std::to_string(width) + ";";
      for (size_t r = 0; r < cells.size(); r++) {
         std::string values = std::to_string(r);
         for (auto it = cells[r].rbegin(); it != cells[r].rend(); ++it)
            values += " " + *it;
         text += " footprintSetRow = \"" + values + "\";";
      }
      text += extra + " };";
      run(text);
   }

   // A game object of the datablock whose footprint starts on cell (fx, fy).
   KVG::KVGameObj* place(const std::string& name, const std::string& data, S32 fx, S32 fy,
                         const std::string& cls = "KVGameObj", const std::string& extra = "")
   {
      run("new " + cls + "(" + name + ") { dataBlock = " + data + "; position = \"" + cellX(fx) + " " +
          cellX(fy) + " 2\";" + extra + " };");
      return object(name.c_str());
   }
   static std::string cellX(S32 c) { return std::to_string(kOrigin + F32(c) + 0.5f); }

   TablePlacementServices placement;
   WalkingServices walking;
};

} // namespace gridTest
