/*
 * Tests conditions at run time through macros that add the file and line of the place of use.
 */
#pragma once
// Assertions stay on in every build: a broken invariant in the game's data stops at once.

namespace Assert {
// Being noreturn, it tells the compiler that code after a failed check is not reached.
[[noreturn]] void fatal(const char* file, int line, const char* text);
void warn(const char* file, int line, const char* text);
} // namespace Assert

// The do/while wrapper makes the macro a single statement, so it works in an unbraced if/else. The
// condition is evaluated once, and the text only when it fails.
#define AssertFatal(cond, text)                                                                              \
   do {                                                                                                      \
      if (!(cond))                                                                                           \
         ::Assert::fatal(__FILE__, __LINE__, (text));                                                        \
   } while (0)

#define AssertWarn(cond, text)                                                                               \
   do {                                                                                                      \
      if (!(cond))                                                                                           \
         ::Assert::warn(__FILE__, __LINE__, (text));                                                         \
   } while (0)

#define AssertISV(cond, text) AssertFatal(cond, text)
