#pragma once
// What the world tick and the shutdown ask of the task manager. Until the task manager exists an
// empty stand-in answers; the manager installs itself when it is built.

#include "Game/Utilities/service.h"
#include "engine/core/types.h"

namespace KVG {

class ITaskManager : public Service<ITaskManager>
{
public:
   virtual ~ITaskManager() = default;
   // The per-frame step, after the object database.
   virtual void Update(F32 milliseconds) = 0;
   // Deletes the task runner, messenger, ruler, modifier and listener.
   virtual void Shutdown() = 0;
   // Before a graph store reads a task's saved records: activates the task graph of that key,
   // filing its vertex records in the retained store or the general one.
   virtual void ActivateKVTask(U32 taskId, bool retained) = 0;
};

template <> ITaskManager& Service<ITaskManager>::StandIn();

} // namespace KVG
