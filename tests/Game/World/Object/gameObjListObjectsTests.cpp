// The game object list over real game objects: adding by name or id without duplicates,
// replaceObject's duplicates, centres of live and deleted objects, the god camera's focus.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "Game/World/Object/go_igodcamera.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"
#include "tests/engine/console/registryFixture.h"
#include "tests/support/scopedService.h"

using KVG::KVGameObjList;

namespace {

// A god camera whose ground view spans 40 x 20 (a 30 x 15 window), standing at (0, 0, 50).
class FixedGodCamera : public KVG::IGodCamera
{
public:
   Point3F GetCameraPosition() const override { return Point3F(0.0f, 0.0f, 50.0f); }
   bool GetViewGroundCorners(F32& x1, F32& y1, F32& x2, F32& y2) const override
   {
      x1 = 0.0f;
      y1 = 0.0f;
      x2 = 40.0f;
      y2 = 20.0f;
      return true;
   }
};

// Resolves a camera purely by object name: "GameCamera" gives the god camera, while a null object,
// an unnamed one or another name gives null. That null is how the list learns that a script object
// is not a god camera.
class GameCameraOnly : public KVG::ICameraServices
{
public:
   KVG::IGodCamera* GetGodCamera(SimObject* cameraObject) override
   {
      const char* name = cameraObject ? cameraObject->getName() : nullptr;
      // The null test has to come first, because building a std::string from a null name is
      // undefined.
      return name && std::string(name) == "GameCamera" ? &camera : nullptr;
   }
   FixedGodCamera camera;
};

class GameObjListObjectsTest : public registryTest::RegistryTest
{
protected:
   void SetUp() override
   {
      RegistryTest::SetUp();
      Con::evaluate("datablock KVGameObjData(ListTestData) {};"
                    "new KVGameObjList(L);"
                    "new ScriptObject(GameCamera);");
      list = Sim::findObject<KVGameObjList>("L");
   }
   void TearDown() override { RegistryTest::TearDown(); }
   // A game object at (x, y, z); its id.
   S32 place(const char* name, F32 x, F32 y, F32 z)
   {
      char code[256];
      std::snprintf(code, sizeof(code),
                    "return new KVGameObj(%s) { dataBlock = ListTestData; position = \"%g %g %g\"; };", name,
                    x, y, z);
      // The script returns the new object's id as text. A failed creation converts to 0, which the
      // next check reports under the object's name.
      const S32 id = dAtoi(Con::evaluate(code));
      EXPECT_NE(id, 0) << name;
      return id;
   }
   static const char* eval(const char* code) { return Con::evaluate(code); }

   KVGameObjList* list = nullptr;
};

} // namespace

TEST_F(GameObjListObjectsTest, AddObjectTakesNamesAndIdsOnceAndReplaceMayDuplicate)
{
   const S32 a = place("A", 1, 2, 3);
   const S32 b = place("B", 4, 5, 6);
   eval("L.addObject(A); L.addObject(A);");
   // The same call with an id in place of a name: b is new and is appended, a is already listed
   // under its name and is ignored.
   Con::evaluate(("L.addObject(" + std::to_string(b) + ");").c_str());
   Con::evaluate(("L.addObject(" + std::to_string(a) + ");").c_str());
   EXPECT_EQ(list->GetIds(), (std::vector<S32>{a, b}));

   // Replacement skips the duplicate check that adding makes, so {a, b} becomes {a, a}.
   EXPECT_STREQ(eval("return L.replaceObject(1, A);"), "1");
   EXPECT_EQ(list->GetIds(), (std::vector<S32>{a, a}));
   // The list holds two entries, so index 2 is already one past the end. It and -1 are refused
   // with "0" and the size stays 2.
   EXPECT_STREQ(eval("return L.replaceObject(2, B);"), "0");
   EXPECT_STREQ(eval("return L.replaceObject(-1, B);"), "0");
   EXPECT_STREQ(eval("return L.getSize();"), "2");
   // Only one of the two equal entries goes, which leaves {a} and not an empty list.
   eval("L.removeObject(A.getId());");
   EXPECT_EQ(list->GetIds(), (std::vector<S32>{a}));
}

TEST_F(GameObjListObjectsTest, ObjectsResolveWhileTheyLive)
{
   place("A", 1, 2, 3);
   eval("L.addObject(A);");
   KVG::KVGameObj* found = nullptr;
   ASSERT_TRUE(list->GetObjectAt(0, found));
   EXPECT_EQ(found, Sim::findObject<KVG::KVGameObj>("A"));
   found = nullptr;
   EXPECT_TRUE(list->GetRandomObject(found));
   EXPECT_EQ(found, Sim::findObject<KVG::KVGameObj>("A"));
   eval("A.delete();");
   // Deleting an object does not shrink the list: its id stays as an entry that no longer
   // resolves, so the size below is still 1.
   EXPECT_FALSE(list->GetObjectAt(0, found));
   EXPECT_FALSE(list->GetRandomObject(found));
   EXPECT_EQ(list->GetSize(), 1u);
}

TEST_F(GameObjListObjectsTest, TheCentreSkipsDeletedObjects)
{
   place("A", 0, 0, 0);
   place("B", 4, 8, 2);
   place("C", 8, 4, 4);
   eval("L.addObject(A); L.addObject(B); L.addObject(C);");
   // The plain mean: x (0+4+8)/3 = 4, y (0+8+4)/3 = 4, z (0+2+4)/3 = 2.
   EXPECT_STREQ(eval("return L.getCenter();"), "4 4 2");
   eval("A.delete();");
   // B and C remain: 12/2, 12/2 and 6/2. Dividing by the three listed ids would still give "4 4
   // 2", since A stood at the origin.
   EXPECT_STREQ(eval("return L.getCenter();"), "6 6 3");
   eval("B.delete(); C.delete();");
   // With no live object left the script gets an empty string, not "0 0 0".
   EXPECT_STREQ(eval("return L.getCenter();"), "");
}

TEST_F(GameObjListObjectsTest, TheGodCameraLooksAtTheDensestCluster)
{
   GameCameraOnly services;
   const hwtest::ScopedService<KVG::ICameraServices> installed(&services);
   place("Far", 500, 500, 0);
   place("P", 10, 10, 0);
   place("Q", 20, 14, 2);
   place("R", 30, 18, 4);
   eval("L.addObject(Far); L.addObject(P); L.addObject(Q); L.addObject(R);");
   // P, Q and R lie within 30 x 15 of each other and average to (60/3, 42/3, 6/3). Far counts only
   // itself, so it neither wins nor pulls the mean.
   EXPECT_STREQ(eval("return L.getCenter(GameCamera);"), "20 14 2");
   // Not a god camera: nothing.
   eval("new ScriptObject(OtherCamera);");
   EXPECT_STREQ(eval("return L.getCenter(OtherCamera);"), "");
   EXPECT_STREQ(eval("return L.getCenter(NoSuchCamera);"), "");
}
