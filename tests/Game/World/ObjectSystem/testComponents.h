#pragma once
// A component family for tests, standing in for the game's real ones: one small class per
// component kind that records its updates and messages, a game-object stand-in that records
// what the object manager tells it, a datablock naming a kind, a message that counts its
// deletions, and a controllable performance counter.
//
// RegisterTestFamilies registers the kinds with a manager the way the real families register:
// interface, then type with its callbacks and name; the building kind also subscribes to
// message types 10 and 11.

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "Game/Components/com_icmpbuilding.h"
#include "Game/Components/com_icmpcharacter.h"
#include "Game/Message/ms_msg.h"
#include "Game/Message/ms_msgsys.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/ObjectSystem/os_component.h"
#include "Game/World/ObjectSystem/os_componentids.h"
#include "Game/World/ObjectSystem/os_datacomponent.h"
#include "Game/World/ObjectSystem/os_iobjectman.h"
#include "Game/World/ObjectSystem/os_netcomponent.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "Game/World/ObjectSystem/os_scheduler.h"
#include "engine/game/gameHooks.h"
#include "engine/net/netObject.h"
#include "tests/engine/console/registryFixture.h"

namespace testComponents {

// What happened, in order: "update Building 4101", "message Building 4101 10", ...; the number
// is the owner's id.
std::vector<std::string>& Journal();

// How many test components of any kind are alive.
U32& LiveCount();

// The performance counter while installed: it moves only when told to, and each test
// component's update may cost it some ticks.
class TestClock
{
public:
   static void Install(S64 frequency, S64 start = 0);
   static void Uninstall();
   static S64 Now() { return ticks; }
   static void Set(S64 value) { ticks = value; }
   static void Advance(S64 delta) { ticks += delta; }
   // Ticks every test component's Update adds to the counter.
   static S64 updateCost;

private:
   static S64 Read() { return ticks; }
   static S64 ticks;
};

// A ghostable, always-scoped object that components attach to, recording the attach and
// detach notices (as the game object does with its component set).
class TestOwner : public NetObject, public KVG::IComponentOwner
{
public:
   typedef NetObject Parent;
   TestOwner();
   DECLARE_CONOBJECT(TestOwner);

   void onRemove() override;
   void OnComponentAttached(S32 componentId) override;
   void OnComponentDetached(S32 componentId) override;
   bool Has(S32 componentId) const;

   std::vector<S32> components;      // attached ids, in attach order
   std::vector<std::string> notices; // "attached 3", "detached 3"
   // Runs at the start of the owner's removal.
   std::function<void()> onRemoveAction;
};

// The behaviour every test kind shares.
template <class Base, S32 Id> class TestComponent : public Base
{
public:
   TestComponent() { LiveCount()++; }
   ~TestComponent() override { LiveCount()--; }

   void Update(F32 dt, const Move* move) override
   {
      updates++;
      lastDt = dt;
      lastMove = move;
      Log("update");
      TestClock::Advance(TestClock::updateCost);
      // Last, from a copy: the action may destroy this component.
      if (onUpdate) {
         const std::function<void()> action = onUpdate;
         action();
      }
   }
   S32 GetComponentID() const override { return Id; }
   void onDeleteNotify(SimObject* object) override
   {
      Log("notified");
      // May destroy this component: nothing may follow.
      Base::onDeleteNotify(object);
   }
   S32 HandleMessage(KVG::KVMsg* message) override
   {
      messages.push_back(message->GetMsgType());
      Log("message", message->GetMsgType());
      if (onMessage) {
         const std::function<void()> action = onMessage;
         action();
      }
      return KVG::IComponent::MsgHandled;
   }

   U32 updates = 0;
   F32 lastDt = -1.0f;
   const Move* lastMove = reinterpret_cast<const Move*>(1);
   std::vector<S32> messages;
   std::function<void()> onUpdate;
   std::function<void()> onMessage;

private:
   void Log(const char* what, S32 value = -1)
   {
      std::string line =
         std::string(what) + " " + KVG::GetComponentTypeName(Id) + " " + std::to_string(this->GetOwner());
      if (value >= 0)
         line += " " + std::to_string(value);
      Journal().push_back(line);
   }
};

// The building interface over plain lists: a full list refuses, the state is a field, and
// every call is journaled ("employ 4101 at 4102", "production 4102", ...).
class TestBuildingBase : public KVG::ICmpBuilding
{
public:
   // A stand-in without building datablock or building state: the plain data component steps.
   bool onAdd() override { return KVG::IDataComponent::onAdd(); }
   void onRemove() override { KVG::IDataComponent::onRemove(); }
   bool onNewDataBlock(GameBaseData* dptr) override { return KVG::IDataComponent::onNewDataBlock(dptr); }
   U32 packUpdate(NetConnection* conn, U32 mask, BitStream* stream) override
   {
      return KVG::IDataComponent::packUpdate(conn, mask, stream);
   }
   void unpackUpdate(NetConnection* conn, BitStream* stream) override
   {
      KVG::IDataComponent::unpackUpdate(conn, stream);
   }
   bool AddEmployee(SimObjectId character) override
   {
      return Add(employees, employeeMax, character, "employ");
   }
   void RemoveEmployee(SimObjectId character) override { Remove(employees, character, "unemploy"); }
   bool AddTenant(SimObjectId character) override { return Add(tenants, tenantMax, character, "house"); }
   S32 RemoveTenant(SimObjectId character) override { return Remove(tenants, character, "unhouse"); }
   bool AddHider(SimObjectId character) override { return Add(hiders, hiderMax, character, "hide"); }
   S32 RemoveHider(SimObjectId character) override { return Remove(hiders, character, "unhide"); }
   S32 GetEmployeeCount() const override { return S32(employees.size()); }
   S32 GetEmployeeMax() const override { return employeeMax; }
   S32 GetState() const override { return state; }
   void UpdateProductionValues() override { productionUpdates++; }
   void SetProductionBoost(F32 value) override { *boost = value; }
   F32 GetProductionBoost() const override { return *boost; }
   // The state and the payload; a save or a load can be told to fail.
   bool SaveToFile(KVG::FileStream& stream) override;
   bool LoadFromFile(KVG::FileStream& stream) override;

   S32 payload = 0;
   bool failLoad = false;
   bool failSave = false;

   S32 state = 2; // producing
   S32 employeeMax = 2, tenantMax = 2, hiderMax = 2;
   std::vector<SimObjectId> employees, tenants, hiders;
   U32 productionUpdates = 0;
   // Shared by the buildings of a kind, as a datablock would be; the test points it.
   F32 ownBoost = 0.0f;
   F32* boost = &ownBoost;

private:
   bool Add(std::vector<SimObjectId>& list, S32 maximum, SimObjectId character, const char* what);
   S32 Remove(std::vector<SimObjectId>& list, SimObjectId character, const char* what);
};

// The character interface over three ids; the script calls it would make are journaled.
class TestCharacterBase : public KVG::ICmpCharacter
{
public:
   bool InState(U32) const override { return false; }
   void SetWork(SimObjectId building) override;
   void SetHome(SimObjectId building) override { home = building; }
   void SetCover(SimObjectId building) override { cover = building; }
   void LeaveWork() override;
   void LeaveHome() override;
   void LeaveCover() override { cover = 0; }
   KVG::KVGameObj* GetWork() const override { return KVG::GameObjectFromId(work); }
   KVG::KVGameObj* GetHome() const override { return KVG::GameObjectFromId(home); }
   KVG::KVGameObj* GetCover() const override { return KVG::GameObjectFromId(cover); }
   SimObjectId GetWorkId() const override { return IdOf(GetWork()); }
   SimObjectId GetHomeId() const override { return IdOf(GetHome()); }
   SimObjectId GetCoverId() const override { return IdOf(GetCover()); }

   SimObjectId work = 0, home = 0, cover = 0;

private:
   static SimObjectId IdOf(const SimObject* object) { return object ? object->getId() : 0; }
};

#define TEST_COMPONENT_CLASS(name, base, id)                                                                 \
   class name : public TestComponent<base, id>                                                               \
   {                                                                                                         \
   public:                                                                                                   \
      typedef TestComponent<base, id> Parent;                                                                \
      DECLARE_CONOBJECT(name);                                                                               \
   }

TEST_COMPONENT_CLASS(TestAICmp, KVG::IDataComponent, KVG::CID_AI);
TEST_COMPONENT_CLASS(TestGodCameraCmp, KVG::INetComponent, KVG::CID_GODCAM);
TEST_COMPONENT_CLASS(TestBuildingCmp, TestBuildingBase, KVG::CID_BUILDING);
TEST_COMPONENT_CLASS(TestTargetBuildingCmp, TestBuildingBase, KVG::CID_TARGETBUILDING);
TEST_COMPONENT_CLASS(TestCharacterCmp, TestCharacterBase, KVG::CID_CHARACTER);
TEST_COMPONENT_CLASS(TestPropCmp, KVG::IDataComponent, KVG::CID_PROP);

#undef TEST_COMPONENT_CLASS

// A component datablock whose kind is a field ("Building", ...).
class TestCmpData : public KVG::IDataComponentData
{
public:
   typedef KVG::IDataComponentData Parent;
   DECLARE_CONOBJECT(TestCmpData);
   static void initPersistFields();
   const char* GetComponentName() const override { return kind ? kind : ""; }

   StringTableEntry kind = nullptr;
};

// A message for the local route only, counting its deletions.
class TestMsg : public KVG::KVMsg
{
public:
   explicit TestMsg(S32 type) : KVMsg(type) {}
   ~TestMsg() override { deletions++; }
   static U32 deletions;
};

// What the destroy callbacks answer.
constexpr S32 kDestroyResult = 7;

// The kinds the test family provides.
constexpr S32 kTestKinds[] = {KVG::CID_AI,        KVG::CID_GODCAM, KVG::CID_BUILDING, KVG::CID_TARGETBUILDING,
                              KVG::CID_CHARACTER, KVG::CID_PROP};

// Interface, type (with the real type name) and, for the building, message types 10 and 11.
void RegisterTestFamily(KVG::ObjectMan& manager, S32 componentId);
void RegisterTestFamilies(KVG::ObjectMan& manager);


// A fresh console, a started router and a manager of the test's own with the test family
// registered; the test clock at 1 MHz. The manager outlives the console, whose shutdown deletes
// the components (and tells the manager).
class ObjectManTest : public registryTest::RegistryTest
{
protected:
   static constexpr S64 kFrequency = 1000000;

   void SetUp() override
   {
      RegistryTest::SetUp();
      Journal().clear();
      TestMsg::deletions = 0;
      Game::waiting = false;
      for (S32 id = 0; id < KVG::NUM_COMPONENT_IDS; id++)
         KVG::SetComponentTypeEnabled(id, true);
      TestClock::Install(kFrequency, 1000);
      KVG::KVMsgRouter::Get().Build();
      manager = new KVG::ObjectMan;
      RegisterTestFamilies(*manager);
   }
   void TearDown() override
   {
      RegistryTest::TearDown();
      KVG::KVMsgRouter::Get().Shutdown();
      delete manager;
      manager = nullptr;
      TestClock::Uninstall();
      Game::waiting = false;
      for (S32 id = 0; id < KVG::NUM_COMPONENT_IDS; id++)
         KVG::SetComponentTypeEnabled(id, true);
   }

   TestOwner* MakeOwner(const char* name = nullptr)
   {
      TestOwner* owner = new TestOwner;
      EXPECT_TRUE(name ? owner->registerObject(name) : owner->registerObject());
      return owner;
   }
   // A component of the kind made by the manager, and attached to the owner when one is given.
   template <class T> T* Make(S32 componentId, TestOwner* owner = nullptr)
   {
      T* component = dynamic_cast<T*>(manager->CreateComponent(componentId));
      EXPECT_NE(component, nullptr);
      if (component && owner) {
         EXPECT_TRUE(manager->AddComponentToObject(owner->getId(), component));
      }
      return component;
   }

   KVG::ObjectMan* manager = nullptr;
};

} // namespace testComponents
