// Textures: sizes, sharing, headless handles, and the zombie/resurrect cycle.

#include <gtest/gtest.h>

#include "engine/gfx/gTexManager.h"
#include "tests/engine/gfx/gfxTestSupport.h"

namespace {

using gfxTest::ScratchDir;

// Checks what a TextureHandle promises with and without an OpenGL context, and across the loss of
// one. Fixtures are one-coloured PNG files in a scratch folder, loaded by path, or bitmaps made in
// memory and handed over. The headless test looks at sizes, sharing and reference counts, while
// the others use the offscreen fixture and draw, because a texture that came back wrong shows up
// in the pixels. The texture manager, its load hook and its event callbacks are global state, so a
// test that installs one removes it again.
void writeSolidPng(const ScratchDir& dir, const char* name, U32 w, U32 h, const ColorI& color)
{
   GBitmap bitmap(w, h, GBitmap::RGB);
   for (U32 y = 0; y < h; y++)
      for (U32 x = 0; x < w; x++)
         bitmap.setColor(x, y, color);
   std::vector<U8> png;
   // A fatal assertion returns from this helper alone. The calling test goes on and then fails at
   // its own check of the handle.
   ASSERT_TRUE(bitmap.writePNG(png));
   dir.write(name, png);
}

TEST(TextureHeadlessTest, HandlesKeepBitmapAndSizesWithoutAContext)
{
   ScratchDir dir;
   writeSolidPng(dir, "wall.png", 5, 3, ColorI(10, 20, 30));
   const std::string stem = dir.at("wall");
   // The path has no extension; the file on disk is "wall.png".
   TextureHandle handle(stem.c_str());
   ASSERT_TRUE(handle) << "found through the extension rule";
   EXPECT_EQ(handle.getWidth(), 5u);
   EXPECT_EQ(handle.getHeight(), 3u);
   // The 5 x 3 image sits in a texture of 8 x 4, the next powers of two, while getWidth and
   // getHeight still report the image.
   EXPECT_EQ(handle.getTexWidth(), 8u) << "padded";
   EXPECT_EQ(handle.getTexHeight(), 4u);
   EXPECT_NE(handle.getBitmap(), nullptr) << "kept until it can be uploaded";
   EXPECT_EQ(handle.getGLName(), 0u);

   // Shared by name, case-sensitively; freed with the last reference.
   const U32 before = TextureManager::getTextureCount();
   {
      // The second handle lives in a block of its own, so its end also shows that dropping one of
      // two references leaves the texture alone.
      TextureHandle again(stem.c_str());
      EXPECT_EQ(again.getObject(), handle.getObject());
      EXPECT_EQ(TextureManager::getTextureCount(), before);
   }
   EXPECT_EQ(TextureManager::findTexture(stem.c_str()), handle.getObject());
   // This was the last reference: the pointer findTexture returned above did not keep the texture,
   // and is not to be used after this line.
   handle.clear();
   EXPECT_EQ(TextureManager::findTexture(stem.c_str()), nullptr);
   EXPECT_EQ(TextureManager::getTextureCount(), before - 1);

   EXPECT_FALSE(TextureHandle(dir.at("missing").c_str()));
}

class TextureTest : public gfxTest::OffscreenTest
{};

TEST_F(TextureTest, ZombieAndResurrectKeepHandlesValid)
{
   ScratchDir dir;
   writeSolidPng(dir, "file.png", 4, 4, ColorI(255, 0, 0));
   TextureHandle fromFile(dir.at("file.png").c_str());
   auto memory = std::make_unique<GBitmap>(4, 4, GBitmap::RGB);
   for (U32 y = 0; y < 4; y++)
      for (U32 x = 0; x < 4; x++)
         memory->setColor(x, y, ColorI(0, 0, 255));
   // Made in memory, this texture has no file to be read from again, so its kept bitmap is what a
   // later context is filled from.
   TextureHandle kept("generated", std::move(memory), BitmapKeepTexture, false, true);
   ASSERT_NE(fromFile.getGLName(), 0u);
   ASSERT_NE(kept.getGLName(), 0u);
   EXPECT_EQ(fromFile.getBitmap(), nullptr) << "a file texture drops its bitmap once uploaded";

   // A new context is a device loss: every texture is rebuilt in it.
   GFX::setActiveContext(GFX::createOffscreenContext(Point2I(Size, Size)));
   EXPECT_FALSE(TextureManager::isZombie());
   ASSERT_NE(fromFile.getGLName(), 0u);
   ASSERT_NE(kept.getGLName(), 0u);
   // The new context starts without the projection and the black background that SetUp gave the
   // old one.
   resetFrame();
   dglDrawBitmapStretch(fromFile, RectI(0, 0, 16, 16));
   dglDrawBitmapStretch(kept, RectI(20, 0, 16, 16));
   EXPECT_EQ(pixel(8, 8), ColorI(255, 0, 0));
   EXPECT_EQ(pixel(28, 8), ColorI(0, 0, 255));

   // Event callbacks run around the pass.
   static std::vector<TextureManager::Event> events;
   // The list is static because a lambda passed as a plain function pointer cannot capture a
   // local. It is cleared first in case the test runs more than once in a process.
   events.clear();
   const S32 id = TextureManager::registerEventCallback(
      [](TextureManager::Event e, void*) { events.push_back(e); }, nullptr);
   TextureManager::makeZombie();
   EXPECT_EQ(fromFile.getGLName(), 0u) << "no upload while a zombie";
   TextureManager::resurrect();
   TextureManager::unregisterEventCallback(id);
   // Must be fatal, since the next two lines index the list.
   ASSERT_EQ(events.size(), 2u);
   EXPECT_EQ(events[0], TextureManager::BeforeZombie);
   EXPECT_EQ(events[1], TextureManager::AfterResurrect);
}

TEST_F(TextureTest, AVanishedFileIsReportedAtResurrectAndDrawsNothing)
{
   ScratchDir dir;
   writeSolidPng(dir, "gone.png", 2, 2, ColorI(255, 255, 255));
   TextureHandle handle(dir.at("gone.png").c_str());
   ASSERT_NE(handle.getGLName(), 0u);
   // The texture is already uploaded and its bitmap dropped, so with the file gone nothing is left
   // to rebuild it from.
   std::filesystem::remove(dir.at("gone.png"));
   TextureManager::makeZombie();
   TextureManager::resurrect();
   EXPECT_EQ(handle.getGLName(), 0u);
   EXPECT_NE(allText().find("Missing Filename: " + dir.at("gone.png")), std::string::npos) << allText();
   dglDrawBitmap(handle, Point2I(0, 0));
   EXPECT_EQ(pixel(0, 0), ColorI(0, 0, 0));
   EXPECT_EQ(handle.getWidth(), 2u) << "the handle itself stays valid";
}

TEST_F(TextureTest, LoadHookChoosesTheFile)
{
   ScratchDir dir;
   writeSolidPng(dir, "low_tree.png", 2, 2, ColorI(0, 255, 0));
   static std::string folder;
   // at("") ends in a slash, so the hook turns "tree.png" into the folder followed by
   // "low_tree.png", the one file that exists here.
   folder = dir.at("");
   TextureManager::setLoadHook([](const char* path, TextureHandleType, GBitmap& bitmap) {
      const std::string name = std::string(path);
      return TextureManager::readBitmap((folder + "low_" + name).c_str(), bitmap);
   });
   TextureHandle handle("tree.png", MeshTexture);
   // Removed before the first assertion, so a failure cannot leave the hook in place for later
   // tests.
   TextureManager::setLoadHook(nullptr);
   ASSERT_TRUE(handle);
   dglDrawBitmap(handle, Point2I(0, 0));
   EXPECT_EQ(pixel(0, 0), ColorI(0, 255, 0));
}

} // namespace
