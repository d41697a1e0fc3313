// One offscreen smoke render per drawing feature, checked at a few pixels.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include "engine/gfx/gFont.h"
#include "engine/gfx/gTexManager.h"
#include "tests/engine/gfx/gfxTestSupport.h"

namespace {

using gfxTest::near;
using gfxTest::show;

// 4 x 4 quadrants: red top left, green top right, blue bottom left, white bottom right.
TextureHandle makeQuadrants(const char* name)
{
   auto bitmap = std::make_unique<GBitmap>(4, 4, GBitmap::RGBA);
   for (U32 y = 0; y < 4; y++)
      for (U32 x = 0; x < 4; x++) {
         // Texels 0 and 1 form the left or top half, 2 and 3 the right or bottom half; (3, 1) is
         // therefore green.
         const bool right = x >= 2, bottom = y >= 2;
         bitmap->setColor(x, y,
                          !bottom ? (right ? ColorI(0, 255, 0) : ColorI(255, 0, 0))
                                  : (right ? ColorI(255, 255, 255) : ColorI(0, 0, 255)));
      }
   // The move hands the bitmap to the texture, so it must be filled before this line.
   return TextureHandle(name, std::move(bitmap), BitmapKeepTexture, true, true);
}

// Gives the suite its name. The base class makes a new 64 x 64 context for each test and clears it
// to black, so a pixel that a test did not draw reads as (0, 0, 0).
class DrawTest : public gfxTest::OffscreenTest
{};

// A RectI is a position and an extent, so the fill at 10 with extent 5 covers pixels 10 to 14 and
// leaves 15 black. The outline at 30 with extent 10 has its last column and row at 39, and its
// middle stays empty.
TEST_F(DrawTest, RectanglesAndLinesCoverTheirPixels)
{
   dglDrawRectFill(RectI(10, 10, 5, 5), ColorI(255, 0, 0));
   dglDrawRect(RectI(30, 30, 10, 10), ColorI(0, 255, 0));
   dglDrawLine(0, 50, 63, 50, ColorI(0, 0, 255));
   EXPECT_EQ(pixel(10, 10), ColorI(255, 0, 0));
   EXPECT_EQ(pixel(14, 14), ColorI(255, 0, 0));
   EXPECT_EQ(pixel(15, 15), ColorI(0, 0, 0));
   EXPECT_EQ(pixel(30, 35), ColorI(0, 255, 0));
   EXPECT_EQ(pixel(39, 39), ColorI(0, 255, 0));
   EXPECT_EQ(pixel(35, 35), ColorI(0, 0, 0));
   EXPECT_EQ(pixel(20, 50), ColorI(0, 0, 255));
}

// The fill covers the whole surface, so whatever stays black was held back by the clip rectangle.
// Position 8 with extent 16 lets pixels 8 to 23 through; 7 and 24 are the first ones outside.
TEST_F(DrawTest, ClipRectangleKeepsDrawingInside)
{
   dglSetClipRect(RectI(8, 8, 16, 16));
   dglDrawRectFill(RectI(0, 0, 64, 64), ColorI(255, 255, 0));
   EXPECT_EQ(pixel(8, 8), ColorI(255, 255, 0));
   EXPECT_EQ(pixel(23, 23), ColorI(255, 255, 0));
   EXPECT_EQ(pixel(7, 8), ColorI(0, 0, 0));
   EXPECT_EQ(pixel(24, 30), ColorI(0, 0, 0));
   RectI viewport;
   dglGetViewport(&viewport);
   EXPECT_EQ(viewport, RectI(8, 8, 16, 16));
}

TEST_F(DrawTest, BitmapsStretchedFlippedRotatedAndModulated)
{
   TextureHandle texture = makeQuadrants("quadrants");
   ASSERT_TRUE(texture);
   EXPECT_EQ(texture.getWidth(), 4u);
   struct Case
   {
      const char* name;
      S32 flip;
      F32 angle;
      ColorF modulation;
      ColorI topLeft;
      ColorI bottomRight;
   };
   const Case cases[] = {
      {"plain", GFlip_None, 0.0f, ColorF(1, 1, 1, 1), ColorI(255, 0, 0), ColorI(255, 255, 255)},
      {"flipped x", GFlip_X, 0.0f, ColorF(1, 1, 1, 1), ColorI(0, 255, 0), ColorI(0, 0, 255)},
      {"flipped y", GFlip_Y, 0.0f, ColorF(1, 1, 1, 1), ColorI(0, 0, 255), ColorI(0, 255, 0)},
      {"turned 90", GFlip_None, 90.0f, ColorF(1, 1, 1, 1), ColorI(0, 0, 255), ColorI(0, 255, 0)},
      {"modulated", GFlip_None, 0.0f, ColorF(1, 0, 0, 1), ColorI(255, 0, 0), ColorI(255, 0, 0)},
   };
   for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // This must come before the modulation is set, because resetFrame clears the modulation as
      // well as the picture.
      resetFrame();
      dglSetBitmapModulation(c.modulation);
      // Four texels over 32 pixels give 8 pixels to a texel, so (4, 4) lies in the middle of the
      // first texel and (27, 27) inside the last, where filtering mixes in little of the
      // neighbours. The 90 degree turn is clockwise: the blue bottom left corner arrives at the
      // top left.
      dglDrawBitmapStretchSR(texture, RectI(0, 0, 32, 32), RectI(0, 0, 4, 4), c.flip, c.angle);
      dglClearBitmapModulation();
      EXPECT_TRUE(near(pixel(4, 4), c.topLeft)) << show(pixel(4, 4));
      EXPECT_TRUE(near(pixel(27, 27), c.bottomRight)) << show(pixel(27, 27));
      EXPECT_EQ(pixel(40, 40), ColorI(0, 0, 0));
   }
}

TEST_F(DrawTest, SubRectangleAndOwnSizeDraws)
{
   TextureHandle texture = makeQuadrants("quadrants2");
   // The source rectangle picks the white quadrant alone, so white in the middle of the target
   // shows that the rest of the texture was left out.
   dglDrawBitmapStretchSR(texture, RectI(0, 0, 16, 16), RectI(2, 2, 2, 2));
   EXPECT_TRUE(near(pixel(8, 8), ColorI(255, 255, 255)));
   dglDrawBitmap(texture, Point2I(40, 40));
   EXPECT_TRUE(near(pixel(40, 40), ColorI(255, 0, 0)));
   // Drawn at its own size of 4 x 4 from (40, 40), the bitmap ends at pixel 43.
   EXPECT_EQ(pixel(44, 44), ColorI(0, 0, 0));
}

TEST_F(DrawTest, TextDrawsCellsInTheModulationColourAndScales)
{
   auto font = GFont::createFixedMetric(4, 6, 5);
   ASSERT_TRUE(font);
   dglSetBitmapModulation(ColorF(0, 1, 0, 1));
   // Three cells of 4 pixels give 12. From x = 2 the A fills 2 to 5, the space 6 to 9 and the B 10
   // to 13, which is why the checks below sample x = 3, 7 and 11.
   EXPECT_EQ(dglDrawText(font.get(), Point2I(2, 2), "A B"), 12u);
   EXPECT_EQ(dglDrawText(font.get(), Point2I(2, 20), "A", nullptr, 9, 2.0f), 8u);
   dglClearBitmapModulation();
   EXPECT_EQ(pixel(3, 4), ColorI(0, 255, 0));
   EXPECT_EQ(pixel(7, 4), ColorI(0, 0, 0)) << "the space draws nothing";
   EXPECT_EQ(pixel(11, 4), ColorI(0, 255, 0));
   // At scale 1 the cell would end at x = 5 and y = 25, so a lit pixel here proves the scaling in
   // both directions.
   EXPECT_EQ(pixel(8, 30), ColorI(0, 255, 0)) << "scaled twice: 8 by 12";
   EXPECT_EQ(pixel(11, 33), ColorI(0, 0, 0));
}

TEST_F(DrawTest, TextFromTheBundledFaceDrawsSomething)
{
   // A real face has no exact pixels to compare, so the checks are relative: some height, W wider
   // than i, and enough bright pixels.
   auto font = GFont::create("Arial", 20);
   ASSERT_TRUE(font) << "the bundled face was not staged";
   EXPECT_GT(font->getHeight(), 10u);
   EXPECT_GT(font->getStrWidth("WWW"), font->getStrWidth("iii"));
   dglDrawText(font.get(), Point2I(0, 0), "WWWW");
   GBitmap screen;
   // One read serves the whole loop. Calling pixel() instead would read the surface back for each
   // of the 1440 positions.
   ASSERT_TRUE(GFX::readScreen(screen));
   U32 lit = 0;
   for (U32 y = 0; y < 24; y++)
      for (U32 x = 0; x < 60; x++) {
         ColorI c;
         screen.getColor(x, y, c);
         lit += c.r > 128;
      }
   EXPECT_GT(lit, 40u);
}

TEST_F(DrawTest, MissingFontDrawsNothing)
{
   EXPECT_EQ(dglDrawText(nullptr, Point2I(0, 0), "text"), 0u);
   EXPECT_EQ(pixel(1, 1), ColorI(0, 0, 0));
}

TEST_F(DrawTest, CubesDrawInTheCurrentMatrices)
{
   glMatrixMode(GL_PROJECTION);
   glLoadIdentity();
   glOrtho(-2, 2, -2, 2, -2, 2);
   glMatrixMode(GL_MODELVIEW);
   glLoadIdentity();
   // The surface is 64 pixels for 4 units. The solid cube of size 2 around the origin thus covers
   // pixels 16 to 47, with (32, 32) inside and (5, 5) outside.
   glViewport(0, 0, Size, Size);
   glColor3f(1, 0, 1);
   dglSolidCube(Point3F(2, 2, 2), Point3F(0, 0, 0));
   EXPECT_EQ(pixel(32, 32), ColorI(255, 0, 255));
   EXPECT_EQ(pixel(5, 5), ColorI(0, 0, 0));
   glColor3f(1, 1, 0);
   // 16 pixels a unit: the left edge at x = 1/32 runs through the centre of column 32.
   dglWireCube(Point3F(1, 1, 1), Point3F(0.53125f, 0.53125f, 0));
   EXPECT_EQ(pixel(32, 24), ColorI(255, 255, 0));
   EXPECT_EQ(pixel(40, 24), ColorI(255, 0, 255)) << "inside the wire cube the solid one shows";
   // The 2D calls count in pixels from the top left. Under the matrices set above, a rectangle
   // from 0 to 2 would land in the upper right quarter and miss pixel (0, 0).
   dglRestoreGuiProjection();
   dglDrawRectFill(RectI(0, 0, 2, 2), ColorI(0, 255, 255));
   EXPECT_EQ(pixel(0, 0), ColorI(0, 255, 255));
}

TEST_F(DrawTest, ScreenShotWritesTheSurface)
{
   gfxTest::ScratchDir dir;
   dglDrawRectFill(RectI(0, 0, 8, 8), ColorI(255, 128, 0));
   const std::string path = dir.at("shot.png");
   // Goes through the console command, so its registration and its result string are tested along
   // with the file.
   EXPECT_STREQ(Con::executef("screenShot", path.c_str(), "PNG"), "1");
   GBitmap shot;
   ASSERT_TRUE(shot.readFile(path.c_str()));
   EXPECT_EQ(shot.getWidth(), U32(Size));
   ColorI c;
   shot.getColor(1, 1, c);
   EXPECT_TRUE(near(c, ColorI(255, 128, 0), 1));
   shot.getColor(20, 20, c);
   EXPECT_EQ(c, ColorI(0, 0, 0));
}

// Uses no fixture, since that would create a context. The drawing calls pass by returning at all,
// and the queries must answer with an empty size and false.
TEST(DrawHeadlessTest, EveryCallWithoutAContextDoesNothing)
{
   ASSERT_FALSE(GFX::isActive());
   dglSetClipRect(RectI(0, 0, 10, 10));
   dglDrawRectFill(RectI(0, 0, 4, 4), ColorI(255, 0, 0));
   EXPECT_EQ(dglGetScreenSize(), Point2I(0, 0));
   GBitmap screen;
   EXPECT_FALSE(GFX::readScreen(screen));
   EXPECT_STREQ(GFX::getDeviceName(), "OpenGL");
}

} // namespace
