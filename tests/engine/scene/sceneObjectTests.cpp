// SceneObject's data part: transform fields, world box, switches, the mission-area rule,
// scene membership, and the transform and showMesh state crossing the local pair.

#include <cmath>

#include "engine/core/bitStream.h"
#include "engine/core/stringFunctions.h"
#include "engine/net/netConnection.h"
#include "engine/scene/sceneContainer.h"
#include "engine/scene/sceneObject.h"
#include "tests/engine/console/registryFixture.h"

namespace sceneObjectTest {

// A scene object with a one-unit box, ghosted to every connection.
class Marker : public SceneObject
{
public:
   typedef SceneObject Parent;
   DECLARE_CONOBJECT(Marker);
   Marker()
   {
      mNetFlags |= Ghostable | ScopeAlways;
      // Uneven in y, so that a turn the wrong way or a swapped axis shows up in the world box.
      mObjBox = Box3F(-1.0f, -1.0f, 0.0f, 1.0f, 2.0f, 1.0f);
   }
   // The parent reads its part of the stream first. The counter then lets a test see whether any
   // update arrived at all, even one that changed nothing.
   void unpackUpdate(NetConnection* conn, BitStream* stream) override
   {
      Parent::unpackUpdate(conn, stream);
      updates++;
   }
   U32 updates = 0;
};
// Makes the class known by name, which the script's "new Marker(...)" and the creation of ghosts
// both depend on.
IMPLEMENT_CO_NETOBJECT(Marker);

class SceneObjectTest : public registryTest::RegistryTest
{};

constexpr F32 kEps = 1e-4f;

void expectPoint(const Point3F& p, F32 x, F32 y, F32 z, F32 eps = kEps)
{
   EXPECT_NEAR(p.x, x, eps);
   EXPECT_NEAR(p.y, y, eps);
   EXPECT_NEAR(p.z, z, eps);
}

// A positive angle turns +x towards +y: 90 degrees gives a first column of (0, 1, 0). The position
// is put in after the rotation has been written.
MatrixF rotationZ(F32 degrees, const Point3F& pos)
{
   MatrixF m(true);
   AngAxisF(Point3F(0, 0, 1), degrees * F32(M_PI) / 180.0f).setMatrix(&m);
   m.setPosition(pos);
   return m;
}

} // namespace sceneObjectTest

using namespace sceneObjectTest;

TEST_F(SceneObjectTest, TransformFieldsFromScriptReadBackAndMoveTheWorldBox)
{
   // The rotation text is an axis followed by an angle in degrees, not radians.
   Con::evaluate(
      "new Marker(Gatepost) { position = \"10 20 3\"; rotation = \"0 0 1 90\"; scale = \"2 1 1\"; };");
   Marker* m = Sim::findObject<Marker>("Gatepost");
   ASSERT_NE(m, nullptr);
   expectPoint(m->getPosition(), 10, 20, 3);
   expectPoint(m->getScale(), 2, 1, 1);
   EXPECT_STREQ(m->getDataField(StringTable->insert("position"), nullptr), "10 20 3");
   F32 ax, ay, az, angle;
   // Must stop the test on failure, since the four numbers would otherwise be read without having
   // been set.
   ASSERT_EQ(dSscanf(m->getDataField(StringTable->insert("rotation"), nullptr), "%g %g %g %g", &ax, &ay, &az,
                     &angle),
             4);
   EXPECT_NEAR(az, 1.0f, kEps);
   EXPECT_NEAR(angle, 90.0f, 1e-3f);

   // Box x in [-2, 2] after the scale, y in [-1, 2]; turned 90 degrees: x' = -y, y' = x.
   const Box3F& world = m->getWorldBox();
   // Around (10, 20, 3) the turned box has x from -2 to 1 and y from -2 to 2, hence 8 to 11 and 18
   // to 22.
   expectPoint(world.minExtents, 8, 18, 3);
   expectPoint(world.maxExtents, 11, 22, 4);
   // The sphere is centred on the world box and reaches its corners: half sizes 1.5, 2 and 0.5
   // give a radius of about 2.55.
   expectPoint(m->getWorldSphere().center, 9.5f, 20, 3.5f);
   EXPECT_NEAR(m->getWorldSphere().radius, std::sqrt(1.5f * 1.5f + 2 * 2 + 0.5f * 0.5f), kEps);
}

TEST_F(SceneObjectTest, WorldToObjectIsTheInverseOfTheUnscaledTransform)
{
   Marker* m = new Marker;
   ASSERT_TRUE(m->registerObject());
   // The scale is kept beside the transform. Were it mixed into the matrix, the column lengths
   // checked below would be 3 instead of 1.
   m->setScale(Point3F(3, 3, 3));
   m->setTransform(rotationZ(30.0f, Point3F(5, -4, 2)));
   Point3F p(1.5f, -2.0f, 0.25f);
   Point3F world, back;
   m->getObjToWorld().mulP(p, &world);
   m->getWorldToObj().mulP(world, &back);
   expectPoint(back, p.x, p.y, p.z);
   // No scale inside the transform.
   expectPoint(m->getTransform().getScale(), 1, 1, 1);
   // setPosition keeps the rotation.
   m->setPosition(Point3F(0, 0, 9));
   expectPoint(m->getPosition(), 0, 0, 9);
   // The 30 degree turn from before: the first column is about (0.866, 0.5, 0).
   expectPoint(m->getTransform().getColumn3F(0), std::cos(F32(M_PI) / 6), std::sin(F32(M_PI) / 6), 0);
}

TEST_F(SceneObjectTest, MalformedTransformTextLeavesTheTransformAlone)
{
   Con::evaluate("new Marker(Stake) { position = \"1 2 3\"; };");
   Marker* m = Sim::findObject<Marker>("Stake");
   ASSERT_NE(m, nullptr);
   // Drops earlier output, so the two messages can only come from the assignments that follow.
   lines().clear();
   // Text with too few numbers is refused as a whole. "7 8" does not set x and y and leave z; the
   // position stays 1 2 3.
   Con::evaluate("Stake.position = \"7 8\"; Stake.rotation = \"banana\";");
   expectPoint(m->getPosition(), 1, 2, 3);
   EXPECT_TRUE(m->getTransform().getColumn3F(0) == Point3F(1, 0, 0));
   EXPECT_TRUE(printed("(TypeMatrixPosition) expects 3 numbers."));
   EXPECT_TRUE(printed("(TypeMatrixRotation) expects 4 numbers."));
}

TEST_F(SceneObjectTest, CollisionCountNeverGoesBelowZero)
{
   SceneObject obj;
   struct Step
   {
      char op; // 'd' disable, 'e' enable
      bool enabledAfter;
   };
   // Disabling is counted, and collision is on only at zero. The count after each step is 0, 1, 2,
   // 1, 0, 0, 1, 0. If the first 'e' took it to -1, the following 'd' would bring it to 0 and
   // wrongly leave collision on.
   const Step steps[] = {{'e', true}, {'d', false}, {'d', false}, {'e', false},
                         {'e', true}, {'e', true},  {'d', false}, {'e', true}};
   for (const Step& s : steps) {
      if (s.op == 'd')
         obj.disableCollision();
      else
         obj.enableCollision();
      EXPECT_EQ(obj.isCollisionEnabled(), s.enabledAfter);
   }
   EXPECT_FALSE(obj.isHidden());
   EXPECT_TRUE(obj.getShadowEnabled());
   EXPECT_TRUE(obj.getShowMesh());
   RayInfo info;
   // The base class has no surface of its own to hit, so a ray straight through the origin reports
   // nothing.
   EXPECT_FALSE(obj.castRay(Point3F(0, 0, 1), Point3F(0, 0, -1), &info));
}

TEST_F(SceneObjectTest, MissionAreaRuleAtTheEdge)
{
   const RectF area(0, 0, 100, 50);
   struct Case
   {
      F32 x, y, scale, turn;
      bool inside;
   };
   // Box x in [-1, 1], y in [-1, 2]: its sides may poke out by 0.01 at most.
   const Case cases[] = {
      {1.0f, 1.0f, 1.0f, 0.0f, true},     {0.995f, 1.0f, 1.0f, 0.0f, true},
      {0.98f, 1.0f, 1.0f, 0.0f, false},   {99.005f, 10.0f, 1.0f, 0.0f, true},
      {99.02f, 10.0f, 1.0f, 0.0f, false}, {50.0f, 48.005f, 1.0f, 0.0f, true},
      {50.0f, 48.02f, 1.0f, 0.0f, false}, {1.5f, 10.0f, 2.0f, 0.0f, false}, // scaled box reaches x = -0.5
      {2.0f, 10.0f, 2.0f, 0.0f, true},    {1.0f, 1.0f, 1.0f, 45.0f, true},  // rotation is not applied
   };
   // With x = 0.995 the left side is at -0.005, within the allowance; with 0.98 it is at -0.02,
   // outside. At the top, 48.005 + 2 = 50.005 passes and 50.02 does not. In the 45 degree case a
   // truly turned box would reach x = -1.12, so passing shows that only position and scale count.
   for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " scale " << c.scale << " turn " << c.turn);
      Marker m;
      m.setScale(Point3F(c.scale, c.scale, c.scale));
      m.setTransform(rotationZ(c.turn, Point3F(c.x, c.y, 0)));
      EXPECT_EQ(m.isInArea(area), c.inside);
   }
}

TEST_F(SceneObjectTest, IsInMissionAreaAsksTheProvider)
{
   // The provider is shared by all scene objects, so the one in place is put back at the end.
   SceneObject::MissionAreaProvider previous = SceneObject::getMissionAreaProvider();
   Marker m;
   m.setPosition(Point3F(10, 10, 0));
   // With no provider there is no known area, and the answer is false rather than "inside
   // everywhere".
   SceneObject::setMissionAreaProvider(nullptr);
   EXPECT_FALSE(m.isInMissionArea());
   SceneObject::setMissionAreaProvider([](RectF* r) {
      *r = RectF(0, 0, 20, 20);
      return true;
   });
   EXPECT_TRUE(m.isInMissionArea());
   // A provider may also say that it has no area; its rectangle is then not used and the result is
   // false.
   SceneObject::setMissionAreaProvider([](RectF*) { return false; });
   EXPECT_FALSE(m.isInMissionArea());
   SceneObject::setMissionAreaProvider(previous);
}

TEST_F(SceneObjectTest, SceneMembershipFollowsTheSide)
{
   Marker* server = new Marker;
   // The search further down selects by type, so without this mask the object would not be found.
   server->setTypeMask(GameObjectType);
   ASSERT_TRUE(server->registerObject());
   EXPECT_TRUE(server->addToScene());
   // Adding twice is refused and reported by the return value; removing twice behaves the same way
   // below.
   EXPECT_FALSE(server->addToScene());
   EXPECT_EQ(server->getContainer(), &gServerContainer);

   Marker* local = new Marker;
   // Set before the object joins a scene, as it is what sends it to the client container instead
   // of the server's.
   local->setClientOnly();
   ASSERT_TRUE(local->registerObject());
   EXPECT_TRUE(local->addToScene());
   EXPECT_EQ(local->getContainer(), &gClientContainer);

   // Moving updates the bins; removal leaves the container.
   server->setPosition(Point3F(500, 500, 0));
   Vector<SceneObject*> found;
   // A small box around the new place only. An object still filed under its old position near the
   // origin would be missed.
   gServerContainer.findObjectList(Box3F(499, 499, -1, 501, 501, 2), GameObjectType, &found);
   EXPECT_TRUE(found.contains(server));
   EXPECT_TRUE(server->removeFromScene());
   EXPECT_FALSE(server->removeFromScene());
   EXPECT_FALSE(gServerContainer.contains(server));

   // Compared as a difference, because the container is global and may hold other objects.
   const U32 clientCount = gClientContainer.getObjectCount();
   // Deleting takes the object out of its container without a call to removeFromScene, so no
   // dangling entry is left.
   local->deleteObject();
   EXPECT_EQ(gClientContainer.getObjectCount(), clientCount - 1);
}

TEST_F(SceneObjectTest, TransformScaleAndShowMeshReachTheGhost)
{
   NetConnection* client = new NetConnection;
   NetConnection* server = new NetConnection;
   ASSERT_TRUE(client->registerObject());
   ASSERT_TRUE(server->registerObject());
   // Joins both ends within this process. After that each serverStep carries the pending changes
   // across, so the ghost can be checked directly after it.
   ASSERT_TRUE(NetConnection::connectPair(client, server));
   server->activateGhosting();

   Marker* m = new Marker;
   // Set before the object is registered, so these values must arrive with the ghost's first
   // update.
   m->setScale(Point3F(2, 2, 1));
   m->setTransform(rotationZ(90.0f, Point3F(4, 5, 6)));
   ASSERT_TRUE(m->registerObject());
   NetConnection::serverStep();
   // The index is given out by the server's end and looked up at the client's end; the cast also
   // fails if the ghost is of another class.
   Marker* ghost = dynamic_cast<Marker*>(client->resolveGhost(server->getGhostIndex(m)));
   ASSERT_NE(ghost, nullptr);
   expectPoint(ghost->getPosition(), 4, 5, 6);
   expectPoint(ghost->getScale(), 2, 2, 1);
   // The ghost works out its own world box from the received transform and scale, and it must
   // agree with the server's.
   expectPoint(ghost->getWorldBox().minExtents, m->getWorldBox().minExtents.x, m->getWorldBox().minExtents.y,
               m->getWorldBox().minExtents.z, 1e-3f);
   expectPoint(ghost->getTransform().getColumn3F(0), 0, 1, 0, 1e-4f);

   // Only this switch changes, and the position checked afterwards must survive an update that
   // concerns something else.
   m->setShowMesh(false);
   NetConnection::serverStep();
   EXPECT_FALSE(ghost->getShowMesh());
   expectPoint(ghost->getPosition(), 4, 5, 6);

   const U32 before = ghost->updates;
   NetConnection::serverStep();
   EXPECT_EQ(ghost->updates, before); // nothing dirty
   // The reverse case: a move alone must not set showMesh back to its default of true.
   m->setPosition(Point3F(-1, -2, -3));
   NetConnection::serverStep();
   expectPoint(ghost->getPosition(), -1, -2, -3);
   EXPECT_FALSE(ghost->getShowMesh());
}
