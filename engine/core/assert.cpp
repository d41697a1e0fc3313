/*
 * Prints a diagnostic with its source position to stderr; the fatal form then aborts the process,
 * while the warning returns.
 */
#include "engine/core/assert.h"

#include <cstdio>
#include <cstdlib>

namespace Assert {
void fatal(const char* file, int line, const char* text)
{
   std::fprintf(stderr, "Fatal: (%s @ %d) %s\n", file, line, text ? text : "");
   std::fflush(stderr);
   std::abort();
}

void warn(const char* file, int line, const char* text)
{
   std::fprintf(stderr, "Warning: (%s @ %d) %s\n", file, line, text ? text : "");
}
} // namespace Assert
