// Folder listing with wildcard patterns.

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/hostFiles.h"
#include "engine/platform/platformText.h"

namespace Platform::host {

namespace {

enum class EntryKind
{
   File,
   Directory,
   Other
};

// Uses the type that readdir supplies where possible, which saves a stat per entry. DT_UNKNOWN
// comes from file systems that do not report one.
EntryKind kindOf(const std::string& dir, const dirent& entry)
{
   if (entry.d_type == DT_REG)
      return EntryKind::File;
   if (entry.d_type == DT_DIR)
      return EntryKind::Directory;
   if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK)
      return EntryKind::Other;
   // Symbolic links count as what they point at.
   const std::string full = (dir == "/" ? "" : dir) + "/" + entry.d_name;
   struct stat info
   {};
   // A dangling link, or an entry deleted since it was read, ends up here and is left out of the
   // listing.
   if (stat(full.c_str(), &info) != 0)
      return EntryKind::Other;
   if (S_ISREG(info.st_mode))
      return EntryKind::File;
   return S_ISDIR(info.st_mode) ? EntryKind::Directory : EntryKind::Other;
}

} // namespace

// An empty result is ambiguous, so listed tells a folder without matches (true) from one that
// could not be opened (false).
std::vector<std::string> list(const std::string& resolvedDir, std::string_view pattern, bool wantFiles,
                              bool wantDirs, bool skipDotNames, bool* listed)
{
   std::vector<std::string> names;
   if (listed)
      *listed = false;
   if (resolvedDir.empty())
      return names;
   DIR* const handle = opendir(resolvedDir.c_str());
   if (!handle)
      return names;
   if (pattern.empty())
      pattern = "*";
   while (const dirent* entry = readdir(handle)) {
      const std::string_view name(entry->d_name);
      if (name == "." || name == "..")
         continue;
      if (skipDotNames && name.front() == '.')
         continue;
      // The name is tested before the kind, since finding the kind may cost a stat.
      if (!matchesWildcard(pattern, name))
         continue;
      const EntryKind kind = kindOf(resolvedDir, *entry);
      if ((kind == EntryKind::File && wantFiles) || (kind == EntryKind::Directory && wantDirs))
         names.emplace_back(name);
   }
   closedir(handle);
   // readdir gives no fixed order. Sorting compares bytes, so "B" comes before "a".
   std::sort(names.begin(), names.end());
   if (listed)
      *listed = true;
   return names;
}

} // namespace Platform::host
