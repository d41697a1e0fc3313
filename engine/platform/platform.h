#pragma once
// The OS layer in one include.

#include "engine/platform/platformDialogs.h"
#include "engine/platform/platformEnv.h"
#include "engine/platform/platformFiles.h"
#include "engine/platform/platformRegistry.h"
#include "engine/platform/platformText.h"
#include "engine/platform/platformThread.h"
#include "engine/platform/platformTime.h"
#include "engine/platform/platformWarning.h"
#include "engine/platform/platformWorkers.h"

namespace Platform {

// Start-up: records the calling thread as the main thread.
void init();
// Stops and joins every registered worker; call it before the console shuts down.
void shutdown();

} // namespace Platform
