#pragma once
// How the AI's saved records refer to game objects: by the object's saved id, turned back into
// a live object's id through the saved game's map on load.

#include "engine/core/types.h"
#include "engine/sim/simBase.h"

namespace KVG {

// The saved id of a live game object; 0 for none, one that is gone or one never numbered.
S32 SavedIdOfObject(SimObjectId objectId);
// The id of the object restored under the saved id; 0 when none is.
SimObjectId ObjectIdOfSaved(S32 savedId);

} // namespace KVG
