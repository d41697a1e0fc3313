// Scripts that push the interpreter to its limits: endless eval and exec nesting, very long
// flat expressions, and objects that delete themselves while they are being made.

#include <gtest/gtest.h>

#include <new>
#include <string>

#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/sim/simBase.h"
#include "engine/sim/simSet.h"
#include "languageTestSupport.h"

using languageTest::capturedText;
using languageTest::LanguageFixture;

namespace {

class LanguageLimits : public LanguageFixture
{};

TEST_F(LanguageLimits, AnObjectThatDeletesItselfInOnAddIsNotMade)
{
   const std::string out = run(R"(
      function Fleeting::onAdd(%this) { %this.delete(); }
      %id = new ScriptObject(Gone) { class = "Fleeting"; };
      echo("[" @ %id @ "]" SPC isObject(Gone));
      new SimSet(Holder) { new ScriptObject(GoneToo) { class = "Fleeting"; }; };
      echo(Holder.getCount() SPC isObject(GoneToo));
   )");
   EXPECT_NE(out.find("[0] 0\n0 0"), std::string::npos) << out;
   // It refused to exist; that is not a registration fault.
   EXPECT_EQ(out.find("Register object failed"), std::string::npos) << out;
}

TEST_F(LanguageLimits, EndlessEvalNestingStopsAtTheCallDepthLimit)
{
   const std::string out = run(R"(
      $s = "eval($s);";
      eval($s);
      echo("still here");
   )");
   EXPECT_NE(out.find("still here"), std::string::npos) << out;
   EXPECT_NE(out.find("nested deeper than"), std::string::npos) << out;
}

TEST_F(LanguageLimits, AFileThatExecsItselfStopsAtTheCallDepthLimit)
{
   const std::string self = writeScript("self.cs", "");
   const std::string text = "exec(\"" + self + "\");\n";
   writeScript("self.cs", text.c_str());
   const std::string out = run(("exec(\"" + self + "\"); echo(\"still here\");").c_str());
   EXPECT_NE(out.find("still here"), std::string::npos) << out;
   EXPECT_NE(out.find("nested deeper than"), std::string::npos) << out;
}

TEST_F(LanguageLimits, LongFlatChainsEvaluate)
{
   std::string sum = "echo(1";
   for (int i = 1; i < 50000; i++)
      sum += " + 1";
   sum += ");";
   EXPECT_EQ(run(sum.c_str()), "50000");

   std::string joined = "echo(strlen(\"a\"";
   for (int i = 1; i < 200000; i++)
      joined += " @ \"a\"";
   joined += "));";
   EXPECT_EQ(run(joined.c_str()), "200000");
}

} // namespace

// Stands for any allocation of the interpreter that fails: a real one large enough to fail
// would take the machine's memory first.
ConsoleFunction(limitTestAllocate, void, 1, 1, "limitTestAllocate() fails to allocate.")
{
   throw std::bad_alloc();
}

namespace {

TEST_F(LanguageLimits, RunningOutOfMemoryIsSaidOnTheConsole)
{
   const std::string out = run("limitTestAllocate(); echo(\"after\");");
   EXPECT_NE(out.find("limitTestAllocate: out of memory."), std::string::npos) << out;
}

} // namespace
