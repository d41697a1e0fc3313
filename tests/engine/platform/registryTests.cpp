/*
 * Stores and reads typed values through the registry calls, which keep them in one ini-style text
 * file, and checks both the values and the file's text. The fixture points the registry at a file
 * in a temporary folder, and its teardown goes back to the default path. The tests cover escaping,
 * case-blind keys and names, absent values, hand-written files and damaged ones. Since the file
 * path is global to the registry, each test relies on the fixture having set it before the first
 * call.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/platformRegistry.h"
#include "tests/engine/platform/platformTestSupport.h"

namespace {

using namespace Platform::Registry;

const char* const kKey = "SOFTWARE\\Kavrel Games\\Harnwick II";

class RegistryTest : public ::testing::Test
{
protected:
   void SetUp() override
   {
      // The "settings" folder isn't created here, so the first write has to make it; tests that
      // plant a file make the folder themselves.
      file = dir.at("settings/registry.ini");
      setFilePath(file.c_str());
   }
   void TearDown() override { setFilePath(nullptr); }

   TempDir dir;
   std::string file;
};

TEST_F(RegistryTest, StringValuesRoundTrip)
{
   // Each value holds something the file format could trip over: separators, line breaks, comment
   // and section marks, escapes, bytes above ASCII, trailing spaces. "%41" must come back as three
   // characters, not as "A".
   const std::string values[] = {
      "/home/player/harnwick",
      "a=b",
      "=",
      "line one\nline two",
      "cr\r\nlf",
      "100%",
      "%41",
      "[not a key]",
      "; not a comment",
      "# nor this",
      "\xe9t\xe9 \xff",
      "",
      "trailing  ",
      "back\\slash",
   };
   int index = 0;
   for (const std::string& value : values) {
      const std::string name = "v" + std::to_string(index++);
      ASSERT_TRUE(setString(HKEY_CURRENT_USER, kKey, name.c_str(), value.c_str())) << value;
   }
   index = 0;
   for (const std::string& value : values) {
      // Written as "v0" and read as "V0", so every round trip also checks that value names ignore
      // case.
      const std::string name = "V" + std::to_string(index++);
      // A start value that isn't in the list, so reading back the empty string proves that the
      // output was really written.
      std::string got = "unset";
      EXPECT_TRUE(getString(HKEY_CURRENT_USER, kKey, name.c_str(), got)) << value;
      EXPECT_EQ(got, value);
   }
   // One section line, one comment line, one line per value.
   const std::string text = readWholeFile(file);
   size_t lines = 0;
   for (const char c : text)
      lines += c == '\n';
   // With 14 values the file must have 16 lines; a line break stored raw inside a value would
   // raise the count.
   EXPECT_EQ(lines, HW_ARRAY_SIZE(values) + 2);
}

TEST_F(RegistryTest, NamesWithSpecialCharactersRoundTrip)
{
   ASSERT_TRUE(setString(HKEY_CURRENT_USER, "k", "a=b\nc", "1"));
   // An empty value name is valid and is stored beside named values in the same key.
   ASSERT_TRUE(setDword(HKEY_CURRENT_USER, "k", "", 7));
   std::string text;
   U32 number = 0;
   EXPECT_TRUE(getString(HKEY_CURRENT_USER, "k", "A=B\nC", text));
   EXPECT_EQ(text, "1");
   EXPECT_TRUE(getDword(HKEY_CURRENT_USER, "k", "", number));
   EXPECT_EQ(number, 7u);
}

TEST_F(RegistryTest, KeyPathsIgnoreCaseAndExtraSeparators)
{
   ASSERT_TRUE(setString(HKEY_CURRENT_USER, kKey, "Path", "/games/harnwick"));
   // The last spelling adds a leading, a doubled and a trailing backslash, all of which must be
   // ignored.
   const char* const spellings[] = {
      "software\\kavrel games\\harnwick ii",
      "SOFTWARE\\KAVREL GAMES\\HARNWICK II",
      "\\Software\\Kavrel Games\\\\Harnwick II\\",
   };
   for (const char* spelling : spellings) {
      std::string value;
      EXPECT_TRUE(getString(HKEY_CURRENT_USER, spelling, "PATH", value)) << spelling;
      EXPECT_EQ(value, "/games/harnwick");
      EXPECT_TRUE(openKey(HKEY_CURRENT_USER, spelling)) << spelling;
   }
   // Writing through another spelling replaces the value rather than adding a key.
   ASSERT_TRUE(setString(HKEY_CURRENT_USER, spellings[0], "path", "/elsewhere"));
   std::string value;
   EXPECT_TRUE(getString(HKEY_CURRENT_USER, kKey, "Path", value));
   EXPECT_EQ(value, "/elsewhere");
   const std::string text = readWholeFile(file);
   // Equal first and last positions mean at most one section header, and below at most one "Path="
   // line, so no spelling added a second entry.
   EXPECT_EQ(text.find('['), text.rfind('['));
   EXPECT_EQ(text.find("Path="), text.rfind("Path="));
}

TEST_F(RegistryTest, AbsentValuesGiveFalseAndLeaveTheOutputAlone)
{
   ASSERT_TRUE(setString(HKEY_CURRENT_USER, kKey, "Path", "p"));
   ASSERT_TRUE(setDword(HKEY_CURRENT_USER, kKey, "Count", 12));
   // These start values must survive all the failed reads below; callers can therefore preset a
   // default and ignore the return value.
   std::string text = "kept";
   U32 number = 99;
   EXPECT_FALSE(getString(HKEY_CURRENT_USER, kKey, "Other", text));
   EXPECT_FALSE(getString(HKEY_CURRENT_USER, "SOFTWARE\\Nobody", "Path", text));
   EXPECT_FALSE(getString(HKEY_CURRENT_USER, kKey, "Count", text));   // a number, not text
   EXPECT_FALSE(getDword(HKEY_CURRENT_USER, kKey, "Path", number));   // text, not a number
   EXPECT_FALSE(getDword(HKEY_LOCAL_MACHINE, kKey, "Count", number)); // the other root
   EXPECT_FALSE(openKey(HKEY_LOCAL_MACHINE, kKey));
   EXPECT_EQ(text, "kept");
   EXPECT_EQ(number, 99u);
}

TEST_F(RegistryTest, NoFileReadsAsEmpty)
{
   std::string text;
   U32 number = 0;
   EXPECT_FALSE(getString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Harnwick\\Engine", "Korean", text));
   EXPECT_FALSE(getDword(HKEY_LOCAL_MACHINE, "SOFTWARE\\Harnwick\\Engine", "Korean", number));
   EXPECT_FALSE(openKey(HKEY_CURRENT_USER, "SOFTWARE"));
   // An empty key path names the root itself, which exists even with no file.
   EXPECT_TRUE(openKey(HKEY_CURRENT_USER, ""));
   EXPECT_FALSE(hostExists(file)); // reading creates nothing
}

TEST_F(RegistryTest, DwordValues)
{
   const U32 values[] = {0u, 1u, 0x7FFFFFFFu, U32_MAX};
   for (const U32 value : values) {
      ASSERT_TRUE(setDword(HKEY_LOCAL_MACHINE, "Engine", "n", value));
      // 5 is in none of the cases, so an output left untouched can't pass for a match.
      U32 got = 5;
      EXPECT_TRUE(getDword(HKEY_LOCAL_MACHINE, "ENGINE", "N", got));
      EXPECT_EQ(got, value);
   }
   // A value changes type when set as the other kind.
   ASSERT_TRUE(setString(HKEY_LOCAL_MACHINE, "Engine", "n", "text"));
   U32 got = 5;
   EXPECT_FALSE(getDword(HKEY_LOCAL_MACHINE, "Engine", "n", got));
}

TEST_F(RegistryTest, CreateAndOpenKeys)
{
   EXPECT_TRUE(createKey(HKEY_CURRENT_USER, kKey));
   EXPECT_TRUE(openKey(HKEY_CURRENT_USER, kKey));
   EXPECT_TRUE(openKey(HKEY_CURRENT_USER, "software\\KAVREL GAMES")); // the keys above exist
   // "Kavrel" is only the start of the component "Kavrel Games"; a key matches by whole
   // components, not by text prefix.
   EXPECT_FALSE(openKey(HKEY_CURRENT_USER, "SOFTWARE\\Kavrel"));
   EXPECT_FALSE(openKey(HKEY_CURRENT_USER, "SOFTWARE\\Kavrel Games\\Harnwick II\\Deeper"));
   // Creating an existing key under another spelling succeeds and adds nothing.
   EXPECT_TRUE(createKey(HKEY_CURRENT_USER, "software\\kavrel games\\harnwick ii"));
   const std::string text = readWholeFile(file);
   // Also shows that the parent key opened above has no section of its own: it exists only through
   // the deeper key's path.
   EXPECT_EQ(text.find('['), text.rfind('[')); // created once
   // Writes went through a temporary file that is gone now.
   EXPECT_EQ(hostListing(dir.at("settings")), (std::vector<std::string>{"registry.ini"}));
}

TEST_F(RegistryTest, DamagedFilesReadAsEmptyAndAreKept)
{
   // One fault per entry, such as an unknown root, a value before any key, 99999999999 beyond the
   // 32-bit limit of 4294967295, a bad or cut escape, or an unclosed header. The first needs its
   // explicit length of 12 because it starts with a zero byte. The last has a good value before
   // the bad line, and still the whole file must read as empty.
   const std::string damaged[] = {
      std::string("\x00\x01\xff garbage\n", 12),
      "[HKEY_NOWHERE\\SOFTWARE]\nPath=s:x\n",
      "Path=s:before any key\n",
      "[HKEY_CURRENT_USER\\k]\nn=d:99999999999\n",
      "[HKEY_CURRENT_USER\\k]\nn=d:-1\n",
      "[HKEY_CURRENT_USER\\k]\nn=x:1\n",
      "[HKEY_CURRENT_USER\\k]\nn=s:%G1\n",
      "[HKEY_CURRENT_USER\\k]\nn=s:%00\n",
      "[HKEY_CURRENT_USER\\k]\nn=s:100%\n",
      "[HKEY_CURRENT_USER\\k]\nno equals sign\n",
      "[HKEY_CURRENT_USER\\k\n",
      "[HKEY_CURRENT_USER\\\\k]\n",
      "[HKEY_CURRENT_USER\\k]\nn=s:ok\n[HKEY_CURRENT_USER\\k]]\n",
   };
   for (const std::string& contents : damaged) {
      // Made again in each round, because the end of the round removes it.
      dir.makeDir("settings");
      dir.writeFile("settings/registry.ini", contents);
      WarningCatcher warnings;
      std::string text;
      EXPECT_FALSE(getString(HKEY_CURRENT_USER, "k", "n", text)) << contents;
      EXPECT_FALSE(openKey(HKEY_CURRENT_USER, "k")) << contents;
      // One warning for each of the two reads above; reading alone neither repairs nor moves the
      // file.
      EXPECT_EQ(warnings.take().size(), 2u) << contents;

      // The write starts a new file and keeps the bad one, byte for byte, under the added
      // ".damaged" suffix.
      ASSERT_TRUE(setString(HKEY_CURRENT_USER, "k", "n", "fresh")) << contents;
      EXPECT_TRUE(getString(HKEY_CURRENT_USER, "k", "n", text));
      EXPECT_EQ(text, "fresh");
      EXPECT_EQ(readWholeFile(file + ".damaged"), contents);
      EXPECT_TRUE(warnings.take().size() == 1u); // the write that set the bad file aside
      ASSERT_EQ(std::remove((file + ".damaged").c_str()), 0);
      ASSERT_EQ(std::remove(file.c_str()), 0);
      // Removing a folder works only when it is empty, so this also proves that no temporary file
      // was left behind.
      ASSERT_EQ(std::remove(dir.at("settings").c_str()), 0);
   }
}

TEST_F(RegistryTest, HandWrittenFileReads)
{
   dir.makeDir("settings");
   // Windows line ends, a comment and a blank line are accepted. The carriage return isn't part of
   // the value, while %E9 and %0A become a Latin-1 byte and a line break.
   dir.writeFile("settings/registry.ini",
                 "; a comment\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Harnwick\\Engine]\r\n"
                 "Korean=d:0\r\nName=s:Caf%E9%0Aline\r\n");
   U32 number = 5;
   std::string text;
   EXPECT_TRUE(getDword(HKEY_LOCAL_MACHINE, "software\\harnwick\\engine", "korean", number));
   EXPECT_EQ(number, 0u);
   EXPECT_TRUE(getString(HKEY_LOCAL_MACHINE, "software\\harnwick\\engine", "name", text));
   EXPECT_EQ(text, "Caf\xe9\nline");
}

TEST(RegistryFile, DefaultIsUnderTheUserConfigurationFolder)
{
   // This test has no fixture, so it selects the default path itself. The folder it expects is the
   // one the sandbox environment put into XDG_CONFIG_HOME.
   Platform::Registry::setFilePath(nullptr);
   const char* const config = std::getenv("XDG_CONFIG_HOME");
   ASSERT_NE(config, nullptr);
   EXPECT_EQ(Platform::Registry::getFilePath(), std::string(config) + "/harnwick/registry.ini");
}

} // namespace
