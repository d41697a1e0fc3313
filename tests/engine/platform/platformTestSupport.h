#pragma once
// Fresh temporary folders, small file helpers and a warning catcher for the platform tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/tempDir.h"

using hwtest::TempDir;

std::string readWholeFile(const std::string& hostPath);
bool hostExists(const std::string& hostPath);
std::vector<std::string> hostListing(const std::string& hostDir);

// Collects Platform warnings while alive, then restores the default hook.
class WarningCatcher
{
public:
   WarningCatcher();
   ~WarningCatcher();
   WarningCatcher(const WarningCatcher&) = delete;
   WarningCatcher& operator=(const WarningCatcher&) = delete;

   std::vector<std::string> take();
};

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv
{
public:
   ScopedEnv(const char* name, const char* value); // value null: unset
   ~ScopedEnv();
   ScopedEnv(const ScopedEnv&) = delete;
   ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
   std::string mName;
   bool mHad;
   std::string mOld;
};
