#pragma once
// A house kind whose building component scripts echo every callback, settlers with a
// character component, and the player's resources, over a fresh console.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Components/com_buildingproduction.h"
#include "Game/Components/com_ccmpbuilding.h"
#include "Game/UI/HUD/ui_resources.h"
#include "Game/UI/HUD/ui_resourcesCap.h"
#include "Game/UI/HUD/ui_resourcesStack.h"
#include "Game/Utilities/exceptionHandler.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_objectdatabase.h"
#include "Game/World/ObjectSystem/os_isavedgame.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/sim/simBase.h"
#include "tests/engine/console/registryFixture.h"
#include "tests/src/srcTestSupport.h"

namespace buildingTest {

// The objects a test registers under their save ids.
class TestSavedGame : public KVG::ISavedGame
{
public:
   SimObject* FindGameObject(S32 savedId) override
   {
      const auto found = objects.find(savedId);
      return found == objects.end() ? nullptr : Sim::findObject(found->second);
   }
   // Registers the game object under its own save id.
   void Add(SimObjectId id)
   {
      if (const KVG::KVGameObj* object = KVG::GameObjectFromId(id))
         objects[object->GetSaveID()] = id;
   }
   std::map<S32, SimObjectId> objects;
};

class BuildingTest : public registryTest::RegistryTest
{
protected:
   void SetUp() override;
   void TearDown() override;

   // A new building of the kind on a new owner of the team.
   KVG::CCmpBuilding* MakeBuilding(const char* kind = "TestHouse", S32 team = 1);
   // A new settler with a character component; its id.
   SimObjectId MakeSettler();
   KVG::KVResourceCap* Cap(S32 code) const;
   // The lines printed since the last call.
   std::vector<std::string> Take();
   static std::string Eval(const std::string& code);

   hwtest::TempDir dir;
   hwtest::ScopedWorkingDir cwd{dir.path()};
   std::unique_ptr<KVG::ExceptionHandler> handler = std::make_unique<KVG::ExceptionHandler>();
   KVG::ObjectMan* manager = nullptr;
   KVG::KVObjectDatabase* database = nullptr;
   KVG::KVResourceData* resourceData = nullptr;
   S32 settlers = 0;
};

} // namespace buildingTest
