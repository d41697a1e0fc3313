#pragma once
// Running the built program as a player or script author would: a command's output and exit
// status, and entry scripts written to temporary files.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace hwtest {

struct ProgramRun
{
   std::string out;
   int status = -1;
};

inline ProgramRun runCommand(const std::string& command)
{
   ProgramRun r;
   std::FILE* pipe = popen(command.c_str(), "r");
   if (!pipe)
      return r;
   char buf[256];
   std::size_t n;
   while ((n = std::fread(buf, 1, sizeof(buf), pipe)) > 0)
      r.out.append(buf, n);
   const int status = pclose(pipe);
   r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
   return r;
}

// A script file of its own under /tmp; the caller removes it.
inline std::string writeTempScript(const std::string& text)
{
   char path[] = "/tmp/hwScriptXXXXXX.cs";
   const int fd = mkstemps(path, 3);
   EXPECT_GE(fd, 0);
   if (fd >= 0) {
      EXPECT_EQ(write(fd, text.data(), text.size()), ssize_t(text.size()));
      close(fd);
   }
   return path;
}

// The program run from the build folder (where the content is staged) on an entry script; a
// script that never quits is killed after a minute rather than hanging the tests.
inline ProgramRun runGame(const std::string& args, bool withErrors = true)
{
   return runCommand("cd " + std::string(HW_BUILD_DIR) + " && timeout 60 ./harnwick " + args +
                     (withErrors ? " 2>&1" : " 2>/dev/null"));
}

} // namespace hwtest
