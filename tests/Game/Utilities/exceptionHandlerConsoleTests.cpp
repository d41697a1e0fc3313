/*
 * Runs the console function kvgBuildExceptionHandler against settings loaded from a temporary game
 * folder, then checks the flags of the live handler. Load writes one settings file and returns the
 * GameApp that read it; the script call takes no arguments, so the tests keep that app in a local
 * while the script runs. Without an app the call leaves the handler as it was.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Game/Utilities/exceptionHandler.h"
#include "engine/platform/platformDialogs.h"
#include "src/gameApp.h"
#include "tests/src/scriptTestSupport.h"
#include "tests/src/srcTestSupport.h"

namespace {

using KVG::ExceptionHandler;

class BuildFromScript : public ::testing::Test
{
protected:
   void SetUp() override
   {
      Platform::clearMessageBoxLog();
      dir.makeDir("assets");
      dir.makeDir("assets/xml");
   }

   // A game folder holding one settings file, loaded completely.
   std::unique_ptr<KVG::GameApp> Load(const char* text)
   {
      dir.writeFile("assets/xml/application.xml", text);
      auto app = std::make_unique<KVG::GameApp>("assets/xml", "", dir.path().c_str());
      // The count is taken once before loading, and i <= n makes one call more than it: a count of
      // 1 gives two calls.
      for (int i = 0, n = app->GetLoadCount(); i <= n; ++i)
         app->LoadNextXML();
      return app;
   }

   // Members are destroyed in reverse, so the handler goes first, while the temporary folder is
   // still the working directory.
   hwtest::TempDir dir;
   hwtest::ScopedWorkingDir cwd{dir.path()};
   hwtest::ScriptConsole console;
   std::unique_ptr<ExceptionHandler> handler = std::make_unique<ExceptionHandler>();
};

TEST_F(BuildFromScript, TakesTheFinalBlock)
{
   const auto app = Load("<application><exceptionhandler>"
                         "<base reporterrors=\"1\" logonclose=\"1\"/>"
                         "<final _extends=\"application/exceptionhandler/base\" reporterrors=\"0\""
                         " reportwarnings=\"true\" logduringruntime=\"1\"/>"
                         "</exceptionhandler></application>");
   EXPECT_EQ(console.Run("kvgBuildExceptionHandler();"), "");
   EXPECT_FALSE(handler->GetReportErrors()); // its own value wins over the inherited one
   EXPECT_TRUE(handler->GetReportWarnings());
   EXPECT_TRUE(handler->GetLogDuringRuntime());
   EXPECT_TRUE(handler->GetLogOnClose());
   // Turned off again because a handler destroyed with this flag set writes its exit log.
   handler->SetLogOnClose(false);
   EXPECT_TRUE(Platform::getMessageBoxLog().empty());
}

TEST_F(BuildFromScript, WithoutTheBlockTheHandlerStaysSilent)
{
   const auto app = Load("<application><other/></application>");
   EXPECT_EQ(console.Run("kvgBuildExceptionHandler();"), "");
   EXPECT_FALSE(handler->GetReportErrors() || handler->GetReportWarnings() ||
                handler->GetLogDuringRuntime() || handler->GetLogOnClose());
   handler->InterpretException(KVG::Exception::Create("KVG::F", "f.cpp", 1, "m", 1));
   EXPECT_TRUE(Platform::getMessageBoxLog().empty());
   EXPECT_FALSE(dir.exists("error_log.txt"));
}

TEST_F(BuildFromScript, WithoutSettingsNothingChanges)
{
   // Set to true, unlike the default, so a reset by the script call would show.
   handler->SetReportErrors(true);
   EXPECT_EQ(console.Run("kvgBuildExceptionHandler();"), "");
   EXPECT_TRUE(handler->GetReportErrors());
   const std::string out = console.Run("kvgBuildExceptionHandler(1);");
   EXPECT_NE(out.find("kvgBuildExceptionHandler: wrong number of arguments."), std::string::npos) << out;
}

} // namespace
