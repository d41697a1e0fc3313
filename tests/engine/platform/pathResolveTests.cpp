/*
 * Builds a small tree of mixed-case names in a temporary folder and checks how spelled paths map
 * onto the names on disk. The fixture writes the tree anew for each test; the tests then pass
 * narrow or UTF-16 paths to the resolver directly, or through opening and changing directory, and
 * compare the result with the on-disk spelling. Warnings are part of the result: a WarningCatcher
 * counts them, so a silent choice between two names fails as surely as a wrong one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/platformFiles.h"
#include "tests/engine/platform/platformTestSupport.h"

namespace {

class PathResolve : public ::testing::Test
{
protected:
   // The tree needs a case-sensitive host file system: where case is ignored, the second write
   // into "dup" would replace the first and no ambiguity would be left to test.
   void SetUp() override
   {
      dir.makeDir("Data");
      dir.makeDir("Data/Sub");
      dir.writeFile("Data/Sub/File.TXT", "x");
      dir.writeFile("Data/readme.md", "r");
      dir.makeDir("dup");
      dir.writeFile("dup/alpha.txt", "lower");
      dir.writeFile("dup/Alpha.txt", "upper");
      dir.writeFile("caf\xc3\xa9.txt", "utf8 name");
   }

   TempDir dir;
};

TEST_F(PathResolve, Table)
{
   struct Case
   {
      const char* path; // under the temporary folder
      bool forWrite;
      // A null here makes the loop compare with an empty string, while every other entry is placed
      // under the temporary folder first.
      const char* expected; // under the temporary folder; null: ""
      size_t warnings;
   };
   const Case cases[] = {
      {"Data/Sub/File.TXT", false, "Data/Sub/File.TXT", 0},
      {"data/sub/file.txt", false, "Data/Sub/File.TXT", 0},
      {"DATA\\SUB\\FILE.TXT", false, "Data/Sub/File.TXT", 0},
      {"data\\Sub/file.TXT", false, "Data/Sub/File.TXT", 0},
      {"Data//Sub\\\\File.TXT", false, "Data/Sub/File.TXT", 0},
      {"./data/./sub/../SUB/file.txt", false, "Data/Sub/File.TXT", 0},
      {"data/readme.md", false, "Data/readme.md", 0},
      {"data", false, "Data", 0},
      {"data/", false, "Data", 0},
      // missing parts: "" for a read, as spelled for a write
      {"data/missing.txt", false, nullptr, 0},
      {"data/Missing.txt", true, "Data/Missing.txt", 0},
      {"DATA/sub/New.Txt", true, "Data/Sub/New.Txt", 0},
      {"data/New/Deeper/x.txt", true, "Data/New/Deeper/x.txt", 0},
      {"data/New/Deeper/x.txt", false, nullptr, 0},
      {"data/New/../SUB/file.txt", false, "Data/Sub/File.TXT", 0},
      {"data/readme.md/inside", false, nullptr, 0},
      // several names differ only in case: the first in sorted order, with a warning
      {"dup/ALPHA.TXT", false, "dup/Alpha.txt", 1},
      {"DUP/aLpHa.txt", true, "dup/Alpha.txt", 1},
      {"dup/alpha.txt", false, "dup/alpha.txt", 0},
      {"dup/Alpha.txt", false, "dup/Alpha.txt", 0},
      // narrow paths are UTF-8, other bytes Latin-1; only ASCII letters fold
      {"caf\xc3\xa9.txt", false, "caf\xc3\xa9.txt", 0},
      {"CAF\xc3\xa9.TXT", false, "caf\xc3\xa9.txt", 0},
      {"caf\xe9.txt", false, "caf\xc3\xa9.txt", 0},
      {"CAF\xe9.TXT", false, "caf\xc3\xa9.txt", 0},
      {"caf\xc9.txt", false, nullptr, 0},
      {"caf\xc3\x89.txt", false, nullptr, 0},
   };
   // Must exist before the first call, and is emptied by take() after each case, so one case's
   // warning can't be counted for the next.
   WarningCatcher warnings;
   for (const Case& c : cases) {
      const std::string full = dir.at(c.path);
      const std::string expected = c.expected ? dir.at(c.expected) : std::string();
      EXPECT_EQ(Platform::resolvePath(full.c_str(), c.forWrite), expected)
         << c.path << (c.forWrite ? " (write)" : " (read)");
      EXPECT_EQ(warnings.take().size(), c.warnings) << c.path;
   }
}

TEST_F(PathResolve, AmbiguousWarningNamesTheChoice)
{
   WarningCatcher warnings;
   // Both components are misspelled, but only the last has two candidates. "Alpha.txt" sorts
   // before "alpha.txt" because 'A' (0x41) is less than 'a' (0x61), so the text read is "upper".
   Platform::FileHandle file(Platform::fopen(dir.at("DUP\\ALPHA.TXT").c_str(), "rb"));
   ASSERT_TRUE(file);
   // Eight zeroed bytes leave a terminator after the five that are read, which the string
   // comparison below needs.
   char text[8] = {};
   ASSERT_EQ(std::fread(text, 1, 5, file.get()), 5u);
   EXPECT_STREQ(text, "upper");
   const std::vector<std::string> lines = warnings.take();
   ASSERT_EQ(lines.size(), 1u);
   EXPECT_NE(lines[0].find("\"Alpha.txt\""), std::string::npos) << lines[0];
   EXPECT_NE(lines[0].find("\"alpha.txt\""), std::string::npos) << lines[0];
}

TEST_F(PathResolve, RelativePathsStartAtTheCurrentDirectory)
{
   // The current directory belongs to the whole process, so it is put back on the last line. The
   // checks between are EXPECTs because a failing ASSERT would return before that.
   const std::string saved = Platform::getCurrentDirectory();
   ASSERT_TRUE(Platform::setCurrentDirectory(dir.at("DATA").c_str()));
   // The directory was entered as "DATA" but is reported with its on-disk spelling.
   EXPECT_EQ(Platform::getCurrentDirectory(), dir.at("Data"));
   EXPECT_EQ(Platform::resolvePath("SUB\\file.txt", false), dir.at("Data/Sub/File.TXT"));
   EXPECT_EQ(Platform::resolvePath("..\\dup\\alpha.txt", false), dir.at("dup/alpha.txt"));
   // An empty path stands for the current directory itself, not for a failure.
   EXPECT_EQ(Platform::resolvePath("", false), dir.at("Data"));
   EXPECT_TRUE(Platform::setCurrentDirectory(saved.c_str()));
}

TEST_F(PathResolve, DotDotStopsAtTheRoot)
{
   // The three ".." steps at the root are dropped, so what remains is the folder's own absolute
   // path, still to be matched without regard to case.
   const std::string path = "/../../.." + dir.at("data/sub");
   EXPECT_EQ(Platform::resolvePath(path.c_str(), false), dir.at("Data/Sub"));
   EXPECT_EQ(Platform::resolvePath("\\..", false), "/");
}

TEST_F(PathResolve, WidePathsAreUtf16)
{
   // Widens each byte to one UTF-16 unit, which is right only while the temporary folder's path is
   // plain ASCII.
   const std::u16string base = u"" + std::u16string(dir.path().begin(), dir.path().end());
   const std::u16string cafe = base + u"/CAF\u00e9.txt";
   EXPECT_EQ(Platform::resolvePath(cafe.c_str(), false), dir.at("caf\xc3\xa9.txt"));

   // Outside Latin-1, and beyond the basic plane: written with its UTF-8 name.
   const std::u16string name = base + u"\\data\\\u65e5\u672c\U0001F600.txt";
   {
      Platform::FileHandle file(Platform::fopen(name.c_str(), "wb"));
      ASSERT_TRUE(file);
   }
   // The name's last character takes two UTF-16 units but one four-byte UTF-8 sequence, f0 9f 98
   // 80; converting each surrogate by itself would give another name.
   EXPECT_TRUE(hostExists(dir.at("Data/\xe6\x97\xa5\xe6\x9c\xac\xf0\x9f\x98\x80.txt")));
   EXPECT_TRUE(Platform::isFile(name.c_str()));
}

TEST_F(PathResolve, WriteCreatesTheLastComponentAsSpelled)
{
   {
      // The inner scope closes the handle, which flushes "abc" before the file is read back.
      Platform::FileHandle file(Platform::fopen(dir.at("DATA\\SUB\\NewFile.Dat").c_str(), "wb"));
      ASSERT_TRUE(file);
      ASSERT_EQ(std::fputs("abc", file.get()), 1);
   }
   EXPECT_EQ(readWholeFile(dir.at("Data/Sub/NewFile.Dat")), "abc");
   // A write through a missing folder fails; nothing is created on the way.
   EXPECT_EQ(Platform::fopen(dir.at("data/nofolder/x.txt").c_str(), "wb"), nullptr);
   EXPECT_FALSE(hostExists(dir.at("Data/nofolder")));
   // Appending finds the existing file whatever its case.
   {
      Platform::FileHandle file(Platform::fopen(dir.at("data/sub/newfile.dat").c_str(), "ab"));
      ASSERT_TRUE(file);
      ASSERT_EQ(std::fputs("d", file.get()), 1);
   }
   EXPECT_EQ(readWholeFile(dir.at("Data/Sub/NewFile.Dat")), "abcd");
   // Two entries show that the append reused NewFile.Dat and made no second file named
   // newfile.dat.
   EXPECT_EQ(hostListing(dir.at("Data/Sub")), (std::vector<std::string>{"File.TXT", "NewFile.Dat"}));
}

} // namespace
