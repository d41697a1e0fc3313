// The empty stand-in for the task manager and the installation point.

#include "Game/Task/tk_itaskmanager.h"

namespace KVG {

namespace {

class EmptyTaskManager final : public ITaskManager
{
public:
   void Update(F32) override {}
   void Shutdown() override {}
   void ActivateKVTask(U32, bool) override {}
};

} // namespace

template <> ITaskManager& Service<ITaskManager>::StandIn()
{
   static EmptyTaskManager standIn;
   return standIn;
}

} // namespace KVG
