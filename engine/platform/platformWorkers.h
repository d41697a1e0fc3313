#pragma once
// The worker registry: every started worker thread is stopped and joined at shutdown, before
// the console goes away.

#include <functional>

#include "engine/core/types.h"
#include "engine/platform/platformThread.h"

namespace Platform {

typedef U32 WorkerId; // 0 is no worker
typedef std::function<void()> WorkerStopFunction;

// Register a worker after starting its thread. stop asks it to end (it must not block); the
// registry keeps only the thread's exit watch, so the worker may free its own Thread.
WorkerId registerWorker(const Thread& thread, WorkerStopFunction stop);
// For a worker that was joined by its owner. False for an unknown id.
bool unregisterWorker(WorkerId id);
// Workers still registered whose threads have not ended.
U32 getRunningWorkerCount();

// Calls every stop function, then waits for every worker thread to end. A worker waiting for
// a lock the caller holds would never end: release the script lock first.
void stopAndJoinWorkers();

} // namespace Platform
