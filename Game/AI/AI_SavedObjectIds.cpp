/*
 * Translates between a live object's id and its saved id, with 0 for no object in both directions.
 */
#include "Game/AI/AI_SavedObjectIds.h"

#include "Game/World/Object/go_gameobj.h"
#include "Game/World/ObjectSystem/os_isavedgame.h"

namespace KVG {

S32 SavedIdOfObject(SimObjectId objectId)
{
   const KVGameObj* const object = objectId ? GameObjectFromId(objectId) : nullptr;
   // A negative saved id is also turned into 0.
   return object && object->GetSaveID() > 0 ? object->GetSaveID() : 0;
}

SimObjectId ObjectIdOfSaved(S32 savedId)
{
   const SimObject* const object = savedId > 0 ? ISavedGame::Get().FindGameObject(savedId) : nullptr;
   return object ? object->getId() : 0;
}

} // namespace KVG
