/*
 * Answers the game's questions about its environment and special folders from HOME, the XDG
 * variables and the password database. Folder paths are first worked out as plain strings, with an
 * empty string passed up as failure, and only some callers then create them. Nothing is cached, so
 * a changed variable takes effect at the next call.
 */
#include "engine/platform/platformEnv.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "engine/platform/hostFiles.h"
#include "engine/platform/platformText.h"

namespace Platform {

namespace {

constexpr unsigned kPrivateFolderMode = 0700;

// HOME wins when it is absolute; otherwise the password entry of the real user id is used.
std::string homeDirectory()
{
   const char* const home = std::getenv("HOME");
   if (home && home[0] == '/')
      return home;
   std::vector<char> buffer(16384);
   passwd entry{};
   passwd* found = nullptr;
   // A return of 0 with found still null means that the user has no entry. The strings in entry
   // point into buffer, so the result is copied out before buffer goes away.
   if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
       found->pw_dir[0] == '/')
      return found->pw_dir;
   return std::string();
}

// The XDG rule: a relative or empty value is ignored.
std::string xdgFolder(const char* variable, const char* fallbackUnderHome)
{
   const char* const value = std::getenv(variable);
   std::string base;
   if (value && value[0] == '/') {
      base = value;
   } else {
      const std::string home = homeDirectory();
      if (home.empty())
         return std::string();
      // A home of "/" is dropped to avoid a double slash, giving "/.config" rather than
      // "//.config".
      base = (home == "/" ? std::string() : home) + fallbackUnderHome;
   }
   // Trailing slashes go before the name is added: "/data//" becomes "/data", then
   // "/data/harnwick".
   while (base.size() > 1 && base.back() == '/')
      base.pop_back();
   return base + "/harnwick";
}

// Turns a failed creation into the same empty result as an unknown path, so callers have one case
// to test.
std::string createdOrEmpty(const std::string& hostPath)
{
   if (hostPath.empty() || !host::makeDirectories(hostPath, kPrivateFolderMode))
      return std::string();
   return hostPath;
}

std::string hostSavedGamesDirectory()
{
   const std::string data = host::userDataDirectory();
   return data.empty() ? std::string() : data + "/Saved Games";
}

} // namespace

namespace host {

std::string userDataDirectory()
{
   return xdgFolder("XDG_DATA_HOME", "/.local/share");
}

std::string userConfigDirectory()
{
   return xdgFolder("XDG_CONFIG_HOME", "/.config");
}

} // namespace host

std::string getEnvironment(const char* name)
{
   const std::string_view wanted = narrowView(name);
   if (equalsIgnoreAsciiCase(wanted, "USERPROFILE")) {
      // Creating the inner folder brings its parent, the one returned, into being too.
      if (createdOrEmpty(hostSavedGamesDirectory()).empty())
         return std::string();
      return host::userDataDirectory();
   }
   if (wanted.empty())
      return std::string();
   const char* const value = std::getenv(narrowToUtf8(wanted).c_str());
   return value ? std::string(value) : std::string();
}

std::string getUserDataDirectory()
{
   return createdOrEmpty(host::userDataDirectory());
}

std::string getSavedGamesDirectory()
{
   return createdOrEmpty(hostSavedGamesDirectory());
}

std::string getUserConfigDirectory()
{
   return host::userConfigDirectory();
}

std::string getShellFolder(S32 folderId)
{
   // Only the low byte names the folder; higher bits are flags. 0x8023 gives 0x23 here, and its
   // 0x8000 bit then asks for creation below.
   if ((folderId & 0xFF) != kShellFolderCommonAppData)
      return std::string();
   const std::string data = host::userDataDirectory();
   if (data.empty())
      return std::string();
   const std::string common = data + "/common";
   if (folderId & kShellFolderCreate)
      return createdOrEmpty(common);
   return common;
}

S32 getOSMajorVersion()
{
   return 10;
}

} // namespace Platform
