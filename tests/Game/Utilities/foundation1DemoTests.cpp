// The sample script of the string table and worker additions runs as a script author
// would run it, from the game folder.

#include <gtest/gtest.h>

#include "tests/support/programRun.h"

#include <cstdio>
#include <string>

namespace {

TEST(FoundationOneDemo, PrintsWhatItShows)
{
   // The demo leaves the program running; this entry script ends it once the worker is gone.
   const std::string entry =
      hwtest::writeTempScript("exec(\"demo/foundation1.cs\");\nschedule(600, 0, quit);\n");
   const hwtest::ProgramRun run = hwtest::runGame(entry);
   std::remove(entry.c_str());
   const std::string& out = run.out;
   EXPECT_EQ(run.status, 0) << out;
   EXPECT_EQ(out, "-- String table ids --\n"
                  "\"Granary\" and \"GRANARY\" share a key: yes\n"
                  "\"Granary\" and \"Sawmill\" share a key: no\n"
                  "GrAnArY: Granary, holds 200 grain\n"
                  "SAWMILL: Sawmill, cuts 4 planks a day\n"
                  "-- Worker thread --\n"
                  "pause of 0 ms accepted: 0\n"
                  "pause of 250 ms accepted: 1\n"
                  "run function set: 1\n"
                  "alive after start: 1\n"
                  "run function changed while alive: 0\n"
                  "harvest calls made while the game ran: yes\n");
}

} // namespace
