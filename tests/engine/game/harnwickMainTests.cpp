// The program as a whole: `harnwick script.cs` runs the script and exits.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct ProgramRun
{
   std::string out;
   int status = -1;
};

ProgramRun runProgram(const std::string& args)
{
   ProgramRun r;
   const std::string command = std::string(HW_BUILD_DIR) + "/harnwick " + args + " 2>/dev/null";
   std::FILE* pipe = popen(command.c_str(), "r");
   if (!pipe) return r;
   char buf[256];
   std::size_t n;
   while ((n = std::fread(buf, 1, sizeof(buf), pipe)) > 0) r.out.append(buf, n);
   const int status = pclose(pipe);
   r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
   return r;
}

std::string writeTemp(const char* text)
{
   char path[] = "/tmp/hwMainXXXXXX.cs";
   const int fd = mkstemps(path, 3);
   EXPECT_GE(fd, 0);
   if (fd >= 0) {
      const std::string s(text);
      EXPECT_EQ(write(fd, s.data(), s.size()), ssize_t(s.size()));
      close(fd);
   }
   return path;
}

} // namespace

TEST(HarnwickMain, RunsTheNamedScriptOneLinePerEcho)
{
   const std::string script = writeTemp("echo(\"one\");\nfor (%i = 0; %i < 2; %i++) echo(\"line\" SPC %i);\n");
   const ProgramRun r = runProgram(script);
   std::remove(script.c_str());
   EXPECT_EQ(r.status, 0);
   EXPECT_EQ(r.out, "one\nline 0\nline 1\n");
}

TEST(HarnwickMain, ABrokenScriptIsReportedAndTheProgramEnds)
{
   const std::string script = writeTemp("echo(\"x\"\n");
   const ProgramRun r = runProgram(script);
   std::remove(script.c_str());
   EXPECT_EQ(r.status, 0);
   EXPECT_NE(r.out.find("Line: 2 - Syntax error."), std::string::npos) << r.out;
   EXPECT_EQ(r.out.find("x\n"), std::string::npos);
}
