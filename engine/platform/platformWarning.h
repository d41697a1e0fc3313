#pragma once
// The OS layer's warning channel: ambiguous path lookups, a damaged registry file.

namespace Platform {

// Receives one line of narrow text without a trailing newline. The console installs
// its warning print here; null restores the default, which writes to standard error.
typedef void (*WarningHook)(const char* line);
void setWarningHook(WarningHook hook);

void printWarning(const char* line);

} // namespace Platform
