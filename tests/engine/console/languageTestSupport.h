#pragma once
// Shared by the language tests: a console started fresh for each test and the lines it
// printed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/console/console.h"
#include "tests/support/tempDir.h"

namespace languageTest {

// Every line printed while a LanguageFixture runs, warnings and errors included.
std::vector<std::string>& capturedLines();

// The captured lines joined with '\n'.
std::string capturedText();

class LanguageFixture : public ::testing::Test
{
protected:
   void SetUp() override;
   void TearDown() override;

   // Runs text as the file "row.cs" and answers what it printed.
   std::string run(const char* text);
   // Writes a script file under a fresh temporary folder and answers its path.
   std::string writeScript(const char* name, const char* text);

private:
   std::unique_ptr<hwtest::TempDir> mDir; // made by the first script written
};

} // namespace languageTest
