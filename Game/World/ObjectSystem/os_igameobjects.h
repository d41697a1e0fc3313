#pragma once
// What the object manager's services ask about game objects, which live in a layer above the
// object system: an owner's side, team, kind and saved id, the component datablocks its
// datablock lists, and the player's selected group. The game object layer installs the real
// answers; until then a stand-in knows no game object.

#include "Game/Utilities/service.h"
#include "engine/core/tVector.h"
#include "engine/core/types.h"
#include "engine/sim/simObject.h"

namespace KVG {

// The player's team number.
constexpr S32 kPlayerTeam = 1;

class IGameObjects : public Service<IGameObjects>
{
public:
   struct OwnerInfo
   {
      bool server = false; // a server object, not a client ghost
      S32 team = -1;
      U32 typeHash = 0; // the hash of its datablock's name
      S32 saveId = 0;
   };

   virtual ~IGameObjects() = default;
   // False when the id names no game object.
   virtual bool GetOwnerInfo(SimObjectId id, OwnerInfo& out)
   {
      (void)id;
      (void)out;
      return false;
   }
   // The ids of the component datablocks of the object's datablock, in their order.
   virtual void GetComponentData(SimObjectId id, Vector<SimObjectId>& out)
   {
      (void)id;
      out.clear();
   }
   // Whether the selected group holds the id, and how many it holds; false without a group.
   virtual bool IsInSelectedGroup(SimObjectId id, U32& groupSize)
   {
      (void)id;
      groupSize = 0;
      return false;
   }
};

template <> IGameObjects& Service<IGameObjects>::StandIn();

// The type hash of a kind (datablock) name, as game objects carry it; 0 for "".
U32 TypeHashOfKind(const char* name);

} // namespace KVG
