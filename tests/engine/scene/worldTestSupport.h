#pragma once
// Small helpers shared by the scene, shape and terrain tests: a temporary folder, file
// writing, and console output capture.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/console/console.h"

namespace worldTest {

class ScratchDir
{
public:
   ScratchDir()
   {
      char pattern[] = "/tmp/hwWorldXXXXXX";
      const char* made = mkdtemp(pattern);
      mPath = made ? made : "/tmp";
   }
   ~ScratchDir()
   {
      std::error_code ec;
      std::filesystem::remove_all(mPath, ec);
   }
   ScratchDir(const ScratchDir&) = delete;
   ScratchDir& operator=(const ScratchDir&) = delete;

   std::string at(const std::string& name) const { return mPath + "/" + name; }
   std::string write(const std::string& name, const std::string& bytes) const
   {
      const std::string p = at(name);
      std::filesystem::create_directories(std::filesystem::path(p).parent_path());
      std::FILE* f = std::fopen(p.c_str(), "wb");
      EXPECT_NE(f, nullptr);
      if (f) {
         std::fwrite(bytes.data(), 1, bytes.size(), f);
         std::fclose(f);
      }
      return p;
   }

private:
   std::string mPath;
};

inline std::vector<std::string>& capturedErrors()
{
   static std::vector<std::string> lines;
   return lines;
}

inline void captureErrors(Con::LogLevel level, const char* line)
{
   if (level != Con::Normal)
      capturedErrors().push_back(line);
}

inline std::vector<std::string>& capturedLines()
{
   static std::vector<std::string> lines;
   return lines;
}

inline void captureAll(Con::LogLevel, const char* line)
{
   capturedLines().push_back(line);
}

// Captures the console's warnings and errors while alive.
class ErrorCatcher
{
public:
   ErrorCatcher()
   {
      capturedErrors().clear();
      Con::addConsumer(captureErrors);
   }
   ~ErrorCatcher() { Con::removeConsumer(captureErrors); }
   ErrorCatcher(const ErrorCatcher&) = delete;
   ErrorCatcher& operator=(const ErrorCatcher&) = delete;

   const std::vector<std::string>& lines() const { return capturedErrors(); }
   bool saw(const std::string& fragment) const
   {
      for (const std::string& l : capturedErrors())
         if (l.find(fragment) != std::string::npos)
            return true;
      return false;
   }
};

inline std::string sourcePath(const std::string& relative)
{
   return std::string(HW_SOURCE_DIR) + "/" + relative;
}

} // namespace worldTest
