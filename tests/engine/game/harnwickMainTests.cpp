// The program as a whole: `harnwick script.cs` runs the script, then frames until the script
// calls quit().

#include <gtest/gtest.h>

#include "engine/gfx/gBitmap.h"
#include "tests/support/programRun.h"
#include "tests/support/tempDir.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using hwtest::ProgramRun;
using hwtest::runCommand;

// Only standard output comes back, as standard error is thrown away. A program that hangs is ended
// by timeout after a minute, which gives status 124 and not the status a test expects.
ProgramRun runProgram(const std::string& args)
{
   return runCommand("timeout 60 " + std::string(HW_BUILD_DIR) + "/harnwick " + args + " 2>/dev/null");
}

// The expected lines appear in this order (the game's start-up may print lines of its own).
bool hasLinesInOrder(const std::string& out, const std::vector<std::string>& lines)
{
   std::size_t from = 0;
   for (const std::string& line : lines) {
      const std::size_t at = out.find(line + "\n", from);
      // A match has to start the output or follow a newline, so the tail of a longer line does not
      // count as the line.
      if (at == std::string::npos || (at > 0 && out[at - 1] != '\n'))
         return false;
      from = at + line.size() + 1;
   }
   return true;
}

std::string writeTemp(const std::string& text)
{
   return hwtest::writeTempScript(text);
}

} // namespace

TEST(HarnwickMain, RunsTheNamedScriptUntilItQuits)
{
   // The last echo shows how the command line reaches the script: the program, the script, -frames
   // and 5 make argc 4, with argv2 and argv3 holding the last two.
   const std::string script = writeTemp("echo(\"one\");\nfor (%i = 0; %i < 2; %i++) echo(\"line\" SPC %i);\n"
                                        "echo($Game::argc SPC $Game::argv2 SPC $Game::argv3);\nquit();\n");
   const ProgramRun r = runProgram(script + " -frames 5");
   // Deleted as soon as the run is over, so a failed check does not leave the file behind.
   std::remove(script.c_str());
   EXPECT_EQ(r.status, 0);
   EXPECT_TRUE(hasLinesInOrder(r.out, {"one", "line 0", "line 1", "4 -frames 5"})) << r.out;
}

TEST(HarnwickMain, ScheduledEventsFireInOrderBeforeTheProgramEnds)
{
   // The events are scheduled latest first, apart from the 2000 ms one, so the order of the output
   // must come from their times and not from the order of the calls. Each note prints the
   // simulation time since $start, which has to equal the requested delay exactly.
   const std::string script = writeTemp("function note(%what) { echo(%what SPC (getSimTime() - $start)); }\n"
                                        "$start = getSimTime();\n"
                                        "schedule(1000, 0, \"eval\", \"note(last); quit();\");\n"
                                        "schedule(100, 0, note, third);\n"
                                        "schedule(32, 0, note, second);\n"
                                        "schedule(0, 0, note, first);\n"
                                        "schedule(2000, 0, note, never);\n");
   const ProgramRun r = runProgram(script);
   std::remove(script.c_str());
   EXPECT_EQ(r.status, 0);
   EXPECT_TRUE(hasLinesInOrder(r.out, {"first 0", "second 32", "third 100", "last 1000"})) << r.out;
   // The event at 1000 ms quits, so the one due at 2000 ms must not run.
   EXPECT_EQ(r.out.find("never"), std::string::npos);
}

TEST(HarnwickMain, ABrokenScriptIsReportedAndTheProgramGoesOn)
{
   const std::string broken = writeTemp("echo(\"x\"\n");
   const std::string script = writeTemp("exec(\"" + broken + "\");\necho(\"after\");\nquit();\n");
   const ProgramRun r = runProgram(script);
   std::remove(broken.c_str());
   std::remove(script.c_str());
   EXPECT_EQ(r.status, 0);
   EXPECT_NE(r.out.find("Line: 2 - Syntax error."), std::string::npos) << r.out;
   // A file that does not parse runs none of its statements, so "x" stays unprinted, while the
   // script that called exec carries on to "after".
   EXPECT_FALSE(hasLinesInOrder(r.out, {"x"}));
   EXPECT_TRUE(hasLinesInOrder(r.out, {"after"}));
}

TEST(HarnwickMain, WithoutAnEntryScriptTheProgramSaysSoAndEnds)
{
   // The program is copied to an empty folder, so no main.cs lies beside it or in the folder it is
   // started from.
   const hwtest::TempDir tmp;
   const std::string& dir = tmp.path();
   const std::string exe = dir + "/harnwick";
   // Without the copy the run below would fail for another reason, so the test stops here.
   ASSERT_EQ(runCommand("cp " + std::string(HW_BUILD_DIR) + "/harnwick " + exe).status, 0);
   // Run from that folder too: the entry script may also be looked for in the working folder.
   const ProgramRun r = runCommand("cd " + dir + " && timeout 60 ./harnwick 2>&1");
   EXPECT_EQ(r.status, 1);
   EXPECT_NE(r.out.find("Failed to open \"main.cs\"."), std::string::npos) << r.out;
   EXPECT_NE(r.out.find("Failed to initialize game, shutting down."), std::string::npos) << r.out;
}

TEST(HarnwickMain, AFailedStartUpEndsWithAFailureStatusAndSaysWhy)
{
   struct Case
   {
      const char* what;
      std::string script;
      const char* reason;
   };
   // Start-up can fail in two ways: the entry script itself does not parse, or it parses and then
   // execs a file that does not exist. Both must end with status 1 and their own reason in the
   // output.
   const Case cases[] = {
      {"a syntax error in the entry script", "function onExit() { echo(\"closed\"); }\nif (1 {\n",
       "did not run"},
      {"a missing file it execs",
       "function onExit() { echo(\"closed\"); }\nexec(\"/nonexistent/demo.cs\");\n", "did not load"},
   };
   for (const Case& c : cases) {
      const std::string script = writeTemp(c.script);
      // Before, both idled for ever and the minute's timeout ended them (status 124).
      const ProgramRun r =
         runCommand("timeout 60 " + std::string(HW_BUILD_DIR) + "/harnwick " + script + " 2>&1");
      std::remove(script.c_str());
      EXPECT_EQ(r.status, 1) << c.what << "\n" << r.out;
      EXPECT_NE(r.out.find(c.reason), std::string::npos) << c.what << "\n" << r.out;
      EXPECT_NE(r.out.find("Failed to initialize game, shutting down."), std::string::npos) << c.what;
   }
}

TEST(HarnwickMain, SigtermAndSigintEndTheGameThroughTheNormalShutdown)
{
   // onExit is the witness of a normal shutdown: its "closed" appears only if the script's exit
   // function was run. "ready" tells the shell below that the script has been executed.
   const std::string script =
      writeTemp("function onExit() { echo(\"closed\"); }\necho(\"ready\");\n"); // never quits
   for (const char* signal : {"TERM", "INT"}) {
      // A new folder for each signal, so that "ready" from the TERM run cannot end the wait of the
      // INT run early.
      const hwtest::TempDir tmp;
      const std::string log = tmp.at("out.txt");
      // sh gives a background job an ignored SIGINT: the game must install its own handler.
      // A game still running ten seconds after the signal is killed, and the test fails.
      const std::string waitReady =
         "for i in $(seq 1 600); do grep -q ready " + log + " && break; sleep 0.1; done";
      // kill -0 sends no signal and only asks whether the process exists; 100 rounds of 0.1 s make
      // up the ten seconds.
      const std::string waitEnd =
         "for i in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done";
      // The game runs in the background with its output in the log file, and the shell waits for
      // "ready" for up to 600 x 0.1 s = 60 s before it sends the signal. The final wait collects
      // the game's exit status, and echo puts it on the shell's own output. A game that had to be
      // killed gives 137 there, so "status 0" is not found.
      const ProgramRun r =
         runCommand(std::string(HW_BUILD_DIR) + "/harnwick " + script + " >" + log + " 2>&1 & pid=$!; " +
                    waitReady + "; kill -" + signal + " $pid; " + waitEnd +
                    "; kill -KILL $pid 2>/dev/null; wait $pid; echo \"status $?\"");
      // Two outputs are checked: the log file holds what the game printed, r.out holds the shell's
      // status line.
      const std::string out = tmp.readFile("out.txt");
      EXPECT_NE(out.find("closed"), std::string::npos) << signal << "\n" << out;
      EXPECT_NE(r.out.find("status 0"), std::string::npos) << signal << "\n" << r.out;
   }
   std::remove(script.c_str());
}

// The staged sample settlement is the README's main job: it runs every demonstration and ends by
// itself, or after the frames it is given.
TEST(HarnwickMain, TheSampleSettlementRunsToItsEnd)
{
   const std::string build = HW_BUILD_DIR;
   // main.cs is a relative path, so the run has to start in the build folder. Standard error is
   // merged in, which lets the fault check below see messages from either stream.
   const ProgramRun full = runCommand("cd " + build + " && timeout 60 ./harnwick main.cs 2>&1");
   EXPECT_EQ(full.status, 0);
   EXPECT_TRUE(hasLinesInOrder(full.out, {"Harnwick sample settlement", "Settings: loaded 8 files",
                                          "Town ledger: TownLedger holds 120 gold",
                                          "Startup: Harnwick 2 0.0 (version 1500, Release build)",
                                          "Net: before the first packet the ghost index is -1",
                                          "Scene: a ray over the roofs hits nothing",
                                          "World: the terrain block is Terrain, a TerrainBlock",
                                          "Loop: last event at 1000 ms", "Harnwick: the settlement closes"}))
      << full.out;
   // Checked in a pass of its own: the settler's lines must keep their order among themselves, but
   // may fall anywhere between the lines of the first list.
   EXPECT_TRUE(hasLinesInOrder(full.out, {"AI: Settler Bram enters WalkTo toward Woodcutter's Hut",
                                          "AI: Settler Bram enters Work at Woodcutter's Hut",
                                          "AI: Settler Bram enters Eat at Harnwick Inn",
                                          "AI: Settler Bram enters Idle and looks around"}))
      << full.out;
   // Script errors do not stop the program, so status 0 alone would not reveal them; the output is
   // searched for their messages too.
   for (const char* fault : {"Missing file", "Syntax error", "Unknown command", "Unable to find"})
      EXPECT_EQ(full.out.find(fault), std::string::npos) << fault << "\n" << full.out;

   // Three frames are too few to reach the loop's last event at 1000 ms, yet the closing line must
   // still be printed, as the frame limit also ends in the normal way.
   const ProgramRun counted = runCommand("cd " + build + " && timeout 60 ./harnwick main.cs -frames 3 2>&1");
   EXPECT_EQ(counted.status, 0);
   EXPECT_TRUE(
      hasLinesInOrder(counted.out, {"Harnwick sample settlement", "Harnwick: the settlement closes"}));
   EXPECT_EQ(counted.out.find("Loop: last event"), std::string::npos) << counted.out;
}

TEST(HarnwickMain, ScreenshotDrawsOffscreenAndWritesTheLastFrame)
{
   // The empty script only supplies an unused temporary name. It is deleted at once, and the
   // screenshot takes that name with .png added.
   const std::string stub = hwtest::writeTempScript("");
   const std::string shot = stub + ".png";
   std::remove(stub.c_str());
   // A red control of 800 x 600 fills the canvas. stop() schedules itself again 1 ms later until
   // its counter reaches the limit, so frames are drawn before the program quits.
   const std::string script =
      writeTemp("new GuiControlProfile(Red) { opaque = true; fillColor = \"255 0 0 255\"; };"
                "new GuiControl(Screen) { profile = Red; extent = \"800 600\"; };"
                "createCanvas(\"test\"); Canvas.setContent(Screen); echo(\"mode\" SPC $Canvas::mode);"
                "function stop() { if ($n++ >= 3) quit(); else schedule(1, 0, stop); } stop();\n");
   const ProgramRun r = runProgram(script + " -screenshot " + shot);
   std::remove(script.c_str());
   EXPECT_EQ(r.status, 0);
   EXPECT_TRUE(hasLinesInOrder(r.out, {"mode offscreen", "Screenshot written to " + shot})) << r.out;
   GBitmap bitmap;
   // The size and the pixel below mean nothing unless the file was read.
   ASSERT_TRUE(bitmap.readFile(shot.c_str()));
   std::remove(shot.c_str());
   EXPECT_EQ(bitmap.getWidth(), 800u);
   ColorI c;
   // The middle of an 800 x 600 picture; finding the profile's fill colour there shows that the
   // control was really drawn.
   bitmap.getColor(400, 300, c);
   EXPECT_EQ(c, ColorI(255, 0, 0));
}

TEST(HarnwickMain, HeadlessByDefaultAndAWindowFallsBackWithoutADisplay)
{
   // One script serves both runs, so the mode can differ only through the option and the
   // environment. It is deleted after the second run.
   const std::string script =
      writeTemp("createCanvas(\"test\"); echo(\"mode\" SPC $Canvas::mode); quit();\n");
   const ProgramRun headless = runProgram(script);
   EXPECT_EQ(headless.status, 0);
   EXPECT_TRUE(hasLinesInOrder(headless.out, {"mode headless"})) << headless.out;
   // Both display variables are taken out of the environment, so no window can open even when the
   // test is started from a desktop. The program must still end with status 0.
   const ProgramRun windowed =
      runCommand("env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 " + std::string(HW_BUILD_DIR) + "/harnwick " +
                 script + " -window 2>/dev/null");
   std::remove(script.c_str());
   EXPECT_EQ(windowed.status, 0);
   EXPECT_TRUE(hasLinesInOrder(windowed.out, {"mode offscreen"})) << windowed.out;
}
