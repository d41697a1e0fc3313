// The sample script of the object system runs and says what a script author sees.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/console/console.h"
#include "tests/Game/World/ObjectSystem/testComponents.h"

using namespace testComponents;

namespace {

// Adds nothing to the shared fixture and serves to give these tests a suite name of their own.
class ObjectManSampleTest : public ObjectManTest
{};

} // namespace

TEST_F(ObjectManSampleTest, SampleShowsTheIdsAndTheNeutralAnswers)
{
   // Read from the source tree through a path set by the build, so the script tested is the sample
   // itself and not a copy.
   std::ifstream file(std::string(HW_SOURCE_DIR) + "/content/demo/objects.cs");
   ASSERT_TRUE(file.good());
   std::stringstream text;
   text << file.rdbuf();

   // Drops whatever was printed during set-up, since every line left here counts as output of the
   // script.
   lines().clear();
   Con::evaluate(text.str().c_str(), false, "demo/objects.cs");

   std::vector<std::string> echoed;
   for (const registryTest::Line& line : lines())
      echoed.push_back(line.text);
   // The whole list is compared, so a missing, extra or reordered line fails too. Kind 12 lies
   // outside 0 to 8 and is answered with 0, not with an error.
   EXPECT_EQ(echoed, (std::vector<std::string>{
                        "Objects: component kinds run from 0 (AI) to 8 (command), so 9 in all; an "
                        "unknown kind is 10",
                        "Objects: a building is kind 3, a target building 4, a character 5, a prop 6",
                        "Objects: game objects are kept in KVGameObjGroup, a member of RootGroup",
                        "Objects: a plain script object is a building: 0, a character: 0, a prop: 0, "
                        "terrain: 0",
                        "Objects: its building component is 0; kind 12 finds 0",
                        "Objects: it is attached to 0, being no component",
                        "Objects: attaching a building to an object that does not exist: 0",
                     }));
}
