// The bitmap timer: its setters, the tick points, the wipe point and the drawn wipe.

#include <cmath>

#include "Game/World/Timer/os_bmptimer.h"
#include "tests/Game/World/Timer/timerTestSupport.h"
#include "tests/engine/gfx/gfxTestSupport.h"

using namespace timerTest;
using KVG::KVBmpTimer;

namespace {

TEST_F(TimerTest, SettersKeepTheOldValueForUnusableInput)
{
   run("new KVBmpTimer(B) { time = 4; renderExt = \"40 30\"; tickDistance = 5; };");
   KVBmpTimer* b = timer<KVBmpTimer>("B");
   ASSERT_NE(b, nullptr);
   // Every assignment here is refused on its own. One zero coordinate spoils the whole extent, so
   // it stays 40 30 and does not become 0 30.
   run("B.renderExt = \"0 30\"; B.tickDistance = 0; B.texture = \"no/such/file\";");
   EXPECT_EQ(b->GetRenderExt(), Point2F(40, 30));
   EXPECT_FLOAT_EQ(b->GetTickDistance(), 5.0f);
   EXPECT_FALSE(b->GetTexture());
   // A negative height beside a good width is refused too, so both coordinates count.
   run("B.renderExt = \"12 -1\";");
   EXPECT_EQ(b->GetRenderExt(), Point2F(40, 30));

   // Without a usable extent the timer cannot be added.
   run("$made = new KVBmpTimer(NoExtent) { time = 4; tickDistance = 5; };");
   // timer() looks the object up by name, so null here means that it was never registered.
   EXPECT_EQ(timer("NoExtent"), nullptr);
   run("new KVBmpTimer(NoTicks) { time = 4; renderExt = \"40 40\"; };");
   EXPECT_EQ(timer("NoTicks"), nullptr);
}

TEST_F(TimerTest, ASquareGetsMirroredTicksAboutAStepApart)
{
   run("new KVBmpTimer(B) { time = 4; renderExt = \"40 40\"; tickDistance = 5; };");
   KVBmpTimer* b = timer<KVBmpTimer>("B");
   ASSERT_NE(b, nullptr);
   // The radius is half the diagonal: sqrt(20 * 20 + 20 * 20), about 28.28.
   EXPECT_NEAR(b->GetRadius(), std::sqrt(800.0f), 1e-4f);
   // Rays are spaced by an angle in radians: tickDistance divided by the radius. Ticks are
   // therefore 5 apart only on the circle through the corners, and closer on the edges.
   const F32 step = 5.0f / std::sqrt(800.0f);
   EXPECT_NEAR(step, 0.177f, 0.001f);
   const std::set<F32>& xs = *b->GetXTicks();
   const std::set<F32>& ys = *b->GetYTicks();
   // On the top edge the ray at angle a meets x = 20 + 20 tan a; each value has its mirror.
   for (int i = 0; i <= 4; i++) {
      // The top edge ends at the corner, at pi/4 or 0.785. Ray 4 lies at 0.707 and meets x = 37.1;
      // ray 5, at 0.884, is already on the right edge.
      const F32 x = 20.0f + 20.0f * std::tan(step * F32(i));
      bool found = false, mirrored = false;
      for (F32 v : xs) {
         found |= std::fabs(v - x) < 1e-3f;
         mirrored |= std::fabs(v - (40.0f - x)) < 1e-3f;
      }
      EXPECT_TRUE(found && mirrored) << "tick " << i;
   }
   EXPECT_TRUE(ys.count(0.0f) && ys.count(40.0f)) << "top and bottom edges";
   EXPECT_EQ(*xs.begin(), 0.0f);
   EXPECT_EQ(*xs.rbegin(), 40.0f);
   // Five top-edge hits (centre included) and the right edge; mirrored: 11. Four right-edge
   // heights and the top; mirrored: 10.
   EXPECT_EQ(xs.size(), 11u);
   // Rays 5 to 8 (0.884 to 1.414) hit the right edge above its middle; ray 9 would pass pi/2. Four
   // heights and their mirrors, with 0 and 40, make 10.
   EXPECT_EQ(ys.size(), 10u);
}

TEST_F(TimerTest, WipePointsGoClockwiseFromTwelve)
{
   run("new KVBmpTimer(B) { time = 8; renderExt = \"40 40\"; tickDistance = 2; };");
   KVBmpTimer* b = timer<KVBmpTimer>("B");
   ASSERT_NE(b, nullptr);
   struct Case
   {
      F32 t;
      Point2F expected;
   };
   // With 8 seconds for a full turn, each 2 seconds is a quarter, and y grows downwards. A time
   // before the start gives the starting point.
   const Case cases[] = {
      {0.0f, Point2F(20, 0)}, {2.0f, Point2F(40, 20)}, {4.0f, Point2F(20, 40)},
      {6.0f, Point2F(0, 20)}, {8.0f, Point2F(20, 0)},  {-3.0f, Point2F(20, 0)},
   };
   for (const Case& c : cases) {
      const Point2F p = b->GetWipePoint(c.t);
      EXPECT_NEAR(p.x, c.expected.x, 0.5f) << c.t;
      EXPECT_NEAR(p.y, c.expected.y, 0.5f) << c.t;
   }
}

TEST_F(TimerTest, AZeroLengthTimerWipesToTheEndWithoutNaN)
{
   // The elapsed share would be 0 / 0 here. The point expected is the end of the turn, which is
   // again the middle of the top edge.
   run("new KVBmpTimer(B) { time = 0; renderExt = \"20 20\"; tickDistance = 3; };");
   KVBmpTimer* b = timer<KVBmpTimer>("B");
   ASSERT_NE(b, nullptr);
   const Point2F p = b->GetWipePoint(0.0f);
   EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y));
   EXPECT_NEAR(p.x, 10.0f, 0.5f);
   EXPECT_NEAR(p.y, 0.0f, 1e-4f);
}

TEST_F(TimerTest, AtTheEndThePreviousWedgeIsDrawnAgain)
{
   run("new KVBmpTimer(B) { time = 8; renderExt = \"40 40\"; tickDistance = 2; };");
   KVBmpTimer* b = timer<KVBmpTimer>("B");
   ASSERT_NE(b, nullptr);
   std::vector<Point2F> outline;
   b->GetWipeOutline(outline);
   const std::size_t whole = outline.size();
   EXPECT_GT(whole, 20u) << "at the start the whole border remains";
   b->SetElapsedTime(7.9f);
   // The vector goes in still filled from the first call. The small size checked below holds only
   // if the call replaces the contents.
   b->GetWipeOutline(outline);
   const std::vector<Point2F> wedge = outline;
   EXPECT_LT(wedge.size(), 6u);
   // At 8 seconds the wipe point is back at (20, 0), the same as at 0, so the point alone cannot
   // tell a finished wipe from one that has not begun.
   b->SetElapsedTime(8.0f);
   b->GetWipeOutline(outline);
   EXPECT_EQ(outline.size(), wedge.size()) << "not the whole rectangle again";
   EXPECT_EQ(outline.front(), wedge.front());
}

class BmpTimerRenderTest : public gfxTest::OffscreenTest
{
protected:
   // Timers enter a manager when they are registered. This fixture does not derive from TimerTest,
   // so it brings its own.
   KVG::KVTimerMan manager;
};

TEST_F(BmpTimerRenderTest, HalfWayTheLeftHalfRemains)
{
   gfxTest::ScratchDir dir;
   GBitmap white(8, 8, GBitmap::RGBA);
   for (U32 y = 0; y < 8; y++)
      for (U32 x = 0; x < 8; x++)
         white.setColor(x, y, ColorI(255, 255, 255, 255));
   std::vector<U8> png;
   ASSERT_TRUE(white.writePNG(png));
   dir.write("white.png", png);
   // The image has to be on disk by now, because the texture setter does not take a file that is
   // missing.
   Con::evaluatef(
      "new KVBmpTimer(B) { time = 8; renderExt = \"40 40\"; tickDistance = 2; texture = \"%s\"; };",
      dir.at("white.png").c_str());
   KVBmpTimer* b = Sim::findObject<KVBmpTimer>("B");
   ASSERT_NE(b, nullptr);
   ASSERT_TRUE(b->GetTexture());

   // The rectangle covers 10 to 50 on both axes, so 45 is inside and 55 outside.
   b->RenderTimer(Point2F(10, 10), Point2F(40, 40));
   EXPECT_EQ(pixel(15, 15), ColorI(255, 255, 255)) << "the whole rectangle at the start";
   EXPECT_EQ(pixel(45, 45), ColorI(255, 255, 255));
   EXPECT_EQ(pixel(55, 55), ColorI(0, 0, 0));

   // Without a fresh frame the white of the first drawing would still be at (40, 30).
   resetFrame();
   b->SetElapsedTime(4.0f);
   b->RenderTimer(Point2F(10, 10), Point2F(40, 40));
   // The dividing line is at x = 10 + 20 = 30, between the two pixels read.
   EXPECT_EQ(pixel(20, 30), ColorI(255, 255, 255)) << "left half";
   EXPECT_EQ(pixel(40, 30), ColorI(0, 0, 0)) << "right half wiped";
}

} // namespace
