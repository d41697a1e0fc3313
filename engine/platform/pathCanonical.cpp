// Canonical paths, for confining recursive deletes and copies to a root.

#include <cerrno>
#include <cstdlib>
#include <string>

#include "engine/platform/hostFiles.h"

namespace Platform::host {

std::string parentOf(const std::string& path)
{
   const size_t slash = path.find_last_of('/');
   if (slash == std::string::npos)
      return std::string();
   if (slash == 0)
      return "/";
   return path.substr(0, slash);
}

std::string canonical(const std::string& resolved)
{
   if (resolved.empty() || resolved.front() != '/')
      return std::string();
   // realpath needs an existing path: canonicalise the longest existing head and keep the
   // (already normalised) missing tail.
   std::string head = resolved;
   std::string tail;
   for (;;) {
      char* const real = realpath(head.c_str(), nullptr);
      if (real) {
         std::string out(real);
         free(real);
         if (out == "/" && !tail.empty())
            return tail;
         return out + tail;
      }
      if ((errno != ENOENT && errno != ENOTDIR) || head == "/")
         return std::string();
      const size_t slash = head.find_last_of('/');
      tail = head.substr(slash) + tail;
      head = slash == 0 ? "/" : head.substr(0, slash);
   }
}

bool isWithin(const std::string& canonicalRoot, const std::string& canonicalPath)
{
   if (canonicalRoot.empty() || canonicalPath.empty())
      return false;
   if (canonicalRoot == "/" || canonicalPath == canonicalRoot)
      return true;
   return canonicalPath.size() > canonicalRoot.size() &&
          canonicalPath.compare(0, canonicalRoot.size(), canonicalRoot) == 0 &&
          canonicalPath[canonicalRoot.size()] == '/';
}

} // namespace Platform::host
