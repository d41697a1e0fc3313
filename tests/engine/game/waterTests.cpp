// Water squares: their kinds, the shared frame animation and the network form.

#include <gtest/gtest.h>

#include <string>

#include "engine/console/console.h"
#include "engine/core/bitStream.h"
#include "engine/game/gameHooks.h"
#include "engine/game/water.h"
#include "tests/engine/terrain/hw2terrTestSupport.h"

namespace {

// The PNG signature and four filler bytes. The frame loader accepts this, so the tests need no
// real pictures.
const char kPng[] = "\x89PNG\r\n\x1a\n....";

class WaterTest : public hw2terrTest::GridTest
{
protected:
   void TearDown() override
   {
      // Frames, pause counter and console variables are global and outlive the fixture, so each is
      // put back here. A pause left on would freeze the animation in the next test.
      TSWater::uninitTextures();
      Game::pauseCounter = 0;
      Con::setVariable("WaterTexturePath", "assets/data/water/A_Water");
      Con::setVariable("WaterAnimSpeed", "200");
      GridTest::TearDown();
   }
   // Frames 00 .. count-1 in the scratch folder.
   void writeFrames(int count)
   {
      for (int i = 0; i < count; i++) {
         char name[32];
         // Two digits with a leading zero, W00.PNG to W11.PNG for 12 frames. The console variable
         // holds just the part before the number.
         std::snprintf(name, sizeof(name), "W%.2d.PNG", i);
         dir.writeFile(name, std::string(kPng, sizeof(kPng) - 1));
      }
      Con::setVariable("WaterTexturePath", dir.at("W").c_str());
   }
};

} // namespace

TEST_F(WaterTest, FramesLoadUntilTheFirstMissingOneAndCycleInOrder)
{
   writeFrames(12);
   dir.writeFile("W13.PNG", std::string(kPng, sizeof(kPng) - 1)); // after the gap: not reached
   Con::evaluate("initWaterTextures();");
   ASSERT_EQ(TSWater::getFrameCount(), 12u);
   EXPECT_EQ(TSWater::getFrameName(1), dir.at("W01.PNG"));
   Con::setVariable("WaterAnimSpeed", "100");
   // The first call gives the animation its starting time. The frame it shows then is not assumed,
   // so the loop counts from whatever start is.
   U32 now = 1000000;
   TSWater::advanceAnimation(now);
   const U32 start = TSWater::getCurrentFrame();
   for (U32 step = 1; step <= 12; step++) {
      TSWater::advanceAnimation(now += 50); // not yet due
      // 50 ms is short of the 100 ms set above, while 50 + 51 = 101 is past it, so each round
      // moves on by exactly one frame.
      TSWater::advanceAnimation(now += 51);
      EXPECT_EQ(TSWater::getCurrentFrame(), (start + step) % 12);
   }
   Game::pauseCounter = 1;
   TSWater::advanceAnimation(now += 1000);
   // Twelve steps through twelve frames have led back to start, and the paused call leaves it
   // there although 1000 ms have passed.
   EXPECT_EQ(TSWater::getCurrentFrame(), start);
   Con::evaluate("uninitWaterTextures();");
   EXPECT_EQ(TSWater::getFrameCount(), 0u);
}

TEST_F(WaterTest, AFileThatIsNoImageEndsTheFrames)
{
   writeFrames(2);
   dir.writeFile("W02.PNG", "not an image");
   // W02.PNG exists, so it is its content that ends the list.
   EXPECT_EQ(TSWater::initTextures(), 2u);
   Con::setVariable("WaterTexturePath", dir.at("none").c_str());
   // Loading again replaces the old frames; the two from before must not be counted.
   EXPECT_EQ(TSWater::initTextures(), 0u);
}

TEST_F(WaterTest, KindsTypesAndTheNetworkForm)
{
   TSWater plain;
   TSDeepWater deep;
   EXPECT_EQ(plain.getWaterKind(), 0);
   EXPECT_EQ(deep.getWaterKind(), 2);
   EXPECT_FLOAT_EQ(deep.getAlpha(), 1.0f);
   EXPECT_EQ(plain.getType() & 0x41u, 0x41u);
   EXPECT_TRUE(plain.isClientObject());

   TSShallowWater from;
   from.mark = true;
   // Each point is different, so the check of index 254 shows that the first 255 arrive in order
   // and the last 45 are dropped.
   for (S32 i = 0; i < 300; i++)
      from.points.push_back(Point2I(i, -i));
   from.setPosition(Point3F(4.0f, 8.0f, 1.5f));
   BitStream out;
   from.packUpdate(nullptr, TSWater::UpdateMask, &out);
   BitStream in(out.getBuffer(), out.getPosition());
   TSShallowWater to;
   to.unpackUpdate(nullptr, &in);
   EXPECT_TRUE(to.mark);
   ASSERT_EQ(to.points.size(), 255u); // at most 255 points travel
   EXPECT_EQ(to.points[254], Point2I(254, -254));
   EXPECT_EQ(to.getPosition(), Point3F(4.0f, 8.0f, 1.5f));
}
