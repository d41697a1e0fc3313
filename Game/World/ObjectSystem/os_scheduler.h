#pragma once
// The component scheduler. Components are not ticked by the engine: once per frame the object
// manager's update runs this pass over every component in a fixed cycle (type 0 to 8, owner-id
// order within a type). Each component gets its own real time since its previous update, and
// the pass stops when the frame's budget is spent, carrying on at the same place next frame.
//
// Camera components (types 1 and 2) are never updated here, nor any type switched off in the
// enabled table. A frame with no elapsed time (paused or waiting) first brings every
// component's timestamp up to now, so that no time accrues while the game stands still.

#include "engine/core/types.h"

namespace KVG {

class KVGameObjDB;

// The table of component types the scheduler updates (all on at start). Ids outside 0..8 are
// ignored and read as off. The camera objects read their own entry too.
bool IsComponentTypeEnabled(S32 componentId);
void SetComponentTypeEnabled(S32 componentId, bool enabled);

class ComponentScheduler
{
public:
   // The frame's time for components: 30 ms less the frame's elapsed game time, never below
   // 5 ms. Seconds.
   static F64 GetBudget(F32 elapsedSeconds);

   // One frame's pass over the database's components, from its cursor.
   static void Run(KVGameObjDB& database, F32 elapsedSeconds);
};

} // namespace KVG
