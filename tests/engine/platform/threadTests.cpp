/*
 * Runs real threads against the mutex, semaphore, thread and worker registry. Semaphores and
 * atomics, not delays, tell a test when a worker has got far enough, and short sleeps only pace
 * polling loops. The worker tests share a record between the test, the worker and the registry's
 * stop function, so its lifetime and the order of its setup matter.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "engine/platform/platform.h"

namespace {

using namespace Platform;

TEST(MutexTest, IsRecursiveAndExcludesOtherThreads)
{
   Mutex mutex;
   mutex.lock();
   // The hold count is now 2; the scoped lock below takes it to 3 and back, so two unlocks are
   // needed before another thread gets in.
   EXPECT_TRUE(mutex.tryLock()); // the same thread again
   {
      MutexLock again(mutex);
   }
   std::atomic<int> otherGot{-1};
   // Uses a new thread because the owner would always succeed on a recursive mutex. A successful
   // try is undone at once, and join() comes before the result is read.
   auto tryFromOtherThread = [&] {
      std::thread other([&] {
         const bool got = mutex.tryLock();
         if (got)
            mutex.unlock();
         otherGot = got ? 1 : 0;
      });
      other.join();
      return otherGot.load();
   };
   EXPECT_EQ(tryFromOtherThread(), 0);
   mutex.unlock();
   EXPECT_EQ(tryFromOtherThread(), 0); // still held once
   mutex.unlock();
   EXPECT_EQ(tryFromOtherThread(), 1);
}

TEST(SemaphoreTest, CountsAcrossThreads)
{
   Semaphore semaphore;
   EXPECT_FALSE(semaphore.tryAcquire());
   EXPECT_FALSE(semaphore.acquire(1u));
   // Two permits: tryAcquire takes one, acquire(0u) takes the other without waiting, and the next
   // try fails.
   semaphore.release(2);
   EXPECT_TRUE(semaphore.tryAcquire());
   EXPECT_TRUE(semaphore.acquire(0u));
   EXPECT_FALSE(semaphore.tryAcquire());

   Semaphore ready;
   std::thread other([&] { ready.release(); });
   // Returns only once the other thread has released, whichever of the two runs first.
   ready.acquire();
   other.join();
}

void setFlag(void* data)
{
   // Stores true only off the main thread, so the flag proves both that the function ran and
   // where.
   static_cast<std::atomic<bool>*>(data)->store(isMainThread() ? false : true);
}

TEST(ThreadTest, CreatedIdleStartedOnce)
{
   std::atomic<bool> ranOffMain{false};
   Thread thread(&setFlag, &ranOffMain);
   EXPECT_FALSE(thread.isStarted());
   EXPECT_FALSE(thread.isAlive());
   // Joining a thread that was never started reports false instead of waiting for ever.
   EXPECT_FALSE(thread.join());
   ASSERT_TRUE(thread.start());
   EXPECT_FALSE(thread.start());
   EXPECT_TRUE(thread.join());
   EXPECT_FALSE(thread.isAlive());
   EXPECT_TRUE(ranOffMain);
   EXPECT_TRUE(isMainThread());
}

TEST(ThreadTest, AnUnstartedThreadIsFreedQuietly)
{
   std::atomic<bool> ran{false};
   {
      Thread idle(&setFlag, &ran);
   }
   EXPECT_FALSE(ran);
}

// A worker shaped like the script worker: the record is shared with the registry's stop
// function, and the worker frees its own Thread when it ends.
struct WorkerRecord
{
   std::atomic<bool> alive{true};
   Thread* thread = nullptr;
   std::atomic<int>* finished = nullptr;
   Semaphore* started = nullptr;
   bool freeItself = false;
   // Forms a reference cycle that keeps the record alive until the worker takes over; a worker
   // that never cleared it would leak the record.
   std::shared_ptr<WorkerRecord> self; // the worker's own reference
};

void workerMain(void* data)
{
   // The local copy must come before the reset: the member might be the last reference, and
   // dropping it first would free the record in use.
   std::shared_ptr<WorkerRecord> record = static_cast<WorkerRecord*>(data)->self;
   record->self.reset();
   record->started->release();
   while (record->alive.load())
      Platform::sleep(1);
   // The exit watch must not wait for this very thread.
   EXPECT_FALSE(record->thread->getExitWatch().wait());
   if (record->freeItself) {
      delete record->thread;
      record->thread = nullptr;
   }
   // Counted last, so a test that sees the new count can rely on the thread pointer already being
   // cleared.
   record->finished->fetch_add(1);
}

std::shared_ptr<WorkerRecord> startWorker(std::atomic<int>& finished, Semaphore& started, bool freeItself)
{
   auto record = std::make_shared<WorkerRecord>();
   record->finished = &finished;
   record->started = &started;
   record->freeItself = freeItself;
   // This and the thread pointer are set before start(), because the worker reads them as soon as
   // it runs.
   record->self = record;
   record->thread = new Thread(&workerMain, record.get());
   Thread* const thread = record->thread;
   EXPECT_TRUE(thread->start());
   // The stop function holds its own reference, so it can still write to the record after the
   // worker has ended.
   registerWorker(*thread, [record] { record->alive = false; });
   return record;
}

TEST(WorkerRegistry, ShutdownStopsAndJoinsEveryWorker)
{
   std::atomic<int> finished{0};
   Semaphore started;
   auto selfFreeing = startWorker(finished, started, true);
   auto owned = startWorker(finished, started, false);
   auto endsEarly = startWorker(finished, started, true);
   // Waits until each worker has taken its own reference and is in or near its loop.
   for (int i = 0; i < 3; ++i)
      started.acquire();

   // One worker ends before shutdown, frees itself, and the registry lets it go.
   endsEarly->alive = false;
   while (finished.load() < 1)
      Platform::sleep(1);
   Thread* const ownedThread = owned->thread;

   Platform::shutdown();
   // One worker ended early and two were stopped by the shutdown, which therefore waited for both.
   EXPECT_EQ(finished.load(), 3);
   EXPECT_EQ(getRunningWorkerCount(), 0u);
   EXPECT_EQ(selfFreeing->thread, nullptr);
   EXPECT_FALSE(ownedThread->isAlive());
   delete ownedThread; // joined already: returns at once
}

TEST(WorkerRegistry, UnregisteredWorkersAreLeftToTheirOwner)
{
   std::atomic<int> finished{0};
   Semaphore started;
   auto record = std::make_shared<WorkerRecord>();
   record->finished = &finished;
   record->started = &started;
   record->self = record;
   Thread thread(&workerMain, record.get());
   record->thread = &thread;
   ASSERT_TRUE(thread.start());
   // The stop function does nothing, so a registry that still knew this worker would wait for ever
   // in the call below.
   const WorkerId id = registerWorker(thread, [] {});
   EXPECT_TRUE(unregisterWorker(id));
   EXPECT_FALSE(unregisterWorker(id));
   started.acquire();
   stopAndJoinWorkers(); // nothing registered: returns although the worker runs
   EXPECT_TRUE(thread.isAlive());
   // The loop ends only through this flag, so it must be cleared before the join.
   record->alive = false;
   EXPECT_TRUE(thread.join());
   EXPECT_EQ(finished.load(), 1);
}

} // namespace
