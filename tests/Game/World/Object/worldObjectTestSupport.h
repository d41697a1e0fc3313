#pragma once
// Game objects under test: small components of the kinds a game object files by (AI,
// building, target building, character, prop, and a camera that is ghosted only through its
// owner), a component datablock naming its kind, services that record what the game object
// asks of other subsystems, and a fixture with a manager and an object database of its own
// and, on request, the local connection pair.

#include <string>
#include <vector>

#include "Game/Message/ms_msgsys.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjdata.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "Game/World/Object/go_gameobjservices.h"
#include "Game/World/Object/go_objectdatabase.h"
#include "Game/World/ObjectSystem/os_datacomponent.h"
#include "Game/World/ObjectSystem/os_netcomponent.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/game/gameHooks.h"
#include "engine/net/gameConnection.h"
#include "engine/sim/simBase.h"
#include "tests/engine/console/registryFixture.h"

namespace objTest {

// A component datablock whose kind is its field "kind" ("Building", "Character", ...).
class ObjTestCmpData : public KVG::IDataComponentData
{
public:
   typedef KVG::IDataComponentData Parent;
   DECLARE_CONOBJECT(ObjTestCmpData);
   static void initPersistFields();
   const char* GetComponentName() const override { return kind ? kind : ""; }

   StringTableEntry kind = nullptr;
};

// What every test kind keeps: the state a building starts in, the init flag of characters and
// props, and whether it is a prop to collect.
template <S32 Id> class ObjTestCmp : public KVG::IDataComponent
{
public:
   void Update(F32, const Move*) override {}
   S32 GetComponentID() const override { return Id; }

   S32 state = -1;
   S32 requestedState = -1;
   bool init = false;
   bool collectable = false;
   S32 tenants = 0;
};

#define OBJ_TEST_COMPONENT(name, id)                                                                         \
   class name : public ObjTestCmp<id>                                                                        \
   {                                                                                                         \
   public:                                                                                                   \
      typedef ObjTestCmp<id> Parent;                                                                         \
      DECLARE_CONOBJECT(name);                                                                               \
   }

OBJ_TEST_COMPONENT(ObjTestAICmp, KVG::CID_AI);
OBJ_TEST_COMPONENT(ObjTestBuildingCmp, KVG::CID_BUILDING);
OBJ_TEST_COMPONENT(ObjTestTargetBuildingCmp, KVG::CID_TARGETBUILDING);
OBJ_TEST_COMPONENT(ObjTestCharacterCmp, KVG::CID_CHARACTER);
OBJ_TEST_COMPONENT(ObjTestPropCmp, KVG::CID_PROP);

#undef OBJ_TEST_COMPONENT

// A camera component that is neither ghostable nor always in scope by itself: it reaches a
// client only when its owner scopes it.
class ObjTestCameraCmp : public KVG::INetComponent
{
public:
   typedef KVG::INetComponent Parent;
   ObjTestCameraCmp();
   DECLARE_CONOBJECT(ObjTestCameraCmp);
   void Update(F32, const Move*) override {}
   S32 GetComponentID() const override { return KVG::CID_GODCAM; }
};

// Records the calls as lines ("minimap add 4101", "team message 4101 -1", ...) and answers
// the component state of the test kinds.
class RecordingServices : public KVG::IGameObjServices
{
public:
   void PlaceObjectOnGrids(KVG::KVGameObj* o) override { log("place", o); }
   void AddTrainStop(F32 x) override { lines.push_back("train stop " + std::to_string(S32(x))); }
   void AddTrainWaypoint(F32 x, F32 y, F32) override
   {
      lines.push_back("train waypoint " + std::to_string(S32(x)) + " " + std::to_string(S32(y)));
   }
   void RegisterMinimapObject(KVG::KVGameObj* o) override { log("minimap add", o); }
   void UnregisterMinimapObject(KVG::KVGameObj* o) override { log("minimap remove", o); }
   void RegisterSavedObject(KVG::KVGameObj* o) override;
   void RegisterCarryId(KVG::KVGameObj* o) override { log("carry", o); }
   void SendTeamChangeMessage(KVG::KVGameObj* o, S32 oldTeam) override
   {
      lines.push_back("team message " + std::to_string(o->getId()) + " " + std::to_string(oldTeam));
   }
   void RevealFogAround(KVG::KVGameObj* o) override { log("fog", o); }
   void UpdateBooster(KVG::KVGameObj* o) override { log("booster", o); }
   void InitBuildingComponent(KVG::IComponent* c, S32 s) override;
   void InitCharacterComponent(KVG::IComponent* c, bool init) override;
   void InitPropComponent(KVG::IComponent* c, bool init) override;
   bool GetBuildingState(KVG::IComponent* c, S32& s) override;
   S32 GetTenantCount(KVG::IComponent* c) override;
   bool IsCollectableProp(KVG::IComponent* c) override;
   void GetZonesAtObjectCell(S32 x, S32 y, Vector<StringTableEntry>& names) override;
   bool IsHeroCharacter(KVG::IComponent*) override { return heroes; }

   bool has(const std::string& line) const;
   U32 count(const std::string& prefix) const;

   std::vector<std::string> lines;
   // Every object-grid cell lies in these zones.
   std::vector<std::string> zones;
   // Every character component is a hero's.
   bool heroes = false;
   // RegisterSavedObject throws an error record.
   bool failSaving = false;

private:
   void log(const char* what, KVG::KVGameObj* o)
   {
      lines.push_back(std::string(what) + " " + std::to_string(o->getId()));
   }
};

// Registers the test kinds with the manager under the real type names and interfaces.
void RegisterTestKinds(KVG::ObjectMan& manager);

class WorldObjectTest : public registryTest::RegistryTest
{
protected:
   void SetUp() override;
   void TearDown() override;

   // Runs script text; the datablocks of the test kinds are declared first:
   // BuildingPart, TargetPart, CharacterPart, PropPart, AIPart, CameraPart (kinds by name).
   const char* run(const std::string& text);
   // The connected local pair, ghosting.
   void connect();
   void step(U32 frames = 1);
   template <class T = KVG::KVGameObj> T* ghostOf(NetObject* obj)
   {
      return client && server ? dynamic_cast<T*>(client->resolveGhost(server->getGhostIndex(obj))) : nullptr;
   }
   static KVG::KVGameObj* object(const char* name) { return Sim::findObject<KVG::KVGameObj>(name); }
   template <class T> T* component(SimObject* owner, S32 cid)
   {
      return owner ? dynamic_cast<T*>(manager->QueryInterface(owner->getId(), cid)) : nullptr;
   }
   KVG::KVGameObjList* list(KVG::KVObjectDatabase::ListKind kind) const { return database->GetList(kind); }
   bool listed(KVG::KVObjectDatabase::ListKind kind, const SimObject* obj) const
   {
      return obj && list(kind) && list(kind)->ContainsId(S32(obj->getId()));
   }

   KVG::ObjectMan* manager = nullptr;
   KVG::KVObjectDatabase* database = nullptr;
   RecordingServices services;
   GameConnection* client = nullptr;
   GameConnection* server = nullptr;
};

} // namespace objTest
