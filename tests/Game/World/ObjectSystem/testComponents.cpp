/*
 * Backs the test components with shared records, a hand-driven clock and the callbacks a manager
 * needs to create and destroy them. Registering a family gives the manager a create function per
 * kind and one common destroy function; the manager then makes components through these, and their
 * calls leave lines in the journal. Journal, live count and clock are process-wide, so a test has
 * to start from a known state: the fixture clears the journal and installs the clock before it
 * registers the families.
 */
#include "tests/Game/World/ObjectSystem/testComponents.h"

#include <algorithm>
#include <type_traits>

#include "Game/World/ObjectSystem/os_componentutil.h"
#include "engine/console/consoleTypes.h"
#include "engine/core/stringTable.h"
#include "engine/platform/platformTime.h"
#include "src/kvFileStream.h"

namespace testComponents {

// The function-local static is built on first use, so no order of initialisation between source
// files matters. Callers get the list itself and may clear it.
std::vector<std::string>& Journal()
{
   static std::vector<std::string> journal;
   return journal;
}

U32& LiveCount()
{
   static U32 count = 0;
   return count;
}

//------------------------------------------------------------------------------------------

S64 TestClock::ticks = 0;
S64 TestClock::updateCost = 0;

// The cost is reset too, so that a value set by an earlier test does not slow the next one's
// updates. The counter is set before the platform can read it.
void TestClock::Install(S64 frequency, S64 start)
{
   ticks = start;
   updateCost = 0;
   Platform::setTestClock(nullptr, &TestClock::Read, frequency);
}

void TestClock::Uninstall()
{
   Platform::clearTestClock();
   updateCost = 0;
}

//------------------------------------------------------------------------------------------

IMPLEMENT_CO_NETOBJECT(TestOwner);

TestOwner::TestOwner()
{
   mNetFlags |= ScopeAlways | Ghostable;
}

void TestOwner::onRemove()
{
   if (onRemoveAction) {
      // Runs from a copy, so the action may replace or clear onRemoveAction without destroying the
      // function being executed. It comes before the parent's removal steps, which have not yet
      // taken the owner apart.
      const std::function<void()> action = onRemoveAction;
      action();
   }
   Parent::onRemove();
}

void TestOwner::OnComponentAttached(S32 componentId)
{
   components.push_back(componentId);
   notices.push_back("attached " + std::to_string(componentId));
}

// Only the first matching id is erased. The notice is recorded even when the id was not attached,
// so an unexpected detach shows up in a test.
void TestOwner::OnComponentDetached(S32 componentId)
{
   const auto it = std::find(components.begin(), components.end(), componentId);
   if (it != components.end())
      components.erase(it);
   notices.push_back("detached " + std::to_string(componentId));
}

bool TestOwner::Has(S32 componentId) const
{
   return std::find(components.begin(), components.end(), componentId) != components.end();
}

//------------------------------------------------------------------------------------------

IMPLEMENT_CO_NETOBJECT(TestAICmp);
IMPLEMENT_CO_NETOBJECT(TestGodCameraCmp);
IMPLEMENT_CO_NETOBJECT(TestBuildingCmp);
IMPLEMENT_CO_NETOBJECT(TestTargetBuildingCmp);
IMPLEMENT_CO_NETOBJECT(TestCharacterCmp);
IMPLEMENT_CO_NETOBJECT(TestPropCmp);

IMPLEMENT_CO_DATABLOCK(TestCmpData);

void TestCmpData::initPersistFields()
{
   Parent::initPersistFields();
   addField("kind", TypeCaseString, Offset(kind, TestCmpData));
}

U32 TestMsg::deletions = 0;

//------------------------------------------------------------------------------------------

bool TestBuildingBase::Add(std::vector<SimObjectId>& list, S32 maximum, SimObjectId character,
                           const char* what)
{
   // With a maximum of 2 the third character is refused. Duplicates are not checked, so the same
   // character can take two places.
   const bool added = S32(list.size()) < maximum;
   if (added)
      list.push_back(character);
   // Refusals are journaled as well, for example "employ 4101 at 4102 refused".
   Journal().push_back(std::string(what) + " " + std::to_string(character) + " at " +
                       std::to_string(GetOwner()) + (added ? "" : " refused"));
   return added;
}

// Returns the index the character had, or -1 if it was not listed; the call is journaled either
// way. The last entry fills the gap, so order is not kept: removing a from a, b, c returns 0 and
// leaves c, b.
S32 TestBuildingBase::Remove(std::vector<SimObjectId>& list, SimObjectId character, const char* what)
{
   Journal().push_back(std::string(what) + " " + std::to_string(character) + " at " +
                       std::to_string(GetOwner()));
   const auto it = std::find(list.begin(), list.end(), character);
   if (it == list.end())
      return -1;
   const S32 index = S32(it - list.begin());
   *it = list.back();
   list.pop_back();
   return index;
}

// Both values are written even when a failure is to be reported. LoadFromFile must read them in
// this same order.
bool TestBuildingBase::SaveToFile(KVG::FileStream& stream)
{
   stream.WriteInt(state);
   stream.WriteInt(payload);
   return !failSave;
}

// The fields are overwritten before the result is given, so a load told to fail still changes the
// component.
bool TestBuildingBase::LoadFromFile(KVG::FileStream& stream)
{
   state = stream.ReadInt();
   payload = stream.ReadInt();
   return !failLoad;
}

void TestCharacterBase::SetWork(SimObjectId building)
{
   work = building;
   Journal().push_back("onSetWork " + std::to_string(GetOwner()) + " " + std::to_string(building));
}

// The line names the building, so it is written before the id is cleared. Without work nothing is
// journaled.
void TestCharacterBase::LeaveWork()
{
   if (work)
      Journal().push_back("onLeaveWork " + std::to_string(GetOwner()) + " " + std::to_string(work));
   work = 0;
}

void TestCharacterBase::LeaveHome()
{
   if (home)
      Journal().push_back("onLeaveHome " + std::to_string(GetOwner()) + " " + std::to_string(home));
   home = 0;
}

//------------------------------------------------------------------------------------------

namespace {

template <class T> KVG::IComponent* Create(KVG::IDataComponentData* data)
{
   T* component = new T;
   // The datablock is set before registration, so it is already in place when onAdd runs. Kinds
   // not derived from GameBase compile without this step and ignore the data.
   if constexpr (std::is_base_of_v<GameBase, T>) {
      if (data)
         component->setDataBlock(data);
   }
   // An object that failed to register is still owned here, so it is deleted and the caller gets
   // null.
   if (!KVG::SafeRegisterObject(component)) {
      delete component;
      return nullptr;
   }
   return component;
}

// A null component is passed on as a null object, and the answer is the same fixed 7, which lets a
// test recognise that it came from this callback.
S32 Destroy(KVG::IComponent* component)
{
   KVG::SafeDeleteObject(component ? component->GetNetObject() : nullptr);
   return kDestroyResult;
}

KVG::ComponentCreateFn CreateFor(S32 componentId)
{
   switch (componentId) {
   case KVG::CID_AI: return &Create<TestAICmp>;
   case KVG::CID_GODCAM: return &Create<TestGodCameraCmp>;
   case KVG::CID_BUILDING: return &Create<TestBuildingCmp>;
   case KVG::CID_TARGETBUILDING: return &Create<TestTargetBuildingCmp>;
   case KVG::CID_CHARACTER: return &Create<TestCharacterCmp>;
   case KVG::CID_PROP: return &Create<TestPropCmp>;
   // Kinds without a test class get no create function.
   default: return nullptr;
   }
}

} // namespace

void RegisterTestFamily(KVG::ObjectMan& manager, S32 componentId)
{
   manager.RegisterInterfaceWithComponent(KVG::GetComponentInterface(componentId), componentId);
   manager.RegisterComponentType(componentId, CreateFor(componentId), &Destroy,
                                 KVG::GetComponentTypeName(componentId));
   // Only the plain building kind subscribes; the target building shares its base class but gets
   // no message types here.
   if (componentId == KVG::CID_BUILDING) {
      manager.RegisterToMsgType(componentId, KVG::MSG_KVGOBJDESTROY);
      manager.RegisterToMsgType(componentId, KVG::MSG_KVGOBJQUIT);
   }
}

void RegisterTestFamilies(KVG::ObjectMan& manager)
{
   for (const S32 componentId : kTestKinds)
      RegisterTestFamily(manager, componentId);
}

} // namespace testComponents
