// The current directory and the module path, of any length.

#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "engine/platform/hostFiles.h"

namespace Platform::host {

std::string currentDirectory()
{
   std::vector<char> buffer(256);
   for (;;) {
      if (getcwd(buffer.data(), buffer.size()))
         return std::string(buffer.data());
      if (errno != ERANGE)
         return std::string();
      buffer.resize(buffer.size() * 2);
   }
}

std::string readLink(const std::string& link)
{
   std::vector<char> buffer(256);
   for (;;) {
      const ssize_t length = readlink(link.c_str(), buffer.data(), buffer.size());
      if (length < 0)
         return std::string();
      if (size_t(length) < buffer.size())
         return std::string(buffer.data(), size_t(length));
      buffer.resize(buffer.size() * 2); // possibly cut: try again with more room
   }
}

std::string executablePath()
{
   return readLink("/proc/self/exe");
}

} // namespace Platform::host
