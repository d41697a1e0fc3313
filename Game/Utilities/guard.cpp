/*
 * Turns whatever was thrown into an Exception record and passes it to the exception handler, with
 * a console line as the fallback when reporting itself throws.
 */
#include "Game/Utilities/guard.h"

#include "Game/Utilities/exceptionHandler.h"
#include "engine/console/console.h"

namespace KVG {

namespace {

void HandOver(Exception* record)
{
   try {
      // Without a handler nobody takes the record over, so it is deleted here.
      if (ExceptionHandler* handler = ExceptionHandler::GetInstance())
         handler->InterpretException(record);
      else
         delete record;
   } catch (...) {
      Con::errorf("The exception handler failed to report an exception.");
   }
}

} // namespace

void ReportCaught(const char* function, const char* file, Exception* record)
{
   HandOver(Exception::Wrap(function, file, record));
}

void ReportCaught(const char* function, const char* file, std::exception_ptr error)
{
   if (!error)
      return;
   try {
      // Rethrowing is how the type behind an exception_ptr is found; exceptions that are not game
      // records get a new one with line -1.
      std::rethrow_exception(error);
   } catch (Exception* record) {
      ReportCaught(function, file, record);
   } catch (const std::exception& e) {
      HandOver(Exception::Create(function, file, -1, e.what(), 1));
   } catch (...) {
      HandOver(Exception::Create(function, file, -1, "An unknown exception was thrown.", 1));
   }
}

} // namespace KVG
