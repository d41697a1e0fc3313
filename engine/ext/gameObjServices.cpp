// The game object's services as the running game fills them: the team change message, the fog
// of war, boosters and zones. It lives above every subsystem it reaches, so none of them has to
// include another; what it does not override keeps the interface's own answer.

#include "Game/Message/ms_gameobjmsg.h"
#include "Game/Utilities/guard.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjservices.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/core/stringTable.h"
#include "engine/terrain/hw2fog.h"
#include "engine/terrain/zone.h"

namespace KVG {

namespace {

constexpr const char* kFile = "engine/ext/gameObjServices";

class GameObjServices final : public IGameObjServices
{
public:
   GameObjServices() { Install(this); }
   ~GameObjServices() override
   {
      if (GetInstalled() == this)
         Install(nullptr);
   }

   void SendTeamChangeMessage(KVGameObj* object, S32 oldTeam) override
   {
      RunGuarded("KVG::GameObjServices::SendTeamChangeMessage", kFile,
                 [&] { KVGameObjTeamChangeMsg::Raise(object, oldTeam); });
   }

   void RevealFogAround(KVGameObj* object) override
   {
      if (FogScene* fog = FogScene::GetInstance())
         RunGuarded("KVG::GameObjServices::RevealFogAround", kFile, [&] { fog->RevealAround(object); });
   }

   void UpdateBooster(KVGameObj* object) override
   {
      if (ObjectMan* manager = ObjectMan::GetInstance())
         RunGuarded("KVG::GameObjServices::UpdateBooster", kFile, [&] { manager->UpdateBooster(object); });
   }

   void GetZonesAtObjectCell(S32 x, S32 y, Vector<StringTableEntry>& names) override
   {
      for (const std::string& name : hw2terr::GetZonesAtObjectCell(x, y))
         names.push_back(StringTable->insert(name.c_str()));
   }
};

GameObjServices gGameObjServices;

} // namespace

} // namespace KVG
