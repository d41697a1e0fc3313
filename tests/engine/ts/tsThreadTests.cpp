// Shape instances: thread time, keys and play state; node animation; mounts; skins; LOS casts.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "engine/scene/rayInfo.h"
#include "engine/ts/tsShapeInstance.h"

namespace {

// Plays sequences on an instance of this small shape and checks the thread's time, its keys and
// the nodes it moves. The fixture parses the shape anew for each test and gives it one instance
// with one thread. Setting a sequence or position changes the thread; the nodes follow when
// animate() runs, or animateIfNeeded() once in a render frame, and the mounts and LOS casts then
// use the moved nodes. A test that looks at nodes must therefore set the thread first, animate
// next and ask last.
const char* kShape = R"(hwshape 1
bounds -1 -1 0 1 1 2
material base.wall
material roof
node root - 0 0 0
node arm root 1 0 1
node mount0 arm 0 0 1
detail high 1
detail los 0 los
box high root -1 -1 0 1 1 2 base.wall
box los root -1 -1 0 1 1 2 roof
box los arm 0 -0.25 -0.25 2 0.25 0.25
sequence walk 2 cyclic 4
key walk root 0 0 0 0
key walk root 1 0 0 1
key walk root 2 0 0 2
key walk root 3 0 0 3
sequence swing 1 once 3
key swing arm 0 1 0 1
key swing arm 1 1 0 1 0 0 1 45
key swing arm 2 1 0 1 0 0 1 90
sequence still 1 once 1
end
)";

// The instance hands out the thread as a plain pointer and destroys it through destroyThread, so
// tests must not delete it or use it once the instance is gone.
class TSInstanceTest : public ::testing::Test
{
protected:
   void SetUp() override
   {
      std::string error;
      const std::string text(kShape);
      shape = TSShape::parse(text.data(), (U32)text.size(), &error);
      // A fatal failure in SetUp makes the test framework skip the test body, so no test runs with
      // a null shape or instance.
      ASSERT_NE(shape, nullptr) << error;
      inst = std::make_unique<TSShapeInstance>(shape);
      thread = inst->addThread();
   }

   std::shared_ptr<TSShape> shape;
   std::unique_ptr<TSShapeInstance> inst;
   TSThread* thread = nullptr;
};

// The tolerance takes up the rounding of the sines and cosines in turned nodes.
void expectNear(const Point3F& a, const Point3F& b)
{
   EXPECT_NEAR(a.x, b.x, 1e-4f);
   EXPECT_NEAR(a.y, b.y, 1e-4f);
   EXPECT_NEAR(a.z, b.z, 1e-4f);
}

} // namespace

TEST_F(TSInstanceTest, TimeAdvancesByDurationAndTimeScale)
{
   // Positions are fractions of the sequence from 0 to 1, and time adds dt * timeScale / duration.
   // The third case gives 0.5 + 0.5 * 2 / 2 = 1, which wraps to 0 as walk is cyclic; swing plays
   // once, so 0.5 + 3 stops at 1 and reports the end.
   struct Case
   {
      const char* sequence;
      F32 startPos;
      F32 timeScale;
      F32 dt;
      F32 pos;
      bool hitEnd;
   } cases[] = {
      {"walk", 0.0f, 1.0f, 0.5f, 0.25f, false},   // 2 s cycle
      {"walk", 0.0f, 1.0f, 2.5f, 0.25f, false},   // wraps past the end
      {"walk", 0.5f, 2.0f, 0.5f, 0.0f, false},    // twice as fast lands on the start
      {"walk", 0.25f, 1.0f, -1.0f, 0.75f, false}, // backward wraps below 0
      {"swing", 0.0f, 1.0f, 0.25f, 0.25f, false},
      {"swing", 0.5f, 1.0f, 3.0f, 1.0f, true},  // plays once: stops at the end
      {"swing", 0.5f, -1.0f, 1.0f, 0.0f, true}, // backward stops at the start
      {"swing", 1.0f, 1.0f, 0.1f, 1.0f, true},
      {"swing", 0.5f, 0.0f, 5.0f, 0.5f, false}, // time scale 0 holds
   };
   // One thread serves every case. The last case expects no end after three that hit it, so the
   // flag must not stick from one case to the next.
   for (const Case& c : cases) {
      inst->setSequence(thread, shape->findSequence(c.sequence), c.startPos);
      inst->setTimeScale(thread, c.timeScale);
      inst->advanceTime(c.dt, thread);
      EXPECT_NEAR(thread->getPos(), c.pos, 1e-5f) << c.sequence << " from " << c.startPos << " by " << c.dt;
      EXPECT_EQ(thread->hitEnd(), c.hitEnd) << c.sequence << " from " << c.startPos << " by " << c.dt;
   }
}

TEST_F(TSInstanceTest, KeysFollowThePosition)
{
   // A cyclic sequence spreads its positions over all its frames: 0.6 * 4 = 2.4 lies between keys
   // 2 and 3. One that plays once has a gap fewer than frames: 0.75 * 2 = 1.5 lies between 1 and
   // 2. At 1.0 it stays on the last pair, so no key lies past the end, and a single frame is
   // paired with itself.
   struct Case
   {
      const char* sequence;
      F32 pos;
      S32 keyA, keyB;
   } cases[] = {
      {"walk", 0.0f, 0, 1},  {"walk", 0.6f, 2, 3},   {"walk", 0.9f, 3, 0}, // cyclic: last blends into first
      {"swing", 0.0f, 0, 1}, {"swing", 0.75f, 1, 2}, {"swing", 1.0f, 1, 2}, {"still", 0.5f, 0, 0},
   };
   for (const Case& c : cases) {
      inst->setSequence(thread, shape->findSequence(c.sequence), c.pos);
      EXPECT_EQ(thread->getKeyA(), c.keyA) << c.sequence << " " << c.pos;
      EXPECT_EQ(thread->getKeyB(), c.keyB) << c.sequence << " " << c.pos;
   }
}

TEST_F(TSInstanceTest, SettingASequenceResetsThePositionAndRejectsBadIndexes)
{
   inst->setSequence(thread, 0, 0.7f);
   // The new sequence starts at the position given with it; nothing of the old 0.7 carries over.
   inst->setSequence(thread, 1, 0.0f);
   EXPECT_EQ(thread->getSequence(), 1);
   EXPECT_EQ(thread->getPos(), 0.0f);
   inst->setSequence(thread, shape->findSequence("run"), 0.0f); // -1: missing
   EXPECT_EQ(thread->getSequence(), -1);
   inst->advanceTime(1.0f, thread); // nothing to play
   EXPECT_EQ(thread->getPos(), 0.0f);
   // An index past the last sequence is treated like a missing one: the thread ends up with no
   // sequence instead of keeping the old one.
   inst->setSequence(thread, 99, 0.0f);
   EXPECT_EQ(thread->getSequence(), -1);
}

TEST_F(TSInstanceTest, PlayStateRoundTripsAndBadStatesAreRefused)
{
   inst->setSequence(thread, 0, 0.0f);
   inst->setTimeScale(thread, 1.5f);
   inst->advanceTime(0.9f, thread);
   // The position is now 0.9 * 1.5 / 2 = 0.675, which is 2.7 frames into walk, so the keys are 2
   // and 3 and no saved value is a mere default.
   const TSThread::PlayState saved = thread->getPlayState();

   TSThread* other = inst->addThread();
   ASSERT_TRUE(inst->setPlayState(other, saved));
   EXPECT_EQ(other->getSequence(), saved.sequence);
   // Compared exactly, because restoring a state must copy the position and not work it out again
   // with new rounding.
   EXPECT_EQ(other->getPos(), saved.position);
   EXPECT_EQ(other->getKeyA(), saved.keyA);
   EXPECT_EQ(other->getKeyB(), saved.keyB);
   EXPECT_EQ(other->getTimeScale(), saved.timeScale);

   // The shape has three sequences, so index 3 is the first one past the end; likewise walk has
   // keys 0 to 3 and key 4 is one too far.
   const TSThread::PlayState bad[] = {
      {3, 0.0f, 0, 0, 1.0f}, // no such sequence
      {-2, 0.0f, 0, 0, 1.0f},
      {0, 1.5f, 0, 0, 1.0f}, // position past the end
      {0, 0.5f, 4, 0, 1.0f}, // key past the frames
      {0, 0.5f, 0, 1, std::numeric_limits<F32>::infinity()},
   };
   for (const TSThread::PlayState& s : bad) {
      EXPECT_FALSE(inst->setPlayState(other, s)) << s.sequence << " " << s.position;
      // A refused state must not be taken over in part: the position restored earlier is still
      // there.
      EXPECT_EQ(other->getPos(), saved.position);
   }
   // Five values of four bytes each, with no padding between them.
   EXPECT_EQ(sizeof(TSThread::PlayState), 20u);
}

TEST_F(TSInstanceTest, AnimationMovesNodesAndTheirChildren)
{
   inst->setSequence(thread, shape->findSequence("swing"), 1.0f);
   inst->animate();
   Point3F tip;
   inst->getNodeTransform(shape->findNode("arm")).mulP(Point3F(1, 0, 0), &tip);
   expectNear(tip, Point3F(1, 1, 1)); // turned 90 degrees about z
   // mount0 sits 1 above the arm, on the axis it turns about, so the turn leaves its place alone:
   // (1, 0, 1) + (0, 0, 1).
   expectNear(inst->getMountTransform(0).getPosition(), Point3F(1, 0, 2));
   // There is no mount5; the transform answered for it lies at the origin.
   expectNear(inst->getMountTransform(5).getPosition(), Point3F(0, 0, 0));

   // Position 0.5 is 0.5 * 2 = frame 1, where the arm is turned 45 degrees, so its tip moves by
   // 0.7071 along both x and y.
   inst->setPos(thread, 0.5f);
   inst->animate();
   inst->getNodeTransform(shape->findNode("arm")).mulP(Point3F(1, 0, 0), &tip);
   expectNear(tip, Point3F(1 + 0.70710678f, 0.70710678f, 1));

   inst->setSequence(thread, shape->findSequence("walk"), 0.125f); // halfway from frame 0 to 1
   inst->animate();
   expectNear(inst->getNodeTransform(0).getPosition(), Point3F(0, 0, 0.5f));
}

TEST_F(TSInstanceTest, AnimateIfNeededRunsOncePerRenderFrame)
{
   // 0.25 * 4 is exactly frame 1, so the root stands at height 1; position 0.5 below would put it
   // at 2.
   inst->setSequence(thread, shape->findSequence("walk"), 0.25f);
   inst->animateIfNeeded();
   expectNear(inst->getNodeTransform(0).getPosition(), Point3F(0, 0, 1));
   inst->setPos(thread, 0.5f);
   inst->animateIfNeeded(); // same frame: unchanged
   expectNear(inst->getNodeTransform(0).getPosition(), Point3F(0, 0, 1));
   // Called on the class and not on the instance: it is what lets the next animateIfNeeded() pick
   // up the new position.
   TSShapeInstance::advanceRenderFrame();
   inst->animateIfNeeded();
   expectNear(inst->getNodeTransform(0).getPosition(), Point3F(0, 0, 2));
}

TEST_F(TSInstanceTest, LOSCastHitsTheNearestPrimitiveOfTheAnimatedNodes)
{
   RayInfo ri;
   ASSERT_TRUE(inst->castRayLOS(Point3F(0, 0, 10), Point3F(0, 0, -10), &ri));
   // The ray is 20 long and meets the top of the root's box at height 2: (10 - 2) / 20 = 0.4.
   EXPECT_NEAR(ri.t, 0.4f, 1e-5f);
   expectNear(ri.normal, Point3F(0, 0, 1));
   // Only the LOS box is made of roof; the visible box in the same place uses base.wall, so the
   // material shows which detail was hit.
   EXPECT_EQ(ri.material, shape->findMaterial("roof"));

   // The arm sticks out along +x; swung by 90 degrees it points along +y.
   EXPECT_TRUE(inst->castRayLOS(Point3F(2.5f, 0, 10), Point3F(2.5f, 0, -10), &ri));
   inst->setSequence(thread, shape->findSequence("swing"), 1.0f);
   inst->animate();
   // The arm's box reached from x = 1 to 3 before the swing. Turned, it covers only 0.75 to 1.25
   // in x, so the same ray now misses.
   EXPECT_FALSE(inst->castRayLOS(Point3F(2.5f, 0, 10), Point3F(2.5f, 0, -10), &ri));
   ASSERT_TRUE(inst->castRayLOS(Point3F(1, 1.5f, 10), Point3F(1, 1.5f, -10), &ri));
   // At y = 1.5 the ray is clear of the root's box, which ends at 1, and meets the arm's top at 1
   // + 0.25 = 1.25.
   EXPECT_NEAR(ri.t, (10.0f - 1.25f) / 20.0f, 1e-5f);

   EXPECT_FALSE(inst->castRayCollision(Point3F(0, 0, 10), Point3F(0, 0, -10), &ri)); // no collision detail
}

TEST_F(TSInstanceTest, SkinsReplaceTheBasePrefixOnly)
{
   inst->reSkin("red");
   EXPECT_STREQ(inst->getMaterialName(0), "red.wall");
   EXPECT_STREQ(inst->getMaterialName(1), "roof");
   EXPECT_STREQ(inst->getSkinName(), "red");
   // Going back to base works although the current name is red.wall, which no longer has the
   // prefix that reSkin replaces.
   inst->reSkin("base");
   EXPECT_STREQ(inst->getMaterialName(0), "base.wall");
   // The shape has two materials; an index past them gives an empty name and not null.
   EXPECT_STREQ(inst->getMaterialName(7), "");
}

TEST_F(TSInstanceTest, DetailIsClampedToTheVisibleDetails)
{
   // Of the two details only high is visible, so 0 is the one valid choice and values on either
   // side of it are pulled back to it.
   inst->setCurrentDetail(5);
   EXPECT_EQ(inst->getCurrentDetail(), 0);
   inst->setCurrentDetail(-1);
   EXPECT_EQ(inst->getCurrentDetail(), 0);
}

TEST_F(TSInstanceTest, ThreadsComeAndGo)
{
   TSThread* second = inst->addThread();
   // The fixture's own thread is the first, so one more makes two.
   EXPECT_EQ(inst->getThreadCount(), 2u);
   inst->destroyThread(second);
   // Destroying null is allowed and leaves the count alone.
   inst->destroyThread(nullptr);
   EXPECT_EQ(inst->getThreadCount(), 1u);
}
