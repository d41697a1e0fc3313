#pragma once
// Where the game's error record must go no further - a console entry, an engine callback, a
// manager's update - it is wrapped with the catching function and file and handed to the
// exception handler, and the caller gets the neutral answer. Any other exception becomes a
// record of its own, so it reaches the log like the game's own and clean-up still runs.

#include <exception>
#include <utility>

#include "Game/Utilities/exception.h"

namespace KVG {

// Wraps the record and hands it to the handler, which owns it from here on. A handler that
// fails is reported on the console: nothing thrown here reaches the caller.
void ReportCaught(const char* function, const char* file, Exception* record);
// The same for an exception of any kind; null does nothing.
void ReportCaught(const char* function, const char* file, std::exception_ptr error);

// Runs fn; whatever it throws is reported and the answer is false.
template <typename Fn> bool RunGuarded(const char* function, const char* file, Fn&& fn)
{
   try {
      std::forward<Fn>(fn)();
      return true;
   } catch (...) {
      ReportCaught(function, file, std::current_exception());
   }
   return false;
}

// fn's answer; whatever it throws is reported and the answer is neutral.
template <typename T, typename Fn> T Guarded(const char* function, const char* file, T neutral, Fn&& fn)
{
   try {
      return std::forward<Fn>(fn)();
   } catch (...) {
      ReportCaught(function, file, std::current_exception());
   }
   return neutral;
}

// Not a boundary: a record thrown by fn leaves wrapped with this function's name and file.
template <typename Fn> auto WithContext(const char* function, const char* file, Fn&& fn) -> decltype(fn())
{
   try {
      return std::forward<Fn>(fn)();
   } catch (Exception* inner) {
      throw Exception::Wrap(function, file, inner);
   }
}

} // namespace KVG
