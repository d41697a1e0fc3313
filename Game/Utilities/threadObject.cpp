#include "Game/Utilities/threadObject.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>

#include "engine/console/console.h"
#include "engine/core/memory.h"
#include "engine/platform/platformThread.h"
#include "engine/platform/platformWorkers.h"

namespace KVG {

IMPLEMENT_CONOBJECT(ThreadObject);

// Shared by the object and its worker. The settings are written only while the worker is not
// alive; they are atomic because a worker stopped at shutdown may still be winding down.
struct ThreadObject::WorkerRecord
{
   std::atomic<StringTableEntry> runFunction{nullptr};
   std::atomic<StringTableEntry> entryFunction{nullptr};
   std::atomic<S32> sleepMs{kDefaultSleepMs};
   std::atomic<bool> alive{false};
   std::unique_ptr<Platform::Thread> thread;
   // The worker's own reference, handed over when it starts.
   std::shared_ptr<WorkerRecord> workerHold;
   // Wakes a sleeping worker when it is stopped.
   std::mutex wakeMutex;
   std::condition_variable wake;

   // Must not block: the worker registry calls it at shutdown.
   void Stop()
   {
      alive.store(false);
      {
         std::lock_guard<std::mutex> guard(wakeMutex);
      }
      wake.notify_all();
   }

   void Sleep()
   {
      std::unique_lock<std::mutex> lock(wakeMutex);
      wake.wait_for(lock, std::chrono::milliseconds(sleepMs.load()), [this] { return !alive.load(); });
   }

   // One call of a global script function, under the script lock, unless stopped meanwhile.
   void Call(const std::atomic<StringTableEntry>& function)
   {
      const char* const name = function.load();
      if (!name)
         return;
      Con::ScriptLock lock;
      if (!alive.load())
         return;
      try {
         Con::executef(name);
      } catch (...) {
         Con::reportException(name, std::current_exception());
      }
   }
};

ThreadObject::ThreadObject()
{
   try {
      record = std::make_shared<WorkerRecord>();
   } catch (const std::bad_alloc&) {
      record.reset();
   }
}

ThreadObject::~ThreadObject()
{
   // Removal has normally let go of the record already; an object freed some other way must
   // not leave a worker running.
   if (record)
      record->Stop();
}

bool ThreadObject::onAdd()
{
   if (!Parent::onAdd())
      return false;
   if (record && !record->thread)
      record->thread.reset(hwNewNothrow Platform::Thread(&ThreadObject::RunWorker, record.get()));
   return true;
}

void ThreadObject::onRemove()
{
   if (record) {
      {
         // A call in progress finishes first; none starts after this.
         Con::ScriptLock lock;
         record->Stop();
      }
      // A worker keeps its own reference; an unstarted thread goes with the record.
      record.reset();
   }
   Parent::onRemove();
}

bool ThreadObject::Start()
{
   if (!record || !record->thread || record->alive.load())
      return false;
   record->alive.store(true);
   record->workerHold = record;
   if (!record->thread->start()) {
      record->workerHold.reset();
      record->alive.store(false);
      return false;
   }
   const std::weak_ptr<WorkerRecord> stopTarget = record;
   Platform::registerWorker(*record->thread, [stopTarget] {
      if (const std::shared_ptr<WorkerRecord> target = stopTarget.lock())
         target->Stop();
   });
   return true;
}

bool ThreadObject::IsAlive() const
{
   return record && record->alive.load();
}

bool ThreadObject::SetRunMethod(const char* name)
{
   if (!record || IsAlive() || !name || !*name)
      return false;
   record->runFunction.store(StringTable->insert(name, true));
   return true;
}

bool ThreadObject::SetEntryMethod(const char* name)
{
   if (!record || IsAlive() || !name || !*name)
      return false;
   record->entryFunction.store(StringTable->insert(name, true));
   return true;
}

bool ThreadObject::SetSleep(S32 milliseconds)
{
   if (!record || IsAlive() || milliseconds < 1)
      return false;
   record->sleepMs.store(milliseconds);
   return true;
}

StringTableEntry ThreadObject::GetRunMethod() const
{
   return record ? record->runFunction.load() : nullptr;
}

StringTableEntry ThreadObject::GetEntryMethod() const
{
   return record ? record->entryFunction.load() : nullptr;
}

S32 ThreadObject::GetSleep() const
{
   return record ? record->sleepMs.load() : kDefaultSleepMs;
}

void ThreadObject::RunWorker(void* data)
{
   // From here the record lives at least as long as this worker; when this is the last
   // reference, the record and its thread object go with it (the thread detaches itself).
   const std::shared_ptr<WorkerRecord> self = std::move(static_cast<WorkerRecord*>(data)->workerHold);
   if (!self)
      return;
   self->Call(self->entryFunction);
   while (self->alive.load()) {
      self->Call(self->runFunction);
      self->Sleep();
   }
}

} // namespace KVG
