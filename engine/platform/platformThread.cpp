/*
 * Runs a plain function on a std::thread and records its progress in a ThreadState. The Thread,
 * its exit watches and the running thread share that state through shared_ptr, so it lasts until
 * the last of them lets go. start() sets the id and hasStarted, and threadMain sets hasEnded once
 * the run function returns; both flags only go from false to true, under the state's mutex. The
 * semaphore is a count guarded by its own mutex and condition variable.
 */
#include "engine/platform/platformThread.h"

#include <atomic>
#include <chrono>
#include <system_error>

namespace Platform {

struct ThreadState
{
   mutable std::mutex mutex;
   std::condition_variable ended;
   bool hasStarted = false;
   bool hasEnded = false;
   std::thread::id id;
};

namespace {

std::atomic<std::thread::id> gMainThread{std::this_thread::get_id()};

void threadMain(std::shared_ptr<ThreadState> state, Thread::RunFunction run, void* data)
{
   // start() publishes the thread id under this lock; wait for it, so that a run function
   // deleting its own Thread at once finds it complete.
   {
      std::lock_guard<std::mutex> gate(state->mutex);
   }
   run(data);
   {
      std::lock_guard<std::mutex> guard(state->mutex);
      state->hasEnded = true;
   }
   state->ended.notify_all();
}

} // namespace

bool ThreadExitWatch::hasStarted() const
{
   if (!mState)
      return false;
   std::lock_guard<std::mutex> guard(mState->mutex);
   return mState->hasStarted;
}

bool ThreadExitWatch::hasEnded() const
{
   if (!mState)
      return false;
   std::lock_guard<std::mutex> guard(mState->mutex);
   return mState->hasEnded;
}

bool ThreadExitWatch::isCurrentThread() const
{
   if (!mState)
      return false;
   std::lock_guard<std::mutex> guard(mState->mutex);
   return mState->hasStarted && mState->id == std::this_thread::get_id();
}

bool ThreadExitWatch::wait() const
{
   if (!mState)
      return false;
   std::unique_lock<std::mutex> lock(mState->mutex);
   // hasEnded is set only after the run function returns, so a thread waiting for itself would
   // block forever.
   if (!mState->hasStarted || mState->id == std::this_thread::get_id())
      return false;
   // The predicate covers a thread that ended before this call as well as spurious wakeups.
   mState->ended.wait(lock, [this] { return mState->hasEnded; });
   return true;
}

Thread::Thread(RunFunction run, void* data, bool startNow)
   : mRun(run), mData(data), mState(std::make_shared<ThreadState>())
{
   if (startNow)
      start();
}

Thread::~Thread()
{
   if (!mThread.joinable())
      return;
   // Destroying a std::thread that is still joinable terminates the process, so it must be joined
   // or detached here, and a thread cannot join itself.
   if (mThread.get_id() == std::this_thread::get_id())
      mThread.detach();
   else
      mThread.join();
}

bool Thread::start()
{
   if (!mRun)
      return false;
   // The new thread may delete this Thread as soon as the lock is released; keep the state.
   const std::shared_ptr<ThreadState> state = mState;
   std::lock_guard<std::mutex> guard(state->mutex);
   // hasStarted is never reset, so a Thread runs at most once. After a failed creation it is still
   // false, and start() may be tried again.
   if (state->hasStarted)
      return false;
   try {
      // Created with the lock held: threadMain stops at its gate until the id and hasStarted are
      // set. It receives copies of the function, data and state, so it does not depend on this
      // Thread staying alive.
      mThread = std::thread(threadMain, state, mRun, mData);
   } catch (const std::system_error&) {
      return false;
   }
   state->id = mThread.get_id();
   state->hasStarted = true;
   return true;
}

bool Thread::isStarted() const
{
   return getExitWatch().hasStarted();
}

bool Thread::isAlive() const
{
   std::lock_guard<std::mutex> guard(mState->mutex);
   return mState->hasStarted && !mState->hasEnded;
}

bool Thread::join()
{
   if (!isStarted() || isCurrentThread())
      return false;
   // A repeated join finds nothing joinable and returns true at once.
   if (mThread.joinable())
      mThread.join();
   return true;
}

bool Thread::isCurrentThread() const
{
   return getExitWatch().isCurrentThread();
}

void Semaphore::acquire()
{
   std::unique_lock<std::mutex> lock(mMutex);
   mChanged.wait(lock, [this] { return mCount > 0; });
   --mCount;
}

bool Semaphore::acquire(U32 timeoutMs)
{
   std::unique_lock<std::mutex> lock(mMutex);
   // The count is tested before any waiting, so a timeout of 0 still takes a unit that is
   // available.
   if (!mChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return mCount > 0; }))
      return false;
   --mCount;
   return true;
}

void Semaphore::release(U32 count)
{
   {
      std::lock_guard<std::mutex> guard(mMutex);
      mCount += count;
   }
   // One unit can satisfy one waiter. For more, all are woken, and those that find the count back
   // at 0 wait again.
   if (count == 1)
      mChanged.notify_one();
   else
      mChanged.notify_all();
}

bool isMainThread()
{
   return gMainThread.load() == std::this_thread::get_id();
}

void recordMainThread()
{
   gMainThread.store(std::this_thread::get_id());
}

} // namespace Platform
