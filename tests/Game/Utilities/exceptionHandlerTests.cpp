/*
 * Checks how the exception handler formats a record, decides on a message box, logs while running
 * or at destruction, and loads its settings. InterpretException takes over the record it is given
 * and passes it through the box and log choices set by the flags, all of which start off. The log
 * name is relative, so each fixture test works in its own temporary directory and reads the file
 * from there. Message boxes and debug output are recorded by the platform layer and must be
 * cleared before each test. The last test uses the process's own handler in a child process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Game/Utilities/exceptionHandler.h"
#include "engine/core/memory.h"
#include "engine/platform/platformDialogs.h"
#include "src/gameApp.h"
#include "src/xmlDocument.h"
#include "src/xmlSettings.h"
#include "tests/src/srcTestSupport.h"

namespace {

using KVG::Exception;
using KVG::ExceptionHandler;

// Builds three linked records. Only the innermost has a line, a message and a code of its own; the
// two wrappers add a function and a file. The caller owns the result and must delete it or hand it
// to InterpretException.
Exception* Chain()
{
   return Exception::Wrap(
      "KVG::Outer::Run", "Game/outer.cpp",
      Exception::Wrap("KVG::Middle::Step", "Game/middle.cpp",
                      Exception::Create("KVG::Inner::Load", "Game/inner.cpp", 42, "bad data", 14)));
}

// File, line and message come from the innermost record, while the call stack reads from the
// outermost function to the innermost.
const char* const kChainText = "{\n\tKVG::Inner::Load\n\tGame/inner.cpp, Line 42\n\n\tbad data\n\n\t"
                               "Call Stack: KVG::Outer::Run->KVG::Middle::Step->KVG::Inner::Load\n}\n";

// Every test runs in a fresh working directory with a handler of its own.
class Handler : public ::testing::Test
{
protected:
   void SetUp() override
   {
      Platform::clearMessageBoxLog();
      Platform::clearDebugOutputLog();
   }

   std::string Log() const { return dir.readFile("error_log.txt"); }

   // The order matters: cwd needs dir's path, and the handler, declared last, is destroyed first,
   // so an exit log still lands in dir.
   hwtest::TempDir dir;
   hwtest::ScopedWorkingDir cwd{dir.path()};
   std::unique_ptr<ExceptionHandler> handler = std::make_unique<ExceptionHandler>();
};

TEST_F(Handler, IsTheSingletonWhileItLives)
{
   EXPECT_EQ(ExceptionHandler::GetInstance(), handler.get());
   ExceptionHandler* const outer = handler.get();
   {
      // Constructing a second handler makes it the instance, and its destruction gives the place
      // back to the outer one.
      ExceptionHandler inner;
      EXPECT_EQ(ExceptionHandler::GetInstance(), &inner);
   }
   EXPECT_EQ(ExceptionHandler::GetInstance(), outer);
   EXPECT_FALSE(handler->GetLogDuringRuntime() || handler->GetLogOnClose() || handler->GetReportErrors() ||
                handler->GetReportWarnings());
   EXPECT_EQ(handler->GetLogFileName(), "error_log.txt");
}

TEST_F(Handler, ErrorStringLayout)
{
   // GetErrorString only reads the chain, so the test still has to delete it.
   Exception* const chain = Chain();
   EXPECT_EQ(handler->GetErrorString(chain), kChainText);
   delete chain;
   try {
      handler->GetErrorString(nullptr);
      FAIL() << "no exception";
   } catch (Exception* e) {
      // Records are thrown as pointers, so whoever catches one owns it and deletes it below.
      EXPECT_EQ(e->GetMessage(), "The exception was NULL. Cannot create an error string.");
      EXPECT_EQ(e->GetFunction(), "KVG::ExceptionHandler::GetErrorString");
      EXPECT_EQ(e->GetCode(), 1);
      delete e;
   }
}

TEST_F(Handler, MessageBoxRule)
{
   struct Case
   {
      S32 code;
      bool errors, warnings;
      const char* caption; // null: no box
   };
   // The table probes the edges of the code ranges: 1 and 17 are errors, 19 and 250 are warnings,
   // and 18, 0 and -4 give no box even with both flags on. Code 17 with only warnings enabled
   // shows that an error is not shown as a warning instead.
   const Case cases[] = {
      {1, true, false, "Error"},    {17, true, false, "Error"}, {17, false, true, nullptr},
      {18, true, true, nullptr},    {0, true, true, nullptr},   {-4, true, true, nullptr},
      {19, false, true, "Warning"}, {19, true, false, nullptr}, {250, false, true, "Warning"},
      {2, false, false, nullptr},
   };
   for (const Case& c : cases) {
      Platform::clearMessageBoxLog();
      handler->SetReportErrors(c.errors);
      handler->SetReportWarnings(c.warnings);
      // Each round needs a new record because the handler consumes the one it is given.
      handler->InterpretException(Exception::Create("KVG::F", "f.cpp", 3, "m", c.code));
      const std::vector<Platform::MessageBoxRecord> boxes = Platform::getMessageBoxLog();
      if (!c.caption) {
         EXPECT_TRUE(boxes.empty()) << c.code;
         continue;
      }
      ASSERT_EQ(boxes.size(), 1u) << c.code;
      EXPECT_EQ(boxes[0].caption, c.caption) << c.code;
      EXPECT_EQ(boxes[0].buttons, Platform::MBOk);
      EXPECT_EQ(boxes[0].text, "{\n\tKVG::F\n\tf.cpp, Line 3\n\n\tm\n\n\tCall Stack: KVG::F\n}\n");
   }
   EXPECT_FALSE(dir.exists("error_log.txt"));
}

TEST_F(Handler, SilentUntilConfigured)
{
   // Taken before Chain allocates, so an equal count afterwards means all three records and their
   // strings were freed, although nothing was shown or logged.
   const std::size_t before = Memory::getStats().liveAllocations;
   handler->InterpretException(Chain());
   EXPECT_EQ(Memory::getStats().liveAllocations, before); // deleted
   EXPECT_EQ(handler->GetPendingCount(), 0);
   EXPECT_TRUE(Platform::getMessageBoxLog().empty());
   EXPECT_FALSE(dir.exists("error_log.txt"));
}

TEST_F(Handler, RuntimeLogStartsFreshThenAppends)
{
   // The first append of a handler clears the file, so this old text must be gone. Each entry is a
   // newline, the error text and another newline; the single space stands in front of the first
   // entry only.
   dir.writeFile("error_log.txt", "from an earlier run");
   handler->SetLogDuringRuntime(true);
   handler->InterpretException(Chain());
   EXPECT_EQ(Log(), std::string(" \n") + kChainText + "\n");
   handler->InterpretException(Exception::Create("KVG::Second", "s.cpp", 9, "again", 19));
   EXPECT_EQ(Log(), std::string(" \n") + kChainText + "\n" +
                       "\n{\n\tKVG::Second\n\ts.cpp, Line 9\n\n\tagain\n\n\tCall Stack: KVG::Second\n}\n\n");
   EXPECT_EQ(handler->GetAppendCount(), 2);
}

TEST_F(Handler, ExitLogWithNothingToReport)
{
   handler->SetLogOnClose(true);
   // Destroying the handler writes the log. With no pending records it writes this fixed sentence
   // rather than leaving the file out.
   handler.reset();
   EXPECT_EQ(Log(), "This application is as flawless as the number 42.");
}

TEST_F(Handler, ExitLogKeepsArrivalOrder)
{
   handler->SetLogOnClose(true);
   handler->InterpretException(Exception::Create("KVG::First", "a.cpp", 1, "one", 3));
   handler->InterpretException(Exception::Create("KVG::Second", "b.cpp", 2, "two", 20));
   // With logging on close, records are held in memory until destruction, so two are pending and
   // no file exists yet.
   EXPECT_EQ(handler->GetPendingCount(), 2);
   EXPECT_FALSE(dir.exists("error_log.txt"));
   handler.reset();
   EXPECT_EQ(Log(), "\n{\n\tKVG::First\n\ta.cpp, Line 1\n\n\tone\n\n\tCall Stack: KVG::First\n}\n\n"
                    "\n{\n\tKVG::Second\n\tb.cpp, Line 2\n\n\ttwo\n\n\tCall Stack: KVG::Second\n}\n\n");
}

TEST_F(Handler, NullRecordIsReportedAsOne)
{
   handler->SetReportErrors(true);
   handler->SetLogDuringRuntime(true);
   // The handler makes a record of its own in place of the null one, and that record takes the
   // normal route: an error box and a log entry naming InterpretException.
   handler->InterpretException(nullptr);
   const std::vector<Platform::MessageBoxRecord> boxes = Platform::getMessageBoxLog();
   ASSERT_EQ(boxes.size(), 1u);
   EXPECT_EQ(boxes[0].caption, "Error");
   EXPECT_NE(boxes[0].text.find("A thrown exception was NULL. Cannot be interpreted."), std::string::npos);
   EXPECT_NE(Log().find("KVG::ExceptionHandler::InterpretException"), std::string::npos);
}

TEST_F(Handler, UnwritableLogIsReportedWithoutEndlessRetries)
{
   dir.makeDir("error_log.txt"); // a folder: the log cannot be opened
   handler->SetLogDuringRuntime(true);
   handler->SetReportErrors(true);
   handler->InterpretException(Chain());
   const std::vector<Platform::MessageBoxRecord> boxes = Platform::getMessageBoxLog();
   // The record's own box, then the log's failure, once.
   ASSERT_EQ(boxes.size(), 2u);
   EXPECT_EQ(boxes[0].text, kChainText);
   EXPECT_NE(boxes[1].text.find("Cannot open error_log.txt to log exceptions."), std::string::npos);
   // The stack shows where it fails: the first append has to clear the log, and that is the step
   // that cannot open the file.
   EXPECT_NE(boxes[1].text.find("KVG::ExceptionHandler::AppendToLog->KVG::ExceptionHandler::ClearLog"),
             std::string::npos);
   // The failure must also reach the debug output, which does not depend on the log file or on the
   // report flags.
   bool told = false;
   for (const std::string& line : Platform::getDebugOutputLog())
      told |= line.find("Cannot open error_log.txt") != std::string::npos;
   EXPECT_TRUE(told);

   // The next failure tries again, and fails the same bounded way.
   handler->InterpretException(Exception::Create("KVG::F", "f.cpp", 1, "m", 1));
   // Two boxes came from the first failure and two more from this one: the record itself and the
   // log error. A retry inside the handler would raise the count above 4.
   EXPECT_EQ(Platform::getMessageBoxLog().size(), 4u);
}

TEST_F(Handler, LogOperationsRefuseNull)
{
   try {
      // Called directly, the log operations throw to the caller, unlike InterpretException, which
      // reports the failure itself.
      handler->AppendToLog(nullptr);
      FAIL() << "no exception";
   } catch (Exception* e) {
      EXPECT_EQ(e->GetMessage(), "The supplied exception was NULL. Cannot append to the log file.");
      EXPECT_EQ(e->GetCode(), 1);
      delete e;
   }
   handler->SetLogFileName("missing-folder/log.txt");
   try {
      handler->WriteLog();
      FAIL() << "no exception";
   } catch (Exception* e) {
      EXPECT_EQ(e->GetMessage(), "Cannot open missing-folder/log.txt to log exceptions.");
      EXPECT_EQ(e->GetCode(), 10);
      EXPECT_EQ(e->GetFunction(), "KVG::ExceptionHandler::WriteLog");
      delete e;
   }
}

TEST_F(Handler, SettingsFromTheSampleContent)
{
   // Reads the settings file in the source tree's content folder, so a change to the handler block
   // there must be matched in the expectations below.
   KVG::GameApp app("assets/xml", "", (std::string(HW_SOURCE_DIR) + "/content").c_str());
   for (int i = 0, n = app.GetLoadCount(); i <= n; ++i)
      app.LoadNextXML();
   handler->LoadSettings();
   EXPECT_TRUE(handler->GetLogDuringRuntime());
   EXPECT_FALSE(handler->GetLogOnClose());
   EXPECT_FALSE(handler->GetReportErrors());
   EXPECT_FALSE(handler->GetReportWarnings());
   EXPECT_TRUE(Platform::getMessageBoxLog().empty());
}

TEST_F(Handler, SettingsKeepWhatIsMissing)
{
   hwtest::RecordingHandler alerts;
   // LoadSettings takes no argument but sees what is added to this local object, so it has to stay
   // alive through both calls.
   KVG::XMLSettings settings(&alerts, nullptr);
   // Differs from the default, so a load that reset missing values to false would be noticed.
   handler->SetReportWarnings(true);
   handler->LoadSettings(); // no block at all
   EXPECT_TRUE(handler->GetReportWarnings());

   // The value is given here as a child element with the word true, a form that has to work as
   // well as an attribute.
   const std::string text = "<application><exceptionhandler><final><logonclose>true</logonclose>"
                            "</final></exceptionhandler></application>";
   KVG::XMLDocument document;
   KVG::StuffFilePtr stream = KVG::OpenMemory(text.data(), S32(text.size()));
   document.Load("t.xml", stream.get(), &alerts);
   settings.AddTopElement(document.TakeTopNode());
   handler->LoadSettings();
   EXPECT_TRUE(handler->GetLogOnClose());
   EXPECT_TRUE(handler->GetReportWarnings()); // not named: unchanged
   EXPECT_FALSE(handler->GetLogDuringRuntime());
   EXPECT_TRUE(alerts.alerts.empty());
   // Keeps the fixture's handler from writing an exit log when it is destroyed.
   handler->SetLogOnClose(false);
}

} // namespace

namespace {

// The process's own handler at exit: a log that cannot be written is still reported, and
// the process ends normally.
TEST(ProcessHandler, ExitLogFailureIsReportedAtProcessEnd)
{
   // In this style the child runs the test binary afresh up to this test, rather than going on
   // from a bare fork.
   GTEST_FLAG_SET(death_test_style, "threadsafe");
   // The block runs in the child, so its changes to the handler do not reach later tests. The
   // pattern is matched against the child's error output, and exit code 0 shows that the failed
   // log did not disturb the shutdown started by std::exit.
   EXPECT_EXIT(
      {
         ExceptionHandler* const handler = ExceptionHandler::GetInstance();
         handler->SetLogFileName("no-such-folder/error_log.txt");
         handler->SetLogOnClose(true);
         handler->SetReportErrors(true);
         handler->InterpretException(Exception::Create("KVG::F", "f.cpp", 1, "kept", 1));
         std::exit(0);
      },
      ::testing::ExitedWithCode(0), "Error: .*Cannot open no-such-folder/error_log.txt to log exceptions\\.");
}

} // namespace
