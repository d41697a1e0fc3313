/*
 * Collects console output in one list shared by the whole test program. SetUp empties it and adds
 * the consumer once the console is up, and TearDown removes the consumer before shutting the
 * console down. Scripts run in between leave their lines there.
 */
#include "languageTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace languageTest {

namespace {

void capture(Con::LogLevel, const char* line)
{
   capturedLines().push_back(line ? line : "");
}

} // namespace

std::vector<std::string>& capturedLines()
{
   static std::vector<std::string> lines;
   return lines;
}

std::string capturedText()
{
   std::string out;
   for (const std::string& l : capturedLines()) {
      if (!out.empty())
         out += '\n';
      out += l;
   }
   return out;
}

void LanguageFixture::SetUp()
{
   Con::init();
   capturedLines().clear();
   Con::addConsumer(&capture);
}

void LanguageFixture::TearDown()
{
   Con::removeConsumer(&capture);
   Con::shutdown();
   mDir.reset();
}

std::string LanguageFixture::run(const char* text)
{
   // Drops the lines of earlier runs in the same test, so the result covers this script alone.
   capturedLines().clear();
   Con::evaluate(text, false, "row.cs");
   return capturedText();
}

std::string LanguageFixture::writeScript(const char* name, const char* text)
{
   if (!mDir)
      mDir = std::make_unique<hwtest::TempDir>();
   const std::string path = mDir->at(name);
   std::FILE* f = std::fopen(path.c_str(), "wb");
   EXPECT_NE(f, nullptr) << path;
   if (f) {
      std::fputs(text, f);
      std::fclose(f);
   }
   return path;
}

} // namespace languageTest
