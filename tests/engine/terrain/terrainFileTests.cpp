// Terrain files: the engine layout round trip, older versions, damaged files, saving safely.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/memStream.h"
#include "engine/terrain/terrainFile.h"
#include "tests/engine/scene/worldTestSupport.h"

using namespace worldTest;

namespace {

// Gives each stored section something recognisable, so that a section lost or shifted shows up.
// The heights lie on the line x + y = 255, which leaves (3, 4) free for the largest storable
// height, 65535 / 32. Naming slot 1 adds a second weight map, and the empty second script covers a
// length of zero.
std::shared_ptr<TerrainFile> makeSample()
{
   auto f = TerrainFile::createFlat(0.0f);
   for (S32 i = 0; i < 256; i++)
      f->setHeight(i, 255 - i, F32(i) * 0.5f);
   f->setHeight(3, 4, 2047.96875f);
   f->materialNames[1] = "grass";
   std::memset(f->getAlphaMap(1), 17, TerrainFile::PointCount);
   f->baseMaterials[TerrainFile::index(9, 9)] = 1;
   f->materials[TerrainFile::index(9, 9)].flags = TerrainFile::ModifiedFlag;
   f->textureScript = "texture script";
   f->heightfieldScript = "";
   // Runs after the last height edit, because the squares' height limits are derived from the
   // heights.
   f->buildGridMap();
   return f;
}

// The length is passed explicitly because the layout contains zero bytes, which would otherwise
// end the string early.
std::string engineBytes(const TerrainFile& f)
{
   MemStream s;
   EXPECT_TRUE(f.writeEngineLayout(s));
   return std::string((const char*)s.getBuffer(), s.getStreamSize());
}

// Returns null when the bytes are refused, with the reason in error.
std::shared_ptr<TerrainFile> readBytes(const std::string& bytes, std::string* error)
{
   MemStream s(bytes.data(), (U32)bytes.size());
   return TerrainFile::read(s, error);
}

// A file in the layout of an older version: version byte, heights, materials, names, then
// optionally the weights.
std::string olderFile(U8 version, const char* name0, const char* name1)
{
   std::string b(1, (char)version);
   // Two bytes per point, low byte first; heights are in steps of 1/32 m, so 64 is 2 m.
   std::string heights(TerrainFile::PointCount * 2, '\0');
   heights[0] = 64; // 2 m at (0, 0)
   b += heights;
   std::string mats(TerrainFile::PointCount, '\0');
   mats[1] = 1; // slot 1 at (1, 0)
   b += mats;
   const char* names[8] = {name0, name1, "", "", "", "", "", ""};
   for (const char* n : names) {
      // Each name is a length byte followed by its characters without a terminator, so an unused
      // slot is a single zero byte.
      b += (char)std::strlen(n);
      b += n;
   }
   // Only named slots have a weight map, so the number of maps depends on the names written before
   // them.
   if (version >= 2)
      for (const char* n : names)
         if (*n)
            b += std::string(TerrainFile::PointCount, (char)200);
   return b;
}

} // namespace

TEST(TerrainFileTest, EngineLayoutRoundTrips)
{
   auto f = makeSample();
   const std::string bytes = engineBytes(*f);
   // In order: version, heights, one byte per point for materials, the names "default" and
   // "grass", six empty names, two weight maps, the first script with its length, and the length
   // of the empty second script. That makes 327723 bytes.
   EXPECT_EQ(bytes.size(), 1 + 2 * 65536u + 65536u + (1 + 7) + (1 + 5) + 6 + 2 * 65536u + 4 + 14 + 4);
   std::string error;
   auto back = readBytes(bytes, &error);
   ASSERT_NE(back, nullptr) << error;
   EXPECT_EQ(std::memcmp(back->heights, f->heights, sizeof(f->heights)), 0);
   EXPECT_FLOAT_EQ(back->getHeight(3, 4), 2047.96875f);
   EXPECT_EQ(back->materialNames[0], "default");
   EXPECT_EQ(back->materialNames[1], "grass");
   EXPECT_EQ(back->baseMaterials[TerrainFile::index(9, 9)], 1);
   // The base slot and the flags come back from the same single byte per point.
   EXPECT_EQ(back->materials[TerrainFile::index(9, 9)].flags, TerrainFile::ModifiedFlag);
   EXPECT_EQ(back->getAlphaMap(1)[12345], 17);
   EXPECT_EQ(back->textureScript, "texture script");
   EXPECT_EQ(back->heightfieldScript, "");
   // The size above leaves no room for the squares' limits, so reading has to work them out again
   // from the heights.
   EXPECT_EQ(back->squares[TerrainFile::index(2, 253)].maxHeight,
             f->squares[TerrainFile::index(2, 253)].maxHeight);
}

TEST(TerrainFileTest, OlderVersionsReadWithTheirRules)
{
   std::string error;
   // Version 1: no weights; each point's base slot gets 255.
   auto v1 = readBytes(olderFile(1, "sand", "rock"), &error);
   ASSERT_NE(v1, nullptr) << error;
   EXPECT_FLOAT_EQ(v1->getHeight(0, 0), 2.0f);
   // Point 0 uses slot 0 and point 1 uses slot 1, so each has full weight in its own map and none
   // in the other.
   EXPECT_EQ(v1->getAlphaMap(0)[0], 255);
   EXPECT_EQ(v1->getAlphaMap(0)[1], 0);
   EXPECT_EQ(v1->getAlphaMap(1)[1], 255);

   // Version 2: weights per named slot; an empty first name packs "rock" into slot 0.
   auto v2 = readBytes(olderFile(2, "", "rock"), &error);
   ASSERT_NE(v2, nullptr) << error;
   EXPECT_EQ(v2->materialNames[0], "rock");
   EXPECT_EQ(v2->materialNames[1], "");
   // The file says slot 1 here. When "rock" moves down to slot 0, the points that refer to it must
   // be renumbered too.
   EXPECT_EQ(v2->baseMaterials[1], 0);
   EXPECT_EQ(v2->getAlphaMap(0)[77], 200);
   EXPECT_TRUE(v2->textureScript.empty());
}

TEST(TerrainFileTest, DamagedFilesAreRefusedWithAReason)
{
   const std::string good = engineBytes(*makeSample());
   // The last 22 bytes are the first script's length (4), its text (14) and the second script's
   // length (4).
   std::string hugeScript = good.substr(0, good.size() - 22); // up to the texture script length
   // The largest positive signed 32-bit value. The claimed length has to be checked against the
   // bytes left before it is used to size or read anything.
   const U32 huge = 0x7FFFFFFF;
   hugeScript.append((const char*)&huge, 4);
   hugeScript += "abc";
   // The cuts are counted from the layout's section sizes. Taking 70000 bytes off the end removes
   // the 22 script bytes, the whole second weight map and 4442 bytes of the first. Changing
   // makeSample's names or scripts moves these places.
   struct Case
   {
      const char* what;
      std::string bytes;
      const char* error;
   } cases[] = {
      {"empty", "", "the file is empty"},
      {"newer version", std::string(1, (char)9) + good.substr(1), "unsupported terrain file version 9"},
      {"version 0", std::string(1, (char)0) + good.substr(1), "unsupported terrain file version 0"},
      {"cut in the heights", good.substr(0, 1000), "cut short in the heights"},
      {"cut in the materials", good.substr(0, 1 + 131072 + 10), "cut short in the materials"},
      {"cut in the names", good.substr(0, 1 + 131072 + 65536 + 3), "cut short in the material names"},
      {"cut in the weights", good.substr(0, good.size() - 70000), "cut short in the blend weights"},
      {"script longer than the file", hugeScript,
       "texture script claims 2147483647 bytes but only 3 are left"},
      {"cut in the second script", good.substr(0, good.size() - 2), "heightfield script"},
   };
   for (const Case& c : cases) {
      std::string error;
      EXPECT_EQ(readBytes(c.bytes, &error), nullptr) << c.what;
      EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
   }
}

TEST(TerrainFileTest, LoadFileNamesTheFileAndKeepsTheCheckValue)
{
   hwtest::TempDir dir;
   const std::string bytes = engineBytes(*makeSample());
   const std::string good = dir.writeFile("good.ter", bytes);
   const std::string bad = dir.writeFile("bad.ter", bytes.substr(0, 500));
   std::string error;
   auto f = TerrainFile::loadFile(good.c_str(), &error);
   ASSERT_NE(f, nullptr) << error;
   EXPECT_NE(f->checkValue, 0u);
   EXPECT_EQ(f->sourcePath, good);
   EXPECT_EQ(TerrainFile::loadFile(bad.c_str(), &error), nullptr);
   // A result of 0 means the message begins with the path.
   EXPECT_EQ(error.rfind(bad, 0), 0u) << error;
   EXPECT_NE(error.find("cut short"), std::string::npos) << error;
   EXPECT_EQ(TerrainFile::loadFile(dir.at("none.ter").c_str(), &error), nullptr);
   EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

// Comparing the pointers shows that both spellings give the same object, so letter case does not
// matter to the lookup.
TEST(TerrainFileTest, CachedLoadsShareOneObjectPerFile)
{
   hwtest::TempDir dir;
   const std::string path = dir.writeFile("Map.ter", engineBytes(*makeSample()));
   auto a = TerrainFile::loadCached(path.c_str(), nullptr);
   ASSERT_NE(a, nullptr);
   EXPECT_EQ(TerrainFile::loadCached(dir.at("map.TER").c_str(), nullptr), a);
   // The edit is never saved, so the next load can only show 99 if it is served from memory and
   // not read from disk again.
   a->setHeight(0, 0, 99.0f); // both sides see edits
   EXPECT_FLOAT_EQ(TerrainFile::loadCached(path.c_str(), nullptr)->getHeight(0, 0), 99.0f);
}

TEST(TerrainFileTest, SaveWritesAReadableFileAndAFailedSaveKeepsTheOldOne)
{
   hwtest::TempDir dir;
   const std::string path = dir.at("saved.ter");
   auto f = makeSample();
   std::string error;
   ASSERT_TRUE(f->save(path.c_str(), &error)) << error;
   auto back = TerrainFile::loadFile(path.c_str(), &error);
   ASSERT_NE(back, nullptr) << error;
   // From the sample's line of heights: i = 10 puts 10 * 0.5 = 5 m at (10, 245).
   EXPECT_FLOAT_EQ(back->getHeight(10, 245), 5.0f);

   // The hook is shared by the whole process, so the previous one is kept and put back for later
   // saves.
   const TerrainFile::WriteHook gameWriter = TerrainFile::getWriteHook();
   // Fails after one byte has been written, which would leave a ruined file if the save wrote
   // straight over the old one.
   TerrainFile::setWriteHook([](TerrainFile&, Stream& s) {
      s.write(U8(1));
      return false;
   });
   f->setHeight(10, 245, 1.0f);
   EXPECT_FALSE(f->save(path.c_str(), &error));
   // Put back before the next ASSERT, which could leave the test early with the failing hook still
   // set.
   TerrainFile::setWriteHook(gameWriter);
   back = TerrainFile::loadFile(path.c_str(), &error);
   ASSERT_NE(back, nullptr) << error;
   // Still the height from the first save, not the 1 m set before the failed one.
   EXPECT_FLOAT_EQ(back->getHeight(10, 245), 5.0f);
   EXPECT_FALSE(f->save("", &error));
}

// One metre is 32 steps, so 5000 m would need 160000, which does not fit in 16 bits and would wrap
// to 28928 without the clamp. NaN needs its own rule because converting it to an integer is
// undefined in C++.
TEST(TerrainFileTest, FixedPointHeightsClampToTheStorableRange)
{
   struct Case
   {
      F32 metres;
      U16 fixed;
   } cases[] = {{0.0f, 0}, {1.0f, 32}, {-5.0f, 0}, {2047.96875f, 65535}, {5000.0f, 65535}, {NAN, 0}};
   for (const Case& c : cases)
      EXPECT_EQ(TerrainFile::floatToFixed(c.metres), c.fixed) << c.metres;
}
