/*
 * Gives the platform tests a private home directory, host-side file checks that bypass the
 * platform layer, and scoped control of warnings and environment variables. A global gtest
 * environment creates the home before any test runs and deletes it after the last. Caught warnings
 * pass from a plain hook function into one mutex-guarded list, which WarningCatcher empties on
 * construction and on each take(), so only one catcher should be alive at a time.
 */
#include "tests/engine/platform/platformTestSupport.h"

#include <dirent.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/platform/platformWarning.h"

namespace {

// Returns an empty string on failure. mkdtemp fills in the X's in place, and realpath then
// resolves symbolic links so the path compares equal to what the system reports.
std::string makeTempFolder()
{
   const char* const base = std::getenv("TMPDIR");
   std::string pattern = std::string(base && *base ? base : "/tmp") + "/hwplatXXXXXX";
   if (!mkdtemp(pattern.data()))
      return std::string();
   char* const real = realpath(pattern.c_str(), nullptr);
   std::string out(real ? real : pattern.c_str());
   free(real);
   return out;
}

int removeEntry(const char* path, const struct stat*, int, FTW*)
{
   return ::remove(path);
}

void removeTree(const std::string& path)
{
   // FTW_DEPTH visits contents before their folder, since remove() takes only empty folders;
   // FTW_PHYS deletes symbolic links themselves rather than following them out of the tree.
   if (!path.empty())
      nftw(path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

// Every test program runs with HOME and the XDG folders inside a fresh temporary folder, so
// nothing here can reach the real home directory.
class SandboxEnvironment : public ::testing::Environment
{
public:
   void SetUp() override
   {
      mRoot = makeTempFolder();
      ASSERT_FALSE(mRoot.empty());
      const std::string home = mRoot + "/home";
      // Only the home folder is made. The data and config folders are just named, so code that
      // needs them has to create them.
      ASSERT_EQ(mkdir(home.c_str(), 0700), 0);
      setenv("HOME", home.c_str(), 1);
      setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
      setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
   }
   void TearDown() override { removeTree(mRoot); }

private:
   std::string mRoot;
};

::testing::Environment* const gSandbox = ::testing::AddGlobalTestEnvironment(new SandboxEnvironment);

std::mutex gCaughtMutex;
std::vector<std::string> gCaught;

void catchWarning(const char* line)
{
   std::lock_guard<std::mutex> guard(gCaughtMutex);
   gCaught.emplace_back(line);
}

} // namespace

// A missing file gives an empty string, the same as an empty file; use hostExists to tell them
// apart.
std::string readWholeFile(const std::string& hostPath)
{
   std::ifstream in(hostPath, std::ios::binary);
   std::ostringstream text;
   text << in.rdbuf();
   return text.str();
}

// lstat doesn't follow links, so a dangling symbolic link counts as existing.
bool hostExists(const std::string& hostPath)
{
   struct stat info
   {};
   return lstat(hostPath.c_str(), &info) == 0;
}

std::vector<std::string> hostListing(const std::string& hostDir)
{
   std::vector<std::string> names;
   if (DIR* const handle = opendir(hostDir.c_str())) {
      while (const dirent* entry = readdir(handle)) {
         const std::string name(entry->d_name);
         if (name != "." && name != "..")
            names.push_back(name);
      }
      closedir(handle);
   }
   // readdir gives no useful order, so sorting is what lets tests compare whole lists.
   std::sort(names.begin(), names.end());
   return names;
}

WarningCatcher::WarningCatcher()
{
   // Drops lines left by an earlier catcher, whose destructor resets the hook but doesn't empty
   // the list.
   take();
   Platform::setWarningHook(&catchWarning);
}

WarningCatcher::~WarningCatcher()
{
   Platform::setWarningHook(nullptr);
}

std::vector<std::string> WarningCatcher::take()
{
   std::lock_guard<std::mutex> guard(gCaughtMutex);
   std::vector<std::string> out;
   out.swap(gCaught);
   return out;
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : mName(name), mHad(false)
{
   if (const char* const old = std::getenv(name)) {
      // Kept apart from the value so that a variable set to "" is restored as empty rather than
      // unset.
      mHad = true;
      mOld = old;
   }
   if (value)
      setenv(name, value, 1);
   else
      unsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
   if (mHad)
      setenv(mName.c_str(), mOld.c_str(), 1);
   else
      unsetenv(mName.c_str());
}
