#pragma once
// The one place where the game's error records end: by its settings it shows each in a
// message box, appends it to "error_log.txt" at once, or keeps it for a log written at exit.
// Until its settings are loaded it deletes every record silently.

#include "Game/Utilities/exception.h"
#include "Game/Utilities/singleton.h"
#include "engine/core/types.h"
#include "src/kvString.h"
#include "src/list.h"

namespace KVG {

class ExceptionHandler : public Singleton<ExceptionHandler>
{
public:
   ExceptionHandler();
   ~ExceptionHandler(); // writes the exit log when logOnClose is set; never throws

   // Reads "application/exceptionhandler/final" from the settings database: the booleans
   // "reporterrors", "reportwarnings", "logduringruntime" and "logonclose". Anything missing
   // leaves the handler as it is.
   void LoadSettings();

   // Takes ownership of the record (null is reported as a record of its own).
   void InterpretException(Exception* exception);
   String GetErrorString(const Exception* exception) const;

   void AppendToLog(const Exception* exception);
   void WriteLog();
   void ClearLog();

   bool GetLogDuringRuntime() const { return logDuringRuntime; }
   bool GetLogOnClose() const { return logOnClose; }
   bool GetReportErrors() const { return reportErrors; }
   bool GetReportWarnings() const { return reportWarnings; }
   void SetLogDuringRuntime(bool flag) { logDuringRuntime = flag; }
   void SetLogOnClose(bool flag) { logOnClose = flag; }
   void SetReportErrors(bool flag) { reportErrors = flag; }
   void SetReportWarnings(bool flag) { reportWarnings = flag; }

   const String& GetLogFileName() const { return logFileName; }
   // Relative to the working directory.
   void SetLogFileName(const String& name) { logFileName = name; }
   S32 GetPendingCount() const { return pending.GetCount(); }
   S32 GetAppendCount() const { return appendCount; }
   // Back to the state of a fresh handler: flags off, nothing pending, the default log name.
   void Reset();

private:
   void ShowBox(const Exception* exception) const;
   void DeletePending();

   bool logDuringRuntime;
   bool logOnClose;
   bool reportErrors;
   bool reportWarnings;
   List pending;
   String logFileName;
   S32 appendCount;
   bool loggingFailure; // set while a failure of the log itself is being reported
};

} // namespace KVG
