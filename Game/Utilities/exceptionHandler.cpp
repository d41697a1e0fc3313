/*
 * Takes in thrown error records and disposes of them by four flags. InterpretException is the
 * entry: it may show a box, then logs and deletes the record, queues it in the pending list, or
 * just deletes it. The destructor writes the queue out through WriteLog. The logging methods throw
 * wrapped records themselves, and those come back to InterpretException as new input, so
 * loggingFailure is needed to stop the log from failing in a loop.
 */
#include "Game/Utilities/exceptionHandler.h"

#include <cstdio>

#include "engine/platform/platformDialogs.h"
#include "engine/platform/platformFiles.h"
#include "src/xmlNode.h"
#include "src/xmlSettings.h"

namespace KVG {

namespace {

const char* const kFile = __FILE__;
const char* const kDefaultLogName = "error_log.txt";

// The process's handler, before the engine starts and until the process ends.
ExceptionHandler gExceptionHandler;

void ReadFlag(const XMLNode* block, const char* name, bool& flag)
{
   if (const XMLNode* const node = block->FindNode(name))
      flag = node->GetBool();
}

} // namespace

ExceptionHandler::ExceptionHandler()
   : logDuringRuntime(false), logOnClose(false), reportErrors(false), reportWarnings(false),
     logFileName(kDefaultLogName), appendCount(0), loggingFailure(false)
{
}

ExceptionHandler::~ExceptionHandler()
{
   try {
      if (logOnClose && !logFileName.IsEmpty())
         WriteLog();
   } catch (Exception* failure) {
      // An exception must not leave a destructor, so the failure is handled here. With
      // logDuringRuntime off and logOnClose on, it joins the pending list, which is why
      // DeletePending has to come afterwards.
      InterpretException(Exception::Wrap("KVG::ExceptionHandler::~ExceptionHandler", kFile, failure));
   }
   DeletePending();
}

void ExceptionHandler::Reset()
{
   logDuringRuntime = logOnClose = reportErrors = reportWarnings = false;
   DeletePending();
   logFileName = kDefaultLogName;
   appendCount = 0;
   loggingFailure = false;
}

void ExceptionHandler::DeletePending()
{
   ListIterator it(pending);
   while (it.HasNext())
      delete static_cast<Exception*>(it.Next());
   // Emptied only after the loop, since the list still holds pointers to the records just deleted.
   pending.Clear();
}

void ExceptionHandler::LoadSettings()
{
   const XMLSettings* const settings = XMLSettings::GetInstance();
   if (!settings)
      return;
   const XMLNode* const block = settings->FindNode("application/exceptionhandler");
   const XMLNode* const final = block ? block->FindNode("final") : nullptr;
   if (!final)
      return;
   ReadFlag(final, "reporterrors", reportErrors);
   ReadFlag(final, "reportwarnings", reportWarnings);
   ReadFlag(final, "logduringruntime", logDuringRuntime);
   ReadFlag(final, "logonclose", logOnClose);
}

String ExceptionHandler::GetErrorString(const Exception* exception) const
{
   if (!exception)
      throw Exception::Create("KVG::ExceptionHandler::GetErrorString", kFile, __LINE__,
                              "The exception was NULL. Cannot create an error string.", kInvalidArgument);
   // The place and the message come from the innermost record, where the error arose; the call
   // stack starts at the outermost one passed in.
   return String("{\n\t") + exception->GetInnerFunction() + "\n\t" + exception->GetInnerFile() + ", Line " +
          exception->GetInnerLine() + "\n\n\t" + exception->GetInnerMessage() +
          "\n\n\tCall Stack: " + exception->GetCallStack() + "\n}\n";
}

void ExceptionHandler::ShowBox(const Exception* exception) const
{
   // Wrap copies the code outwards, so the outermost record has the severity of the original
   // error. Code 17 counts as an error and 19 as a warning; 18, 0 and negative codes show no box.
   const S32 code = exception->GetCode();
   const bool isError = code > 0 && code < kNotConfigured;
   const bool isWarning = code > kNotConfigured;
   if ((reportErrors && isError) || (reportWarnings && isWarning))
      Platform::messageBox(isError ? "Error" : "Warning", GetErrorString(exception).CStr(), Platform::MBOk,
                           isError ? Platform::MIconStop : Platform::MIconWarning);
}

void ExceptionHandler::InterpretException(Exception* exception)
{
   if (!exception)
      exception = Exception::Create("KVG::ExceptionHandler::InterpretException", kFile, __LINE__,
                                    "A thrown exception was NULL. Cannot be interpreted.", kInvalidArgument);
   ShowBox(exception);

   // This flag wins over logOnClose: a record logged at runtime is deleted here and never reaches
   // the pending list.
   if (logDuringRuntime) {
      if (loggingFailure) {
         // The log itself failed: it cannot take this record, so it goes to the debug output
         // instead of into another attempt to write the log.
         Platform::outputDebugString(GetErrorString(exception).CStr());
      } else {
         try {
            AppendToLog(exception);
         } catch (Exception* failure) {
            // The nested call sees the flag, sends the failure to the debug output and deletes it.
            // Clearing the flag afterwards lets the next record try the log file again.
            loggingFailure = true;
            InterpretException(failure);
            loggingFailure = false;
         }
      }
      delete exception;
   } else if (logOnClose) {
      // The list now owns the record, which lives until WriteLog, Reset or the destructor deletes
      // it.
      pending.Add(exception);
   } else {
      delete exception;
   }
}

void ExceptionHandler::ClearLog()
{
   std::FILE* const file = Platform::fopen(logFileName.CStr(), "w");
   if (!file)
      throw Exception::Create("KVG::ExceptionHandler::ClearLog", kFile, __LINE__,
                              (String("Cannot open ") + logFileName + " to log exceptions.").CStr(),
                              kCannotOpenFile);
   std::fputs(" ", file);
   std::fclose(file);
}

void ExceptionHandler::AppendToLog(const Exception* exception)
{
   if (!exception)
      throw Exception::Create("KVG::ExceptionHandler::AppendToLog", kFile, __LINE__,
                              "The supplied exception was NULL. Cannot append to the log file.",
                              kInvalidArgument);
   // The first append since construction or Reset empties the log left by an earlier run. The
   // count rises only once ClearLog has succeeded, so a failed clearing is tried again with the
   // next record.
   if (appendCount == 0) {
      try {
         ClearLog();
      } catch (Exception* failure) {
         throw Exception::Wrap("KVG::ExceptionHandler::AppendToLog", kFile, failure);
      }
   }
   ++appendCount;
   std::FILE* const file = Platform::fopen(logFileName.CStr(), "a");
   if (!file)
      throw Exception::Create(
         "KVG::ExceptionHandler::AppendToLog", kFile, __LINE__,
         (String("Cannot open ") + logFileName + " for writing. Cannot append to the end of the file.")
            .CStr(),
         kCannotOpenFile);
   std::fseek(file, 0, SEEK_END);
   std::fprintf(file, "\n%s\n", GetErrorString(exception).CStr());
   std::fclose(file);
}

void ExceptionHandler::WriteLog()
{
   std::FILE* const file = Platform::fopen(logFileName.CStr(), "w");
   if (!file)
      throw Exception::Create("KVG::ExceptionHandler::WriteLog", kFile, __LINE__,
                              (String("Cannot open ") + logFileName + " to log exceptions.").CStr(),
                              kCannotOpenFile);
   try {
      if (pending.GetCount() > 0) {
         while (pending.GetCount() > 0) {
            Exception* const record = static_cast<Exception*>(pending.Get(0));
            // Taken off the list before it is deleted, so that DeletePending cannot delete it a
            // second time if a later step throws.
            pending.Remove(record);
            // The text is built before the delete because it reads the whole chain.
            const String text = GetErrorString(record);
            delete record;
            std::fprintf(file, "\n%s\n", text.CStr());
         }
      } else {
         std::fputs("This application is as flawless as the number 42.", file);
      }
   } catch (Exception* failure) {
      // Closed here as well, because the throw below skips the normal close.
      std::fclose(file);
      throw Exception::Wrap("KVG::ExceptionHandler::WriteLog", kFile, failure);
   }
   std::fclose(file);
}

} // namespace KVG
