#pragma once
// Message boxes, debug output and the quit request. Text is narrow (UTF-8; other
// bytes print as Latin-1).

#include <string>
#include <vector>

namespace Platform {

enum MBButtons
{
   MBOk,
   MBOkCancel,
   MBRetryCancel,
   MBYesNo,
   MBYesNoCancel,
};

enum MBIcons
{
   MIconNone,
   MIconInformation,
   MIconWarning,
   MIconStop,
   MIconQuestion,
};

enum MBReturn
{
   MROk,
   MRCancel,
   MRRetry,
   MRYes,
   MRNo,
};

// Prints "caption: text" to standard error and to the console hook, and records it. With a
// window hook installed (a window exists) that hook shows the dialog and gives the answer.
// Headless it returns at once with the choice that goes on safely: OK where there is one,
// else Cancel, else No.
MBReturn messageBox(const char* caption, const char* text, MBButtons buttons = MBOk,
                    MBIcons icon = MIconNone);

typedef void (*ConsolePrintHook)(const char* line);
typedef MBReturn (*WindowedMessageBoxHook)(const char* caption, const char* text, MBButtons buttons,
                                           MBIcons icon);
void setConsolePrintHook(ConsolePrintHook hook);
void setWindowedMessageBoxHook(WindowedMessageBoxHook hook);

struct MessageBoxRecord
{
   std::string caption;
   std::string text;
   MBButtons buttons = MBOk;
   MBIcons icon = MIconNone;
};
// The latest message boxes, oldest first (the log keeps a bounded number).
std::vector<MessageBoxRecord> getMessageBoxLog();
void clearMessageBoxLog();

// To standard error and a log tests read (bounded, oldest first).
void outputDebugString(const char* text);
std::vector<std::string> getDebugOutputLog();
void clearDebugOutputLog();

// Asks the main loop to end: sets the flag and calls the quit hook when one is installed.
typedef void (*QuitHook)();
void postQuitMessage();
void setQuitHook(QuitHook hook);
bool isQuitRequested();
void clearQuitRequest();
// SIGINT and SIGTERM request the quit instead of killing the process; a second one of the same
// kills it as usual.
void quitOnTerminationSignals();

} // namespace Platform
