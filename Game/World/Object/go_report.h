#pragma once
// Where an error record caught at an engine or script boundary of the world objects ends: it
// is wrapped with the catching function and file and handed to the exception handler.

#include <exception>

#include "Game/Utilities/exception.h"
#include "Game/Utilities/exceptionHandler.h"

namespace KVG {

inline void ReportCaught(const char* function, const char* file, Exception* record)
{
   Exception* wrapped = Exception::Wrap(function, file, record);
   if (ExceptionHandler* handler = ExceptionHandler::GetInstance())
      handler->InterpretException(wrapped);
   else
      delete wrapped;
}

// Runs fn; an error record it throws is reported and the answer is false. Any other exception
// becomes a record of its own, so the caller's clean-up still runs.
template <typename Fn> bool RunGuarded(const char* function, const char* file, Fn&& fn)
{
   try {
      fn();
      return true;
   } catch (Exception* record) {
      ReportCaught(function, file, record);
   } catch (const std::exception& e) {
      ReportCaught(function, file, Exception::Create(function, file, -1, e.what(), 1));
   } catch (...) {
      ReportCaught(function, file,
                   Exception::Create(function, file, -1, "An unknown exception was thrown.", 1));
   }
   return false;
}

} // namespace KVG
