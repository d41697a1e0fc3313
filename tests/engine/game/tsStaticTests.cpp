// TSStatic: its loading messages, a failed add that leaves nothing behind, rays against its
// line-of-sight or collision details, and its lighting fields.

#include <gtest/gtest.h>

#include "engine/game/tsStatic.h"
#include "engine/scene/sceneContainer.h"
#include "engine/sim/simBase.h"
#include "tests/engine/game/shapeTestSupport.h"

using namespace shapeTest;

namespace {
class TSStaticTest : public ShapeTest
{};
} // namespace

TEST_F(TSStaticTest, LoadFailuresPrintTheEngineMessagesAndLeaveNothing)
{
   // The closing "end" line is left out, which is how the loader recognises a file that was cut
   // short.
   const std::string damaged = dir.writeFile("damaged.dts", "hwshape 1\nbounds 0 0 0 1 1 1\n");
   struct Case
   {
      std::string script;
      std::string message;
   } cases[] = {
      {"new TSStatic(A) {};", "TSStatic::onAdd: no shape name!"},
      {"new TSStatic(B) { shapeName = \"\"; };", "TSStatic::onAdd: no shape name!"},
      {"new TSStatic(C) { shapeName = \"nowhere/rock.dts\"; };",
       "TSStatic::onAdd: unable to load shape: nowhere/rock.dts"},
      {"new TSStatic(D) { shapeName = \"" + damaged + "\"; };",
       "TSStatic::onAdd: unable to load shape: " + damaged},
   };
   for (const Case& c : cases) {
      // A and B expect the same message, so without clearing the output A's line would let B pass.
      lines().clear();
      run(c.script);
      EXPECT_TRUE(printed(c.message)) << allText();
   }
   // The loader's own message is still there because D ran last and the output is cleared only
   // before a case. D has to stay the last row.
   EXPECT_TRUE(
      printed("Unable to load shape " + damaged + ": line 2: the file ends before \"end\" (cut short?)"));
   for (const char* name : {"A", "B", "C", "D"})
      EXPECT_EQ(Sim::findObject(name), nullptr) << name;
   // A search with every type bit set finds whatever is in the container, so an object whose add
   // failed halfway would turn up even without a name.
   Vector<SceneObject*> all;
   gServerContainer.findObjectList(0xFFFFFFFF, &all);
   EXPECT_TRUE(all.empty());
}

TEST_F(TSStaticTest, RaysUseLineOfSightElseCollisionDetails)
{
   run("new TSStatic(Hut) { shapeName = \"HOUSE\"; position = \"0 0 0\"; scale = \"2 2 2\"; };"
       "new TSStatic(Box) { shapeName = \"CRATE\"; position = \"40 0 0\"; rotation = \"0 0 1 45\"; };");
   TSStatic* hut = Sim::findObject<TSStatic>("Hut");
   TSStatic* box = Sim::findObject<TSStatic>("Box");
   ASSERT_TRUE(hut && box);
   EXPECT_EQ(hut->getType() & 0x7u, 0x7u);
   RayInfo ri;
   ASSERT_TRUE(gServerContainer.castRay(Point3F(0, 0, 20), Point3F(0, 0, -20), 0x1, &ri));
   EXPECT_EQ(ri.object, hut);
   EXPECT_NEAR(ri.point.z, 6.0f, 1e-4f); // 3 high, scaled twice
   // The crate has no line-of-sight detail, so this hit has to come from its collision detail. Its
   // top is at 1.
   ASSERT_TRUE(gServerContainer.castRay(Point3F(40, 0, 20), Point3F(40, 0, -20), 0x1, &ri));
   EXPECT_EQ(ri.object, box);
   EXPECT_NEAR(ri.point.z, 1.0f, 1e-4f);
   // Turned 45 degrees, the crate's corner reaches out to x = 40 + sqrt 2.
   EXPECT_TRUE(gServerContainer.castRay(Point3F(41.3f, 0, 20), Point3F(41.3f, 0, -20), 0x1, &ri));
   // This point lies 0.9 x sqrt 2, about 1.27, from the centre along the diagonal, where the
   // turned crate has a face at distance 1. An unturned crate would be hit, and so would the world
   // box, which reaches 1.41 both ways. The miss shows that the ray is tested against the rotated
   // box itself.
   EXPECT_FALSE(gServerContainer.castRay(Point3F(40.9f, 0.9f, 20), Point3F(40.9f, 0.9f, -20), 0x1, &ri));
}

TEST_F(TSStaticTest, LightingFieldsWithTheirDefaults)
{
   run("new TSStatic(Hut) { shapeName = \"HOUSE\"; };");
   // The values are read through script, so each default is compared in its text form: booleans as
   // "1" or "0", the colour as four numbers.
   struct Case
   {
      const char* field;
      const char* value;
   } cases[] = {
      {"receiveSunLight", "1"},
      {"receiveLMLighting", "1"},
      {"useAdaptiveSelfIllumination", "0"},
      {"useCustomAmbientLighting", "0"},
      {"customAmbientSelfIllumination", "0"},
      {"customAmbientLighting", "0 0 0 1"},
      {"lightGroupName", ""},
   };
   for (const Case& c : cases)
      EXPECT_STREQ(run(std::string("return Hut.") + c.field + ";"), c.value) << c.field;
   run("Hut.receiveLMLighting = 0;");
   // Reading the C++ member after the script assignment shows that both use the same storage.
   EXPECT_FALSE(Sim::findObject<TSStatic>("Hut")->receiveLMLighting);
}

TEST_F(TSStaticTest, AClientOnlyStaticGoesToTheClientContainer)
{
   TSStatic* local = hwNew TSStatic;
   // This has to come before registerObject, which chooses the container.
   local->setClientOnly();
   // The path is passed directly, since the HOUSE placeholder is replaced only in text given to
   // run().
   local->setShapeName(house.c_str());
   ASSERT_TRUE(local->registerObject());
   EXPECT_TRUE(gClientContainer.isBinned(local));
   EXPECT_FALSE(gServerContainer.contains(local));
   local->deleteObject();
}
