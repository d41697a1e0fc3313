#pragma once
// Small helpers for the utility library's tests: a temporary folder removed with its contents,
// whole-file reads and writes, and an error handler that records what it is told.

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

namespace hwtest {

class TempDir
{
public:
   TempDir()
   {
      const char* const base = std::getenv("TMPDIR");
      std::string pattern = std::string(base && *base ? base : "/tmp") + "/hwsrcXXXXXX";
      if (mkdtemp(pattern.data())) {
         char* const real = realpath(pattern.c_str(), nullptr);
         path_ = real ? real : pattern;
         std::free(real);
      }
      EXPECT_FALSE(path_.empty());
   }
   ~TempDir()
   {
      if (!path_.empty())
         nftw(path_.c_str(), &RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
   }
   TempDir(const TempDir&) = delete;
   TempDir& operator=(const TempDir&) = delete;

   const std::string& path() const { return path_; }
   std::string at(const std::string& relative) const { return path_ + "/" + relative; }

   void makeDir(const std::string& relative) const
   {
      ASSERT_EQ(mkdir(at(relative).c_str(), 0755), 0) << relative;
   }
   void writeFile(const std::string& relative, const std::string& contents) const
   {
      std::ofstream out(at(relative), std::ios::binary);
      out << contents;
      ASSERT_TRUE(out.good()) << relative;
   }
   std::string readFile(const std::string& relative) const
   {
      std::ifstream in(at(relative), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      return text.str();
   }
   bool exists(const std::string& relative) const
   {
      struct stat info
      {};
      return lstat(at(relative).c_str(), &info) == 0;
   }

private:
   static int RemoveEntry(const char* path, const struct stat*, int, FTW*) { return ::remove(path); }
   std::string path_;
};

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
