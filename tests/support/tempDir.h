/*
 * Creates a uniquely named folder on construction and deletes its tree on destruction. The helpers
 * in between resolve their relative names against the stored path_, which stays empty if creation
 * failed.
 */
#pragma once
// A fresh temporary folder for one test, canonical (so it compares with getcwd), removed with
// its contents when the test ends.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace hwtest {

class TempDir
{
public:
   TempDir()
   {
      const char* const base = std::getenv("TMPDIR");
      // An unset or empty TMPDIR falls back to /tmp. mkdtemp needs the six trailing X's and
      // overwrites them in place, so pattern then holds the real name.
      std::string pattern = std::string(base && *base ? base : "/tmp") + "/hwtestXXXXXX";
      if (mkdtemp(pattern.data())) {
         std::error_code ec;
         const std::filesystem::path real = std::filesystem::canonical(pattern, ec);
         // If canonical fails, the name as created is kept, so the destructor can still remove the
         // folder.
         path_ = ec ? pattern : real.string();
      }
      EXPECT_FALSE(path_.empty()) << "no temporary folder";
   }
   ~TempDir()
   {
      if (path_.empty())
         return;
      std::error_code ec;
      std::filesystem::remove_all(path_, ec);
   }
   // A copy would delete the folder while the other object still uses it.
   TempDir(const TempDir&) = delete;
   TempDir& operator=(const TempDir&) = delete;

   const std::string& path() const { return path_; }
   // path() + "/" + relative
   std::string at(const std::string& relative) const { return path_ + "/" + relative; }

   void makeDir(const std::string& relative) const
   {
      std::error_code ec;
      // Also fails when the folder already exists or its parent is missing.
      ASSERT_TRUE(std::filesystem::create_directory(at(relative), ec)) << relative;
   }
   // Makes the folders on the way; answers the file's full path.
   std::string writeFile(const std::string& relative, const std::string& contents) const
   {
      const std::string full = at(relative);
      std::error_code ec;
      std::filesystem::create_directories(std::filesystem::path(full).parent_path(), ec);
      std::ofstream out(full, std::ios::binary);
      out << contents;
      EXPECT_TRUE(out.good()) << relative;
      return full;
   }
   // A missing file reads as an empty string.
   std::string readFile(const std::string& relative) const
   {
      std::ifstream in(at(relative), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      return text.str();
   }
   bool exists(const std::string& relative) const
   {
      std::error_code ec;
      // symlink_status does not follow links, so a dangling link counts as existing.
      return std::filesystem::exists(std::filesystem::symlink_status(at(relative), ec));
   }

private:
   std::string path_;
};

} // namespace hwtest
