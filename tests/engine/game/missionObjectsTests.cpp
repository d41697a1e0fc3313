// The other mission objects: the Sky sets its side's distances and fog; a SpawnSphere is a
// marker no typed query finds.

#include <gtest/gtest.h>

#include "engine/game/sky.h"
#include "engine/game/spawnSphere.h"
#include "engine/scene/sceneContainer.h"
#include "engine/scene/sceneGraph.h"
#include "engine/sim/simBase.h"
#include "tests/engine/console/registryFixture.h"

using namespace registryTest;

namespace {

class MissionObjectsTest : public RegistryTest
{
protected:
   void SetUp() override
   {
      RegistryTest::SetUp();
      // The sky and the sphere live in the global scene graphs and containers, so these must exist
      // before a test creates either object.
      SceneGraph::createGlobals();
   }
   void TearDown() override
   {
      // The scene globals outlast the base teardown, so they are still there while the console and
      // its objects are taken down.
      RegistryTest::TearDown();
      SceneGraph::destroyGlobals();
   }
};

} // namespace

TEST_F(MissionObjectsTest, TheSkySetsItsSidesDistancesAndFog)
{
   Con::evaluate(
      "new Sky(TheSky) { visibleDistance = 800; fogDistance = 250; fogColor = \"0.2 0.3 0.4 1\"; };");
   Sky* sky = Sim::findObject<Sky>("TheSky");
   ASSERT_NE(sky, nullptr);
   EXPECT_EQ(sky->getType(), EnvironmentObjectType);
   EXPECT_FLOAT_EQ(gServerSceneGraph->getVisibleDistance(), 800.0f);
   EXPECT_FLOAT_EQ(gServerSceneGraph->getFogDistance(), 250.0f);
   EXPECT_EQ(gServerSceneGraph->getFogColor(), ColorF(0.2f, 0.3f, 0.4f, 1.0f));
   // The sky was created on the server side, so the client graph keeps the default of 500.
   EXPECT_FLOAT_EQ(gClientSceneGraph->getVisibleDistance(), 500.0f); // the client has no sky yet

   Con::evaluate("TheSky.visibleDistance = 900;");
   // The script has changed the field on a sky that already exists; this call hands the new value
   // on to the scene graph before it is read.
   sky->inspectPostApply();
   EXPECT_FLOAT_EQ(gServerSceneGraph->getVisibleDistance(), 900.0f);

   // It spans the world: a query anywhere finds it.
   Vector<SceneObject*> found;
   // The box lies far outside the sky's visible distance of 900, so only an object without local
   // bounds can turn up in it.
   gServerContainer.findObjectList(Box3F(5000, 5000, 0, 5001, 5001, 1), EnvironmentObjectType, &found);
   ASSERT_EQ(found.size(), 1u);

   Con::evaluate("TheSky.delete();");
   // A deleted sky leaves nothing behind: the graph is back at its default distance.
   EXPECT_FLOAT_EQ(gServerSceneGraph->getVisibleDistance(), 500.0f);
}

TEST_F(MissionObjectsTest, ASpawnSphereIsAnUntypedMarker)
{
   Con::evaluate("new SpawnSphere(Start) { position = \"10 10 0\"; radius = 20; };");
   SpawnSphere* s = Sim::findObject<SpawnSphere>("Start");
   ASSERT_NE(s, nullptr);
   EXPECT_FLOAT_EQ(s->radius, 20.0f);
   // The script sets only the radius; 100 is the default weight.
   EXPECT_FLOAT_EQ(s->sphereWeight, 100.0f);
   EXPECT_TRUE(gServerContainer.contains(s));
   Vector<SceneObject*> found;
   // The mask has every type bit set and still finds nothing, although the container holds the
   // sphere. A query compares type bits, and the sphere has none to match.
   gServerContainer.findObjectList(0xFFFFFFFF, &found);
   EXPECT_TRUE(found.empty());
}
