#pragma once
// Where an error record caught at an engine or script boundary of the world objects ends: it
// is wrapped with the catching function and file and handed to the exception handler.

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

// Runs fn; an error record it throws is reported and the answer is false.
template <typename Fn>
bool RunGuarded(const char* function, const char* file, Fn&& fn)
{
   try
   {
      fn();
      return true;
   }
   catch (Exception* record)
   {
      ReportCaught(function, file, record);
   }
   return false;
}

} // namespace KVG
