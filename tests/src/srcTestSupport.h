#pragma once
// Small helpers for the utility library's tests (the temporary folder is the shared one): an error handler that records what it is told.

#include <gtest/gtest.h>

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "src/errorHandler.h"
#include "tests/support/tempDir.h"

namespace hwtest {

// Runs a scope in another working directory.
class ScopedWorkingDir
{
public:
   explicit ScopedWorkingDir(const std::string& dir)
   {
      char* const here = getcwd(nullptr, 0);
      old_ = here ? here : "";
      std::free(here);
      EXPECT_EQ(chdir(dir.c_str()), 0);
   }
   ~ScopedWorkingDir() { EXPECT_EQ(chdir(old_.c_str()), 0); }
   ScopedWorkingDir(const ScopedWorkingDir&) = delete;
   ScopedWorkingDir& operator=(const ScopedWorkingDir&) = delete;

private:
   std::string old_;
};

class RecordingHandler : public KVG::ErrorHandler
{
public:
   void error(const char* message) override { errors.emplace_back(message); }
   void alert(const char* message) override { alerts.emplace_back(message); }
   void quit() override { ++quits; }

   std::vector<std::string> errors;
   std::vector<std::string> alerts;
   int quits = 0;
};

inline std::string Bytes(std::initializer_list<int> values)
{
   std::string out;
   for (const int v : values)
      out += char(v);
   return out;
}

} // namespace hwtest
