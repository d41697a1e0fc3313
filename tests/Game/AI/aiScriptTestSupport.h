#pragma once
// Settlers whose AI walks on a land grid of 40 x 40 cells, with sight, a character, a gun;
// producing buildings with a door; and an evaluator for script calls.

#include <gtest/gtest.h>

#include <string>

#include "Game/AI/Pathing/AI_Pathing.h"
#include "Game/AI/Pathing/AI_PathingGrid.h"
#include "Game/AI/Pathing/AI_PathingGrids.h"
#include "Game/Components/com_ccmpaidata.h"
#include "Game/Components/com_ccmpbuilding.h"
#include "Game/Components/com_ccmpcharacter.h"
#include "Game/Components/com_ccmpcombat.h"
#include "engine/console/console.h"
#include "engine/sim/simBase.h"
#include "engine/terrain/hw2terrcommon.h"
#include "tests/Game/Components/aiComponentTestSupport.h"

namespace aiScriptTest {

inline const char* const kScripts = R"(
datablock KVGameObjData(ScriptSettlerData) { sightRange = 6; };
datablock KVGameObjData(ScriptBlindData) { sightRange = 0; };
datablock KVGameObjData(ScriptHouseObj) { footprintXSize = 4; footprintYSize = 4; footprintCenter = "2 2"; };
datablock KVGameObjData(ScriptMillObj) { footprintXSize = 2; footprintYSize = 2; footprintCenter = "1 1"; };
datablock CCmpBuildingData(ScriptHouse) { door = "0 -3 0"; };
datablock CCmpCombatData(ScriptGun) { threatRadius = 3; weaponRange = 5; weaponRangeMod = 1; };
)";

class AIScriptTest : public aiCmpTest::AIComponentTest
{
protected:
   void SetUp() override
   {
      AIComponentTest::SetUp();
      KVG::CCmpBuilding::RegisterComponent(*manager);
      KVG::CCmpCharacter::RegisterComponent(*manager);
      KVG::CCmpCombat::RegisterComponent(*manager);
      Con::evaluate(kScripts);
      KVG::AIPathingGrids::Shared().Clear();
      land = &KVG::AIPathingGrids::Shared().Create("land");
      land->Resize(40, 40);
      lines().clear();
   }
   void TearDown() override
   {
      KVG::AIPathingGrids::Shared().Clear();
      AIComponentTest::TearDown();
   }

   static std::string Eval(const std::string& code)
   {
      return Con::evaluate(("return " + code + ";").c_str());
   }
   static std::string Id(const SimObject* object) { return std::to_string(object ? object->getId() : 0); }

   // A game object of the datablock and team at (x, y).
   KVG::KVGameObj* Place(const char* name, const char* data, F32 x, F32 y, S32 team = 1)
   {
      Con::evaluate((std::string("new KVGameObj(") + name + ") { dataBlock = " + data +
                     "; teamNumber = " + std::to_string(team) + "; };")
                       .c_str());
      KVG::KVGameObj* const object = Sim::findObject<KVG::KVGameObj>(name);
      EXPECT_NE(object, nullptr) << name;
      if (object)
         object->setPosition(Point3F(x, y, 0.0f));
      return object;
   }

   // A settler at (x, y) whose AI walks on the land grid; with a character when asked.
   KVG::CCmpAI* Walker(const char* name, F32 x, F32 y, S32 team = 1, bool character = false,
                       const char* data = "ScriptSettlerData")
   {
      KVG::KVGameObj* const owner = Place(name, data, x, y, team);
      KVG::IComponent* const made = manager->CreateComponent(Sim::findObject<KVG::CCmpAIData>("SettlerAI"));
      if (!owner || !made || !manager->AddComponentToObject(owner->getId(), made))
         return nullptr;
      if (character)
         manager->AddComponentToObject(owner->getId(), "Character");
      KVG::CCmpAI* const ai = dynamic_cast<KVG::CCmpAI*>(made);
      ai->SetPathing(new KVG::AIPathing("land"));
      ai->PlacePathing();
      lines().clear();
      return ai;
   }

   static KVG::AIPathing* PathingOf(KVG::CCmpAI* ai)
   {
      return dynamic_cast<KVG::AIPathing*>(ai->GetPathing());
   }

   // A house of the team at (x, y), its door 3 units below, in production unless told.
   KVG::KVGameObj* House(const char* name, F32 x, F32 y, S32 team = 1, const char* data = "ScriptHouseObj",
                         bool producing = true)
   {
      KVG::KVGameObj* const owner = Place(name, data, x, y, team);
      KVG::IComponent* const made =
         manager->CreateComponent(Sim::findObject<KVG::IDataComponentData>("ScriptHouse"));
      if (!owner || !made || !manager->AddComponentToObject(owner->getId(), made))
         return nullptr;
      if (producing)
         dynamic_cast<KVG::CCmpBuilding*>(made)->ForceState(GameConstants::Production);
      lines().clear();
      return owner;
   }

   // Gives the object a gun and lists it on its footprint cell of the land grid.
   void Arm(KVG::KVGameObj* object, bool listed = true)
   {
      KVG::IComponent* const gun =
         manager->CreateComponent(Sim::findObject<KVG::IDataComponentData>("ScriptGun"));
      ASSERT_NE(gun, nullptr);
      ASSERT_TRUE(manager->AddComponentToObject(object->getId(), gun));
      const Point3F at = object->getPosition();
      const Point2I cell = hw2terr::WorldToFootprintCell(at.x, at.y);
      if (listed && !land->HasOccupant(cell.x, cell.y, S32(object->getId())))
         land->AddOccupant(cell.x, cell.y, S32(object->getId()));
   }

   // Blocks the cells of the rectangle (corners included) and labels the regions anew.
   void Wall(S32 c0, S32 r0, S32 c1, S32 r1)
   {
      for (S32 c = c0; c <= c1; c++)
         for (S32 r = r0; r <= r1; r++)
            land->SetCellBlocked(c, r, true);
   }
   void Label()
   {
      land->ClearRegions();
      land->LabelAllRegions();
   }

   KVG::AIPathingGrid* land = nullptr;
};

} // namespace aiScriptTest
