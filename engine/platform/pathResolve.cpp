// Case-insensitive path lookup: the game spells paths as it likes, with '\' or '/'.

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "engine/platform/hostFiles.h"
#include "engine/platform/platformText.h"
#include "engine/platform/platformWarning.h"

namespace Platform::host {

namespace {

bool isSeparator(char c)
{
   return c == '/' || c == '\\';
}

std::vector<std::string> splitComponents(std::string_view path)
{
   std::vector<std::string> parts;
   size_t start = 0;
   while (start <= path.size()) {
      size_t end = start;
      while (end < path.size() && !isSeparator(path[end]))
         ++end;
      if (end > start)
         parts.emplace_back(path.substr(start, end - start));
      start = end + 1;
   }
   return parts;
}

std::string joinComponents(const std::vector<std::string>& parts)
{
   if (parts.empty())
      return "/";
   std::string out;
   for (const std::string& part : parts) {
      out += '/';
      out += part;
   }
   return out;
}

void warnAmbiguous(const std::string& dir, const std::string& wanted, const std::vector<std::string>& matches)
{
   std::string line = "Warning: \"" + wanted + "\" in \"" + dir + "\" matches";
   for (const std::string& match : matches)
      line += " \"" + match + "\"";
   line += " ignoring case; using \"" + matches.front() + "\"";
   printWarning(line.c_str());
}

// The name on disk for `wanted` inside `dir`: the exact name when it exists, else the first
// case-insensitive match in sorted order. Empty when nothing matches.
std::string matchComponent(const std::string& dir, const std::string& wanted)
{
   const std::string exact = (dir == "/" ? "" : dir) + "/" + wanted;
   struct stat info
   {};
   if (lstat(exact.c_str(), &info) == 0)
      return wanted;
   if (errno != ENOENT)
      return std::string();

   DIR* const handle = opendir(dir.c_str());
   if (!handle)
      return std::string();
   std::vector<std::string> matches;
   while (const dirent* entry = readdir(handle)) {
      const std::string_view name(entry->d_name);
      // A host name that is not UTF-8 is compared as narrow text reads it, so the name a
      // listing gave finds its file again.
      if (name != "." && name != ".." && equalsIgnoreAsciiCase(narrowToUtf8(name), wanted))
         matches.emplace_back(name);
   }
   closedir(handle);
   if (matches.empty())
      return std::string();
   std::sort(matches.begin(), matches.end());
   if (matches.size() > 1)
      warnAmbiguous(dir, wanted, matches);
   return matches.front();
}

} // namespace

std::string resolve(std::string_view path, bool forWrite)
{
   std::vector<std::string> parts;
   if (path.empty() || !isSeparator(path.front())) {
      const std::string cwd = currentDirectory();
      if (cwd.empty())
         return std::string();
      parts = splitComponents(cwd);
   }

   // Components from firstMissing on do not exist; they are kept as spelled.
   size_t firstMissing = std::string::npos;
   for (std::string& component : splitComponents(path)) {
      if (component == ".")
         continue;
      if (component == "..") {
         if (!parts.empty())
            parts.pop_back();
         if (firstMissing != std::string::npos && firstMissing >= parts.size())
            firstMissing = std::string::npos;
         continue;
      }
      if (firstMissing == std::string::npos) {
         std::string found = matchComponent(joinComponents(parts), component);
         if (found.empty())
            firstMissing = parts.size();
         else
            component = std::move(found);
      }
      parts.push_back(std::move(component));
   }
   if (firstMissing != std::string::npos && !forWrite)
      return std::string();
   return joinComponents(parts);
}

} // namespace Platform::host
