// Shape files: reading, refusing damaged files, lookups, the cache, the sample placeholders.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/ts/tsShape.h"
#include "engine/ts/tsShapeCache.h"
#include "tests/engine/scene/worldTestSupport.h"

using namespace worldTest;

namespace {

// Feeds shape text to the parser and shape files to the cache, and checks both the values read and
// the wording of refusals. This house is the well-formed sample; parse() passes it, or
// deliberately broken text, straight to the parser without touching the disk. The cache tests
// write files into a temporary folder and load them by path, with an ErrorCatcher collecting the
// errors raised. The cache outlives a single test, so the tests that fill it purge it again. The
// last test loads the sample shapes from the source tree.
const char* kHouse = R"(hwshape 1
# a house with a door
bounds -2 -2 0 2 2 3
material base.wall
node root - 0 0 0
node door root 0 -2 0
node mount0 root 0 0 3
detail high 2
detail low 1
detail los 0 los
box high root -2 -2 0 2 2 3 base.wall
box los root -2 -2 0 2 2 3
sequence Root 1 cyclic 1
sequence open 0.5 once 2
key open door 0 0 -2 0
key open door 1 0 -2 0 0 0 1 90
end
)";

// Passes the length along with the text, so bytes after an embedded zero still reach the parser. A
// refusal comes back as null, with the reason in error if the caller gave one.
std::shared_ptr<TSShape> parse(const std::string& text, std::string* error = nullptr)
{
   return TSShape::parse(text.data(), (U32)text.size(), error);
}

} // namespace

TEST(TSShapeTest, ReadsBoundsNodesDetailsAndSequences)
{
   std::string error;
   auto shape = parse(kHouse, &error);
   ASSERT_NE(shape, nullptr) << error;
   EXPECT_EQ(shape->bounds, Box3F(-2, -2, 0, 2, 2, 3));
   // The radius is half the diagonal of the bounds: a box of 4 by 4 by 3 has a diagonal of about
   // 6.4, so about 3.2.
   EXPECT_FLOAT_EQ(shape->radius, Point3F(4, 4, 3).len() * 0.5f);
   ASSERT_EQ(shape->nodes.size(), 3u);
   // Nodes are numbered in the order of the file: root 0, door 1, mount0 2. A parent is stored as
   // such a number.
   EXPECT_EQ(shape->nodes[1].parent, 0);
   EXPECT_EQ(shape->getMountNode(0), 2);
   // The shape has no node mount1, and a missing mount point is answered with -1.
   EXPECT_EQ(shape->getMountNode(1), -1);
   EXPECT_EQ(shape->getLOSDetailCount(), 1u);
   // The answer is an index among all three details, not among the LOS ones; the detail flagged
   // los is the third, so 2. It is also left out of the visible count below.
   EXPECT_EQ(shape->getLOSDetail(0), 2);
   EXPECT_EQ(shape->getVisibleDetailCount(), 2u);
   EXPECT_EQ(shape->getVisibleDetail(0), shape->findDetail("high"));
   ASSERT_EQ(shape->getSequenceCount(), 2u);
   EXPECT_TRUE(shape->sequences[0].cyclic);
   EXPECT_FALSE(shape->sequences[1].cyclic);
   EXPECT_FLOAT_EQ(shape->sequences[1].duration, 0.5f);
}

TEST(TSShapeTest, LookupsIgnoreCaseAndAnswerMinusOneWhenMissing)
{
   auto shape = parse(kHouse);
   ASSERT_NE(shape, nullptr);
   // The table mixes case to show that it is ignored; "ope" shows that a name must match whole and
   // not just at its start.
   struct Case
   {
      const char* name;
      S32 sequence;
   } cases[] = {{"root", 0}, {"ROOT", 0}, {"Open", 1}, {"run", -1}, {"", -1}, {"ope", -1}};
   for (const Case& c : cases)
      EXPECT_EQ(shape->findSequence(c.name), c.sequence) << c.name;
   EXPECT_EQ(shape->findSequence(nullptr), -1);
   EXPECT_EQ(shape->findNode("DOOR"), 1);
   EXPECT_EQ(shape->findNode("roof"), -1);
}

TEST(TSShapeTest, DamagedTextIsRefusedWithLineAndReason)
{
   // The error is only a part of the expected message, so a case may leave out the line number
   // where the reason is what matters. The value 1e39 is refused as a number because it lies
   // beyond the largest F32, about 3.4e38.
   struct Case
   {
      const char* text;
      const char* error;
   } cases[] = {
      {"", "line 1: the file is empty"},
      {"\n\n# only a comment\n", "the file is empty"},
      {"hwshape 2\nend\n", "line 1: unsupported shape format version 2"},
      {"dts 1\n", "line 1: not a shape file"},
      {"hwshape 1\nbounds 0 0 0 1 1 1\n", "the file ends before \"end\""},
      {"hwshape 1\nbounds 0 0 0 1 1\nend\n", "line 2: \"bounds\" takes 6 values, not 5"},
      {"hwshape 1\nbounds 0 0 0 1 1 x\nend\n", "line 2: \"x\" is not a number"},
      {"hwshape 1\nbounds 0 0 0 1 1 nan\nend\n", "\"nan\" is not a number"},
      {"hwshape 1\nbounds 0 0 0 1 1 1e39\nend\n", "is not a number"},
      {"hwshape 1\nbounds 1 0 0 0 1 1\nend\n", "line 2: bounds: the minimum lies above the maximum"},
      {"hwshape 1\nend\n", "the shape has no bounds"},
      {"hwshape 1\nbounds 0 0 0 1 1 1\nwobble 3\nend\n", "line 3: unknown keyword \"wobble\""},
      {"hwshape 1\nbounds 0 0 0 1 1 1\nnode a roof 0 0 0\nend\n", "line 3: unknown node \"roof\""},
      {"hwshape 1\nbounds 0 0 0 1 1 1\nnode a - 0 0 0\nnode A - 0 0 0\nend\n", "node \"A\" is given twice"},
      {"hwshape 1\nbounds 0 0 0 1 1 1\nnode a - 0 0 0 0 0 0 90\nend\n", "rotation axis must not be zero"},
      {"hwshape 1\nbounds 0 0 0 1 1 1\nnode a - 0 0 0\nbox d a 0 0 0 1 1 1\nend\n", "unknown detail \"d\""},
      {"hwshape 1\nbounds 0 0 0 1 1 1\ndetail d 0 shiny\nend\n", "unknown detail flag \"shiny\""},
      {"hwshape 1\nbounds 0 0 0 1 1 1\nnode a - 0 0 0\ndetail d 0\nbox d a 0 0 0 1 1 1 stone\nend\n",
       "unknown material \"stone\""},
      {"hwshape 1\nbounds 0 0 0 1 1 1\nnode a - 0 0 0\ndetail d 0\ntriangle d a 0 0 0 1 1 1 2 2 2\nend\n",
       "three corners lie on one line"},
      {"hwshape 1\nbounds 0 0 0 1 1 1\nsequence s 0 once 1\nend\n", "lasts more than 0 seconds"},
      {"hwshape 1\nbounds 0 0 0 1 1 1\nsequence s 1 loop 1\nend\n", "\"cyclic\" or \"once\""},
      {"hwshape 1\nbounds 0 0 0 1 1 1\nsequence s 1 once 0\nend\n", "1 to 4096 frames"},
      {"hwshape 1\nbounds 0 0 0 1 1 1\nnode a - 0 0 0\nsequence s 1 once 2\nkey s a 2 0 0 0\nend\n",
       "frame 2 is outside sequence \"s\""},
      {"hwshape 1\nbounds 0 0 0 1 1 1\nnode a - 0 0 0\nsequence s 1 once 2\nkey s a 0 0 0 0\n"
       "# room for the missing frame's line\nend\n",
       "sequence \"s\" lacks frame 1 of node \"a\""},
      {"hwshape 1\nbounds 0 0 0 1 1 1\nend\nnode a - 0 0 0\n", "line 4: text after \"end\""},
      {"hwshape 1\nbounds 0 0 0 1 1 1\nend extra\n", "\"end\" takes no values"},
   };
   for (const Case& c : cases) {
      std::string error;
      EXPECT_EQ(parse(c.text, &error), nullptr) << c.text;
      // Looks for the wanted text anywhere in the message, and prints both when it is missing.
      EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error << "\nwanted: " << c.error;
   }
}

TEST(TSShapeTest, KeysTheFileCannotHoldAreRefusedBeforeRoomIsMadeForThem)
{
   // One key line asks for room for 4096 frames of a node; the file has lines for none of the
   // others. Every node of a sequence asked for this way would cost 4096 keys.
   std::string text = "hwshape 1\nbounds 0 0 0 1 1 1\n";
   for (int n = 0; n < 8; n++)
      text += "node n" + std::to_string(n) + " - 0 0 0\n";
   // 4096 is the largest frame count a sequence may have. Eight nodes keyed this way would ask for
   // 8 * 4096 = 32768 keys from a text of 20 lines.
   text += "sequence walk 1 cyclic 4096\n";
   for (int n = 0; n < 8; n++)
      text += "key walk n" + std::to_string(n) + " 0 0 0 0\n";
   text += "end\n";
   std::string error;
   EXPECT_EQ(parse(text, &error), nullptr);
   EXPECT_EQ(error, "line 12: sequence \"walk\" needs more keys than the file can hold");

   // A file that gives every key still loads.
   std::string whole = "hwshape 1\nbounds 0 0 0 1 1 1\nnode a - 0 0 0\nsequence walk 1 cyclic 64\n";
   // One key line for each of the 64 frames, which is just what the sequence needs, so the check
   // on room must let it pass.
   for (int f = 0; f < 64; f++)
      whole += "key walk a " + std::to_string(f) + " 0 0 0\n";
   // There is no line break after the last word, so this also shows that the end of the text
   // closes a line.
   whole += "end";
   EXPECT_NE(parse(whole, &error), nullptr) << error;
}

TEST(TSShapeTest, BinaryDataIsRefused)
{
   // The length is given because the data holds zeros; built from the literal alone, the string
   // would stop after three letters.
   const std::string bytes("DTS\0\x18\x00\x00\x00", 8);
   std::string error;
   EXPECT_EQ(parse(bytes, &error), nullptr);
   EXPECT_NE(error.find("binary"), std::string::npos) << error;
}

TEST(TSShapeTest, CutShortFileFailsWithTheFileNamedAndNoShapeCached)
{
   hwtest::TempDir dir;
   const std::string whole(kHouse);
   // Cuts the text before its first sequence line. The lines left are complete and valid, so only
   // the missing "end" gives the damage away.
   const std::string path = dir.writeFile("house.dts", whole.substr(0, whole.find("sequence")));
   ErrorCatcher errors;
   std::string error;
   EXPECT_EQ(TSShapeCache::load(path.c_str(), &error), nullptr);
   EXPECT_NE(error.find(path), std::string::npos) << error;
   EXPECT_NE(error.find("cut short"), std::string::npos) << error;
   EXPECT_TRUE(errors.saw("Unable to load shape " + path));
   // A failed load must leave nothing in the cache, or the mended file below would not be read.
   EXPECT_FALSE(TSShapeCache::isLoaded(path.c_str()));

   // Mended, it loads on the next try.
   dir.writeFile("house.dts", whole);
   EXPECT_NE(TSShapeCache::load(path.c_str()), nullptr);
   TSShapeCache::purge();
}

TEST(TSShapeTest, MissingFileAndEmptyNameFailCleanly)
{
   ErrorCatcher errors;
   std::string error;
   EXPECT_EQ(TSShapeCache::load("/nonexistent/folder/none.dts", &error), nullptr);
   EXPECT_NE(error.find("no such file"), std::string::npos) << error;
   EXPECT_EQ(TSShapeCache::load("", &error), nullptr);
   EXPECT_EQ(TSShapeCache::load(nullptr, &error), nullptr);
   // Three failed loads, three errors: an empty or null name is reported just like a missing file.
   EXPECT_EQ(errors.lines().size(), 3u);
}

TEST(TSShapeTest, CacheSharesOneShapePerFileWhateverTheSpelling)
{
   hwtest::TempDir dir;
   const std::string path = dir.writeFile("Shapes/House.dts", kHouse);
   auto a = TSShapeCache::load(path.c_str());
   ASSERT_NE(a, nullptr);
   // The same file, spelled with a backslash and other letter case.
   const std::string other = dir.at("shapes\\HOUSE.DTS");
   // Compares the shared pointers, so it asks for the same shape object and not just equal
   // contents.
   EXPECT_EQ(TSShapeCache::load(other.c_str()), a);
   EXPECT_EQ(TSShapeCache::getLoadedCount(), 1u);
   // Purging drops only the cache's own reference; the pointer held here keeps the shape alive for
   // the lookup below.
   TSShapeCache::purge();
   EXPECT_EQ(TSShapeCache::getLoadedCount(), 0u);
   EXPECT_EQ(a->findSequence("open"), 1); // instances keep theirs
}

TEST(TSShapeTest, EverySamplePlaceholderLoads)
{
   const std::filesystem::path root(sourcePath("content/assets/data/shapes"));
   // Counts the files tried. Without the check at the end, a folder holding no shapes would let
   // the test pass without testing anything.
   U32 count = 0;
   for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      // The comparison is exact, so a file ending in upper case .DTS would be skipped.
      if (entry.path().extension() != ".dts")
         continue;
      std::string error;
      auto shape = TSShape::loadFile(entry.path().c_str(), &error);
      EXPECT_NE(shape, nullptr) << error;
      // The expectation above does not end the test, so a shape that failed to load must not be
      // touched; the loop goes on and reports the other files too.
      if (shape) {
         EXPECT_TRUE(shape->bounds.isValidBox()) << entry.path();
      }
      count++;
   }
   EXPECT_GT(count, 0u);
}
