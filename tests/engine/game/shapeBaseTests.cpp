// ShapeBase: script threads, fades, skins, image slots, shadows, the saved thread record, the
// LOS ray cast and the ghost's copy of the state.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/bitStream.h"
#include "engine/game/staticShape.h"
#include "engine/scene/sceneContainer.h"
#include "engine/sim/simBase.h"
#include "tests/engine/game/shapeTestSupport.h"

using namespace shapeTest;

namespace {

// Every test starts with a registered House at (10, 20, 0) and a ToolImage datablock that nothing
// mounts yet. The positions, sequence numbers and byte counts expected below come from the shape
// text in shapeTestSupport.h, so a change there has to be carried through here.
class ShapeBaseTest : public ShapeTest
{
protected:
   void SetUp() override
   {
      ShapeTest::SetUp();
      run("datablock StaticShapeData(HouseData) { shapeFile = \"HOUSE\"; };"
          "datablock ShapeBaseImageData(ToolImage) { shapeFile = \"TOOL\"; mountPoint = 7; offset = \"0 0 "
          "1\"; };"
          "new StaticShape(House) { dataBlock = HouseData; position = \"10 20 0\"; };");
      shape = Sim::findObject<StaticShape>("House");
      // A fatal failure in SetUp makes gtest skip the test body, so the tests can use shape
      // without checking it again.
      ASSERT_NE(shape, nullptr);
   }
   // Server ticks of 32 ms.
   void ticks(U32 n)
   {
      // Each call stands for 0.032 s, so ticks(10) moves the threads on by 0.32 s. The null
      // argument means no move is supplied.
      for (U32 i = 0; i < n; i++)
         shape->processTick(nullptr);
   }
   StaticShape* shape = nullptr;
};

} // namespace

TEST_F(ShapeBaseTest, TheDataBlockGivesTheShapeBoxAndTypeBits)
{
   ASSERT_NE(shape->getShapeInstance(), nullptr);
   EXPECT_EQ(shape->getObjBox(), Box3F(-2, -2, 0, 2, 2, 3));
   // The object box shifted by the position: x runs from 10 - 2 to 10 + 2, y from 20 - 2 to 20 +
   // 2, and z stays as it is.
   EXPECT_EQ(shape->getWorldBox(), Box3F(8, 18, 0, 12, 22, 3));
   // Masking and then comparing with the same value demands all four bits at once, while further
   // bits in the type do not matter.
   EXPECT_EQ(shape->getType() & 0x407u, 0x407u); // static, game base, shape base, shadow caster
   EXPECT_TRUE(gServerContainer.isBinned(shape));
   // The house has two details, "high" and "los", and only the second counts here.
   EXPECT_EQ(Sim::findObject<ShapeBaseData>("HouseData")->getLOSDetailCount(), 1u);
}

TEST_F(ShapeBaseTest, AShapeFileThatWillNotLoadFailsTheDataBlock)
{
   run("datablock StaticShapeData(Broken) { shapeFile = \"missing/nothing.dts\"; };"
       "datablock StaticShapeData(NoShape) { };");
   // A datablock that fails to load must not stay behind under its name, or later objects could
   // still pick it up.
   EXPECT_EQ(Sim::findObject("Broken"), nullptr);
   EXPECT_TRUE(printed("Unable to load shape missing/nothing.dts: no such file"));
   ASSERT_NE(Sim::findObject("NoShape"), nullptr); // no shape at all passes
   run("new StaticShape(Bare) { dataBlock = NoShape; };");
   StaticShape* bare = Sim::findObject<StaticShape>("Bare");
   ASSERT_NE(bare, nullptr);
   EXPECT_EQ(bare->getShapeInstance(), nullptr);
   EXPECT_STREQ(run("return Bare.playThread(0, \"root\");"), "0"); // every shape operation does nothing
}

// The rows run in order on one House and build on each other: the time scale read back is the one
// set a row earlier, and slots 2 and 3 refuse because no row gave them a sequence.
TEST_F(ShapeBaseTest, ThreadScriptMethods)
{
   struct Step
   {
      const char* script;
      const char* result;
   } steps[] = {
      {"return House.playThread(0, \"OPEN\");", "1"},
      {"return House.getThreadPosition(0);", "0"},
      {"return House.playThread(1, \"fly\");", "0"},
      {"return House.playThread(4, \"root\");", "0"},
      {"return House.playThread(3);", "0"}, // nothing to resume
      {"return House.setThreadTimeScale(0, 2);", "1"},
      {"return House.getThreadTimeScale(0);", "2"},
      {"return House.pauseThread(0);", "1"},
      {"return House.stopThread(2);", "0"},
      {"return House.setThreadDir(0, false);", "1"},
      {"return House.setThreadPosition(0, 0.25);", "1"},
      {"return House.getThreadPosition(0);", "0.25"},
   };
   for (const Step& s : steps)
      EXPECT_STREQ(run(s.script), s.result) << s.script;
   EXPECT_TRUE(printed("StaticShape::playThread: the shape has no sequence \"fly\""));
   EXPECT_TRUE(printed("Slot 4 is out of range (0 to 3)"));
   const ShapeBase::Thread* t = shape->getScriptThread(0);
   // Setting the direction and the position after the pause must not set the thread going again.
   EXPECT_EQ(t->state, ShapeBase::Thread::Pause);
   // Sequences are numbered in file order: root 0, ambient 1, open 2. The script asked for "OPEN",
   // so the name is matched without regard to case.
   EXPECT_EQ(t->sequence, 2);
   EXPECT_FALSE(t->forward);
}

TEST_F(ShapeBaseTest, PlayingThreadsAdvanceWithServerTicks)
{
   // The callback appends the slot number, so $ended is a log and not a count: "1" means slot 1
   // ended once, "11" that it ended twice.
   run("function HouseData::onEndSequence(%db, %obj, %slot) { $ended = $ended @ %slot; }");
   ASSERT_TRUE(shape->playThread(0, "ambient")); // 2 s cycle
   ASSERT_TRUE(shape->playThread(1, "open"));    // 0.5 s, once
   ticks(10);                                    // 0.32 s
   // Positions are fractions of the sequence: 0.32 s of 2 s is 0.16, and 0.32 s of 0.5 s is 0.64.
   EXPECT_NEAR(shape->getThreadPosition(0), 0.16f, 1e-4f);
   EXPECT_NEAR(shape->getThreadPosition(1), 0.64f, 1e-4f);
   EXPECT_FALSE(shape->getScriptThread(1)->atEnd);
   ticks(10);
   EXPECT_NEAR(shape->getThreadPosition(0), 0.32f, 1e-4f);
   // After 0.64 s the half-second sequence would stand at 1.28. It is not cyclic, so it is held at
   // 1 and marked as ended.
   EXPECT_FLOAT_EQ(shape->getThreadPosition(1), 1.0f);
   EXPECT_TRUE(shape->getScriptThread(1)->atEnd);
   EXPECT_STREQ(Con::getVariable("$ended"), "1");
   ticks(10);
   // A thread resting at its end must not report that end again on later ticks.
   EXPECT_STREQ(Con::getVariable("$ended"), "1"); // once

   // Paused threads hold, stopped ones rewind, backward ones run down to 0.
   shape->pauseThread(0);
   ticks(5);
   // Thirty ticks ran before the pause, 0.96 s of the 2 s cycle, which is 0.48. The five paused
   // ticks add nothing.
   EXPECT_NEAR(shape->getThreadPosition(0), 0.48f, 1e-4f);
   shape->stopThread(0);
   EXPECT_FLOAT_EQ(shape->getThreadPosition(0), 0.0f);
   ticks(5);
   EXPECT_FLOAT_EQ(shape->getThreadPosition(0), 0.0f);
   // Playing without a sequence name resumes the one in the slot from where it stands. The thread
   // therefore runs back from 1, where the forward run left it.
   shape->setThreadDir(1, false);
   shape->playThread(1);
   shape->setThreadTimeScale(1, 2.0f);
   ticks(4); // 0.128 s at twice the speed: 0.512 of the sequence
   EXPECT_NEAR(shape->getThreadPosition(1), 1.0f - 0.512f, 1e-4f);
   ticks(10);
   // Ten more ticks would cover 0.32 x 2 / 0.5 = 1.28, more than the 0.488 that is left, so the
   // position stops at 0. Reaching the start in a backward run counts as an end too and calls
   // onEndSequence a second time.
   EXPECT_FLOAT_EQ(shape->getThreadPosition(1), 0.0f);
   EXPECT_STREQ(Con::getVariable("$ended"), "11");
}

TEST_F(ShapeBaseTest, FadesRunAfterTheirDelay)
{
   EXPECT_FALSE(shape->isFading());
   EXPECT_FLOAT_EQ(shape->getFadeVal(), 1.0f);
   // The arguments are the fade time, the delay and whether to fade out: one second of fading
   // after half a second of waiting.
   run("House.startFade(1, 0.5, true);");
   EXPECT_TRUE(shape->isFading());
   shape->updateFade(0.4f);
   EXPECT_FLOAT_EQ(shape->getFadeVal(), 1.0f); // still waiting
   // Time left over from the delay goes into the fade. Of these 0.6 s, 0.1 s finishes the wait and
   // 0.5 s fades, which leaves 1 - 0.5.
   shape->updateFade(0.6f);
   EXPECT_NEAR(shape->getFadeVal(), 0.5f, 1e-5f);
   // This step overshoots the end by 0.1 s. The value must stop at 0 and the fade must count as
   // finished.
   shape->updateFade(0.6f);
   EXPECT_FALSE(shape->isFading());
   EXPECT_FLOAT_EQ(shape->getFadeVal(), 0.0f);
   // The game's fade-in "at once".
   shape->startFade(0.0001f, 0.0f, false);
   // A single tick of 0.032 s is far longer than the fade, so it completes it. This also shows
   // that processTick moves fades along, without a call to updateFade.
   ticks(1);
   EXPECT_FALSE(shape->isFading());
   EXPECT_STREQ(run("return House.getFadeVal();"), "1");
}

TEST_F(ShapeBaseTest, SkinsAndShadows)
{
   run("House.setSkinName(\"red\");");
   EXPECT_STREQ(shape->getSkinName(), "red");
   // The skin name takes the place of "base" in the shape's material name base.wall.
   EXPECT_STREQ(shape->getShapeInstance()->getMaterialName(0), "red.wall");
   EXPECT_STREQ(run("return House.getSkinName();"), "red");

   run("House.setShadowEnabled(false);");
   EXPECT_FALSE(shape->getShadowEnabled());
   EXPECT_EQ(shape->getType() & ShadowCasterObjectType, 0u);
   RayInfo ri;
   // The ray runs straight down through the middle of the house. Its mask asks for shadow casters
   // alone, so clearing that bit is enough to make the house invisible to it.
   EXPECT_FALSE(gServerContainer.castRay(Point3F(10, 20, 10), Point3F(10, 20, -10), 0x400, &ri));
   shape->setShadowEnabled(true);
   EXPECT_TRUE(gServerContainer.castRay(Point3F(10, 20, 10), Point3F(10, 20, -10), 0x400, &ri));
}

TEST_F(ShapeBaseTest, ImagesMountInEightSlots)
{
   EXPECT_STREQ(run("return House.mountImage(ToolImage, 7);"), "1");
   EXPECT_STREQ(run("return House.mountImage(ToolImage, 8);"), "0");
   // HouseData exists but is not an image datablock, so the mount is refused although slot 0 is
   // free.
   EXPECT_STREQ(run("return House.mountImage(HouseData, 0);"), "0");
   EXPECT_STREQ(run("return House.getMountedImage(7) == ToolImage.getId();"), "1");
   EXPECT_STREQ(run("return House.getMountedImage(0);"), "0");
   MatrixF m;
   ASSERT_TRUE(shape->getImageTransform(7, &m));
   const Point3F at = m.getPosition();
   EXPECT_NEAR(at.x, 11.0f, 1e-5f); // mount7 (1, 1, 1) plus the offset (0, 0, 1), moved to (10, 20, 0)
   EXPECT_NEAR(at.y, 21.0f, 1e-5f);
   EXPECT_NEAR(at.z, 2.0f, 1e-5f);

   // A skin tag is held by the slot and handed back when the image is replaced.
   NetStringHandle tag;
   NetStringTable::addHandle(tag, "rusty");
   ShapeBaseImageData* image = Sim::findObject<ShapeBaseImageData>("ToolImage");
   NetStringHandle old = shape->mountImage(image, 3, true, tag);
   // mountImage returns the skin tag that the slot held before. Slot 3 was empty, so there is none
   // to return.
   EXPECT_TRUE(old.isNull());
   // One reference belongs to the local tag and one to the slot.
   EXPECT_EQ(NetStringTable::getRefCount(tag.getIndex()), 2u);
   // Mounting with a null tag empties the slot's tag. The slot's reference passes to the caller,
   // who has to release it.
   old = shape->mountImage(image, 3, true, NetStringHandle());
   EXPECT_EQ(old, tag);
   NetStringTable::releaseHandle(old);
   NetStringTable::releaseHandle(tag);
   // With both references released the string leaves the table, and findString answers 0 for a
   // string it does not hold. A leaked reference in the slot would show up here.
   EXPECT_EQ(NetStringTable::findString("rusty"), 0u);

   EXPECT_STREQ(run("return House.unmountImage(7);"), "1");
   // The second call finds the slot already empty and reports failure.
   EXPECT_STREQ(run("return House.unmountImage(7);"), "0");
   // A deleted image datablock leaves its slots.
   run("ToolImage.delete();");
   // Slot 3 still had the image mounted when it was deleted. It has to read as empty afterwards
   // and not keep a pointer to a dead object.
   EXPECT_EQ(shape->getMountedImage(3), nullptr);
}

TEST_F(ShapeBaseTest, RaysHitTheLineOfSightDetail)
{
   RayInfo ri;
   ASSERT_TRUE(gServerContainer.castRay(Point3F(10, 10, 1), Point3F(10, 30, 1), 0x4, &ri));
   EXPECT_EQ(ri.object, shape);
   // The ray travels along +y at height 1 and meets the near wall at 20 - 2 = 18. The normal
   // points back towards the start of the ray.
   EXPECT_NEAR(ri.point.y, 18.0f, 1e-4f);
   EXPECT_NEAR(ri.normal.y, -1.0f, 1e-4f);

   run("datablock StaticShapeData(CrateData) { shapeFile = \"CRATE\"; };"
       "new StaticShape(Crate) { dataBlock = CrateData; position = \"50 50 0\"; };");
   // The crate has only a collision detail, and a ShapeBase does not fall back on it. TSStatic
   // does, as its own ray test shows with the same crate.
   EXPECT_FALSE(gServerContainer.castRay(Point3F(50, 50, 5), Point3F(50, 50, -5), 0x4, &ri)); // no LOS detail
}

TEST_F(ShapeBaseTest, SavedThreadRecord)
{
   MemorySaveStream empty;
   ASSERT_TRUE(shape->SaveToFile(empty));
   // An idle thread takes 15 bytes: a flag, the state, the sequence, the sound and two more flags.
   EXPECT_EQ(empty.bytes.size(), 60u); // 4 x (1 + 4 + 4 + 4 + 1 + 1)

   ASSERT_TRUE(shape->playThread(2, "ambient"));
   shape->setThreadTimeScale(2, 0.5f);
   // 25 ticks are 0.8 s, which at half speed is 0.4 s of the 2 s cycle. The thread is saved at
   // 0.2, away from both ends, so a load that merely restarted the sequence would be noticed.
   ticks(25);
   shape->pauseThread(2);
   MemorySaveStream saved;
   ASSERT_TRUE(shape->SaveToFile(saved));
   // The flag is now set and is followed by five 4-byte values: 60 + 20 = 80.
   EXPECT_EQ(saved.bytes.size(), 80u); // one thread with its five values

   run("new StaticShape(Copy) { dataBlock = HouseData; };");
   StaticShape* copy = Sim::findObject<StaticShape>("Copy");
   ASSERT_NE(copy, nullptr);
   ASSERT_TRUE(copy->LoadFromFile(saved));
   // The load has to consume exactly what the save wrote, or whatever follows in a larger save
   // would be read from the wrong place.
   EXPECT_EQ(saved.readPos, saved.bytes.size());
   const ShapeBase::Thread* a = shape->getScriptThread(2);
   const ShapeBase::Thread* b = copy->getScriptThread(2);
   EXPECT_EQ(b->state, ShapeBase::Thread::Pause);
   EXPECT_EQ(b->sequence, a->sequence);
   EXPECT_EQ(b->forward, a->forward);
   ASSERT_NE(b->thread, nullptr);
   // Exact comparison is right here, because the floats are stored byte for byte and not
   // recomputed.
   EXPECT_EQ(b->thread->getPos(), a->thread->getPos());
   EXPECT_EQ(b->thread->getKeyA(), a->thread->getKeyA());
   EXPECT_EQ(b->thread->getTimeScale(), 0.5f);
}

TEST_F(ShapeBaseTest, DamagedThreadRecordsFailTheLoad)
{
   ASSERT_TRUE(shape->playThread(0, "open"));
   MemorySaveStream saved;
   ASSERT_TRUE(shape->SaveToFile(saved));

   MemorySaveStream cut;
   // The state ends at byte 25 and the sequence at 29, so the cut leaves just one byte of thread
   // 0's sound number.
   cut.bytes.assign(saved.bytes.begin(), saved.bytes.begin() + 30);
   EXPECT_FALSE(shape->LoadFromFile(cut));

   // Copying saved, which is never read itself, gives a stream whose read position is still 0.
   MemorySaveStream badState = saved;
   const S32 state = 7;
   std::memcpy(badState.bytes.data() + 21, &state, 4); // after the flag and the five values
   EXPECT_FALSE(shape->LoadFromFile(badState));

   run("datablock StaticShapeData(NoShape) { };"
       "new StaticShape(Bare) { dataBlock = NoShape; };");
   StaticShape* bare = Sim::findObject<StaticShape>("Bare");
   MemorySaveStream again = saved;
   EXPECT_FALSE(bare->LoadFromFile(again)); // a thread to restore, but no shape
}

TEST_F(ShapeBaseTest, AThreadWithASequenceTheShapeLacksLoadsStopped)
{
   ASSERT_TRUE(shape->playThread(0, "open"));
   ASSERT_TRUE(shape->playThread(1, "ambient"));
   MemorySaveStream saved;
   ASSERT_TRUE(shape->SaveToFile(saved));
   // Thread 0: flag 1, play state 20, then state, sequence, sound. Thread 1 starts at 35.
   const S32 bogus = 999;
   const S32 sound = 1234;
   struct Case
   {
      const char* what;
      std::size_t offset;
   };
   // The sequence number is stored twice, first in the play state at byte 1 and again in the
   // record at 21 + 4 = 25. Damage to either one must stop the thread.
   for (const Case c : {Case{"the play state's sequence", 1}, Case{"the record's sequence", 25}}) {
      MemorySaveStream damaged = saved;
      std::memcpy(damaged.bytes.data() + c.offset, &bogus, 4);
      // A sound number other than 0 is put into the record, so the 0 expected below can only come
      // from the load dropping it.
      std::memcpy(damaged.bytes.data() + 29, &sound, 4);
      run("new StaticShape(Copy) { dataBlock = HouseData; };");
      StaticShape* copy = Sim::findObject<StaticShape>("Copy");
      ASSERT_NE(copy, nullptr);
      // An unknown sequence is tolerated, unlike the bad state value in the test above: the load
      // succeeds and just this thread is reset.
      EXPECT_TRUE(copy->LoadFromFile(damaged)) << c.what;
      EXPECT_EQ(copy->getScriptThread(0)->sequence, -1) << c.what;
      EXPECT_EQ(copy->getScriptThread(0)->state, ShapeBase::Thread::Stop) << c.what;
      EXPECT_EQ(copy->getScriptThread(0)->sound, 0) << c.what;
      // The next thread is untouched by its neighbour's damage.
      EXPECT_EQ(copy->getScriptThread(1)->sequence, shape->getScriptThread(1)->sequence) << c.what;
      // Thread 1 is found only if all 35 bytes of thread 0 are consumed, even though its contents
      // are thrown away.
      EXPECT_EQ(copy->getScriptThread(1)->state, ShapeBase::Thread::Play) << c.what;
      // The next round creates another object called Copy, so this one has to go first.
      copy->deleteObject();
   }
}

TEST_F(ShapeBaseTest, AGhostReceivesThreadsSkinImagesAndFade)
{
   shape->playThread(1, "ambient");
   shape->setThreadTimeScale(1, 3.0f);
   ticks(10);
   shape->setSkinName("blue");
   shape->mountImage(Sim::findObject<ShapeBaseImageData>("ToolImage"), 2);
   shape->startFade(2.0f, 0.0f, true);
   shape->updateFade(0.5f);

   BitStream stream;
   // The full mask sends the whole state, as for an object the client has not seen before.
   shape->packUpdate(nullptr, 0xFFFFFFFF, &stream);
   BitStream reader(stream.getBuffer(), stream.getByteSize());
   StaticShape* ghost = hwNew StaticShape;
   // The ghost flag is set before registration, which then puts the object into the client
   // container. The update is unpacked before registration too, so datablock and position are
   // already there when the object is added.
   ghost->setGhostFlagFromFactory();
   ghost->unpackUpdate(nullptr, &reader);
   EXPECT_FALSE(reader.hasError());
   ASSERT_TRUE(ghost->registerObject());
   EXPECT_TRUE(gClientContainer.isBinned(ghost));
   EXPECT_EQ(ghost->getWorldBox(), shape->getWorldBox());
   const ShapeBase::Thread* t = ghost->getScriptThread(1);
   EXPECT_EQ(t->sequence, 1);
   EXPECT_EQ(t->state, ShapeBase::Thread::Play);
   EXPECT_FLOAT_EQ(ghost->getThreadTimeScale(1), 3.0f);
   // Ten ticks at three times the speed give 0.32 x 3 / 2 = 0.48. The position travels with the
   // update, so the ghost does not start the sequence from 0.
   EXPECT_FLOAT_EQ(ghost->getThreadPosition(1), shape->getThreadPosition(1));
   EXPECT_STREQ(ghost->getSkinName(), "blue");
   EXPECT_EQ(ghost->getMountedImage(2), shape->getMountedImage(2));
   EXPECT_TRUE(ghost->isFading());
   // 0.5 s of a 2 s fade-out has passed: 1 - 0.25.
   EXPECT_FLOAT_EQ(ghost->getFadeVal(), 0.75f);
   // The ghost keeps time by frames.
   ghost->advanceTime(0.5f);
   // Half a second at three times the speed is 1.5 s, or 0.75 of the cycle. 0.48 + 0.75 = 1.23
   // wraps to 0.23 because the sequence is cyclic.
   EXPECT_NEAR(ghost->getThreadPosition(1), std::fmod(shape->getThreadPosition(1) + 0.75f, 1.0f), 1e-4f);
   ghost->deleteObject();
}
