/*
 * Runs the file calls on a folder and a file whose names hold characters beyond Latin-1, through
 * the narrow and the wide interface. The fixture builds the tree with host helpers, and the tests
 * then list it, open what was listed and compare contents, so a name damaged on the way shows up
 * as a failed open or a different string. The current directory and the text of warnings are
 * checked in the same way. The last test turns to a name on disk that is not valid UTF-8.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/platformFiles.h"
#include "engine/platform/platformText.h"
#include "tests/engine/platform/platformTestSupport.h"

namespace {

typedef std::vector<std::string> Names;

// Characters outside Latin-1 in a folder name and in a file name: they must reach the host as
// they are and come back unchanged from every call.
const std::string kFolder = "H\xc3\xa5rnwick-\xe6\x9d\x91";
const std::string kFile = "\xe6\x9d\x91.xml";
const std::string kContents = "<village/>";

// A null file gives an empty string. Reading goes on in blocks of up to 64 bytes until fread
// returns 0, which it does at the end of the file and on an error alike.
std::string readAll(std::FILE* file)
{
   std::string out;
   char buffer[64];
   size_t got = 0;
   while (file && (got = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
      out.append(buffer, got);
   return out;
}

class NonLatinPath : public ::testing::Test
{
protected:
   void SetUp() override
   {
      dir.makeDir(kFolder);
      dir.makeDir(kFolder + "/Data");
      dir.writeFile(kFolder + "/Data/" + kFile, kContents);
      root = dir.at(kFolder);
   }

   TempDir dir;
   std::string root;
};

TEST_F(NonLatinPath, NarrowCallsFindListOpenAndReadBack)
{
   EXPECT_TRUE(Platform::isDirectory(root.c_str()));
   EXPECT_TRUE(Platform::isDirectory((root + "\\DATA").c_str()));

   bool listed = false;
   // The small h has to match the capital H, and the name must come back with its exact bytes.
   EXPECT_EQ(Platform::findFiles(dir.path().c_str(), "h*", false, true, true, &listed), Names{kFolder});
   EXPECT_TRUE(listed);
   const Names files = Platform::findFiles((root + "/data").c_str(), "*.XML", true, false, true);
   // Stops the test on a mismatch, since files[0] is used below.
   ASSERT_EQ(files, Names{kFile});

   const std::string path = root + "\\data\\" + files[0];
   // The resolved path has the spelling on disk: `\data\` becomes `/Data/`.
   EXPECT_EQ(Platform::resolvePath(path.c_str(), false), dir.at(kFolder + "/Data/" + kFile));
   EXPECT_TRUE(Platform::isFile(path.c_str()));
   EXPECT_EQ(Platform::getFileSize(path.c_str()), S64(kContents.size()));
   Platform::FileHandle file(Platform::fopen(path.c_str(), "rb"));
   ASSERT_TRUE(file);
   EXPECT_EQ(readAll(file.get()), kContents);

   // A new file is written under the name as given.
   const std::string written = root + "/data/new-" + kFile;
   {
      // The handle lives in a block of its own so that the file is closed, and its buffered text
      // written out, before the contents are read back.
      Platform::FileHandle out(Platform::fopen(written.c_str(), "wb"));
      ASSERT_TRUE(out);
      ASSERT_EQ(std::fputs("new", out.get()), 1);
   }
   EXPECT_EQ(readWholeFile(dir.at(kFolder + "/Data/new-" + kFile)), "new");
}

TEST_F(NonLatinPath, WideCallsAndTheTripBackToNarrow)
{
   const std::u16string wideRoot = Platform::narrowToUtf16(root);
   // Searched for rather than compared, because the temporary folder's path comes first. Both å
   // and 村 become one UTF-16 unit each, and converting back must give the same bytes.
   EXPECT_NE(wideRoot.find(u"H\u00e5rnwick-\u6751"), std::u16string::npos);
   EXPECT_EQ(Platform::utf16ToUtf8(wideRoot), root);

   const std::u16string data = wideRoot + u"\\data";
   const std::vector<std::u16string> files = Platform::findFiles(data.c_str(), u"*", true, false, true);
   ASSERT_EQ(files, std::vector<std::u16string>{u"\u6751.xml"});
   const std::u16string path = data + u"/" + files[0];
   Platform::FileHandle file(Platform::fopen(path.c_str(), "rb"));
   ASSERT_TRUE(file);
   EXPECT_EQ(readAll(file.get()), kContents);
}

TEST_F(NonLatinPath, CurrentDirectoryComesBackUnchanged)
{
   // The current directory belongs to the whole process, so it is saved here and put back at the
   // end for the tests that follow.
   const std::string saved = Platform::getCurrentDirectory();
   ASSERT_TRUE(Platform::setCurrentDirectory((root + "/DATA").c_str()));
   // Set as DATA but reported as Data, the spelling on disk.
   EXPECT_EQ(Platform::getCurrentDirectory(), dir.at(kFolder + "/Data"));
   EXPECT_EQ(Platform::getCurrentDirectoryW(), Platform::narrowToUtf16(dir.at(kFolder + "/Data")));
   // A bare file name is looked up in the new current directory.
   EXPECT_TRUE(Platform::isFile(kFile.c_str()));
   EXPECT_TRUE(Platform::setCurrentDirectory(saved.c_str()));
}

TEST_F(NonLatinPath, WarningsKeepTheNames)
{
   // Now two names differ in case alone. The request spells the ending .Xml and matches neither
   // exactly, so one has to be picked: the .XML file, which comes first in byte order. A single
   // warning must name the folder and the file that was passed over.
   dir.writeFile(kFolder + "/Data/\xe6\x9d\x91.XML", "upper");
   WarningCatcher warnings;
   EXPECT_EQ(Platform::resolvePath((root + "/data/\xe6\x9d\x91.Xml").c_str(), false),
             dir.at(kFolder + "/Data/\xe6\x9d\x91.XML"));
   const Names lines = warnings.take();
   ASSERT_EQ(lines.size(), 1u);
   EXPECT_NE(lines[0].find("\"" + dir.at(kFolder + "/Data") + "\""), std::string::npos) << lines[0];
   EXPECT_NE(lines[0].find("\"\xe6\x9d\x91.xml\""), std::string::npos) << lines[0];
}

// A host name that is not UTF-8 (a Latin-1 name unpacked from an old archive) comes back as it
// is and opens again; its UTF-8 spelling finds it too.
TEST(HostNameNotUtf8, ListedNameOpensAgain)
{
   TempDir dir;
   // The byte \xe9 followed by a dot is not valid UTF-8, so the name can't be decoded as such and
   // has to be carried as raw bytes.
   dir.writeFile("caf\xe9.txt", "latin");
   const Names names = Platform::findFiles(dir.path().c_str(), "*", true, false, true);
   ASSERT_EQ(names, Names{"caf\xe9.txt"});
   // The first spelling is the listed name with its raw byte; the second has é as UTF-8 and other
   // letters in capitals. Both must open the same file.
   for (const std::string& spelling : {names[0], std::string("CAF\xc3\xa9.TXT")}) {
      Platform::FileHandle file(Platform::fopen((dir.path() + "/" + spelling).c_str(), "rb"));
      ASSERT_TRUE(file) << spelling;
      EXPECT_EQ(readAll(file.get()), "latin");
   }
}

} // namespace
