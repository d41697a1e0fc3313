/*
 * Checks that ThreadObject runs script functions on a worker thread beside the main thread and
 * stops when removed or at shutdown. The ScriptWorkers fixture loads a shared script whose
 * functions count their calls in global variables, and the tests read these through Global and
 * Count. RunMainUntil keeps main-thread script running while it waits for the worker. The last
 * test runs the whole program to check that it quits properly.
 */
#include <gtest/gtest.h>

#include "tests/support/programRun.h"

#include <cstdio>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "Game/Utilities/threadObject.h"
#include "engine/console/console.h"
#include "engine/platform/platformTime.h"
#include "engine/platform/platformWorkers.h"
#include "tests/src/scriptTestSupport.h"

namespace {

// Script shared by the tests. Every call notes whether another script was running at the
// same moment, which the script lock must rule out.
const char* const kWorkerScript =
   "function enterScript() { if ($inside) $overlap++; $inside = 1; }\n"
   "function leaveScript() { $inside = 0; }\n"
   "function begin() { enterScript(); $entries++; $order = $order @ \"entry;\"; leaveScript(); }\n"
   "function tick() {\n"
   "   enterScript();\n"
   "   if ($ticks < 2) $order = $order @ \"run;\";\n"
   "   $ticks++;\n"
   "   leaveScript();\n"
   "}\n"
   "function other() { $others++; }\n";

class ScriptWorkers : public ::testing::Test
{
protected:
   ScriptWorkers() { console.Run(kWorkerScript); }
   // Workers go before the console does, as at shutdown.
   ~ScriptWorkers() override { Platform::stopAndJoinWorkers(); }

   std::string Global(const char* name)
   {
      // A worker may be changing variables at this moment. The returned string is copied before
      // the lock is released, so it stays valid afterwards.
      Con::ScriptLock lock;
      return Con::getVariable(name);
   }
   // A variable that was never set reads as an empty text and counts as 0.
   int Count(const char* name) { return std::atoi(Global(name).c_str()); }

   // Runs main-thread script until the condition holds; false if it never did.
   bool RunMainUntil(const std::function<bool()>& condition)
   {
      // Waits at least 1 ms per turn, so it gives up after 20 seconds or more. The condition runs
      // outside any script call made here, and Count takes the lock for itself.
      for (int turn = 0; turn < 20000; ++turn) {
         console.Run("enterScript(); $main++; leaveScript();");
         if (condition())
            return true;
         Platform::sleep(1);
      }
      return false;
   }

   hwtest::ScriptConsole console;
};

TEST_F(ScriptWorkers, SettingsAreCheckedAndFrozenOnceStarted)
{
   // The rows run in order on one object, so later ones depend on earlier ones. Refused settings
   // answer 0. After start the methods and the sleep time can no longer be changed, and a second
   // start has no effect.
   const struct
   {
      const char* call;
      const char* result;
   } rows[] = {
      {"W.isAlive()", "0"},
      {"W.setSleep(0)", "0"},
      {"W.setSleep(\"soon\")", "0"},
      {"W.setSleep(-5)", "0"},
      {"W.setRunMethod(\"\")", "0"},
      {"W.setEntryMethod(\"\")", "0"},
      {"W.setSleep(100000)", "1"},
      {"W.setRunMethod(\"tick\")", "1"},
      {"W.setEntryMethod(\"begin\")", "1"},
      {"W.start()", ""},
      {"W.isAlive()", "1"},
      {"W.start()", ""},
      {"W.setRunMethod(\"other\")", "0"},
      {"W.setEntryMethod(\"other\")", "0"},
      {"W.setSleep(5)", "0"},
   };
   console.Run("new ThreadObject(W);");
   for (const auto& row : rows)
      EXPECT_EQ(console.Run((std::string("echo(") + row.call + ");").c_str()), row.result) << row.call;
   ASSERT_TRUE(RunMainUntil([&] { return Count("$ticks") >= 1; }));
   // $others stays 0 because the refused change of method did not take effect, and a single entry
   // call shows that the second start made no second worker.
   EXPECT_EQ(Count("$others"), 0);
   EXPECT_EQ(Count("$entries"), 1);
}

TEST_F(ScriptWorkers, DefaultsBeforeAnythingIsSet)
{
   // Created directly in C++ and not registered with the engine, so it has its defaults but cannot
   // start.
   KVG::ThreadObject unregistered;
   EXPECT_TRUE(unregistered.HasRecord());
   EXPECT_EQ(unregistered.GetSleep(), KVG::ThreadObject::kDefaultSleepMs);
   EXPECT_EQ(unregistered.GetRunMethod(), nullptr);
   EXPECT_EQ(unregistered.GetEntryMethod(), nullptr);
   EXPECT_FALSE(unregistered.Start()); // no thread until it is added
   EXPECT_FALSE(unregistered.IsAlive());
}

TEST_F(ScriptWorkers, RunsBesideTheMainThreadAndStopsWhenRemoved)
{
   console.Run("new ThreadObject(W); W.setEntryMethod(begin); W.setRunMethod(tick);"
               "W.setSleep(1); W.start();");
   ASSERT_TRUE(RunMainUntil([&] { return Count("$ticks") >= 20; }));
   console.Run("W.delete();");
   // Read after the removal but before the join, so a call made in between would show up as a
   // higher count.
   const int ticksAtRemoval = Count("$ticks");
   Platform::stopAndJoinWorkers();
   EXPECT_EQ(Platform::getRunningWorkerCount(), 0u);

   EXPECT_EQ(Count("$ticks"), ticksAtRemoval); // no call started after the removal
   EXPECT_EQ(Count("$entries"), 1);
   EXPECT_EQ(Global("$order"), "entry;run;run;");
   EXPECT_GT(Count("$main"), 0);
   // Main-thread script ran the same enter and leave functions throughout, so any overlap with the
   // worker had a chance to be counted.
   EXPECT_EQ(Count("$overlap"), 0);
}

TEST_F(ScriptWorkers, RemovalCutsALongSleepShort)
{
   // 100000000 ms is more than 27 hours, so the test can end only if the removal wakes the worker.
   // The run function is called before the first sleep, which is why one tick arrives at once.
   console.Run("new ThreadObject(W); W.setRunMethod(tick); W.setSleep(100000000); W.start();");
   ASSERT_TRUE(RunMainUntil([&] { return Count("$ticks") == 1; }));
   console.Run("W.delete();");
   Platform::stopAndJoinWorkers(); // returns without waiting out the sleep
   EXPECT_EQ(Count("$ticks"), 1);
   EXPECT_EQ(Global("$order"), "run;"); // no entry function: it starts with the loop
}

TEST_F(ScriptWorkers, WithoutRunFunctionItOnlySleeps)
{
   console.Run("new ThreadObject(W); W.setEntryMethod(begin); W.setSleep(1); W.start();");
   ASSERT_TRUE(RunMainUntil([&] { return Count("$entries") == 1; }));
   // The worker stays alive after its entry function, even with nothing to run.
   EXPECT_EQ(console.Run("echo(W.isAlive());"), "1");
   console.Run("W.delete();");
   Platform::stopAndJoinWorkers();
   EXPECT_EQ(Count("$ticks"), 0);
   EXPECT_EQ(Count("$entries"), 1);
}

TEST_F(ScriptWorkers, ShutdownStopsAWorkerWhoseObjectStillExists)
{
   console.Run("new ThreadObject(W); W.setRunMethod(tick); W.setSleep(100000000); W.start();");
   ASSERT_TRUE(RunMainUntil([&] { return Count("$ticks") == 1; }));
   Platform::stopAndJoinWorkers();
   EXPECT_EQ(Platform::getRunningWorkerCount(), 0u);
   // The object is still there to be asked, but its thread has ended, so it is not alive.
   EXPECT_EQ(console.Run("echo(W.isAlive());"), "0");
   EXPECT_EQ(Count("$ticks"), 1);
   // The object itself goes with the console.
}

TEST_F(ScriptWorkers, AnObjectRemovedUnstartedLeavesNoWorker)
{
   // Having a run function is not enough to create a worker; that takes a call to start.
   console.Run("new ThreadObject(Idle); Idle.setRunMethod(tick); Idle.delete();");
   EXPECT_EQ(Platform::getRunningWorkerCount(), 0u);
   EXPECT_EQ(console.Run("echo(isObject(Idle));"), "0");
   EXPECT_EQ(Count("$ticks"), 0);
}

// The program started, its worker started, and the program ended at once.
TEST(ScriptWorkerProgram, QuittingRightAfterStartEndsCleanly)
{
   // Uses a separate process because quit() ends the program. The worker may be asleep or in the
   // middle of a call at that point.
   const std::string path = hwtest::writeTempScript("function spin() { $spins++; }\n"
                                                    "%w = new ThreadObject(Spinner);\n"
                                                    "%w.setRunMethod(spin); %w.setSleep(1); %w.start();\n"
                                                    "echo(\"alive\" SPC %w.isAlive());\n"
                                                    "quit();\n");
   const hwtest::ProgramRun run = hwtest::runGame(path);
   std::remove(path.c_str());
   EXPECT_EQ(run.status, 0) << run.out;
   // The whole output is compared, so any extra message during shutdown fails the test too.
   EXPECT_EQ(run.out, "alive 1\n");
}

} // namespace
