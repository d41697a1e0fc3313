// The game object's services as the running game fills them: the team change message, the fog
// of war, boosters, zones, the building component's state and whether a prop is one to
// collect. It lives above every subsystem it reaches, so none of them has to include another;
// what it does not override keeps the interface's own answer.

#include "Game/AI/AI_Manager.h"
#include "Game/Components/com_ccmpai.h"
#include "Game/Components/com_ccmpprop.h"
#include "Game/Components/com_icmpbuilding.h"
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

   // The move step hands each new position and each arrival back to the object's AI.
   void SetPathingPosition(KVGameObj* object, const Point2F& position) override
   {
      if (CCmpAI* const ai = object ? dynamic_cast<CCmpAI*>(AIComponentOf(object->getId())) : nullptr)
         RunGuarded("KVG::GameObjServices::SetPathingPosition", kFile,
                    [&] { ai->SetPathingPosition(position); });
   }

   void AdvancePath(S32 aiComponentId) override
   {
      if (CCmpAI* const ai = dynamic_cast<CCmpAI*>(Sim::findObject(SimObjectId(aiComponentId))))
         RunGuarded("KVG::GameObjServices::AdvancePath", kFile, [&] { ai->AdvancePath(); });
   }

   bool HasPathingObject(const KVGameObj* object) override
   {
      const ICmpAI* const ai = object ? AIComponentOf(object->getId()) : nullptr;
      return ai && const_cast<ICmpAI*>(ai)->GetPathing();
   }

   void QueueAIClone(KVGameObj* object, const char* templateName) override
   {
      if (object && AIComponentOf(object->getId()))
         IAIMan::Get().AddPendingClone(object->getId(), templateName);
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

   // A new building starts in the object's state as both its current and requested one.
   void InitBuildingComponent(IComponent* building, S32 state) override
   {
      if (ICmpBuilding* component = dynamic_cast<ICmpBuilding*>(building))
         RunGuarded("KVG::GameObjServices::InitBuildingComponent", kFile,
                    [&] { component->ForceState(state); });
   }

   bool GetBuildingState(IComponent* building, S32& state) override
   {
      const ICmpBuilding* component = dynamic_cast<const ICmpBuilding*>(building);
      if (!component)
         return false;
      state = component->GetState();
      return true;
   }

   S32 GetTenantCount(IComponent* building) override
   {
      const ICmpBuilding* component = dynamic_cast<const ICmpBuilding*>(building);
      return component ? component->GetTenantCount() : 0;
   }

   bool IsCollectableProp(IComponent* prop) override
   {
      const ICmpProp* component = dynamic_cast<const ICmpProp*>(prop);
      const ICmpPropData* data = component ? component->GetPropData() : nullptr;
      return CCmpPropData::IsPickUpProp(data) || CCmpPropData::IsJobProp(data);
   }
};

GameObjServices gGameObjServices;

} // namespace

} // namespace KVG
