#include "engine/platform/platformWorkers.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace Platform {

namespace {

struct Worker
{
   WorkerId id;
   ThreadExitWatch watch;
   WorkerStopFunction stop;
};

std::mutex gWorkersMutex;
std::vector<Worker> gWorkers;
WorkerId gNextWorkerId = 1;

void dropEndedWorkers()
{
   gWorkers.erase(
      std::remove_if(gWorkers.begin(), gWorkers.end(), [](const Worker& w) { return w.watch.hasEnded(); }),
      gWorkers.end());
}

} // namespace

WorkerId registerWorker(const Thread& thread, WorkerStopFunction stop)
{
   std::lock_guard<std::mutex> guard(gWorkersMutex);
   dropEndedWorkers();
   const WorkerId id = gNextWorkerId++;
   if (gNextWorkerId == 0)
      gNextWorkerId = 1;
   gWorkers.push_back(Worker{id, thread.getExitWatch(), std::move(stop)});
   return id;
}

bool unregisterWorker(WorkerId id)
{
   std::lock_guard<std::mutex> guard(gWorkersMutex);
   const auto found =
      std::find_if(gWorkers.begin(), gWorkers.end(), [id](const Worker& w) { return w.id == id; });
   if (found == gWorkers.end())
      return false;
   gWorkers.erase(found);
   return true;
}

U32 getRunningWorkerCount()
{
   std::lock_guard<std::mutex> guard(gWorkersMutex);
   dropEndedWorkers();
   return U32(gWorkers.size());
}

void stopAndJoinWorkers()
{
   // A stop function may register or unregister workers, so run them outside the lock and
   // repeat until nothing is left.
   for (;;) {
      std::vector<Worker> taken;
      {
         std::lock_guard<std::mutex> guard(gWorkersMutex);
         taken.swap(gWorkers);
      }
      if (taken.empty())
         return;
      // Ask all of them first, so that they wind down together.
      for (const Worker& worker : taken)
         if (worker.stop)
            worker.stop();
      for (const Worker& worker : taken)
         worker.watch.wait();
   }
}

} // namespace Platform
