// The sample effects demonstration, run by the built program: the inn's window light and its
// construction dust, seen from the client.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/programRun.h"

namespace {

// Runs the built program on a temporary script that loads the demo world and its effects, then
// judges the run by its exit status and printed text alone.
TEST(EffectsContent, TheInnsDustPlaysOnTheClientAndEndsByItself)
{
   // The dust has to end before the quit scheduled at 1500 ms, or its last two lines would be
   // missing from the output.
   const std::string script = hwtest::writeTempScript("exec(\"demo/world.cs\");\n"
                                                      "exec(\"demo/effects.cs\");\n"
                                                      "function stopEffects() { quit(); }\n"
                                                      "schedule(1500, 0, stopEffects);\n");
   const hwtest::ProgramRun run = hwtest::runGame(script);
   std::remove(script.c_str());
   EXPECT_EQ(run.status, 0) << run.out;
   for (const char* line : {
           "Effects: the inn has a window light: 1, any light: 1",
           "Effects: the inn declares no \"Flood\" effect: 0",
           "Effects: the dust runs: 1; a second start adds nothing: 1",
           "Effects: the window light switches on: 1",
           "its dust plays on the client at -256 -236 5.5 with strength",
           "Effects: the dust has ended by itself; still running: 0",
           "Effects: its record is cleared: 1; any effect left: 0",
        })
      EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
   // One "Error" anywhere in the output fails the test, even when each expected line was printed.
   EXPECT_EQ(run.out.find("Error"), std::string::npos) << run.out;
}

} // namespace
