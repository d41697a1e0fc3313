/*
 * Checks GameApp directly: which loose files and archive entries it finds, which of them wins, how
 * it loads one per call, and what it reports when something fails. The fixture supplies an empty
 * game folder. A test fills it first and then calls Start, because the constructor mounts archives
 * and counts entries. Loading takes one call per counted entry plus a finishing call that resolves
 * "_extends" and resets the counters. Message boxes go into a shared log, which the fixture clears
 * before each test so that exact comparisons hold.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/platformDialogs.h"
#include "engine/platform/platformEnv.h"
#include "engine/platform/platformFiles.h"
#include "hwArchiveKey.h"
#include "src/archiveWriter.h"
#include "src/gameApp.h"
#include "src/xmlDocument.h"
#include "src/xmlSettings.h"
#include "tests/src/srcTestSupport.h"

namespace {

using KVG::GameApp;
using KVG::String;
typedef std::vector<std::string> Texts;

const String kKey(kHwArchiveKey);

// Keeps the order in which the boxes were shown and drops those with another caption, so a test
// can compare the full list for one kind of message.
Texts Boxes(const char* caption)
{
   Texts out;
   for (const Platform::MessageBoxRecord& box : Platform::getMessageBoxLog())
      if (box.caption == caption)
         out.push_back(box.text);
   return out;
}

class GameFolder : public ::testing::Test
{
protected:
   void SetUp() override
   {
      Platform::clearMessageBoxLog();
      dir.makeDir("assets");
      dir.makeDir("assets/xml");
   }

   // Returns void because ASSERT_TRUE leaves the function with a plain return. A failed write
   // therefore ends this helper, not the test that called it.
   void Archive(const char* name, std::initializer_list<std::pair<const char*, std::string>> entries,
                const String& key = kKey)
   {
      KVG::ArchiveWriter writer;
      for (const auto& entry : entries)
         writer.Add(entry.first, entry.second.data(), S32(entry.second.size()));
      ASSERT_TRUE(writer.Write(dir.at(name).c_str(), key));
   }

   // The key given here is the one used for reading archives; passing a different one to Archive
   // sets up a mismatch.
   std::unique_ptr<GameApp> Start(const char* dataRoot = "assets/xml", const String& key = kKey)
   {
      return std::make_unique<GameApp>(dataRoot, key, dir.path().c_str());
   }

   // Loads everything, the way the entry script does; gives the number of calls made.
   static int LoadAll(GameApp& app)
   {
      // The count is taken before loading because the last call resets it to 0. The loop runs to i
      // == count, so 2 entries mean three calls, while the returned value is still 2.
      const int count = app.GetLoadCount();
      for (int i = 0; i <= count; ++i)
         app.LoadNextXML();
      EXPECT_EQ(app.GetLoadCount(), 0);
      EXPECT_EQ(app.GetLoadCurrent(), 0);
      return count;
   }

   static std::string Setting(const GameApp& app, const char* path)
   {
      const KVG::XMLNode* const node = app.GetSettings()->FindNode(path);
      return node ? node->GetValueString().CStr() : "<none>";
   }

   hwtest::TempDir dir;
};

// Three files are written but two are counted: the extension matches in any case, and a name
// starting with a dot is left out.
TEST_F(GameFolder, LoadsLooseFilesOnePerCall)
{
   dir.writeFile("assets/xml/application.xml", "<application><version>3</version></application>");
   dir.writeFile("assets/xml/Units.XML", "<units><settler speed=\"2\"/></units>");
   dir.writeFile("assets/xml/.hidden.xml", "<hidden/>");
   const auto app = Start();
   EXPECT_EQ(GameApp::GetInstance(), app.get());
   EXPECT_EQ(KVG::XMLSettings::GetInstance(), app->GetSettings());
   ASSERT_EQ(app->GetLoadCount(), 2);
   EXPECT_EQ(app->GetLoadCurrent(), 0);
   app->LoadNextXML();
   EXPECT_EQ(app->GetLoadCurrent(), 1);
   app->LoadNextXML();
   EXPECT_EQ(app->GetLoadCurrent(), 2);
   EXPECT_EQ(app->GetSettings()->GetRoot()->GetChildCount(), 2);
   app->LoadNextXML(); // the extra call that finishes loading
   EXPECT_EQ(app->GetLoadCount(), 0);
   app->LoadNextXML(); // nothing any more
   EXPECT_EQ(Setting(*app, "application/version"), "3");
   EXPECT_EQ(Setting(*app, "units/settler/speed"), "2");
   EXPECT_EQ(app->GetSettings()->FindNode("hidden"), nullptr);
   EXPECT_EQ(Platform::getMessageBoxLog().size(), 0u);
}

// Each temporary application lives until the end of its own statement, so just one exists at a
// time.
TEST_F(GameFolder, DataRootGetsOneTrailingSlash)
{
   EXPECT_EQ(Start("assets/xml")->GetDataRoot(), "assets/xml/");
   EXPECT_EQ(Start("assets/xml/")->GetDataRoot(), "assets/xml/");
   EXPECT_TRUE(Start()->GetGameFolder().EndsWith("/"));
}

// The shared path exists twice but counts once, so three sources give two entries.
TEST_F(GameFolder, LooseFileHidesTheArchiveEntry)
{
   dir.writeFile("assets/xml/shared.xml", "<shared from=\"loose\"/>");
   Archive("content.data", {{"assets/xml/shared.xml", "<shared from=\"archive\"/>"},
                            {"assets/xml/packed.xml", "<packed from=\"archive\"/>"}});
   const auto app = Start();
   EXPECT_EQ(app->GetLoadCount(), 2);
   EXPECT_EQ(LoadAll(*app), 2);
   EXPECT_EQ(Setting(*app, "shared/from"), "loose"); // and read without descrambling
   EXPECT_EQ(Setting(*app, "packed/from"), "archive");
   EXPECT_EQ(app->GetSettings()->GetRoot()->GetChildCount(), 2);
   EXPECT_EQ(Platform::getMessageBoxLog().size(), 0u);
   // A keyed lookup finds the entry whatever the case of the path.
   EXPECT_NE(app->GetXML("Assets/XML/Packed.xml", kKey), nullptr);
}

// The archives are written in reverse, b before a, so creation order would make "a" win. Mounting
// by name puts b.data last, and the later mount overrides the earlier one.
TEST_F(GameFolder, ArchivesMountInNameOrder)
{
   Archive("b.data", {{"assets/xml/block.xml", "<block from=\"b\"/>"}});
   Archive("a.data", {{"assets/xml/block.xml", "<block from=\"a\"/>"}});
   const auto app = Start();
   EXPECT_EQ(app->GetArchives().FindEntry("assets/xml/block.xml")->archiveName, "b.data");
   LoadAll(*app);
   EXPECT_EQ(Setting(*app, "block/from"), "b");
}

// Two files under "maps" add a single entry for the folder. Loading therefore takes three calls:
// one for the folder, one for top.xml and the finishing one, and just one child appears under the
// root.
TEST_F(GameFolder, ArchiveSubfolderCountsButLoadsNothing)
{
   Archive("content.data", {{"assets/xml/maps/one.xml", "<one/>"},
                            {"assets/xml/maps/two.xml", "<two/>"},
                            {"assets/xml/top.xml", "<top/>"},
                            {"assets/other/skip.xml", "<skip/>"}});
   const auto app = Start();
   EXPECT_EQ(app->GetLoadCount(), 2); // "maps" (a folder) and "top.xml"
   LoadAll(*app);
   EXPECT_EQ(app->GetSettings()->GetRoot()->GetChildCount(), 1);
   EXPECT_NE(app->GetSettings()->FindNode("top"), nullptr);
}

// The archive is written with one key and read with another, so its content comes out garbled and
// yields no settings. The debug log is cleared before Start so that the search for the key covers
// the mounting as well.
TEST_F(GameFolder, WrongKeyFailsToLoadArchivedSettings)
{
   Archive("content.data",
           {{"assets/xml/application.xml", "<application><version>3</version></application>"}},
           "abcdefghij0123456789");
   Platform::clearDebugOutputLog();
   const auto app = Start();
   LoadAll(*app);
   EXPECT_EQ(Setting(*app, "application/version"), "<none>");
   EXPECT_FALSE(Platform::getMessageBoxLog().empty()); // the garbled text was alerted
   // Whatever was said about it, the key is not in it.
   for (const Platform::MessageBoxRecord& box : Platform::getMessageBoxLog())
      EXPECT_EQ(box.text.find(kHwArchiveKey), std::string::npos) << box.text;
   for (const std::string& line : Platform::getDebugOutputLog())
      EXPECT_EQ(line.find(kHwArchiveKey), std::string::npos) << line;
}

// A file that cannot be mounted costs exactly one error box and does not stop the archives after
// it: good.data sorts later and still loads.
TEST_F(GameFolder, UnmountableArchiveIsReportedAndSkipped)
{
   dir.writeFile("broken.data", "not an archive");
   Archive("good.data", {{"assets/xml/good.xml", "<good/>"}});
   const auto app = Start();
   EXPECT_EQ(Boxes("Error"), Texts{"cannot open stuff file broken.data"});
   LoadAll(*app);
   EXPECT_NE(app->GetSettings()->FindNode("good"), nullptr);
}

// Construction still succeeds; the application is simply left with nothing to load.
TEST_F(GameFolder, ADataFolderThatCannotBeOpenedIsAnAlert)
{
   const auto app = Start("assets/none");
   const Texts alerts = Boxes("Alert");
   ASSERT_EQ(alerts.size(), 1u);
   EXPECT_NE(alerts[0].find("cannot open the data folder"), std::string::npos) << alerts[0];
   EXPECT_EQ(app->GetLoadCount(), 0);
}

TEST_F(GameFolder, GameFolderAndDataRootOutsideLatin1)
{
   // These are UTF-8 bytes. The sequence e6 9d 91 is U+6751, which has no 8-bit Latin-1 form, so a
   // path narrowed on the way to the file system would not be found.
   const std::string folder = "H\xc3\xa5rnwick-\xe6\x9d\x91";
   dir.makeDir(folder);
   dir.makeDir(folder + "/xml-\xe6\x9d\x91");
   dir.writeFile(folder + "/xml-\xe6\x9d\x91/village.xml", "<village v=\"1\"/>");
   GameApp app("xml-\xe6\x9d\x91", kKey, dir.at(folder).c_str());
   EXPECT_EQ(app.GetLoadCount(), 1);
   // One call loads the single file, the second finishes.
   app.LoadNextXML();
   app.LoadNextXML();
   EXPECT_EQ(Setting(app, "village/v"), "1");
   EXPECT_TRUE(Platform::getMessageBoxLog().empty());
}

// The text is compared whole for the lookup without a key. For the keyed lookup the rule is that
// no box may reveal the key.
TEST_F(GameFolder, MissingFileAlertsOnce)
{
   const auto app = Start();
   EXPECT_EQ(app->GetXML("assets/xml/none.xml"), nullptr);
   EXPECT_EQ(Boxes("Alert"), Texts{"file [assets/xml/none.xml] not found!"});
   EXPECT_EQ(app->GetXML("assets/xml/none.xml", kKey), nullptr);
   for (const Platform::MessageBoxRecord& box : Platform::getMessageBoxLog())
      EXPECT_EQ(box.text.find(kHwArchiveKey), std::string::npos);
}

TEST_F(GameFolder, LookupsIgnoreCaseAndTheWorkingDirectory)
{
   dir.writeFile("assets/xml/Mixed.Xml", "<mixed v=\"1\"/>");
   // Declared before cwd, so the old working directory is restored before this folder is removed.
   hwtest::TempDir elsewhere;
   hwtest::ScopedWorkingDir cwd(elsewhere.path());
   const auto app = Start("Assets/XML");
   EXPECT_NE(app->OpenFile("ASSETS/xml/mixed.xml"), nullptr);
   EXPECT_NE(app->OpenFile("assets\\xml\\MIXED.XML"), nullptr);
   EXPECT_EQ(LoadAll(*app), 1);
   EXPECT_EQ(Setting(*app, "mixed/v"), "1");
}

// Asking twice for a path gives the same document, not a second copy. After FreeXML the path can
// be requested again; the new pointer is not compared with the old one, since an address may be
// reused.
TEST_F(GameFolder, DocumentsStayHandedOutUntilFreed)
{
   dir.writeFile("assets/xml/doc.xml", "<doc/>");
   const auto app = Start();
   KVG::XMLDocument* const first = app->GetXML("assets/xml/doc.xml");
   ASSERT_NE(first, nullptr);
   EXPECT_EQ(app->GetXML("assets/xml/doc.xml"), first);
   app->FreeXML(first);
   KVG::XMLDocument* const second = app->GetXML("assets/xml/doc.xml");
   ASSERT_NE(second, nullptr);
   EXPECT_EQ(second->GetTopNode()->GetName(), "doc"); // freed at the end by the application
}

// a.xml refers to a node in b.xml, which may not be loaded yet when a.xml is read, so the link has
// to wait for the finishing call. A node's own value wins: "own" stays 1, while "more" is taken
// over as 3.
TEST_F(GameFolder, ExtendsAreResolvedAfterTheLastFile)
{
   dir.writeFile("assets/xml/a.xml", "<a><x _extends=\"b/y\" own=\"1\"/></a>");
   dir.writeFile("assets/xml/b.xml", "<b><y own=\"2\" more=\"3\"/></b>");
   const auto app = Start();
   LoadAll(*app);
   EXPECT_EQ(Setting(*app, "a/x/own"), "1");
   EXPECT_EQ(Setting(*app, "a/x/more"), "3");
}

TEST_F(GameFolder, ErrorAndAlertBoxes)
{
   const auto app = Start();
   Platform::clearMessageBoxLog();
   app->error("broken");
   app->alert("careful");
   const std::vector<Platform::MessageBoxRecord> boxes = Platform::getMessageBoxLog();
   ASSERT_EQ(boxes.size(), 2u);
   EXPECT_EQ(boxes[0].caption, "Error");
   EXPECT_EQ(boxes[0].text, "broken");
   EXPECT_EQ(boxes[0].buttons, Platform::MBOk);
   EXPECT_EQ(boxes[0].icon, Platform::MIconWarning);
   EXPECT_EQ(boxes[1].caption, "Alert");
}

// Without a third argument the game folder is the executable's directory plus one slash.
TEST(GameApp, DefaultFolderIsTheWholeExecutableFolder)
{
   const GameApp app("assets/xml", kKey);
   EXPECT_EQ(std::string(app.GetGameFolder().CStr()), Platform::getExecutableDirectory() + "/");
   EXPECT_EQ(GameApp::GetInstance(), &app);
   EXPECT_EQ(KVG::GetWindowsMajorVersion(), Platform::getOSMajorVersion());
}

TEST(GameApp, GameFolderLongerThan260Characters)
{
   hwtest::TempDir dir;
   std::string relative;
   // Each pass adds one 28-character folder name and creates that level at once, so the parent
   // already exists for the next pass.
   while ((dir.path() + "/" + relative).size() < 300) {
      relative += relative.empty() ? "" : "/";
      relative += "a-folder-name-of-some-length";
      dir.makeDir(relative);
   }
   dir.makeDir(relative + "/assets");
   dir.makeDir(relative + "/assets/xml");
   dir.writeFile(relative + "/assets/xml/deep.xml", "<deep v=\"1\"/>");
   GameApp app("assets/xml", kKey, dir.at(relative).c_str());
   EXPECT_EQ(app.GetLoadCount(), 1);
   app.LoadNextXML();
   app.LoadNextXML();
   ASSERT_NE(app.GetSettings()->FindNode("deep/v"), nullptr);
}

TEST(GameApp, SaveBackupFileReplacesTheOldCopy)
{
   hwtest::TempDir dir;
   dir.writeFile("profile.dat", "new");
   dir.writeFile("profile.dat.backup", "old");
   EXPECT_TRUE(KVG::SaveBackupFile(dir.at("profile.dat").c_str()));
   EXPECT_EQ(dir.readFile("profile.dat.backup"), "new");
   EXPECT_FALSE(KVG::SaveBackupFile(dir.at("missing.dat").c_str()));
}

// Names are lowered before hashing, as lookups ignore case. A failed insert means that two names
// share a hash, and the message tells which one came second.
TEST(GameApp, SampleContentNamesHaveDistinctHashes)
{
   const std::string folder = std::string(HW_SOURCE_DIR) + "/content/assets/xml";
   // As index names, and as archive entry names once packed.
   std::set<U32> indexKeys, entryKeys;
   const std::vector<std::string> names = Platform::findFiles(folder.c_str(), "*", true, true, true);
   // Without this check an empty or missing folder would let the loop pass with nothing tested.
   EXPECT_FALSE(names.empty());
   for (const std::string& name : names) {
      const String lower = String(name.c_str()).ToLower();
      EXPECT_TRUE(indexKeys.insert(KVG::Hashtable::HashString(lower.CStr())).second) << name;
      EXPECT_TRUE(entryKeys.insert(KVG::Hashtable::HashString((String("assets/xml/") + lower).CStr())).second)
         << name;
   }
}

} // namespace
