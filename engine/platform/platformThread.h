#pragma once
// Threads, the recursive mutex, the counting semaphore and the main-thread test.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/types.h"

namespace Platform {

struct ThreadState;

// Tells when a thread has ended. It outlives the Thread it came from, so shutdown can wait
// for a worker that has already freed its own Thread object.
class ThreadExitWatch
{
public:
   ThreadExitWatch() = default;
   bool hasStarted() const;
   bool hasEnded() const;
   bool isCurrentThread() const;
   // Blocks until the thread has ended. Returns false (at once) when it never started, or when
   // called on that very thread.
   bool wait() const;

private:
   friend class Thread;
   explicit ThreadExitWatch(std::shared_ptr<ThreadState> state) : mState(std::move(state)) {}
   std::shared_ptr<ThreadState> mState;
};

class Thread
{
public:
   typedef void (*RunFunction)(void* data);

   Thread(RunFunction run, void* data, bool startNow = false);
   // Joins a running thread, except on the thread itself: a thread may delete its own Thread
   // while it runs, and then it is detached and finishes on its own.
   ~Thread();
   Thread(const Thread&) = delete;
   Thread& operator=(const Thread&) = delete;

   // False when already started or when the host refuses a new thread.
   bool start();
   bool isStarted() const;
   // True from start() until the run function has returned.
   bool isAlive() const;
   // Waits for the end. False when never started or when called on the thread itself.
   // Call it from one thread only.
   bool join();
   bool isCurrentThread() const;
   ThreadExitWatch getExitWatch() const { return ThreadExitWatch(mState); }

private:
   RunFunction mRun;
   void* mData;
   std::shared_ptr<ThreadState> mState;
   std::thread mThread;
};

// Recursive: the thread that holds it may lock it again (the script lock is taken that way).
class Mutex
{
public:
   Mutex() = default;
   Mutex(const Mutex&) = delete;
   Mutex& operator=(const Mutex&) = delete;

   void lock() { mMutex.lock(); }
   void unlock() { mMutex.unlock(); }
   bool tryLock() { return mMutex.try_lock(); }

private:
   std::recursive_mutex mMutex;
};

class MutexLock
{
public:
   explicit MutexLock(Mutex& mutex) : mMutex(mutex) { mMutex.lock(); }
   ~MutexLock() { mMutex.unlock(); }
   MutexLock(const MutexLock&) = delete;
   MutexLock& operator=(const MutexLock&) = delete;

private:
   Mutex& mMutex;
};

class Semaphore
{
public:
   explicit Semaphore(U32 initialCount = 0) : mCount(initialCount) {}
   Semaphore(const Semaphore&) = delete;
   Semaphore& operator=(const Semaphore&) = delete;

   void acquire();
   // False when the count stayed 0 for timeoutMs milliseconds (0: do not wait).
   bool acquire(U32 timeoutMs);
   bool tryAcquire() { return acquire(0u); }
   void release(U32 count = 1);

private:
   std::mutex mMutex;
   std::condition_variable mChanged;
   U64 mCount;
};

// The main thread is the one that ran static initialisation, or the one that called
// Platform::init (which calls recordMainThread).
bool isMainThread();
void recordMainThread();

} // namespace Platform
