#pragma once
// Sim internals shared by the sim files.

#include "engine/sim/simObject.h"

namespace Sim {
// Reserves an explicit id; false when a live object has it.
bool claimObjectId(SimObjectId id);
// RootGroup and DataBlockGroup and the other fixed groups, until Sim::shutdown.
bool isFixedObject(const SimObject* obj);
bool isShuttingDown();
// Drops a pending deferred deletion (the object is being freed another way).
void forgetDeferredDelete(SimObject* obj);
void processDeferredDeletes();
// Drops every pending event (shutdown).
void clearEvents();
} // namespace Sim
