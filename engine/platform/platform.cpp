/*
 * Ties process start and end to the thread and worker modules.
 */
#include "engine/platform/platform.h"

namespace Platform {

void init()
{
   recordMainThread();
}

void shutdown()
{
   stopAndJoinWorkers();
}

} // namespace Platform
