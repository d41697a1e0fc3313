// MissionArea: one per server, its fields and script methods, and the mission-area test every
// scene object answers with it.

#include <gtest/gtest.h>

#include "engine/game/missionArea.h"
#include "engine/scene/sceneObject.h"
#include "engine/sim/simBase.h"
#include "tests/engine/console/registryFixture.h"

using namespace registryTest;

namespace {

class MissionAreaTest : public RegistryTest
{};

// A scene object with a 2 x 2 box that is never registered.
struct Probe
{
   // The box reaches 1 unit from the position on each side before scaling. turn is in radians
   // about the z axis, and the position is set after the rotation so that the matrix carries both.
   Probe(const Point3F& pos, const Point3F& scale, F32 turn = 0.0f)
   {
      obj.setObjBox(Box3F(-1, -1, -1, 1, 1, 1));
      MatrixF m = MatrixF::makeRotationZ(turn);
      m.setPosition(pos);
      obj.setTransform(m);
      obj.setScale(scale);
   }
   SceneObject obj;
};

} // namespace

TEST_F(MissionAreaTest, InsideMeansThePositionPlusTheScaledBoxWithinTheWidenedArea)
{
   // The area covers x from 0 to 100 and y from 0 to 50.
   Con::evaluate("new MissionArea(Area) { area = \"0 0 100 50\"; flightCeiling = 300; };");
   ASSERT_NE(MissionArea::getServerObject(), nullptr);
   // The edge cases bracket a tolerance of 0.01. At x = 0.995 the box starts at -0.005 and counts
   // as inside; at 0.985 it starts at -0.015 and does not. With scale 3, x = 2.5 gives -0.5 and
   // fails, while x = 3 gives exactly 0. Turned by 45 degrees, the box would reach 1.414 and stick
   // out at x = 1.2, so that case passes only while rotation is ignored. The height of 5000 lies
   // far above the flight ceiling.
   struct Case
   {
      const char* what;
      Point3F pos;
      Point3F scale;
      F32 turn;
      bool inside;
   } cases[] = {
      {"well inside", {50, 25, 0}, {1, 1, 1}, 0, true},
      {"touching the low x edge", {1, 25, 0}, {1, 1, 1}, 0, true},
      {"0.005 past the low x edge", {0.995f, 25, 0}, {1, 1, 1}, 0, true},
      {"0.015 past the low x edge", {0.985f, 25, 0}, {1, 1, 1}, 0, false},
      {"0.005 past the high y edge", {50, 49.005f, 0}, {1, 1, 1}, 0, true},
      {"0.015 past the high y edge", {50, 49.015f, 0}, {1, 1, 1}, 0, false},
      {"0.005 past the high x edge", {99.005f, 25, 0}, {1, 1, 1}, 0, true},
      {"0.02 past the low y edge", {50, 0.98f, 0}, {1, 1, 1}, 0, false},
      {"scaled box sticks out", {2.5f, 25, 0}, {3, 1, 1}, 0, false},
      {"scaled box fits", {3.0f, 25, 0}, {3, 1, 1}, 0, true},
      {"rotation is not applied", {1.2f, 25, 0}, {1, 1, 1}, 0.785398f, true},
      {"height does not matter", {50, 25, 5000}, {1, 1, 1}, 0, true},
   };
   for (const Case& c : cases) {
      Probe p(c.pos, c.scale, c.turn);
      EXPECT_EQ(p.obj.isInMissionArea(), c.inside) << c.what;
   }

   // Deleting the area also clears the server object, so even a probe in the middle of the old
   // area now answers false.
   Con::evaluate("Area.delete();");
   EXPECT_EQ(MissionArea::getServerObject(), nullptr);
   Probe p(Point3F(50, 25, 0), Point3F(1, 1, 1));
   EXPECT_FALSE(p.obj.isInMissionArea()); // no area, no inside
}

TEST_F(MissionAreaTest, OnlyOneServerAreaAndItsScriptMethods)
{
   Con::evaluate("new MissionArea(First) { area = \"-10 -20 30 40\"; };"
                 "new MissionArea(Second);");
   MissionArea* first = Sim::findObject<MissionArea>("First");
   ASSERT_NE(first, nullptr);
   // The second area is refused while the first exists: it cannot be found by name, and the first
   // stays the server object.
   EXPECT_EQ(Sim::findObject("Second"), nullptr);
   EXPECT_EQ(MissionArea::getServerObject(), first);
   EXPECT_STREQ(Con::evaluate("return getMissionAreaServerObject() == First.getId();"), "1");
   EXPECT_STREQ(Con::evaluate("return First.getArea();"), "-10 -20 30 40");
   // Not set by the script above, so this is the default.
   EXPECT_STREQ(Con::evaluate("return First.flightCeiling;"), "2000");
   Con::evaluate("First.setArea(\"1 2 3 4\");");
   EXPECT_EQ(first->getArea(), RectI(1, 2, 3, 4));
   // setArea takes either one string of four numbers, as above, or four separate arguments.
   Con::evaluate("First.setArea(5, 6, 7, 8);");
   EXPECT_EQ(first->getArea(), RectI(5, 6, 7, 8));
   // Text that does not parse leaves the last good area in place and prints a message.
   Con::evaluate("First.setArea(\"wide\");");
   EXPECT_EQ(first->getArea(), RectI(5, 6, 7, 8));
   EXPECT_TRUE(printed("MissionArea::setArea: \"wide\" is not four numbers"));
}
