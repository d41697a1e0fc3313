#pragma once
// Small helpers shared by the scene, shape and terrain tests: console output capture (the
// temporary folder is the shared one).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/console/console.h"
#include "tests/support/tempDir.h"

namespace worldTest {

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
