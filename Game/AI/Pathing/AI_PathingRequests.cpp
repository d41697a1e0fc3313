// Serving the grid's queued path requests.

#include <algorithm>

#include "Game/AI/Pathing/AI_Pathing.h"
#include "Game/AI/Pathing/AI_PathingGrid.h"
#include "Game/Components/com_icmpai.h"
#include "Game/World/ObjectSystem/os_componentids.h"
#include "Game/World/ObjectSystem/os_objectman.h"

namespace KVG {

// Serves up to requestsPerTick requests from the front of the queue, oldest first. An id that no
// longer leads to an AIPathing is skipped but still uses up its place in the batch.
void AIPathingGrid::ServeRequests()
{
   const ObjectMan* manager = ObjectMan::GetInstance();
   // A negative budget counts as 0. With a budget of 5 and 3 queued, count is 3.
   const size_t count = std::min(size_t(std::max(requestsPerTick, 0)), requestQueue.size());
   const std::vector<S32> serving(requestQueue.begin(), requestQueue.begin() + std::ptrdiff_t(count));
   // The batch leaves the queue before any search runs, so a request queued meanwhile waits for a
   // later call.
   requestQueue.erase(requestQueue.begin(), requestQueue.begin() + std::ptrdiff_t(count));
   for (const S32 id : serving) {
      ICmpAI* ai = manager ? dynamic_cast<ICmpAI*>(manager->FindInterface(SimObjectId(id), IID_AI)) : nullptr;
      AIPathing* pathing = ai ? dynamic_cast<AIPathing*>(ai->GetPathing()) : nullptr;
      if (!pathing)
         continue;
      pathing->FindPathNow(pathing->GetGoal().x, pathing->GetGoal().y);
      // Cleared after the search, so the flag still holds during it but not for the next one.
      pathing->SetOptions(pathing->GetOptions() & ~kIgnoreBlocked);
   }
}

} // namespace KVG
