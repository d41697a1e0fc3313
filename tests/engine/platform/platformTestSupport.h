#pragma once
// Fresh temporary folders, small file helpers and a warning catcher for the platform tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A folder made by mkdtemp, canonical (so it compares with getcwd), removed with its contents.
class TempDir
{
public:
   TempDir();
   ~TempDir();
   TempDir(const TempDir&) = delete;
   TempDir& operator=(const TempDir&) = delete;

   const std::string& path() const { return mPath; }
   // path() + "/" + relative
   std::string at(const std::string& relative) const;
   void makeDir(const std::string& relative) const;
   void writeFile(const std::string& relative, const std::string& contents) const;

private:
   std::string mPath;
};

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
