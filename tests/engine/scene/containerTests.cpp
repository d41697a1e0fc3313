// Containers: ray casts by type mask (hit side, t, normal, scale and rotation, skipping rules,
// nearest hit, terrain holes), box and volume queries, bins that follow moving objects.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/polyhedron.h"
#include "engine/scene/sceneContainer.h"
#include "engine/scene/sceneObject.h"
#include "engine/terrain/terrainBlock.h"

namespace {

// A box that answers rays with the slab test and the face normal, in object space.
class BoxObject : public SceneObject
{
public:
   // The box stays in object space and only the transform holds the position, so a box from -1 to
   // 1 placed at x = 10 covers world x from 9 to 11.
   BoxObject(const Box3F& box, U32 type, const Point3F& pos = Point3F())
   {
      setTypeMask(type);
      mObjBox = box;
      MatrixF m(true);
      m.setPosition(pos);
      setTransform(m);
   }
   // Gets the ray already in object space and fills in t, normal and material only. The hit point
   // and the object pointer that the tests check come from the container.
   bool castRay(const Point3F& start, const Point3F& end, RayInfo* info) override
   {
      F32 t;
      Point3F n;
      if (!mObjBox.collideLine(start, end, &t, &n))
         return false;
      info->t = t;
      info->normal = n;
      // A fixed marker that the first test looks for, showing that the container keeps what the
      // object wrote.
      info->material = 7;
      return true;
   }
};

class ContainerTest : public ::testing::Test
{
protected:
   void TearDown() override
   {
      // Cleared by hand so that the count below sees the container after the objects are gone; a
      // leftover in this global container would turn up in the next test's queries.
      objects.clear(); // each leaves its container as it goes
      EXPECT_EQ(gServerContainer.getObjectCount(), 0u);
   }

   // The fixture keeps ownership. The returned pointer is valid until the entry leaves the objects
   // list, at the latest in TearDown.
   BoxObject* add(const Box3F& box, U32 type, const Point3F& pos = Point3F())
   {
      auto obj = std::make_unique<BoxObject>(box, type, pos);
      BoxObject* raw = obj.get();
      raw->addToScene();
      objects.push_back(std::move(obj));
      return raw;
   }

public:
   // Public because the callback test reaches it through a ContainerTest pointer, which protected
   // access would not allow from the derived test class.
   std::vector<std::unique_ptr<SceneObject>> objects;
};

void expectNear(const Point3F& a, const Point3F& b, F32 eps = 1e-4f)
{
   EXPECT_NEAR(a.x, b.x, eps);
   EXPECT_NEAR(a.y, b.y, eps);
   EXPECT_NEAR(a.z, b.z, eps);
}

void collect(SceneObject* obj, void* key)
{
   // The key must point to a std::vector of object pointers; the engine's own Vector has its own
   // query call and must not be passed here.
   static_cast<std::vector<SceneObject*>*>(key)->push_back(obj);
}

} // namespace

TEST_F(ContainerTest, BoxIsHitFromEverySideWithItsNormalAndT)
{
   // In the world the box covers 9 to 11, 19 to 21 and 29 to 31. A ray from x = 5 to 15 meets x =
   // 9 after 4 of 10 units, so t is 0.4; one from z = 0 to 31 meets z = 29 at 29/31.
   BoxObject* box = add(Box3F(-1, -1, -1, 1, 1, 1), BuildingObjectType, Point3F(10, 20, 30));
   struct Case
   {
      const char* side;
      Point3F from, to;
      F32 t;
      Point3F normal;
   } cases[] = {
      {"-x", {5, 20, 30}, {15, 20, 30}, 0.4f, {-1, 0, 0}},
      {"+x", {15, 20, 30}, {5, 20, 30}, 0.4f, {1, 0, 0}},
      {"-y", {10, 10, 30}, {10, 30, 30}, 0.45f, {0, -1, 0}},
      {"+y", {10, 30, 30}, {10, 10, 30}, 0.45f, {0, 1, 0}},
      {"-z", {10, 20, 0}, {10, 20, 31}, 29.0f / 31.0f, {0, 0, -1}},
      {"+z", {10.5f, 19.5f, 40}, {10.5f, 19.5f, 20}, 0.45f, {0, 0, 1}},
      {"start on the face plane", {11, 20, 30}, {5, 20, 30}, 0.0f, {1, 0, 0}},
   };
   for (const Case& c : cases) {
      RayInfo ri;
      ASSERT_TRUE(gServerContainer.castRay(c.from, c.to, BuildingObjectType, &ri)) << c.side;
      EXPECT_NEAR(ri.t, c.t, 1e-5f) << c.side;
      expectNear(ri.normal, c.normal);
      Point3F want;
      // The expected point is worked out from the expected t, so a point that doesn't agree with t
      // fails even when t itself is right.
      want.interpolate(c.from, c.to, c.t);
      expectNear(ri.point, want);
      EXPECT_EQ(ri.object, box) << c.side;
      EXPECT_EQ(ri.material, 7) << c.side;
   }
   RayInfo ri;
   EXPECT_FALSE(gServerContainer.castRay(Point3F(5, 25, 30), Point3F(15, 25, 30), BuildingObjectType,
                                         &ri)); // passes by
   EXPECT_FALSE(gServerContainer.castRay(Point3F(5, 20, 30), Point3F(8, 20, 30), BuildingObjectType,
                                         &ri)); // stops short
   // A ray that starts within the box has no entry face and counts as a miss, though it leaves
   // through the far side.
   EXPECT_FALSE(gServerContainer.castRay(Point3F(10, 20, 30), Point3F(20, 20, 30), BuildingObjectType,
                                         &ri)); // starts inside
}

TEST_F(ContainerTest, ScaledAndRotatedObjectIsHitInWorldSpace)
{
   // A unit box, turned 90 degrees about z and stretched 3 times along its own x (world y).
   BoxObject* box = add(Box3F(-1, -1, -1, 1, 1, 1), BuildingObjectType);
   // A quarter turn about z carries the object's x axis onto world y. Scale applies before the
   // turn, so the factor 3 stretches world y: 50 - 3 = 47 to 50 + 3 = 53, while x stays 49 to 51.
   MatrixF m = MatrixF::makeRotationZ(M_HALFPI_F);
   m.setPosition(Point3F(50, 50, 0));
   box->setTransform(m);
   box->setScale(Point3F(3, 1, 2));
   expectNear(box->getWorldBox().minExtents, Point3F(49, 47, -2));
   expectNear(box->getWorldBox().maxExtents, Point3F(51, 53, 2));

   RayInfo ri;
   ASSERT_TRUE(gServerContainer.castRay(Point3F(50, 60, 0), Point3F(50, 40, 0), BuildingObjectType, &ri));
   // From y = 60 down to 40 the face at 53 is met after 7 of 20 units. t is thus a fraction of the
   // world ray, unchanged by the object's scale.
   EXPECT_NEAR(ri.t, 7.0f / 20.0f, 1e-5f);
   expectNear(ri.point, Point3F(50, 53, 0));
   // The normal comes back turned into world space and with unit length, in spite of the uneven
   // scale.
   expectNear(ri.normal, Point3F(0, 1, 0));
   ASSERT_TRUE(gServerContainer.castRay(Point3F(40, 50, 0), Point3F(60, 50, 0), BuildingObjectType, &ri));
   expectNear(ri.point, Point3F(49, 50, 0));
   expectNear(ri.normal, Point3F(-1, 0, 0));
   ASSERT_TRUE(
      gServerContainer.castRay(Point3F(50.5f, 52, 10), Point3F(50.5f, 52, -10), BuildingObjectType, &ri));
   // The z scale of 2 puts the top at z = 2.
   expectNear(ri.point, Point3F(50.5f, 52, 2));
   expectNear(ri.normal, Point3F(0, 0, 1));
   // Outside the stretched box but inside the unscaled one's world footprint turned back.
   EXPECT_FALSE(
      gServerContainer.castRay(Point3F(52.5f, 50, 10), Point3F(52.5f, 50, -10), BuildingObjectType, &ri));
}

TEST_F(ContainerTest, SkippingRulesAndMasks)
{
   // Carries two type bits, so the table can show that sharing a single bit with the mask is
   // enough.
   BoxObject* box = add(Box3F(-1, -1, -1, 1, 1, 1), BuildingObjectType | 0x1, Point3F(0, 0, 0));
   const Point3F from(-5, 0, 0), to(5, 0, 0);
   RayInfo ri;
   struct Case
   {
      const char* what;
      U32 mask;
      bool hidden;
      // How many times collision is disabled before the ray; the same number of enables must
      // follow, or the state would leak into the next case.
      U32 disables;
      bool hit;
   } cases[] = {
      {"plain", BuildingObjectType, false, 0, true},
      {"any of the bits", CharacterObjectType | 0x1, false, 0, true},
      {"other bits only", CharacterObjectType, false, 0, false},
      {"mask 0", 0, false, 0, false},
      {"collision disabled", BuildingObjectType, false, 1, false},
      {"disabled twice", BuildingObjectType, false, 2, false},
      {"hidden", BuildingObjectType, true, 0, false},
   };
   for (const Case& c : cases) {
      // Set in every case, not only in the hidden one, so no case depends on the one before it.
      box->setHidden(c.hidden);
      for (U32 i = 0; i < c.disables; i++)
         box->disableCollision();
      EXPECT_EQ(gServerContainer.castRay(from, to, c.mask, &ri), c.hit) << c.what;
      for (U32 i = 0; i < c.disables; i++)
         box->enableCollision();
   }
   // After this the plain ray must hit again, which also proves that the disables and enables
   // above cancelled out.
   box->setHidden(false);
   EXPECT_TRUE(gServerContainer.castRay(from, to, BuildingObjectType, &ri));
   EXPECT_FALSE(gClientContainer.castRay(from, to, BuildingObjectType, &ri)); // the other side's container
}

TEST_F(ContainerTest, NearestOfSeveralWins)
{
   // The farther box is added first, so returning the first object found, rather than the smallest
   // t, would fail. The faces toward the start are at x = 19 and x = 9.
   BoxObject* far = add(Box3F(-1, -1, -1, 1, 1, 1), BuildingObjectType, Point3F(20, 0, 0));
   BoxObject* nearBox = add(Box3F(-1, -1, -1, 1, 1, 1), CharacterObjectType, Point3F(10, 0, 0));
   add(Box3F(-1, -1, -1, 1, 1, 1), BuildingObjectType, Point3F(-10, 0, 0)); // behind the start
   RayInfo ri;
   ASSERT_TRUE(gServerContainer.castRay(Point3F(0, 0, 0), Point3F(30, 0, 0),
                                        BuildingObjectType | CharacterObjectType, &ri));
   EXPECT_EQ(ri.object, nearBox);
   EXPECT_NEAR(ri.t, 9.0f / 30.0f, 1e-5f);
   // Leaving out the nearer box's type lets the ray pass through it to the one behind.
   ASSERT_TRUE(gServerContainer.castRay(Point3F(0, 0, 0), Point3F(30, 0, 0), BuildingObjectType, &ri));
   EXPECT_EQ(ri.object, far);
   // Cast the other way, the box at 20 is met first, so nearness is judged from the ray's start
   // and not from the origin.
   ASSERT_TRUE(gServerContainer.castRay(Point3F(30, 0, 0), Point3F(0, 0, 0),
                                        BuildingObjectType | CharacterObjectType, &ri));
   EXPECT_EQ(ri.object, far);
}

TEST_F(ContainerTest, UnbinnedTypeIsNeverFound)
{
   BoxObject* hiddenType =
      add(Box3F(-1, -1, -1, 1, 1, 1), SceneObject::UnbinnedTypeMask | BuildingObjectType, Point3F(0, 0, 0));
   BoxObject* later = add(Box3F(-1, -1, -1, 1, 1, 1), BuildingObjectType, Point3F(40, 0, 0));
   // The object is a member of the container but sits in no bin, which is why the full mask below
   // still doesn't find it.
   EXPECT_TRUE(gServerContainer.contains(hiddenType));
   EXPECT_FALSE(gServerContainer.isBinned(hiddenType));

   RayInfo ri;
   EXPECT_FALSE(gServerContainer.castRay(Point3F(-5, 0, 0), Point3F(5, 0, 0), 0xFFFFFFFF, &ri));
   std::vector<SceneObject*> found;
   gServerContainer.findObjects(Box3F(-100, -100, -100, 100, 100, 100), 0xFFFFFFFF, collect, &found);
   gServerContainer.findObjects(0xFFFFFFFF, collect, &found);
   // Each of the two queries, one limited to a box and one over everything, adds the visible
   // object once.
   ASSERT_EQ(found.size(), 2u);
   EXPECT_EQ(found[0], later);
   EXPECT_EQ(found[1], later);

   // Gaining the bit after joining takes the object out at its next bin check.
   later->setTypeMask(BuildingObjectType | SceneObject::UnbinnedTypeMask);
   // Already missed although the object is still binned, so the bit counts at query time and not
   // just when bins are updated.
   EXPECT_FALSE(gServerContainer.castRay(Point3F(35, 0, 0), Point3F(45, 0, 0), 0xFFFFFFFF, &ri));
   gServerContainer.checkBins(later);
   EXPECT_FALSE(gServerContainer.isBinned(later));
   later->setTypeMask(BuildingObjectType);
   // Bins aren't updated by changing the mask; with the bit gone, this check puts the object back
   // in so that rays can find it.
   gServerContainer.checkBins(later);
   EXPECT_TRUE(gServerContainer.castRay(Point3F(35, 0, 0), Point3F(45, 0, 0), BuildingObjectType, &ri));
}

TEST_F(ContainerTest, BoxQueriesFollowMovingObjectsAcrossBins)
{
   BoxObject* a = add(Box3F(-1, -1, 0, 1, 1, 2), BuildingObjectType, Point3F(5, 5, 0));
   BoxObject* b =
      add(Box3F(-1, -1, 0, 1, 1, 2), CharacterObjectType, Point3F(5 + 1024, 5, 0)); // same bin, one wrap away
   Vector<SceneObject*> found;
   gServerContainer.findObjectList(Box3F(0, 0, 0, 10, 10, 10), BuildingObjectType | CharacterObjectType,
                                   &found);
   // Objects that share a bin still have their real boxes tested, so the one 1024 units away is
   // left out.
   ASSERT_EQ(found.size(), 1u);
   EXPECT_EQ(found[0], a);

   // Moving the object is enough to update its bins; unlike a change of type, it needs no explicit
   // check here.
   a->setPosition(Point3F(300, -700, 0));
   found.clear();
   gServerContainer.findObjectList(Box3F(0, 0, 0, 10, 10, 10), BuildingObjectType | CharacterObjectType,
                                   &found);
   EXPECT_TRUE(found.empty());
   // This query box has no height, z from 1 to 1, and still overlaps the object, which spans z
   // from 0 to 2.
   gServerContainer.findObjectList(Box3F(299, -701, 1, 299.5f, -700, 1), BuildingObjectType, &found);
   ASSERT_EQ(found.size(), 1u);
   EXPECT_EQ(found[0], a);

   // A box that touches only a face still overlaps; one beyond it does not.
   found.clear();
   // The object covers x from 1028 to 1030 and z from 0 to 2, so the query meets it only at x =
   // 1030 and z = 2. Overlap includes equal bounds.
   gServerContainer.findObjectList(Box3F(1030, 0, 2, 1040, 10, 5), CharacterObjectType, &found);
   ASSERT_EQ(found.size(), 1u);
   EXPECT_EQ(found[0], b);
   found.clear();
   gServerContainer.findObjectList(Box3F(1030.01f, 0, 0, 1040, 10, 5), CharacterObjectType, &found);
   EXPECT_TRUE(found.empty());

   // A query box wider than the whole grid sees everything it overlaps.
   found.clear();
   gServerContainer.findObjectList(Box3F(-5000, -5000, -5, 5000, 5000, 5), 0xFFFFFFFF, &found);
   // Exactly two: an object must be reported once, even if a query this wide comes to its bin more
   // than once.
   EXPECT_EQ(found.size(), 2u);

   // Leaves the scene but is still owned by the fixture, so later queries must skip it while the
   // pointer stays valid.
   a->removeFromScene();
   found.clear();
   gServerContainer.findObjectList(0xFFFFFFFF, &found);
   ASSERT_EQ(found.size(), 1u);
   EXPECT_EQ(found[0], b);
}

TEST_F(ContainerTest, QueriesSkipDisabledCollisionButDrawingQueriesDoNot)
{
   BoxObject* a = add(Box3F(-1, -1, -1, 1, 1, 1), BuildingObjectType, Point3F(0, 0, 0));
   a->disableCollision();
   std::vector<SceneObject*> found;
   gServerContainer.findObjects(Box3F(-2, -2, -2, 2, 2, 2), BuildingObjectType, collect, &found);
   EXPECT_TRUE(found.empty());
   // Drawing queries ignore the collision count, since an object that can't be hit may still have
   // to be drawn.
   gServerContainer.findRenderObjects(Box3F(-2, -2, -2, 2, 2, 2), BuildingObjectType, collect, &found);
   EXPECT_EQ(found.size(), 1u);
   // Collision is switched back on first, so that hiding alone explains the empty result below.
   a->enableCollision();
   a->setHidden(true);
   found.clear();
   gServerContainer.findRenderObjects(Box3F(-2, -2, -2, 2, 2, 2), BuildingObjectType, collect, &found);
   EXPECT_TRUE(found.empty());
}

TEST_F(ContainerTest, VolumeQueryKeepsBoxesNotWhollyOutside)
{
   add(Box3F(-1, -1, -1, 1, 1, 1), BuildingObjectType, Point3F(0, 0, 0));
   // Covers x from 9.5 to 11.5 and so reaches half a unit into the volume, which ends at x = 10.
   // The boxes at 0 and 20 lie wholly outside it.
   BoxObject* edge = add(Box3F(-1, -1, -1, 1, 1, 1), BuildingObjectType, Point3F(10.5f, 0, 0));
   add(Box3F(-1, -1, -1, 1, 1, 1), BuildingObjectType, Point3F(20, 0, 0));
   Polyhedron volume;
   volume.buildBox(Box3F(5, -5, -5, 10, 5, 5));
   std::vector<SceneObject*> found;
   gServerContainer.findObjects(volume, BuildingObjectType, collect, &found);
   ASSERT_EQ(found.size(), 1u);
   EXPECT_EQ(found[0], edge);
}

TEST_F(ContainerTest, CallbacksMayDeleteObjectsAndQueryAgain)
{
   for (S32 i = 0; i < 5; i++)
      add(Box3F(-1, -1, -1, 1, 1, 1), BuildingObjectType, Point3F(F32(i), 0, 0));
   // The callback captures nothing and gets its state through the key pointer, so the fixture and
   // the call counter travel in this struct.
   struct Ctx
   {
      ContainerTest* test;
      U32 calls = 0;
   } ctx{this};
   gServerContainer.findObjects(
      Box3F(-10, -10, -10, 10, 10, 10), BuildingObjectType,
      [](SceneObject*, void* key) {
         Ctx* c = static_cast<Ctx*>(key);
         c->calls++;
         // Runs on the first call only. Popping an entry destroys the object and takes it out of
         // the container while the outer walk is still going on, and just the first box added is
         // left.
         if (c->calls == 1) {
            // Delete every other object; the rest of the walk must not see them.
            while (c->test->objects.size() > 1)
               c->test->objects.pop_back();
            // A nested query during the walk must work by itself and see only the remaining box.
            Vector<SceneObject*> again;
            gServerContainer.findObjectList(0xFFFFFFFF, &again);
            EXPECT_EQ(again.size(), 1u);
         }
      },
      &ctx);
   // A second call would mean that the walk went on to a deleted box. The count also relies on the
   // box that is kept being the one reported first; otherwise it would still be due a call.
   EXPECT_EQ(ctx.calls, 1u);
}

TEST_F(ContainerTest, TerrainIsACandidateEverywhereAndItsHolesLetRaysThrough)
{
   // Owned by this test and not by the fixture's list, so TearDown doesn't remove it.
   auto terrain = std::make_unique<TerrainBlock>();
   terrain->attachFile(TerrainFile::createFlat(10.0f));
   terrain->getFile()->setEmpty(128, 128, true); // world (0..4, 0..4) with the origin below
   // Square 128 begins 128 * 4 = 512 units from the block's corner, and -512 + 512 = 0 places the
   // hole at the world origin.
   terrain->setPosition(Point3F(-512, -512, 0));
   terrain->addToScene();
   // Fits inside the hole, covering 1 to 3 in x and y, with its top at z = 1 below the ground at
   // 10. The shed has the same height but solid ground above it.
   BoxObject* cellar = add(Box3F(-1, -1, -1, 1, 1, 1), BuildingObjectType, Point3F(2, 2, 0));
   BoxObject* shed = add(Box3F(-1, -1, -1, 1, 1, 1), BuildingObjectType, Point3F(100, 100, 0));

   struct Case
   {
      const char* what;
      Point3F from, to;
      // The same downward ray gives the ground or the shed depending only on whether the mask
      // includes a terrain bit.
      U32 mask;
      SceneObject* object;
      F32 z;
   } cases[] = {
      {"ground far from the origin", {400, -300, 100}, {400, -300, -100}, 0x20, terrain.get(), 10},
      {"through the hole to the cellar", {2, 2, 100}, {2, 2, -100}, 0x20 | BuildingObjectType, cellar, 1},
      {"the ground hides the shed",
       {100, 100, 100},
       {100, 100, -100},
       0x20 | BuildingObjectType,
       terrain.get(),
       10},
      {"without the terrain bit the shed", {100, 100, 100}, {100, 100, -100}, BuildingObjectType, shed, 1},
      {"static bit finds terrain", {50, 50, 100}, {50, 50, -100}, 0x1, terrain.get(), 10},
   };
   for (const Case& c : cases) {
      RayInfo ri;
      ASSERT_TRUE(gServerContainer.castRay(c.from, c.to, c.mask, &ri)) << c.what;
      EXPECT_EQ(ri.object, c.object) << c.what;
      EXPECT_NEAR(ri.point.z, c.z, 1e-3f) << c.what;
      // One check serves every case because flat ground and the top of a box both face straight
      // up.
      EXPECT_NEAR(ri.normal.z, 1.0f, 1e-4f) << c.what;
   }
   RayInfo ri;
   EXPECT_FALSE(
      gServerContainer.castRay(Point3F(600, 0, 100), Point3F(600, 0, -100), 0x20, &ri)); // off the map
   // Taken out while the block is still alive; the local pointer frees it when the test body ends,
   // before TearDown counts the objects.
   terrain->removeFromScene();
}
