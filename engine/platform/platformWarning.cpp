/*
 * Passes each warning line to one replaceable hook, held in an atomic that never stores null, so
 * printWarning calls it without a test; a null line arrives as empty text.
 */
#include "engine/platform/platformWarning.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "engine/platform/platformText.h"

namespace Platform {

namespace {

void printToStandardError(const char* line)
{
   const std::string host = narrowToUtf8(narrowView(line));
   std::fprintf(stderr, "%s\n", host.c_str());
}

std::atomic<WarningHook> gWarningHook{&printToStandardError};

} // namespace

void setWarningHook(WarningHook hook)
{
   gWarningHook.store(hook ? hook : &printToStandardError);
}

void printWarning(const char* line)
{
   gWarningHook.load()(line ? line : "");
}

} // namespace Platform
