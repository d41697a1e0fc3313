// The game object list: id operations, copies, the console methods, and the densest-point
// rule that gives the god camera its focus.

#include <gtest/gtest.h>

#include <vector>

#include "Game/World/Object/go_gameobjlist.h"
#include "Game/World/Object/go_igodcamera.h"
#include "engine/sim/simBase.h"
#include "tests/engine/console/registryFixture.h"
#include "tests/support/scopedService.h"

using KVG::KVGameObjList;

namespace {

std::vector<S32> idsOf(const KVGameObjList& list)
{
   return list.GetIds();
}

class GameObjListTest : public registryTest::RegistryTest
{
protected:
   void TearDown() override { RegistryTest::TearDown(); }
   static const char* eval(const std::string& code) { return Con::evaluate(code.c_str()); }
};

// A god camera looking at a 40 x 20 ground rectangle from (0, 0, 50).
class TestGodCamera : public KVG::IGodCamera
{
public:
   Point3F GetCameraPosition() const override { return Point3F(0.0f, 0.0f, 50.0f); }
   bool GetViewGroundCorners(F32& x1, F32& y1, F32& x2, F32& y2) const override
   {
      // The corners run left to right but from high y to low y, so the extents have to be taken
      // without sign: 40 along x and 20 along y.
      x1 = -20.0f;
      y1 = 10.0f;
      x2 = 20.0f;
      y2 = -10.0f;
      return hasView;
   }
   bool hasView = true;
};

class TestCameraServices : public KVG::ICameraServices
{
public:
   KVG::IGodCamera* GetGodCamera(SimObject* cameraObject) override
   {
      // Both the object and its name may be null, and both are tested before the name becomes a
      // std::string.
      return cameraObject && cameraObject->getName() && std::string(cameraObject->getName()) == "GameCamera"
                ? &camera
                : nullptr;
   }
   TestGodCamera camera;
};

} // namespace

TEST(GameObjListIdsTest, AddsKeepIdsUniqueInInsertionOrder)
{
   KVGameObjList list;
   EXPECT_TRUE(list.IsEmpty());
   // Bare ids are enough here; adding one does not ask for an object behind it.
   list.AddId(5000);
   list.AddId(5001);
   list.AddId(5000);
   // From {5000, 5001} the inserts give {5002, 5000, 5001}, then 5003 at the end, then no change
   // for 5001, and last 5004 between 5000 and 5001.
   list.InsertIdAt(5002, 0);
   list.InsertIdAt(5003, 99); // past the end: appended
   list.InsertIdAt(5001, 0);  // present: nothing
   list.InsertIdAt(5004, 2);
   EXPECT_EQ(idsOf(list), (std::vector<S32>{5002, 5000, 5004, 5001, 5003}));
   EXPECT_EQ(list.GetSize(), 5u);

   S32 id = -1;
   EXPECT_TRUE(list.GetIdAt(4, id));
   EXPECT_EQ(id, 5003);
   // Five entries make 4 the last valid index, so 5 is the first one refused.
   EXPECT_FALSE(list.GetIdAt(5, id));
   EXPECT_TRUE(list.ContainsId(5004));
   EXPECT_FALSE(list.ContainsId(6000));

   // Replacing may make a duplicate; removing takes the first occurrence only.
   EXPECT_TRUE(list.ReplaceIdAt(4, 5000));
   EXPECT_FALSE(list.ReplaceIdAt(5, 5000));
   EXPECT_EQ(idsOf(list), (std::vector<S32>{5002, 5000, 5004, 5001, 5000}));
   // 5000 now stands at indices 1 and 4. The one at 1 goes and the later one moves up to index 3.
   list.RemoveId(5000);
   EXPECT_EQ(idsOf(list), (std::vector<S32>{5002, 5004, 5001, 5000}));
   // Removing an id that is not listed changes nothing.
   list.RemoveId(7777);
   EXPECT_EQ(list.GetSize(), 4u);
   list.Clear();
   EXPECT_TRUE(list.IsEmpty());
}

TEST(GameObjListIdsTest, CopiesCarryTheIds)
{
   KVGameObjList a;
   a.AddId(1);
   a.AddId(2);
   KVGameObjList b(a);
   EXPECT_EQ(idsOf(b), idsOf(a));
   KVGameObjList c;
   c.AddId(9);
   // Assignment replaces the contents: the 9 that c held is gone afterwards, not merged with the
   // new ids.
   c = a;
   EXPECT_EQ(idsOf(c), (std::vector<S32>{1, 2}));
   // Self-assignment has to keep the ids; an assignment that cleared its target before reading the
   // source would lose them.
   c = c;
   EXPECT_EQ(idsOf(c), (std::vector<S32>{1, 2}));
   // The copy owns its ids, so growing a afterwards leaves b at two.
   a.AddId(3);
   EXPECT_EQ(b.GetSize(), 2u);
}

TEST(GameObjListIdsTest, AListWithoutResolvingObjectsHasNoCentreOrPick)
{
   KVGameObjList list;
   KVG::KVGameObj* picked = nullptr;
   EXPECT_FALSE(list.GetRandomObject(picked));
   list.AddId(0x7FFFFFF0); // no such object
   EXPECT_FALSE(list.GetRandomObject(picked));
   // Index 0 is valid but its id finds no object, while index 1 below is past the end. Both report
   // false.
   EXPECT_FALSE(list.GetObjectAt(0, picked));
   EXPECT_FALSE(list.GetObjectAt(1, picked));
   // In C++ a list with nothing to average gives the zero point, which looks the same as a real
   // centre at the origin. The script method returns an empty string in that case.
   const Point3F c = list.GetCenter();
   EXPECT_EQ(c.x, 0.0f);
   EXPECT_EQ(c.y, 0.0f);
   EXPECT_EQ(c.z, 0.0f);
   TestGodCamera camera;
   // The camera's view does not matter when no position can be collected: the result is the zero
   // point again.
   EXPECT_EQ(list.GetDensestPoint(camera).x, 0.0f);
}

TEST_F(GameObjListTest, ConsoleMethodsOverIds)
{
   eval("new KVGameObjList(L);");
   KVGameObjList* list = Sim::findObject<KVGameObjList>("L");
   ASSERT_NE(list, nullptr);
   list->AddId(4200);
   list->AddId(4201);
   list->AddId(4202);
   // Indices outside the list, 3 and -1, give "0" in script where GetIdAt returns false. getCenter
   // gives an empty string because none of the three ids resolves.
   struct Case
   {
      const char* code;
      const char* result;
   } cases[] = {
      {"return L.getSize();", "3"},      {"return L.getID(0);", "4200"}, {"return L.getID(2);", "4202"},
      {"return L.getID(3);", "0"},       {"return L.getID(-1);", "0"},   {"return L.contains(4201);", "1"},
      {"return L.contains(4299);", "0"}, {"return L.getCenter();", ""},
   };
   for (const Case& c : cases)
      EXPECT_STREQ(eval(c.code), c.result) << c.code;

   // Removal works on the id itself, so an entry can be taken out even when no object stands
   // behind it.
   eval("L.removeObject(4201);");
   EXPECT_EQ(idsOf(*list), (std::vector<S32>{4200, 4202}));
   eval("L.clear();");
   EXPECT_TRUE(list->IsEmpty());
}

TEST_F(GameObjListTest, EqualsComparesIdsInAnyOrder)
{
   eval("new KVGameObjList(A); new KVGameObjList(B); new KVGameObjList(C); new KVGameObjList(D);"
        "new ScriptObject(NotAList);");
   // Fills a list directly by id, so the comparison is tested without any game objects.
   auto fill = [](const char* name, std::vector<S32> ids) {
      for (S32 id : ids)
         Sim::findObject<KVGameObjList>(name)->AddId(id);
   };
   // B is A in another order, C is A without its last id, and D has A's length but one different
   // id, so comparing sizes alone would not tell D from A.
   fill("A", {4300, 4301, 4302});
   fill("B", {4302, 4300, 4301});
   fill("C", {4300, 4301});
   fill("D", {4300, 4301, 4303});
   // An argument that is no list, names nothing or is empty compares as unequal.
   struct Case
   {
      const char* code;
      const char* result;
   } cases[] = {
      {"return A.equals(B);", "1"},           {"return B.equals(A);", "1"},
      {"return A.equals(A);", "1"},           {"return A.equals(C);", "0"},
      {"return A.equals(D);", "0"},           {"return A.equals(NotAList);", "0"},
      {"return A.equals(NoSuchThing);", "0"}, {"return A.equals(\"\");", "0"},
   };
   for (const Case& c : cases)
      EXPECT_STREQ(eval(c.code), c.result) << c.code;
}

TEST_F(GameObjListTest, ObjectsThatAreNotGameObjectsAreNotAdded)
{
   eval("new KVGameObjList(L); new ScriptObject(Plain);");
   KVGameObjList* list = Sim::findObject<KVGameObjList>("L");
   // One entry makes index 0 valid, so the "0" from replaceObject below is due to the object
   // offered and not to the index.
   list->AddId(4400);
   // Three ways to be refused: a script object of another class, a name that finds nothing, and
   // the list itself, which is a simulation object but no game object.
   eval("L.addObject(Plain); L.addObject(NoSuchThing); L.addObject(L);");
   EXPECT_EQ(idsOf(*list), (std::vector<S32>{4400}));
   EXPECT_STREQ(eval("return L.replaceObject(0, Plain);"), "0");
   EXPECT_EQ(idsOf(*list), (std::vector<S32>{4400}));
}

TEST_F(GameObjListTest, CentreForACameraNeedsAGodCamera)
{
   eval("new KVGameObjList(L); new ScriptObject(GameCamera); new ScriptObject(OtherCamera);");
   Sim::findObject<KVGameObjList>("L")->AddId(4500);
   // The stand-in knows no god camera at all.
   EXPECT_STREQ(eval("return L.getCenter(GameCamera);"), "");
   // Declared before the scoped installation, so it is destroyed after it and the installed
   // pointer stays valid throughout.
   TestCameraServices services;
   const hwtest::ScopedService<KVG::ICameraServices> installed(&services);
   EXPECT_STREQ(eval("return L.getCenter(OtherCamera);"), "");
   // Here the camera is found, and the empty result comes from the list: id 4500 has no object.
   EXPECT_STREQ(eval("return L.getCenter(GameCamera);"), ""); // nothing resolves
}

TEST(GameObjListDensestTest, TheDensestWindowWins)
{
   // The corners span 40 x 20, so the window is 30 x 15.
   const Point3F eye(0.0f, 0.0f, 50.0f);
   // The window is three quarters of each view extent, 40 to 30 and 20 to 15, and reaches that far
   // to either side of a candidate. In the cluster case three objects see each other, giving
   // (30/3, 12/3, 3/3) = (10, 4, 1). In the chain the ends are 50 apart and count two each, while
   // the middle counts three: 75/3 = 25.
   struct Case
   {
      const char* what;
      std::vector<Point3F> positions;
      Point3F expected;
   } cases[] = {
      {"nothing", {}, {0, 0, 0}},
      {"one object", {{5, 6, 7}}, {5, 6, 7}},
      {"a cluster beats a loner", {{100, 0, 0}, {0, 0, 0}, {10, 4, 0}, {20, 8, 3}}, {10, 4, 1}},
      // On the window's edge counts: |dx| = 30, |dy| = 15.
      {"edges are inside", {{0, 0, 0}, {30, 15, 0}}, {15, 7.5f, 0}},
      {"just past the edge", {{1, 0, 0}, {31.01f, 0, 0}, {500, 500, 0}}, {1, 0, 0}},
      // Two equal pairs: the one nearer the eye at (0, 0, 50).
      {"nearer of equals", {{200, 0, 0}, {210, 0, 0}, {-10, 2, 0}, {-20, 2, 0}}, {-15, 2, 0}},
      // Equal distances: the first candidate.
      {"first of equals", {{100, 0, 0}, {110, 0, 0}, {-100, 0, 0}, {-110, 0, 0}}, {105, 0, 0}},
      // A candidate's sum is divided by the largest count: a middle object sees both ends.
      {"chain", {{0, 0, 0}, {25, 0, 0}, {50, 0, 0}}, {25, 0, 0}},
   };
   for (const Case& c : cases) {
      // The rule takes plain positions, corners and an eye, so it runs without objects or a
      // camera. The corners are those of the test camera above.
      const Point3F p = KVGameObjList::DensestPointOf(c.positions, -20.0f, 10.0f, 20.0f, -10.0f, eye);
      EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.what;
      EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.what;
      EXPECT_NEAR(p.z, c.expected.z, 1e-4f) << c.what;
   }
}

TEST(GameObjListDensestTest, DuplicateIdsCountTwice)
{
   // replaceObject may list one object twice: each entry counts on its own.
   const Point3F eye(0.0f, 0.0f, 0.0f);
   // The corners span 4 x 4, so the window reaches 3 each way and the three places stay apart. The
   // places at 100 and 0 count two each, the one at 200 counts one, and the tie goes to the pair
   // at the eye: 0/2 = 0.
   const std::vector<Point3F> positions = {{100, 0, 0}, {100, 0, 0}, {0, 0, 0}, {0, 0, 0}, {200, 0, 0}};
   const Point3F p = KVGameObjList::DensestPointOf(positions, 0.0f, 0.0f, 4.0f, 4.0f, eye);
   EXPECT_NEAR(p.x, 0.0f, 1e-4f);
}
