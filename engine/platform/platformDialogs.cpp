/*
 * Shows message boxes, collects debug output and holds the quit request, with hooks through which
 * a console, a window or a main loop can join in. A message goes to standard error, the console
 * hook and the log before a window hook may answer it. One mutex guards both logs, while the hooks
 * and the quit flag are atomics that need no lock.
 */
#include "engine/platform/platformDialogs.h"

#include <signal.h>

#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>

#include "engine/platform/platformText.h"

namespace Platform {

namespace {

// The logs exist for tests; the bound keeps a long session from growing them without end.
constexpr size_t kMaxLogEntries = 1000;

std::atomic<ConsolePrintHook> gConsolePrintHook{nullptr};
std::atomic<WindowedMessageBoxHook> gWindowedMessageBoxHook{nullptr};
std::atomic<QuitHook> gQuitHook{nullptr};
std::atomic<bool> gQuitRequested{false};

struct Logs
{
   std::mutex mutex;
   std::deque<MessageBoxRecord> messageBoxes;
   std::deque<std::string> debugOutput;
};

// Never destroyed: static destructors (the exception handler's exit log) may still show a
// message box or write debug output.
Logs& logs()
{
   // Initialising a local static is thread-safe, so two threads making the first call still share
   // one instance.
   static Logs* const instance = new Logs();
   return *instance;
}

// Takes the log mutex itself, so a caller must not already hold it: std::mutex is not recursive.
// With 1000 entries stored, the oldest leaves before the new one enters, and the size stays at
// 1000.
template <typename T> void appendBounded(std::deque<T>& log, T entry)
{
   std::lock_guard<std::mutex> guard(logs().mutex);
   if (log.size() >= kMaxLogEntries)
      log.pop_front();
   log.push_back(std::move(entry));
}

void printToStandardError(const std::string& narrow)
{
   const std::string host = narrowToUtf8(narrow);
   std::fprintf(stderr, "%s\n", host.c_str());
}

MBReturn headlessAnswer(MBButtons buttons)
{
   switch (buttons) {
   case MBOk:
   case MBOkCancel: return MROk;
   case MBRetryCancel:
   case MBYesNoCancel: return MRCancel;
   case MBYesNo: return MRNo;
   }
   // Reached only with a value that none of the cases names.
   return MROk;
}

} // namespace

MBReturn messageBox(const char* caption, const char* text, MBButtons buttons, MBIcons icon)
{
   const std::string captionText(narrowView(caption));
   const std::string bodyText(narrowView(text));
   const std::string line = captionText + ": " + bodyText;
   printToStandardError(line);
   // Loaded once into a local, so a hook cleared by another thread cannot turn null between the
   // test and the call.
   if (const ConsolePrintHook console = gConsolePrintHook.load())
      console(line.c_str());
   // The lock is released again before the window hook runs, so a dialog that logs or opens
   // another box does not deadlock.
   appendBounded(logs().messageBoxes, MessageBoxRecord{captionText, bodyText, buttons, icon});
   if (const WindowedMessageBoxHook window = gWindowedMessageBoxHook.load())
      return window(captionText.c_str(), bodyText.c_str(), buttons, icon);
   return headlessAnswer(buttons);
}

void setConsolePrintHook(ConsolePrintHook hook)
{
   gConsolePrintHook.store(hook);
}

void setWindowedMessageBoxHook(WindowedMessageBoxHook hook)
{
   gWindowedMessageBoxHook.store(hook);
}

std::vector<MessageBoxRecord> getMessageBoxLog()
{
   // Held while the entries are copied; the caller gets a snapshot that later messages do not
   // change.
   std::lock_guard<std::mutex> guard(logs().mutex);
   return std::vector<MessageBoxRecord>(logs().messageBoxes.begin(), logs().messageBoxes.end());
}

void clearMessageBoxLog()
{
   std::lock_guard<std::mutex> guard(logs().mutex);
   logs().messageBoxes.clear();
}

void outputDebugString(const char* text)
{
   std::string line(narrowView(text));
   // Windows callers end their lines themselves; keep one line per call here.
   while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
      line.pop_back();
   printToStandardError(line);
   appendBounded(logs().debugOutput, std::move(line));
}

std::vector<std::string> getDebugOutputLog()
{
   std::lock_guard<std::mutex> guard(logs().mutex);
   return std::vector<std::string>(logs().debugOutput.begin(), logs().debugOutput.end());
}

void clearDebugOutputLog()
{
   std::lock_guard<std::mutex> guard(logs().mutex);
   logs().debugOutput.clear();
}

void postQuitMessage()
{
   // The flag is set before the hook runs, so a hook that asks isQuitRequested already sees true.
   gQuitRequested.store(true);
   if (const QuitHook hook = gQuitHook.load())
      hook();
}

void setQuitHook(QuitHook hook)
{
   gQuitHook.store(hook);
}

bool isQuitRequested()
{
   return gQuitRequested.load();
}

void clearQuitRequest()
{
   gQuitRequested.store(false);
}

namespace {

// Only a lock-free store: nothing else is safe inside a signal handler.
void requestQuitOnSignal(int)
{
   gQuitRequested.store(true);
}
// Stops the build where the atomic would need a lock, which a handler could wait on forever if it
// interrupted the holder.
static_assert(std::atomic<bool>::is_always_lock_free);

} // namespace

void quitOnTerminationSignals()
{
   struct sigaction action
   {};
   action.sa_handler = requestQuitOnSignal;
   sigemptyset(&action.sa_mask);
   // Restores the default action as the handler is entered, separately for each signal: SIGINT
   // followed by SIGTERM only requests the quit twice, while a second SIGINT ends the process.
   action.sa_flags = SA_RESETHAND;
   sigaction(SIGINT, &action, nullptr);
   sigaction(SIGTERM, &action, nullptr);
}

} // namespace Platform
