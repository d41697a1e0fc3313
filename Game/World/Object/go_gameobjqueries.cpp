// The object manager's questions about game objects, answered by the game object layer and
// installed for the whole process.

#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjdata.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "Game/World/Object/go_objectdatabase.h"
#include "Game/World/ObjectSystem/os_igameobjects.h"

namespace KVG {

namespace {

// Answers by id through a fresh lookup each time and keeps no object pointers, so an object may be
// deleted between calls.
class GameObjectQueries : public IGameObjects
{
public:
   GameObjectQueries() { IGameObjects::Install(this); }

   bool GetOwnerInfo(SimObjectId id, OwnerInfo& out) override
   {
      const KVGameObj* object = GameObjectFromId(id);
      if (!object)
         return false;
      // Reached only for a live game object; on false, out is left as the caller passed it.
      out.server = object->isServerObject();
      out.team = object->GetTeam();
      out.typeHash = object->GetTypeHash();
      out.saveId = object->GetSaveID();
      return true;
   }

   void GetComponentData(SimObjectId id, Vector<SimObjectId>& out) override
   {
      // Cleared first, so an unknown id or an object without a datablock gives an empty list and
      // not old entries.
      out.clear();
      const KVGameObj* object = GameObjectFromId(id);
      if (const KVGameObjData* data = object ? object->GetGameObjData() : nullptr)
         out = data->GetComponentDataIds();
   }

   bool IsInSelectedGroup(SimObjectId id, U32& groupSize) override
   {
      const KVObjectDatabase* database = KVObjectDatabase::GetInstance();
      const KVGameObjList* selected = database ? database->GetSelectedGroup() : nullptr;
      // The size is set whether or not the id is in the group, and is 0 without a database or
      // selection.
      groupSize = selected ? selected->GetSize() : 0;
      return selected && selected->ContainsId(S32(id));
   }
};

// Its constructor installs it during static initialisation, whose order across source files is not
// fixed, so other static constructors must not rely on it.
GameObjectQueries gGameObjectQueries;

} // namespace

} // namespace KVG
