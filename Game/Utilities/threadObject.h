#pragma once
// An engine object ("ThreadObject" in script) that runs global script functions on a worker
// thread: an entry function once, then a run function over and over with a sleep between
// calls, until the object is removed. Settings can change only before start.
//
// The object and its worker share one reference-counted record; the worker touches only the
// record, never the object. Each script call of the worker holds the console's script lock,
// and removing the object takes the lock too, so no script call starts once removal is done.
// Started workers are in the platform's worker registry, which stops and joins them at
// shutdown before the console goes away.

#include <memory>

#include "engine/core/stringTable.h"
#include "engine/core/types.h"
#include "engine/sim/simObject.h"

namespace KVG {

class ThreadObject : public SimObject
{
public:
   typedef SimObject Parent;
   static constexpr S32 kDefaultSleepMs = 100;

   ThreadObject();
   ~ThreadObject() override;
   DECLARE_CONOBJECT(ThreadObject);

   // Creates the worker thread, not started, once the engine's own add succeeded.
   bool onAdd() override;
   // Stops the worker after its current call; it frees the record when it ends.
   void onRemove() override;

   // Starts the worker once; false when already alive or when there is no thread.
   bool Start();
   bool IsAlive() const;
   // Each is refused (false, nothing changes) while the worker is alive, and for an empty
   // name or a pause below 1 ms. Names are interned case-sensitively.
   bool SetRunMethod(const char* name);
   bool SetEntryMethod(const char* name);
   bool SetSleep(S32 milliseconds);

   // Null when unset (or without record).
   StringTableEntry GetRunMethod() const;
   StringTableEntry GetEntryMethod() const;
   S32 GetSleep() const;
   // False when the shared record could not be allocated; the object then does nothing.
   bool HasRecord() const { return record != nullptr; }

private:
   struct WorkerRecord;
   static void RunWorker(void* data);

   std::shared_ptr<WorkerRecord> record;
};

} // namespace KVG
