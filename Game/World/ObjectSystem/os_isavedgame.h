#pragma once
// What the object system and the resources ask of the saved-game manager while a game is saved
// or loaded: its current streams and the objects restored under their saved ids. Until the save
// manager installs itself, a stand-in answers that there is nothing.

#include "Game/Utilities/service.h"
#include "engine/core/types.h"

class SimObject;

namespace KVG {

class FileStream;
class IComponent;

class ISavedGame : public Service<ISavedGame>
{
public:
   virtual ~ISavedGame() = default;
   // The stream being written or read; null outside a save or a load.
   virtual FileStream* GetWriteStream() { return nullptr; }
   virtual FileStream* GetReadStream() { return nullptr; }
   // The game object restored under the saved id; null for an id of 0 or less or unknown.
   virtual SimObject* FindGameObject(S32 savedId)
   {
      (void)savedId;
      return nullptr;
   }
   // That object's component of the id (building falling back to target building).
   virtual IComponent* FindComponent(S32 componentId, S32 savedId)
   {
      (void)componentId;
      (void)savedId;
      return nullptr;
   }
};

template <> ISavedGame& Service<ISavedGame>::StandIn();

} // namespace KVG
