/*
 * Exercises file listing, copying, renaming, deletion and path checks on a real temporary folder.
 * Calls are made with a different case, with backslashes, and in narrow and wide text, and the
 * outcome is then read back through host helpers that show the exact names on disk. The common
 * pattern is that an existing name is found whatever its case and keeps its spelling, while a new
 * name is written as given. Refused calls are checked as well, since they must leave the folder as
 * it was.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "engine/platform/hostFiles.h"
#include "engine/platform/platformFiles.h"
#include "tests/engine/platform/platformTestSupport.h"

namespace {

typedef std::vector<std::string> Names;

const char* const kCafe = "caf\xc3\xa9.data";
const char* const kNihon = "\xe6\x97\xa5\xe6\x9c\xac.data";

// Copies byte by byte, so it holds for ASCII alone; a UTF-8 sequence would come out as several
// wrong characters. The temporary folder's path must therefore be ASCII.
std::u16string widen(const std::string& ascii)
{
   return std::u16string(ascii.begin(), ascii.end());
}

class FindFiles : public ::testing::Test
{
protected:
   void SetUp() override
   {
      // The names cover both cases, a leading dot, a second extension and characters of two and
      // three bytes, so each pattern has something to leave out.
      dir.writeFile("a.data", "");
      dir.writeFile("B.DATA", "");
      dir.writeFile("notes.txt", "");
      dir.writeFile(".hidden.data", "");
      dir.writeFile(kCafe, "");
      dir.writeFile(kNihon, "");
      dir.makeDir("Levels");
      dir.makeDir(".git");
      dir.makeDir("empty");
   }

   Names find(const char* pattern, bool files, bool dirs, bool skipDots)
   {
      return Platform::findFiles(dir.path().c_str(), pattern, files, dirs, skipDots);
   }

   TempDir dir;
};

TEST_F(FindFiles, PatternTable)
{
   struct Case
   {
      const char* pattern;
      bool files, dirs, skipDots;
      Names expected;
   };
   // The expected lists also fix the order, which is by byte: a dot, then capitals, then small
   // letters, then non-ASCII lead bytes, so B.DATA comes before a.data and kNihon last. Matching
   // ignores case, for é as well. The Latin-1 byte \xe9 and the UTF-8 pair \xc3\xa9 in a pattern
   // mean the same character. An empty pattern lists like `*`, and skipDots drops names that begin
   // with a dot.
   const Case cases[] = {
      {"*.data", true, false, false, {".hidden.data", "B.DATA", "a.data", kCafe, kNihon}},
      {"*.data", true, false, true, {"B.DATA", "a.data", kCafe, kNihon}},
      {"*.DATA", true, true, true, {"B.DATA", "a.data", kCafe, kNihon}},
      {"?.data", true, false, true, {"B.DATA", "a.data"}},
      {"caf?.data", true, false, true, {kCafe}},
      {"CAF\xe9.*", true, false, true, {kCafe}}, // a Latin-1 pattern
      {"CAF\xc3\xa9.*", true, false, true, {kCafe}},
      {"??.data", true, false, true, {kNihon}},
      {"*.txt", true, false, true, {"notes.txt"}},
      {"*", false, true, true, {"Levels", "empty"}},
      {"*", false, true, false, {".git", "Levels", "empty"}},
      {"lev*", true, true, true, {"Levels"}},
      {"*.*", true, false, true, {"B.DATA", "a.data", kCafe, "notes.txt", kNihon}},
      {"", false, true, true, {"Levels", "empty"}},
      {"nothing*", true, true, false, {}},
   };
   for (const Case& c : cases)
      EXPECT_EQ(find(c.pattern, c.files, c.dirs, c.skipDots), c.expected) << c.pattern;
}

TEST_F(FindFiles, NarrowNamesOpenAgain)
{
   for (const std::string& name : find("*", true, false, false)) {
      // A listed name must work as it is when joined to the folder with a backslash, including the
      // hidden and the non-ASCII ones.
      const std::string path = dir.path() + "\\" + name;
      Platform::FileHandle file(Platform::fopen(path.c_str(), "rb"));
      EXPECT_TRUE(file) << name;
   }
}

TEST_F(FindFiles, WideNamesLoseNothing)
{
   const std::u16string base = widen(dir.path());
   const std::vector<std::u16string> names = Platform::findFiles(base.c_str(), u"*.DATA", true, false, true);
   const std::vector<std::u16string> expected = {u"B.DATA", u"a.data", u"caf\u00e9.data",
                                                 u"\u65e5\u672c.data"};
   EXPECT_EQ(names, expected);
   // The last name is the Japanese one, which has no Latin-1 form and would be lost by a detour
   // through single-byte text.
   const std::u16string again = base + u"/" + names.back();
   EXPECT_TRUE(Platform::isFile(again.c_str()));
}

TEST_F(FindFiles, AMissingFolderIsNotAnEmptyOne)
{
   // Starts as true so that the false below must have been written by the call. The next call then
   // has to set it back to true for a folder that exists but is empty.
   bool listed = true;
   EXPECT_TRUE(Platform::findFiles(dir.at("nowhere").c_str(), "*", true, true, false, &listed).empty());
   EXPECT_FALSE(listed);
   EXPECT_TRUE(Platform::findFiles(dir.at("EMPTY").c_str(), "*", true, true, false, &listed).empty());
   EXPECT_TRUE(listed);
}

class FileOps : public ::testing::Test
{
protected:
   TempDir dir;
};

TEST_F(FileOps, CopyWithAndWithoutOverwrite)
{
   dir.writeFile("src.txt", "new contents");
   dir.writeFile("Old.txt", "old");
   // On disk the file is src.txt, so the source too is looked up without regard to case.
   const std::string src = dir.at("SRC.TXT");

   EXPECT_TRUE(Platform::copyFile(src.c_str(), dir.at("Fresh.txt").c_str(), false));
   EXPECT_EQ(readWholeFile(dir.at("Fresh.txt")), "new contents");

   // The target exists under another case: refused, and left alone.
   EXPECT_FALSE(Platform::copyFile(src.c_str(), dir.at("old.TXT").c_str(), false));
   EXPECT_EQ(readWholeFile(dir.at("Old.txt")), "old");

   // With overwriting allowed, the copy lands in the existing Old.txt. The listing at the end
   // shows that no second file named old.TXT appeared.
   EXPECT_TRUE(Platform::copyFile(src.c_str(), dir.at("old.TXT").c_str(), true));
   EXPECT_EQ(readWholeFile(dir.at("Old.txt")), "new contents");

   EXPECT_FALSE(Platform::copyFile(dir.at("missing").c_str(), dir.at("x").c_str(), true));
   dir.makeDir("folder");
   // A folder is refused as a target even with overwriting allowed, and the next line shows it is
   // refused as a source too.
   EXPECT_FALSE(Platform::copyFile(src.c_str(), dir.at("folder").c_str(), true));
   EXPECT_FALSE(Platform::copyFile(dir.at("folder").c_str(), dir.at("y").c_str(), true));
   // No temporary files left behind by any of this.
   EXPECT_EQ(hostListing(dir.path()), (Names{"Fresh.txt", "Old.txt", "folder", "src.txt"}));
}

TEST_F(FileOps, WideCopyAndRename)
{
   dir.writeFile("a.txt", "A");
   const std::u16string base = widen(dir.path());
   const std::u16string from = base + u"/A.TXT";
   const std::u16string to = base + u"/\u00e9t\u00e9.txt";
   EXPECT_TRUE(Platform::copyFile(from.c_str(), to.c_str(), false));
   // The wide name must reach the disk as UTF-8, with each é as the two bytes \xc3\xa9.
   EXPECT_EQ(readWholeFile(dir.at("\xc3\xa9t\xc3\xa9.txt")), "A");
   const std::u16string moved = base + u"/moved.txt";
   EXPECT_TRUE(Platform::renameFile(to.c_str(), moved.c_str()));
   EXPECT_EQ(hostListing(dir.path()), (Names{"a.txt", "moved.txt"}));
}

TEST_F(FileOps, RenameReplacesTheTarget)
{
   dir.writeFile("save.tmp", "new");
   dir.writeFile("Save.dat", "old");
   EXPECT_TRUE(Platform::renameFile(dir.at("SAVE.TMP").c_str(), dir.at("save.dat").c_str()));
   // One entry is left: the source is gone and the target keeps its spelling Save.dat, although
   // the call said save.dat.
   EXPECT_EQ(hostListing(dir.path()), (Names{"Save.dat"}));
   EXPECT_EQ(readWholeFile(dir.at("Save.dat")), "new");
   // The source was moved away by the first rename, so repeating it has to fail.
   EXPECT_FALSE(Platform::renameFile(dir.at("save.tmp").c_str(), dir.at("other").c_str()));
}

TEST_F(FileOps, FoldersAndDeletion)
{
   EXPECT_TRUE(Platform::createDirectory(dir.at("Profiles").c_str()));
   // Fails because Profiles already exists under another case; creating it would leave two folders
   // that lookups can't tell apart.
   EXPECT_FALSE(Platform::createDirectory(dir.at("PROFILES").c_str()));
   // One level is made per call, so a missing parent is an error.
   EXPECT_FALSE(Platform::createDirectory(dir.at("missing\\child").c_str()));
   EXPECT_TRUE(Platform::createDirectory(dir.at("profiles\\Slot1").c_str()));
   EXPECT_TRUE(Platform::isDirectory(dir.at("PROFILES/SLOT1").c_str()));
   dir.writeFile("Profiles/Slot1/game.sav", "1234");

   EXPECT_TRUE(Platform::isFile(dir.at("profiles/slot1/GAME.SAV").c_str()));
   EXPECT_FALSE(Platform::isFile(dir.at("profiles/slot1").c_str()));
   // fileExists is true for folders as well; isFile is the call that tells them apart.
   EXPECT_TRUE(Platform::fileExists(dir.at("profiles/slot1").c_str()));
   EXPECT_EQ(Platform::getFileSize(dir.at("profiles/slot1/game.sav").c_str()), 4);
   // -1 stands for a folder as well as for a missing name, so the size alone does not say which it
   // was.
   EXPECT_EQ(Platform::getFileSize(dir.at("profiles/slot1").c_str()), -1);
   EXPECT_EQ(Platform::getFileSize(dir.at("profiles/none").c_str()), -1);

   EXPECT_FALSE(Platform::removeDirectory(dir.at("profiles/slot1").c_str())); // not empty
   EXPECT_FALSE(Platform::deleteFile(dir.at("profiles/slot1").c_str()));      // a folder
   // The file has to go before its folder can: removeDirectory refused Slot1 above and succeeds
   // once it is empty.
   EXPECT_TRUE(Platform::deleteFile(dir.at("PROFILES/SLOT1/Game.Sav").c_str()));
   EXPECT_FALSE(Platform::deleteFile(dir.at("PROFILES/SLOT1/Game.Sav").c_str()));
   EXPECT_TRUE(Platform::removeDirectory(dir.at("profiles/slot1").c_str()));
   EXPECT_EQ(hostListing(dir.at("Profiles")), Names{});

   const std::u16string wide = widen(dir.at("Profiles")) + u"/\u00c9quipe";
   EXPECT_TRUE(Platform::createDirectory(wide.c_str()));
   EXPECT_TRUE(Platform::isDirectory(wide.c_str()));
   EXPECT_TRUE(Platform::removeDirectory(wide.c_str()));
}

TEST_F(FileOps, FoldersDoNotOpenAsFiles)
{
   dir.makeDir("Folder");
   // Cleared so that EISDIR below can't be left over from an earlier call. On Linux the C
   // library's own fopen opens a folder for reading, so the refusal has to come from the platform
   // layer.
   errno = 0;
   EXPECT_EQ(Platform::fopen(dir.at("folder").c_str(), "rb"), nullptr);
   EXPECT_EQ(errno, EISDIR);
   EXPECT_EQ(Platform::fopen(dir.at("missing").c_str(), "rb"), nullptr);
}

TEST_F(FileOps, PathWithinRoot)
{
   dir.makeDir("Root");
   dir.makeDir("Root/Profile");
   dir.makeDir("RootSibling");
   // A link that lies inside Root but leads out of it; the check has to follow it rather than
   // trust the text of the path.
   ASSERT_EQ(symlink(dir.at("RootSibling").c_str(), dir.at("Root/escape").c_str()), 0);
   const std::string root = dir.at("root");
   struct Case
   {
      const char* path;
      bool within;
   };
   // Root itself counts as within, and so does a path whose last parts do not exist yet. `..` is
   // resolved before comparing: root/profile/../../RootSibling ends in RootSibling, outside,
   // though its name begins with Root, so comparing bare text prefixes would wrongly accept it.
   const Case cases[] = {
      {"root/profile", true},
      {"ROOT", true},
      {"root/profile/not/yet/made", true},
      {"root/profile/../../RootSibling", false},
      {"RootSibling/x", false},
      {"root/escape/x", false},
      {"root/../root/profile", true},
   };
   for (const Case& c : cases)
      EXPECT_EQ(Platform::isPathWithin(root.c_str(), dir.at(c.path).c_str()), c.within) << c.path;
}

TEST(ProcessPaths, ExecutableAndFolder)
{
   const std::string path = Platform::getExecutablePath();
   const std::string folder = Platform::getExecutableDirectory();
   ASSERT_FALSE(path.empty());
   EXPECT_TRUE(Platform::isFile(path.c_str()));
   EXPECT_TRUE(Platform::isDirectory(folder.c_str()));
   // The folder comes without a trailing slash, and the check after this one makes sure that
   // nothing but the file name follows it.
   EXPECT_EQ(path.substr(0, folder.size() + 1), folder + "/");
   EXPECT_EQ(path.find('/', folder.size() + 1), std::string::npos);
   const std::u16string wide = Platform::getExecutablePathW();
   EXPECT_EQ(wide.size(), path.size()); // an ASCII build folder
}

TEST(ProcessPaths, LongLinkTargetsAreNotCut)
{
   TempDir dir;
   std::string target = "/";
   // Each round adds 29 characters to the leading slash, so the loop stops at 726 and the full
   // target has 734. A link may point to a path that does not exist, so none of these folders is
   // needed.
   while (target.size() < 700)
      target += "a-folder-name-of-some-length/";
   target += "harnwick";
   ASSERT_EQ(symlink(target.c_str(), dir.at("exe").c_str()), 0);
   EXPECT_EQ(Platform::host::readLink(dir.at("exe")), target);
}

} // namespace
