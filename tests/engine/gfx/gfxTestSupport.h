#pragma once
// An offscreen context per test (EGL, no display needed), with the GUI projection over the
// whole surface, and a fresh console; plus a temporary folder for files.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/gfx/dgl.h"
#include "engine/gfx/gBitmap.h"
#include "engine/gfx/glContext.h"
#include "engine/gfx/screenShot.h"
#include "tests/engine/console/registryFixture.h"

namespace gfxTest {

class ScratchDir
{
public:
   ScratchDir()
   {
      char pattern[] = "/tmp/hwgfxXXXXXX";
      mPath = mkdtemp(pattern);
   }
   ~ScratchDir() { std::filesystem::remove_all(mPath); }
   ScratchDir(const ScratchDir&) = delete;
   ScratchDir& operator=(const ScratchDir&) = delete;

   std::string at(const std::string& name) const { return mPath + "/" + name; }
   void write(const std::string& name, const std::vector<U8>& bytes) const
   {
      std::FILE* f = std::fopen(at(name).c_str(), "wb");
      ASSERT_NE(f, nullptr);
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
   }

private:
   std::string mPath;
};

// A pixel of the active context's surface; (1, 2, 3, 4) when it cannot be read.
inline ColorI screenPixel(S32 x, S32 y)
{
   GBitmap screen;
   ColorI c(1, 2, 3, 4);
   if (GFX::readScreen(screen))
      screen.getColor(U32(x), U32(y), c);
   return c;
}

class OffscreenTest : public registryTest::RegistryTest
{
protected:
   static constexpr S32 Size = 64;

   void SetUp() override
   {
      RegistryTest::SetUp();
      auto context = GFX::createOffscreenContext(Point2I(Size, Size));
      ASSERT_NE(context, nullptr) << "no offscreen OpenGL context";
      GFX::setActiveContext(std::move(context));
      resetFrame();
   }
   void TearDown() override
   {
      GFX::setActiveContext(nullptr);
      RegistryTest::TearDown();
   }

   // Black, canonical state, the GUI projection over the whole surface.
   void resetFrame()
   {
      dglSetCanonicalState();
      dglClearBitmapModulation();
      dglSetClipRect(RectI(0, 0, Size, Size));
      dglDrawRectFill(RectI(0, 0, Size, Size), ColorI(0, 0, 0));
   }

   ColorI pixel(S32 x, S32 y) { return screenPixel(x, y); }
};

// Near enough for filtered and blended pixels.
inline bool near(const ColorI& a, const ColorI& b, S32 tolerance = 8)
{
   auto d = [](U8 x, U8 y) { return x > y ? x - y : y - x; };
   return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance;
}

inline std::string show(const ColorI& c)
{
   return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
}

} // namespace gfxTest
