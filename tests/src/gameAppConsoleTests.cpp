/*
 * Drives settings loading and backup copying through the script console rather than by direct
 * calls. The fixture builds a temporary game folder with two loose settings files and one archive.
 * Tests that need the application create it, run script text, and compare the printed lines with
 * the application's own state. The script functions work on the current GameApp instance, so the
 * pointer returned by Start has to stay alive while the script runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/platformDialogs.h"
#include "hwArchiveKey.h"
#include "src/archiveWriter.h"
#include "src/gameApp.h"
#include "src/xmlSettings.h"
#include "tests/src/scriptTestSupport.h"
#include "tests/src/srcTestSupport.h"

namespace {

using KVG::GameApp;

class ScriptLoading : public ::testing::Test
{
protected:
   void SetUp() override
   {
      Platform::clearMessageBoxLog();
      dir.makeDir("assets");
      dir.makeDir("assets/xml");
      dir.writeFile("assets/xml/application.xml",
                    "<application><base v=\"1\" w=\"2\"/><top _extends=\"application/base\" v=\"3\"/>"
                    "</application>");
      dir.writeFile("assets/xml/units.xml", "<units><settler speed=\"2\"/></units>");
      // The archive has to be on disk before Start, because the application has already counted
      // its entries when its constructor returns.
      KVG::ArchiveWriter writer;
      const std::string packed = "<packed ok=\"1\"/>";
      writer.Add("assets/xml/packed.xml", packed.data(), S32(packed.size()));
      writer.Add("assets/xml/maps/one.xml", packed.data(), S32(packed.size()));
      ASSERT_TRUE(writer.Write(dir.at("content.data").c_str(), kHwArchiveKey));
   }

   std::unique_ptr<GameApp> Start() const
   {
      return std::make_unique<GameApp>("assets/xml", kHwArchiveKey, dir.path().c_str());
   }

   static std::string Setting(const GameApp& app, const char* path)
   {
      const KVG::XMLNode* const node = app.GetSettings()->FindNode(path);
      return node ? node->GetValueString().CStr() : "<none>";
   }

   // Members are destroyed in reverse order, so the console shuts down before the folder is
   // removed. The application is a local of the test body and is gone before both.
   hwtest::TempDir dir;
   hwtest::ScriptConsole console;
};

// The script reads the count once, before the loop, because the finishing call resets it. With 4
// entries the loop prints 1/4 to 4/4, the fifth call gives "0 0", and a sixth changes nothing.
TEST_F(ScriptLoading, LoadsOneEntryPerCallThenFinishes)
{
   const auto app = Start();
   // Four entries: two loose files, one archived file and the archive's "maps" folder.
   const std::string progress = console.Run(
      "%n = kvgXMLLoadCount();\n"
      "echo(\"count\" SPC %n);\n"
      "for (%i = 0; %i < %n; %i++) { kvgLoadXML(); echo(kvgXMLLoadCurrent() @ \"/\" @ kvgXMLLoadCount()); }\n"
      "kvgLoadXML();\n"
      "echo(\"after\" SPC kvgXMLLoadCurrent() SPC kvgXMLLoadCount());\n"
      "kvgLoadXML();\n"
      "echo(\"again\" SPC kvgXMLLoadCurrent() SPC kvgXMLLoadCount());\n");
   EXPECT_EQ(progress, "count 4\n1/4\n2/4\n3/4\n4/4\nafter 0 0\nagain 0 0");
   EXPECT_EQ(Setting(*app, "units/settler/speed"), "2");
   EXPECT_EQ(Setting(*app, "packed/ok"), "1");
   EXPECT_EQ(Setting(*app, "application/top/v"), "3");
   EXPECT_EQ(Setting(*app, "application/top/w"), "2"); // "_extends" resolved by the last call
   EXPECT_TRUE(Platform::getMessageBoxLog().empty());
}

// A count of 0 afterwards and the inherited "w" show that the script makes the finishing call too,
// not just one call per entry.
TEST_F(ScriptLoading, SampleLoaderScriptReportsTheCount)
{
   const auto app = Start();
   const std::string script = std::string(HW_SOURCE_DIR) + "/content/demo/settings.cs";
   const std::string out = console.Run(("exec(\"" + script + "\");").c_str());
   EXPECT_EQ(out, "Settings: loaded 4 files");
   EXPECT_EQ(app->GetLoadCount(), 0);
   EXPECT_EQ(Setting(*app, "application/top/w"), "2");
}

// Holds only if the applications of earlier tests cleared the instance when they were destroyed.
TEST_F(ScriptLoading, WithoutAnApplicationNothingHappens)
{
   EXPECT_EQ(GameApp::GetInstance(), nullptr);
   EXPECT_EQ(console.Run("kvgLoadXML(); echo(kvgXMLLoadCount() SPC kvgXMLLoadCurrent());"), "0 0");
}

TEST_F(ScriptLoading, WrongArgumentCountsAreRefused)
{
   const auto app = Start();
   // A refused call returns an empty string and the script goes on, so the brackets are printed
   // with nothing between them.
   const std::string out = console.Run("kvgLoadXML(1); echo(\"[\" @ kvgXMLLoadCount(2) @ \"]\");"
                                       "SaveBackupFile();");
   EXPECT_NE(out.find("kvgLoadXML: wrong number of arguments."), std::string::npos) << out;
   EXPECT_NE(out.find("kvgXMLLoadCount: wrong number of arguments."), std::string::npos) << out;
   EXPECT_NE(out.find("SaveBackupFile: wrong number of arguments."), std::string::npos) << out;
   EXPECT_NE(out.find("[]"), std::string::npos) << out;
   EXPECT_EQ(app->GetLoadCurrent(), 0); // nothing was loaded
}

// No application is created here: the function works on the path alone and replaces an existing
// backup.
TEST_F(ScriptLoading, SaveBackupFileFromScript)
{
   dir.writeFile("profile.dat", "new");
   dir.writeFile("profile.dat.backup", "old");
   const std::string out = console.Run(("SaveBackupFile(\"" + dir.at("profile.dat") +
                                        "\");"
                                        "SaveBackupFile(\"" +
                                        dir.at("missing.dat") + "\");")
                                          .c_str());
   EXPECT_EQ(out, ""); // a failed copy is ignored
   EXPECT_EQ(dir.readFile("profile.dat.backup"), "new");
   EXPECT_FALSE(dir.exists("missing.dat.backup"));
}

} // namespace
