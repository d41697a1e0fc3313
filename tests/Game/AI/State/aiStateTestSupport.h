#pragma once
// A console with the AI vocabulary of a small settings block: a "job" machine of three script
// nodes (Walk, Work, and Rest looked up as "Nap") whose callbacks print what they do, and a
// test function testExit(ai, value) by which a node's Update picks its exit for the state
// under test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/AI/AI_Vocabulary.h"
#include "Game/AI/State/AI_Structures.h"
#include "Game/Utilities/exceptionHandler.h"
#include "engine/sim/scriptObject.h"
#include "tests/Game/Utilities/settingsText.h"
#include "tests/engine/console/registryFixture.h"
#include "tests/src/srcTestSupport.h"

namespace aiTest {

inline const char* const kJobSettings =
   "<ai_manager>"
   " <states><Walk/><Work select_endsm=\"1\" select_stopani=\"0\"/>"
   "  <Rest name=\"Nap\"/></states>"
   " <state_machines>"
   "  <job>"
   "   <state node=\"Walk\"><exit>Work</exit><exit>THIS</exit></state>"
   "   <state node=\"Work\"><exit>Nap</exit><exit>STATE COMPLETE</exit></state>"
   "   <state node=\"Nap\"><exit>STATE COMPLETE</exit></state>"
   "  </job>"
   " </state_machines>"
   " <pathing_grids/><actions/><components/>"
   "</ai_manager>";

// Each node prints "<callback> <node> <ai id>"; Update takes the exit queued for the node in
// $exit[<node>] ("" keeps it running).
inline const char* const kJobScripts = R"(
function AISMN_Walk::OnEnter(%this, %ai) { echo("enter Walk" SPC %ai); }
function AISMN_Walk::Update(%this, %ai) { echo("update Walk" SPC %ai); if ($exit["Walk"] !$= "") testExit(%ai, $exit["Walk"]); }
function AISMN_Walk::OnExit(%this, %ai) { echo("exit Walk" SPC %ai); }
function AISMN_Work::OnEnter(%this, %ai) { echo("enter Work" SPC %ai); }
function AISMN_Work::Update(%this, %ai) { echo("update Work" SPC %ai); if ($exit["Work"] !$= "") testExit(%ai, $exit["Work"]); }
function AISMN_Work::OnExit(%this, %ai) { echo("exit Work" SPC %ai); }
function AISMN_Rest::OnEnter(%this, %ai) { echo("enter Rest" SPC %ai); }
function AISMN_Rest::Update(%this, %ai) { echo("update Rest" SPC %ai); if ($exit["Rest"] !$= "") testExit(%ai, $exit["Rest"]); }
function AISMN_Rest::OnExit(%this, %ai) { echo("exit Rest" SPC %ai); }
)";

class AIStateTest : public registryTest::RegistryTest
{
protected:
   void SetUp() override
   {
      RegistryTest::SetUp();
      Con::evaluate(kJobScripts);
      registryTest::defineCpp("", "testExit",
                              [this](Namespace::Entry*, SimObject*, S32 argc, const char** argv) {
                                 if (argc == 3 && current)
                                    current->GetTracker().SetPendingExit(std::atoi(argv[2]));
                                 return std::string("0");
                              });
      owner = new ScriptObject;
      ASSERT_TRUE(owner->registerObject());
      settings = hwtest::ParseSettings(kJobSettings);
      KVG::AIVocabulary::Shared().LoadFromXML(settings.get());
   }
   void TearDown() override
   {
      KVG::AIVocabulary::Shared().Clear();
      owner->deleteObject();
      RegistryTest::TearDown();
   }

   // The lines printed since the last call.
   std::vector<std::string> Take()
   {
      std::vector<std::string> out;
      for (const registryTest::Line& line : lines())
         out.push_back(line.text);
      lines().clear();
      return out;
   }
   std::string Id() const { return std::to_string(owner->getId()); }
   void SetExit(const char* node, const char* value)
   {
      Con::evaluate((std::string("$exit[\"") + node + "\"] = \"" + value + "\";").c_str());
   }

   hwtest::TempDir dir;
   hwtest::ScopedWorkingDir cwd{dir.path()};
   std::unique_ptr<KVG::ExceptionHandler> handler = std::make_unique<KVG::ExceptionHandler>();
   std::unique_ptr<KVG::XMLNode> settings;
   SimObject* owner = nullptr;
   KVG::AIState* current = nullptr; // the state testExit steers
};

} // namespace aiTest
