// The game's hooks in the main loop: the world tick's order and times, pause and waiting,
// exceptions out of the managers, the shutdown order, the entry script, versions, constants.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/console/console.h"
#include "engine/console/scriptFunction.h"
#include "engine/game/demoGame.h"
#include "engine/game/gameConstants.h"
#include "engine/game/gameHooks.h"
#include "engine/game/main.h"
#include "engine/game/processList.h"
#include "engine/platform/platform.h"
#include "engine/scene/sceneGraph.h"
#include "engine/sim/simBase.h"

#include "Game/AI/AI_IManager.h"
#include "Game/AI/Combat/AI_ICombatManager.h"
#include "Game/AI/Reactionary/AI_IStimulusList.h"
#include "Game/Message/ms_imsgrouter.h"
#include "Game/Profiles/pf_iprofileman.h"
#include "Game/Task/tk_itaskmanager.h"
#include "Game/Utilities/exception.h"
#include "Game/Utilities/exceptionHandler.h"
#include "Game/World/Command/cs_icmdmanager.h"
#include "Game/World/Disasters/ds_itrainman.h"
#include "Game/World/ObjectSystem/os_iobjectdatabase.h"
#include "Game/World/ObjectSystem/os_iobjectman.h"
#include "Game/World/Timer/os_itimerman.h"
#include "tests/support/tempDir.h"

namespace {

//------------------------------------------------------------------------------------------
// Recording stand-ins for the managers: every call is written to one log, in call order.

struct CallLog
{
   // An entry is the bare call name, or the name, a space and the value for calls that get a time.
   std::vector<std::string> calls;
   std::string throwAt; // the call that throws a game exception
   std::string waitAt;  // the call that switches waiting on
};

CallLog& callLog()
{
   static CallLog log;
   return log;
}

// Compares with the bare call name, without a time value. Waiting is switched on before the throw
// is considered, so one call could do both.
void failIfAsked(const char* call)
{
   if (callLog().waitAt == call)
      Game::waiting = true;
   if (callLog().throwAt != call)
      return;
   throw KVG::Exception::Create("Test::FailingManager", "tests/engine/game/gameMainTests", __LINE__,
                                "the manager failed", 3);
}

// The entry is written first, so a call that throws is still the last one in the log.
void record(const char* call)
{
   callLog().calls.push_back(call);
   failIfAsked(call);
}

// %g prints six significant digits at most, which turns the float nearest to 0.04 into the text
// "0.04" and a whole 40 into "40". The tests can therefore compare strings.
void record(const char* call, F32 value)
{
   char text[96];
   std::snprintf(text, sizeof(text), "%s %g", call, double(value));
   callLog().calls.push_back(text);
   failIfAsked(call);
}

struct RecordingRouter : KVG::IMsgRouter
{
   void ProcessQueue() override { record("router"); }
   void Shutdown() override { record("router.shutdown"); }
};
struct RecordingObjectMan : KVG::IObjectMan
{
   void Update(F32 s) override { record("objects", s); }
};
// Called twice in a world tick, once to update and once near the end, so its calls have separate
// names.
struct RecordingDatabase : KVG::IObjectDatabase
{
   void Update(F32 s) override { record("database", s); }
   void PostUpdate() override { record("database.post"); }
   void Clear() override { record("database.clear"); }
};
struct RecordingTasks : KVG::ITaskManager
{
   void Update(F32 ms) override { record("tasks", ms); }
   void Shutdown() override { record("tasks.shutdown"); }
   // Leaves no entry; it is no part of the orders checked here.
   void ActivateKVTask(U32, bool) override {}
};
struct RecordingCommands : KVG::ICmdManager
{
   void Update(F32 ms) override { record("commands", ms); }
   void Shutdown() override { record("commands.shutdown"); }
};
struct RecordingAI : KVG::IAIMan
{
   void Update(F32 s) override { record("ai", s); }
   void ClearAll() override { record("ai.clearAll"); }
   void Destroy() override { record("ai.destroy"); }
};
struct RecordingCombat : KVG::ICombatMan
{
   void Update(F32 s) override { record("combat", s); }
   void Destroy() override { record("combat.destroy"); }
};
struct RecordingStimuli : KVG::IAIStimulusList
{
   void Update(F32 s) override { record("stimuli", s); }
};
struct RecordingTrains : KVG::ITrainMan
{
   void Update(F32 s) override { record("trains", s); }
};
// Last in the world tick, and the one manager that waiting leaves out.
struct RecordingTimers : KVG::ITimerMan
{
   void Update(F32 ms) override { record("timers", ms); }
};
struct RecordingProfiles : KVG::IProfileMan
{
   void ReleaseProfiles() override { record("profiles.release"); }
};

// A script function whose body is C++, to see where "onExit" runs among the managers.
class RecordingScript : public ScriptFunction
{
public:
   // Keeps the pointer and not a copy of the text, so the name has to outlive the function object;
   // the tests pass a literal.
   explicit RecordingScript(const char* call) : mCall(call) {}
   const char* call(Namespace::Entry*, SimObject*, S32, const char**) override
   {
      // Goes through record, so this function could also be chosen to throw or to switch waiting
      // on.
      record(mCall);
      return "";
   }
   S32 getParamCount() const override { return 0; }

private:
   const char* mCall;
};

//------------------------------------------------------------------------------------------

class GameMainTest : public ::testing::Test
{
protected:
   void SetUp() override
   {
      // The console comes first, since the tests evaluate scripts and define functions in it.
      Con::init();
      // Clears what an earlier test logged and the triggers it set.
      callLog() = CallLog();
      // The managers are reached through installed pointers, here to members of the fixture, so
      // each test works with its own set.
      KVG::IMsgRouter::Install(&mRouter);
      KVG::IObjectMan::Install(&mObjects);
      KVG::IObjectDatabase::Install(&mDatabase);
      KVG::ITaskManager::Install(&mTasks);
      KVG::ICmdManager::Install(&mCommands);
      KVG::IAIMan::Install(&mAI);
      KVG::ICombatMan::Install(&mCombat);
      KVG::IAIStimulusList::Install(&mStimuli);
      KVG::ITrainMan::Install(&mTrains);
      KVG::ITimerMan::Install(&mTimers);
      KVG::IProfileMan::Install(&mProfiles);
      // Reported records show up as message boxes.
      KVG::ExceptionHandler::GetInstance()->Reset();
      KVG::ExceptionHandler::GetInstance()->SetReportErrors(true);
      // Emptied so that the counts of reported records cover this test alone.
      Platform::clearMessageBoxLog();
   }

   void TearDown() override
   {
      KVG::IMsgRouter::Install(nullptr);
      KVG::IObjectMan::Install(nullptr);
      KVG::IObjectDatabase::Install(nullptr);
      KVG::ITaskManager::Install(nullptr);
      KVG::ICmdManager::Install(nullptr);
      KVG::IAIMan::Install(nullptr);
      KVG::ICombatMan::Install(nullptr);
      KVG::IAIStimulusList::Install(nullptr);
      KVG::ITrainMan::Install(nullptr);
      KVG::ITimerMan::Install(nullptr);
      KVG::IProfileMan::Install(nullptr);
      KVG::ExceptionHandler::GetInstance()->Reset();
      // These are globals that tests change from C++ or through script; left as they are, a pause
      // or a scale would carry over into the next test.
      Game::pauseCounter = 0;
      Game::waiting = false;
      Game::timeScale = 1.0f;
      Game::timeAdvance = 0;
      Con::shutdown();
   }

   static const std::vector<std::string>& calls() { return callLog().calls; }

   // The value the named call received in its one frame ("" when it was not called).
   static std::string valueOf(const std::string& call)
   {
      // rfind from position 0 is a test for a prefix. The added space keeps "database" from
      // matching "database.post": "database 0.04" gives "0.04". A call logged without a value also
      // comes back as "".
      for (const std::string& c : calls())
         if (c.rfind(call + " ", 0) == 0)
            return c.substr(call.size() + 1);
      return "";
   }

   // The texts of the reported records, oldest first.
   static std::vector<std::string> reported()
   {
      // Caption and text are joined with a colon, so a record shown in a box titled "Error" begins
      // with "Error: ".
      std::vector<std::string> texts;
      for (const Platform::MessageBoxRecord& box : Platform::getMessageBoxLog())
         texts.push_back(box.caption + ": " + box.text);
      return texts;
   }

   static bool contains(const std::string& text, const char* part)
   {
      return text.find(part) != std::string::npos;
   }

   RecordingRouter mRouter;
   RecordingObjectMan mObjects;
   RecordingDatabase mDatabase;
   RecordingTasks mTasks;
   RecordingCommands mCommands;
   RecordingAI mAI;
   RecordingCombat mCombat;
   RecordingStimuli mStimuli;
   RecordingTrains mTrains;
   RecordingTimers mTimers;
   RecordingProfiles mProfiles;
};

//------------------------------------------------------------------------------------------
// World tick

TEST_F(GameMainTest, TheWorldTickRunsEveryManagerOnceInItsOrderWithMillisecondsOrSeconds)
{
   // Called directly, without the loop, so the 40 ms arrive unscaled.
   Game::getHooks().worldTick(40.0f);
   // 40 ms reach the tasks, commands and timers as 40, the others that take a time as 40 / 1000 =
   // 0.04 seconds. The database's second call follows the trains, and the timers close the tick.
   const std::vector<std::string> expected = {
      "router",      "objects 0.04", "database 0.04", "tasks 40",      "commands 40", "ai 0.04",
      "combat 0.04", "stimuli 0.04", "trains 0.04",   "database.post", "timers 40",
   };
   EXPECT_EQ(calls(), expected);
}

// One time event and the milliseconds expected from it, as the text that the log would hold.
struct DeltaCase
{
   const char* what;
   U32 elapsedMs;
   F32 timeScale;
   S32 timeAdvance;
   const char* tickMs; // what the tasks receive
};

class GameMainDeltaTest : public GameMainTest, public ::testing::WithParamInterface<DeltaCase>
{};

TEST_P(GameMainDeltaTest, TheTimeEventGivesTheWorldTickTheScaledCappedOrFixedDelta)
{
   const DeltaCase& c = GetParam();
   Game::timeScale = c.timeScale;
   Game::timeAdvance = c.timeAdvance;
   DemoGame game;
   // Runs a whole frame, so the value has passed through the loop and the hook before it is
   // logged.
   game.processTimeEvent(c.elapsedMs);
   // The tasks are the probe because they get milliseconds, so the delta can be read without a
   // conversion.
   EXPECT_EQ(valueOf("tasks"), c.tickMs) << c.what;
}

// 5000 is cut to 1024 and doubled to 2048; 33 at 0.5 is 16.5, cut to 16. In the short frame 3 ms
// at 0.25 would come to less than one millisecond, but the fixed 40 takes its place.
INSTANTIATE_TEST_SUITE_P(
   Deltas, GameMainDeltaTest,
   ::testing::Values(DeltaCase{"elapsed is capped at 1024 before the scale", 5000, 2.0f, 0, "2048"},
                     DeltaCase{"the product is truncated toward zero", 33, 0.5f, 0, "16"},
                     DeltaCase{"timeAdvance replaces the scaled time", 5000, 2.0f, 40, "40"},
                     DeltaCase{"timeAdvance holds for a short frame too", 3, 0.25f, 40, "40"},
                     DeltaCase{"a negative scale gives no time", 100, -1.0f, 0, "0"},
                     DeltaCase{"a NaN scale gives no time", 100, std::numeric_limits<F32>::quiet_NaN(), 0,
                               "0"},
                     DeltaCase{"a negative timeAdvance gives no time", 100, 1.0f, -5, "0"}));

//------------------------------------------------------------------------------------------
// Pause and waiting

struct PauseCase
{
   // A sequence of script calls, run in one go on a counter that starts at 0.
   const char* script;
   S32 counter;
};

class GameMainPauseTest : public GameMainTest, public ::testing::WithParamInterface<PauseCase>
{};

TEST_P(GameMainPauseTest, ThePauseCounterNestsThroughTheStackCalls)
{
   Con::evaluate(GetParam().script);
   // The script text doubles as the label of a failing case.
   EXPECT_EQ(Game::pauseCounter, GetParam().counter) << GetParam().script;
}

// The stack calls count up and down and stop at 0, so an extra unpause has no effect. kvgPause
// sets the counter to 1 instead of adding: after two stack pauses it leaves 1, and one unpause
// then reaches 0. kvgUnpause drops straight to 0 from any depth used here.
INSTANTIATE_TEST_SUITE_P(
   Pauses, GameMainPauseTest,
   ::testing::Values(
      PauseCase{"kvgStackPause(); kvgStackPause(); kvgStackUnpause();", 1},
      PauseCase{"kvgStackPause(); kvgStackPause(); kvgStackUnpause(); kvgStackUnpause();", 0},
      PauseCase{"kvgStackPause(); kvgStackPause(); kvgStackUnpause(); kvgStackUnpause(); kvgStackUnpause();",
                0},
      PauseCase{"kvgStackPause(); kvgStackPause(); kvgPause();", 1},
      PauseCase{"kvgStackPause(); kvgStackPause(); kvgPause(); kvgStackUnpause();", 0},
      PauseCase{"kvgStackPause(); kvgStackPause(); kvgStackPause(); kvgUnpause();", 0},
      PauseCase{"kvgPause(); kvgPause();", 1}));

TEST_F(GameMainTest, WaitingIsAFlagOfItsOwn)
{
   // Sets both kinds of stop, then lifts one: ending the wait must leave the pause counter at 1.
   Con::evaluate("kvgStartWaiting(); kvgStackPause();");
   EXPECT_TRUE(Game::waiting);
   Con::evaluate("kvgStopWaiting();");
   EXPECT_FALSE(Game::waiting);
   EXPECT_EQ(Game::pauseCounter, 1);
}

TEST_F(GameMainTest, PausedTheTimersStillRunWithZeroMilliseconds)
{
   Con::evaluate("kvgPause();");
   DemoGame game;
   game.processTimeEvent(100);
   // Paused managers are still called, with a time of zero, so work that does not depend on time
   // goes on.
   EXPECT_EQ(valueOf("objects"), "0");
   EXPECT_EQ(valueOf("timers"), "0");
   // Eleven entries are a complete tick: ten managers, with the database called twice.
   EXPECT_EQ(calls().size(), 11u);
}

TEST_F(GameMainTest, WaitingTheTimersDoNotRunButTheOthersRunWithZero)
{
   // Waiting also turns the time into zero, although the pause counter stays at 0.
   Con::evaluate("kvgStartWaiting();");
   DemoGame game;
   game.processTimeEvent(100);
   EXPECT_EQ(valueOf("objects"), "0");
   EXPECT_EQ(valueOf("ai"), "0");
   EXPECT_EQ(valueOf("tasks"), "0");
   // An empty text means that the timers were not called, unlike the "0" they get in a pause.
   EXPECT_EQ(valueOf("timers"), "");
   EXPECT_EQ(calls().back(), "database.post");
}

TEST_F(GameMainTest, WaitingSwitchedOnDuringTheTickSkipsThatTicksTimers)
{
   // The flag goes up inside the trains' update, the last one before database.post.
   callLog().waitAt = "trains";
   Game::getHooks().worldTick(40.0f);
   // The time was settled when the tick began, so the trains still get 0.04. The timers are
   // skipped all the same, which shows that the flag is read again just before them.
   EXPECT_EQ(valueOf("trains"), "0.04");
   EXPECT_EQ(calls().back(), "database.post");
}

//------------------------------------------------------------------------------------------
// Exceptions

TEST_F(GameMainTest, AnExceptionFromTheObjectManagerEndsThatFramesTickButNotTheFrame)
{
   callLog().throwAt = "objects";
   DemoGame game;
   // Taken as baselines, since the check is how far the two clocks move in this frame.
   const U64 serverTimeBefore = gServerProcessList.getTime();
   const SimTime simTimeBefore = Sim::getCurrentTime();
   game.processTimeEvent(64);

   // The throwing call is logged and nothing after it: the exception leaves the tick as a whole,
   // not just one manager.
   EXPECT_EQ(calls(), (std::vector<std::string>{"router", "objects 0.064"}));
   // The engine's part of the frame ran with the same delta.
   EXPECT_EQ(gServerProcessList.getTime() - serverTimeBefore, 64u);
   EXPECT_EQ(Sim::getCurrentTime() - simTimeBefore, 64u);

   const std::vector<std::string> texts = reported();
   ASSERT_EQ(texts.size(), 1u);
   // One failure gives one record, with its text in braces after the caption.
   EXPECT_TRUE(contains(texts[0], "Error: {"));
   EXPECT_TRUE(contains(texts[0], "the manager failed"));
   // The stack runs from the step that caught the exception to the function named when it was
   // thrown.
   EXPECT_TRUE(contains(texts[0], "Call Stack: DemoGame::processTimeEvent->Test::FailingManager\n"))
      << texts[0];

   // The next frame runs the whole tick again.
   callLog() = CallLog();
   game.processTimeEvent(64);
   EXPECT_EQ(calls().size(), 11u);
}

//------------------------------------------------------------------------------------------
// Shutdown

TEST_F(GameMainTest, ShutdownClearsTheManagersInItsOrderAroundOnExit)
{
   // Defines onExit as a console function with a C++ body, so its call falls into the same log as
   // the managers.
   Con::defineScriptFunction(nullptr, "onExit", new RecordingScript("onExit"), nullptr);
   Game::getHooks().shutdownGame();
   // The AI is cleared before the script's onExit runs, the database after it, so the script still
   // finds the objects there.
   const std::vector<std::string> expected = {
      "ai.clearAll",    "onExit",           "database.clear",  "ai.destroy",     "commands.shutdown",
      "tasks.shutdown", "profiles.release", "router.shutdown", "combat.destroy",
   };
   EXPECT_EQ(calls(), expected);
   EXPECT_EQ(GameMain::getGameApp(), nullptr);
}

TEST_F(GameMainTest, AnExceptionDuringTheClearsSkipsTheRestButNotTheShutdown)
{
   // Gives the shutdown two scene graphs to release, so the null checks below show that it got
   // that far.
   SceneGraph::createGlobals();
   callLog().throwAt = "commands.shutdown";
   Game::getHooks().shutdownGame();
   // No onExit is defined here, hence no entry for it. The tasks, profiles, router and combat
   // manager come after the throwing call and are skipped.
   const std::vector<std::string> expected = {
      "ai.clearAll",
      "database.clear",
      "ai.destroy",
      "commands.shutdown",
   };
   EXPECT_EQ(calls(), expected);
   // The steps after the clears still ran.
   EXPECT_EQ(gClientSceneGraph, nullptr);
   EXPECT_EQ(gServerSceneGraph, nullptr);
   const std::vector<std::string> texts = reported();
   ASSERT_EQ(texts.size(), 1u);
   // Shutdown guards its steps under its own name, so the stack starts there and not at the frame.
   EXPECT_TRUE(contains(texts[0], "Call Stack: shutdownGame->Test::FailingManager\n")) << texts[0];
}

TEST_F(GameMainTest, AFailingFirstClearDoesNotStopTheShutdown)
{
   callLog().throwAt = "ai.clearAll";
   Game::getHooks().shutdownGame();
   // The first clear is guarded apart from the rest, so the others run after it fails. Without
   // onExit that makes eight entries, the failing one included.
   EXPECT_EQ(calls().size(), 8u);
   EXPECT_EQ(calls().back(), "combat.destroy");
   EXPECT_EQ(reported().size(), 1u);
}

TEST_F(GameMainTest, AnExceptionOfAnotherKindBecomesARecordOfTheGuardedStep)
{
   // make_exception_ptr wraps the error without a throw, in the form in which the loop's guards
   // pass on what they caught.
   Game::reportException("ProcessList::advanceServerTime", "engine/game/processList",
                         std::make_exception_ptr(std::runtime_error("tick failed")));
   const std::vector<std::string> texts = reported();
   ASSERT_EQ(texts.size(), 1u);
   // A standard exception has no place of origin, so the record names the guarded step and its
   // file, with -1 as the line.
   EXPECT_TRUE(contains(texts[0], "\tProcessList::advanceServerTime\n\tengine/game/processList, Line -1"))
      << texts[0];
   EXPECT_TRUE(contains(texts[0], "tick failed"));
}

TEST_F(GameMainTest, AGameExceptionOutOfAConsoleFunctionReachesTheHandler)
{
   // The lambda needs its written return type, as a body that just throws would be deduced to
   // return void. The argument counts include the function's name, so 1 and 1 mean a call without
   // arguments.
   Con::addCommand(
      "failingNative",
      [](SimObject*, S32, const char**) -> const char* {
         throw KVG::Exception::Create("Test::Native", "tests/engine/game/gameMainTests", 1, "native failed",
                                      2);
      },
      "failingNative()", 1, 1);
   // The exception does not come out of evaluate: the call yields an empty string and the failure
   // goes to the handler as a record.
   EXPECT_STREQ(Con::evaluate("return failingNative();"), "");
   const std::vector<std::string> texts = reported();
   ASSERT_EQ(texts.size(), 1u);
   EXPECT_TRUE(contains(texts[0], "native failed"));
   // Checks the end of the stack alone, so the outer entries that the console adds do not matter.
   EXPECT_TRUE(contains(texts[0], "->Test::Native\n")) << texts[0];
}

//------------------------------------------------------------------------------------------
// Entry script

class GameMainEntryTest : public GameMainTest
{
protected:
   void SetUp() override
   {
      // The base goes first, so the console and the managers are in place before the directory
      // changes.
      GameMainTest::SetUp();
      // "main.cs" is looked for in the working directory first.
      mFolder = mTemp.path();
      // Kept because the working directory belongs to the whole process and has to be given back
      // for later tests.
      mPreviousDirectory = Platform::getCurrentDirectory();
      ASSERT_TRUE(Platform::setCurrentDirectory(mFolder.c_str()));
   }
   void TearDown() override
   {
      // Leaves the temporary folder before the fixture's members, mTemp among them, are destroyed.
      Platform::setCurrentDirectory(mPreviousDirectory.c_str());
      GameMainTest::TearDown();
   }
   // Creates a file in the test's folder and returns its full path. The stream is a temporary that
   // closes at the end of its statement, so the file is complete when the path is handed back.
   std::string write(const char* name, const char* text)
   {
      const std::string path = mFolder + "/" + name;
      std::ofstream(path, std::ios::binary) << text;
      return path;
   }
   hwtest::TempDir mTemp;
   std::string mFolder;
   std::string mPreviousDirectory;
};

TEST_F(GameMainEntryTest, TheFirstArgumentRunsWhenItOpensAndIsNotEmptyElseMainCs)
{
   write("main.cs", "$ran = \"main\";");
   const std::string mainCs = "main.cs";
   // Held in named strings because the cases store c_str() pointers, which are valid only as long
   // as these strings live.
   const std::string other = write("other.cs", "$ran = \"other\";");
   const std::string empty = write("empty.cs", "");
   const std::string missing = mFolder + "/missing.cs";

   struct Case
   {
      std::vector<const char*> argv;
      std::string expected;
   };
   // The program's name comes first and is not considered. An argument that is empty, missing on
   // disk, an empty file or a folder falls back to main.cs, and the choice is returned as given,
   // without a full path for main.cs.
   const Case cases[] = {
      {{"harnwick"}, mainCs},
      {{"harnwick", other.c_str()}, other},
      {{"harnwick", ""}, mainCs},
      {{"harnwick", missing.c_str()}, mainCs},
      {{"harnwick", empty.c_str()}, mainCs},
      {{"harnwick", mFolder.c_str()}, mainCs}, // a folder does not open as a script
   };
   for (const Case& c : cases)
      EXPECT_EQ(GameMain::chooseEntryScript(S32(c.argv.size()), c.argv.data()), c.expected)
         << (c.argv.size() > 1 ? c.argv[1] : "(no argument)");
}

TEST_F(GameMainEntryTest, InitGameRunsTheScriptAfterTheConstants)
{
   // The script reads a constant and calls a version function, so its result shows that both were
   // there before it ran.
   const std::string script =
      write("start.cs", "$seen = $TypeMasks::SpawnPointObjectType SPC getVersionString();");
   const char* argv[] = {"harnwick", script.c_str()};
   ASSERT_TRUE(Game::getHooks().initGame(2, argv));
   // SPC joins with a space: 4194304 is the constant's value and the rest is the version string.
   EXPECT_STREQ(Con::getVariable("seen"), "4194304 Harnwick 2 0.0");
   // A successful start leaves the game app, the two named objects and both scene graphs in place.
   EXPECT_NE(GameMain::getGameApp(), nullptr);
   EXPECT_NE(Sim::findObject("GlobalActionMap"), nullptr);
   EXPECT_NE(Sim::findObject("MaterialPropertyMap"), nullptr);
   EXPECT_NE(gClientSceneGraph, nullptr);
   EXPECT_NE(gServerSceneGraph, nullptr);
   // Called by the test itself, because TearDown does not undo initGame.
   Game::getHooks().shutdownGame();
   EXPECT_EQ(GameMain::getGameApp(), nullptr);
   EXPECT_EQ(gClientSceneGraph, nullptr);
}

TEST_F(GameMainEntryTest, WithoutMainCsInitGameFailsWithTheOpenFailureText)
{
   const char* argv[] = {"harnwick"};
   // No script was written to the folder, so the fallback main.cs cannot be opened either.
   EXPECT_FALSE(Game::getHooks().initGame(1, argv));
   // The tests' folder has no game data either, which is an alert of its own.
   std::vector<Platform::MessageBoxRecord> boxes;
   for (const Platform::MessageBoxRecord& box : Platform::getMessageBoxLog())
      if (box.caption != "Alert")
         boxes.push_back(box);
   // Once the alerts are sorted out, exactly one box must remain. This is an ASSERT because its
   // entry is read next.
   ASSERT_EQ(boxes.size(), 1u);
   EXPECT_EQ(boxes[0].caption, "Error");
   EXPECT_EQ(boxes[0].text, "Failed to open \"main.cs\".");
   // Follows the failed start as well, so what initGame had already set up is taken down.
   Game::getHooks().shutdownGame();
}

// The program itself, run in a folder of its own: no argument runs the folder's main.cs.
TEST_F(GameMainEntryTest, TheProgramRunsMainCsOfItsWorkingFolderWithTheGamesFunctions)
{
   // The script prints the versions and a constant, runs the demo's startup script from the source
   // folder, defines onExit and quits, so the program ends by itself.
   write("main.cs", "echo(getVersionString() SPC getVersionNumber() SPC $Disaster::None);\n"
                    "exec(\"" HW_SOURCE_DIR "/content/demo/startup.cs\");\n"
                    "function onExit() { echo(\"bye\"); }\n"
                    "quit();\n");
   // popen's child inherits the working directory, which SetUp moved to the temporary folder.
   // Error output is dropped so that only standard output is compared.
   const std::string command = std::string(HW_BUILD_DIR) + "/harnwick 2>/dev/null";
   std::FILE* pipe = popen(command.c_str(), "r");
   ASSERT_NE(pipe, nullptr);
   std::string out;
   char buf[256];
   size_t n;
   // Reads to the end of the output before closing the pipe; the program may print more than one
   // buffer holds.
   while ((n = std::fread(buf, 1, sizeof(buf), pipe)) > 0)
      out.append(buf, n);
   // A status of 0 means that the program exited normally with code 0.
   EXPECT_EQ(pclose(pipe), 0);
   // rfind from 0 checks that the output begins with this line: version string, version number and
   // the value of $Disaster::None.
   EXPECT_EQ(out.rfind("Harnwick 2 0.0 1500 9\n", 0), 0u) << out;
   EXPECT_TRUE(contains(out, "Startup: one pause let go, still paused\n")) << out;
   // Printed by onExit, which shows that quit() goes through the regular shutdown.
   EXPECT_TRUE(contains(out, "\nbye\n")) << out;
}

//------------------------------------------------------------------------------------------
// Versions and constants

TEST_F(GameMainTest, TheVersionFunctionsAnswerTheGamesVersion)
{
   EXPECT_STREQ(Con::evaluate("return getVersionString();"), "Harnwick 2 0.0");
   EXPECT_STREQ(Con::evaluate("return getVersionNumber();"), "1500");
   EXPECT_STREQ(Con::evaluate("return getBuildString();"), "Release");
   EXPECT_STREQ(Con::evaluate("return isDebugBuild();"), "0");
   // The text changes with each build, so just the " at " between its parts is looked for.
   EXPECT_NE(std::string(Con::evaluate("return getCompileTimeString();")).find(" at "), std::string::npos);
}

TEST_F(GameMainTest, TheConstantsReadFromScriptWithTheirValues)
{
   // Registered by hand, since this fixture does not run initGame.
   GameConstants::registerAll();
   struct Case
   {
      const char* expression;
      const char* value;
   };
   // The type masks are single bits, 2^22, 2^18 and 2^25 for the first three, and the default is
   // 0, with no bit set. Scripts can rely on these numbers, so a change in the C++ enums must show
   // up here.
   const Case cases[] = {
      {"$TypeMasks::SpawnPointObjectType", "4194304"},
      {"$TypeMasks::CliffObjectType", "262144"},
      {"$TypeMasks::WalkingObjectType", "33554432"},
      {"$TypeMasks::DefaultObjectType", "0"},
      {"$Disaster::None", "9"},
      {"$Texture::Road", "2"},
      {"$Texture::Construction", "4"},
      {"$DisasterStack::Push", "1"},
      {"$BitmapPos::LEFT", "7"},
   };
   // Evaluated as a script expression, so the name is resolved the way a script would do it.
   for (const Case& c : cases)
      EXPECT_STREQ(Con::evaluate((std::string("return ") + c.expression + ";").c_str()), c.value)
         << c.expression;
}

TEST(GameConstantsTable, TypeMasksComeFirstAndCliffFollowsCommand)
{
   using GameConstants::kConstants;
   EXPECT_STREQ(kConstants[0].name, "TypeMasks::DefaultObjectType");
   // Starts at 1 because the loop looks at the entry before the current one.
   for (U32 i = 1; i < GameConstants::kConstantCount; i++) {
      if (std::string(kConstants[i].name) == "TypeMasks::CliffObjectType") {
         EXPECT_STREQ(kConstants[i - 1].name, "TypeMasks::CommandObjectType");
      }
   }
   // The position is part of the check: a constant inserted anywhere before index 26 moves this
   // entry and fails the test.
   EXPECT_STREQ(kConstants[26].name, "BuildingState::NoState");
   EXPECT_STREQ(kConstants[GameConstants::kConstantCount - 1].name, "DisasterStack::None");
}

} // namespace
