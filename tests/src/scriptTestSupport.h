#pragma once
// A console started fresh for a test, the lines it printed, and script run through it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/console/console.h"

namespace hwtest {

inline std::vector<std::string>& ScriptLines()
{
   static std::vector<std::string> lines;
   return lines;
}

class ScriptConsole
{
public:
   ScriptConsole()
   {
      Con::init();
      ScriptLines().clear();
      Con::addConsumer(&Capture);
   }
   ~ScriptConsole()
   {
      Con::removeConsumer(&Capture);
      Con::shutdown();
   }
   ScriptConsole(const ScriptConsole&) = delete;
   ScriptConsole& operator=(const ScriptConsole&) = delete;

   // Runs text as a script file; gives the lines it printed, joined by '\n'.
   std::string Run(const char* text)
   {
      ScriptLines().clear();
      Con::evaluate(text, false, "test.cs");
      std::string out;
      for (const std::string& line : ScriptLines())
         out += (out.empty() ? "" : "\n") + line;
      return out;
   }

private:
   static void Capture(Con::LogLevel, const char* line) { ScriptLines().emplace_back(line ? line : ""); }
};

} // namespace hwtest
