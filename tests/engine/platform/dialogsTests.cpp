/*
 * Checks message boxes, warnings, debug output and quit requests as seen by a caller without a
 * window. A message box is logged, printed and answered with a fixed choice, unless a window hook
 * is set to answer instead. The hooks are free functions that record into globals of this test.
 * Logs, hooks and the quit flag outlive a single test, so the fixture clears the records before
 * each one and removes the hooks after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/platformDialogs.h"
#include "engine/platform/platformWarning.h"

namespace {

using namespace Platform;

std::vector<std::string> gConsoleLines;
void recordConsole(const char* line)
{
   gConsoleLines.emplace_back(line);
}

std::vector<std::string> gWindowCaptions;
MBReturn answerRetry(const char* caption, const char*, MBButtons, MBIcons)
{
   gWindowCaptions.emplace_back(caption);
   // Differs from the headless answer to MBRetryCancel, which is MRCancel, so a test can tell
   // which side answered.
   return MRRetry;
}

int gQuitCalls = 0;
void countQuit()
{
   ++gQuitCalls;
}

class Dialogs : public ::testing::Test
{
protected:
   void SetUp() override
   {
      clearMessageBoxLog();
      clearDebugOutputLog();
      clearQuitRequest();
      gConsoleLines.clear();
      gWindowCaptions.clear();
      gQuitCalls = 0;
   }
   // A hook left in place would go on answering or recording for the tests that follow.
   void TearDown() override
   {
      setConsolePrintHook(nullptr);
      setWindowedMessageBoxHook(nullptr);
      setQuitHook(nullptr);
      clearQuitRequest();
   }
};

TEST_F(Dialogs, MessageBoxesAreRecordedAndPrinted)
{
   setConsolePrintHook(&recordConsole);
   // Called without buttons or icon, the box still answers MROk.
   EXPECT_EQ(messageBox("Notice", "Saving Profile!"), MROk);
   EXPECT_EQ(messageBox("Harnwick 2: Error", "caf\xe9", MBOk, MIconStop), MROk);
   const std::vector<MessageBoxRecord> log = getMessageBoxLog();
   ASSERT_EQ(log.size(), 2u);
   EXPECT_EQ(log[0].caption, "Notice");
   EXPECT_EQ(log[0].text, "Saving Profile!");
   EXPECT_EQ(log[1].caption, "Harnwick 2: Error");
   // The log and the console hook keep the single byte \xe9 as it was given; the conversion to
   // UTF-8 is seen on standard error.
   EXPECT_EQ(log[1].text, "caf\xe9");
   EXPECT_EQ(log[1].icon, MIconStop);
   EXPECT_EQ(gConsoleLines,
             (std::vector<std::string>{"Notice: Saving Profile!", "Harnwick 2: Error: caf\xe9"}));
   clearMessageBoxLog();
   EXPECT_TRUE(getMessageBoxLog().empty());
}

TEST_F(Dialogs, StandardErrorGetsUtf8WhateverTheNarrowBytes)
{
   ::testing::internal::CaptureStderr();
   // Valid UTF-8 passes through unchanged, while a lone \xe9 becomes \xc3\xa9. The warning mixes
   // both in one string, so the choice has to be made per sequence and not for the whole text. The
   // message box and the warning get a line end added; the debug text brings its own.
   messageBox("Alert", "H\xc3\xa5rnwick-\xe6\x9d\x91");
   outputDebugString("caf\xe9\n");
   printWarning("Warning: \xe6\x9d\x91 caf\xe9");
   EXPECT_EQ(::testing::internal::GetCapturedStderr(),
             "Alert: H\xc3\xa5rnwick-\xe6\x9d\x91\ncaf\xc3\xa9\nWarning: \xe6\x9d\x91 caf\xc3\xa9\n");
}

TEST_F(Dialogs, HeadlessAnswersGoOnSafely)
{
   struct Case
   {
      MBButtons buttons;
      MBReturn answer;
   };
   // OK is the answer where the box has it. Otherwise the box is declined: No for MBYesNo, Cancel
   // where there is a Cancel button.
   const Case cases[] = {
      {MBOk, MROk}, {MBOkCancel, MROk}, {MBRetryCancel, MRCancel}, {MBYesNo, MRNo}, {MBYesNoCancel, MRCancel},
   };
   for (const Case& c : cases)
      EXPECT_EQ(messageBox("Alert", "question", c.buttons), c.answer) << c.buttons;
}

TEST_F(Dialogs, AWindowShowsTheDialogAndAnswers)
{
   setWindowedMessageBoxHook(&answerRetry);
   EXPECT_EQ(messageBox("Network Error", "lost", MBRetryCancel, MIconWarning), MRRetry);
   EXPECT_EQ(gWindowCaptions, std::vector<std::string>{"Network Error"});
   EXPECT_EQ(getMessageBoxLog().size(), 1u); // recorded all the same
}

TEST_F(Dialogs, NullTextIsEmpty)
{
   EXPECT_EQ(messageBox(nullptr, nullptr), MROk);
   ASSERT_EQ(getMessageBoxLog().size(), 1u);
   EXPECT_EQ(getMessageBoxLog()[0].caption, "");
}

TEST_F(Dialogs, TheMessageBoxLogIsBounded)
{
   // The log keeps 1000 records and drops the oldest. Of the messages 0 to 1004, the first five (0
   // to 4) are gone, so the front is 5.
   for (int i = 0; i < 1005; ++i)
      messageBox("Warning", std::to_string(i).c_str());
   const std::vector<MessageBoxRecord> log = getMessageBoxLog();
   ASSERT_EQ(log.size(), 1000u);
   EXPECT_EQ(log.front().text, "5");
   EXPECT_EQ(log.back().text, "1004");
}

TEST_F(Dialogs, DebugOutputIsReadable)
{
   outputDebugString("removing a.zip in favor of b.zip\n");
   outputDebugString("second");
   // The log entry comes without the line end that the first call passed.
   EXPECT_EQ(getDebugOutputLog(), (std::vector<std::string>{"removing a.zip in favor of b.zip", "second"}));
   clearDebugOutputLog();
   EXPECT_TRUE(getDebugOutputLog().empty());
}

TEST_F(Dialogs, QuitSetsTheFlagAndCallsTheHook)
{
   EXPECT_FALSE(isQuitRequested());
   postQuitMessage();
   EXPECT_TRUE(isQuitRequested());
   // The first request came before a hook was set: the flag alone records it, and setting the hook
   // later does not replay it.
   EXPECT_EQ(gQuitCalls, 0);
   setQuitHook(&countQuit);
   postQuitMessage();
   EXPECT_EQ(gQuitCalls, 1);
   clearQuitRequest();
   EXPECT_FALSE(isQuitRequested());
}

} // namespace
