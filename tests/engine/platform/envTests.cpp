/*
 * Checks how the platform layer answers for environment variables and user folders on a host that
 * follows the XDG layout. The fixture points the data and config variables into a temporary
 * folder, and some tests override them again for their own scope. USERPROFILE is answered with the
 * game's data folder, while other names are read from the process environment. Several checks look
 * at the host directly to tell a path that was merely named from a folder that was created.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/platformEnv.h"
#include "engine/platform/platformFiles.h"
#include "tests/engine/platform/platformTestSupport.h"

namespace {

using namespace Platform;

// Each test points the XDG folders into its own temporary folder.
class Environment : public ::testing::Test
{
protected:
   // Has to be declared before the two variables, whose values are built from it. Members are
   // destroyed in reverse order, so the folder also outlasts them.
   TempDir dir;
   ScopedEnv data{"XDG_DATA_HOME", dir.at("data").c_str()};
   ScopedEnv config{"XDG_CONFIG_HOME", dir.at("config").c_str()};
};

TEST_F(Environment, UserProfileIsTheDataFolderWithSavedGames)
{
   const std::string expected = dir.at("data/harnwick");
   EXPECT_EQ(getEnvironment("USERPROFILE"), expected);
   // The variable name is matched without regard to case.
   EXPECT_EQ(getEnvironment("UserProfile"), expected);
   // Checked before getSavedGamesDirectory is called, so asking for USERPROFILE is what must have
   // created the folder.
   EXPECT_TRUE(hostExists(expected + "/Saved Games"));
   EXPECT_EQ(getUserDataDirectory(), expected);
   EXPECT_EQ(getSavedGamesDirectory(), expected + "/Saved Games");
   // The game's own spelling of the save root resolves to it.
   const std::string root = getEnvironment("USERPROFILE") + "\\Saved Games";
   EXPECT_TRUE(isDirectory(root.c_str()));
}

TEST_F(Environment, ConfigFolderIsNotCreatedByAsking)
{
   EXPECT_EQ(getUserConfigDirectory(), dir.at("config/harnwick"));
   // Not even the parent of the config folder may appear.
   EXPECT_FALSE(hostExists(dir.at("config")));
}

TEST_F(Environment, FallsBackToTheHomeFolder)
{
   ScopedEnv home("HOME", dir.at("home").c_str());
   ScopedEnv noData("XDG_DATA_HOME", nullptr);
   // A relative path in an XDG variable counts as unset, so the config folder comes from HOME,
   // just like the data folder.
   ScopedEnv relativeConfig("XDG_CONFIG_HOME", "relative/ignored");
   EXPECT_EQ(getUserDataDirectory(), dir.at("home/.local/share/harnwick"));
   EXPECT_EQ(getUserConfigDirectory(), dir.at("home/.config/harnwick"));
}

TEST_F(Environment, NonAsciiHomeComesBackUnchangedAndWorksAsAPath)
{
   const std::string user = "H\xc3\xa5rnwick-\xe6\x9d\x91";
   ScopedEnv home("HOME", dir.at(user).c_str());
   ScopedEnv noData("XDG_DATA_HOME", nullptr);
   const std::string saves = getSavedGamesDirectory();
   EXPECT_EQ(saves, dir.at(user + "/.local/share/harnwick/Saved Games"));
   EXPECT_EQ(getEnvironment("USERPROFILE"), dir.at(user + "/.local/share/harnwick"));
   EXPECT_EQ(getEnvironment("HOME"), dir.at(user));
   // createDirectory makes one level at a time, so this also shows that getSavedGamesDirectory has
   // already made every folder above Slot1.
   EXPECT_TRUE(createDirectory((saves + "\\Slot1").c_str()));
   EXPECT_TRUE(hostExists(dir.at(user + "/.local/share/harnwick/Saved Games/Slot1")));
}

TEST_F(Environment, ShellFolderCommonAppData)
{
   const std::string common = dir.at("data/harnwick/common");
   EXPECT_EQ(getShellFolder(kShellFolderCommonAppData), common);
   // Without the create flag the path is merely named; the same id with the flag added returns the
   // same path and makes the folder.
   EXPECT_FALSE(hostExists(common));
   EXPECT_EQ(getShellFolder(kShellFolderCommonAppData | kShellFolderCreate), common);
   EXPECT_TRUE(isDirectory(common.c_str()));
   // An id that is not served gives an empty string rather than some default folder.
   EXPECT_EQ(getShellFolder(0x1C), "");
}

TEST_F(Environment, OtherVariablesComeFromTheProcess)
{
   ScopedEnv set("HW_PLATFORM_TEST", "value");
   EXPECT_EQ(getEnvironment("HW_PLATFORM_TEST"), "value");
   // Unset, empty and null names all give an empty string, so a caller can't tell them apart by
   // the result.
   EXPECT_EQ(getEnvironment("HW_PLATFORM_TEST_UNSET"), "");
   EXPECT_EQ(getEnvironment(""), "");
   EXPECT_EQ(getEnvironment(nullptr), "");
}

TEST(OperatingSystem, MajorVersionIsTen)
{
   EXPECT_EQ(getOSMajorVersion(), 10);
}

} // namespace
