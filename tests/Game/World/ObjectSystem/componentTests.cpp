// What every component is: the defaults of the interface, the engine flags of the two bases,
// the shared helpers of the families and the published component ids.

#include <gtest/gtest.h>

#include "Game/World/ObjectSystem/os_componentutil.h"
#include "engine/game/gameConstants.h"
#include "engine/sim/simObjectPtr.h"
#include "tests/Game/World/ObjectSystem/testComponents.h"
#include "tests/engine/console/registryFixture.h"

namespace componentTest {

// Kinds that override nothing but what they must.
class PlainDataCmp : public KVG::IDataComponent
{
public:
   typedef KVG::IDataComponent Parent;
   DECLARE_CONOBJECT(PlainDataCmp);
   void Update(F32, const Move*) override {}
   // Command is listed as a data kind in ComponentIdsAndTheirScriptConstants (net is false), so
   // the id agrees with the base class. PlainNetCmp takes the portrait camera's id for the same
   // reason.
   S32 GetComponentID() const override { return KVG::CID_COMMAND; }
};
IMPLEMENT_CO_NETOBJECT(PlainDataCmp);

class PlainNetCmp : public KVG::INetComponent
{
public:
   typedef KVG::INetComponent Parent;
   DECLARE_CONOBJECT(PlainNetCmp);
   void Update(F32, const Move*) override {}
   S32 GetComponentID() const override { return KVG::CID_PORTCAM; }
   // Reads the owner back through GetOwner while the callback runs. If Attach called OnAttach
   // before storing the owner, this would record 0.
   void OnAttach() override { attachedTo = GetOwner(); }
   SimObjectId attachedTo = 0;
};
IMPLEMENT_CO_NETOBJECT(PlainNetCmp);

} // namespace componentTest

namespace {

using componentTest::PlainDataCmp;
using componentTest::PlainNetCmp;

class ComponentTest : public registryTest::RegistryTest
{};

TEST_F(ComponentTest, DefaultsOfTheInterface)
{
   // Both objects live on the stack and are never registered, so these defaults must hold for a
   // component that is merely constructed.
   PlainDataCmp data;
   PlainNetCmp net;
   KVG::IComponent* components[] = {&data, &net};
   for (KVG::IComponent* c : components) {
      EXPECT_EQ(c->HandleMessage(nullptr), KVG::IComponent::MsgNotHandled);
      // Pins the number behind MsgNotHandled. Renumbering the enum would still pass the line above
      // but fail here.
      EXPECT_EQ(c->HandleMessage(nullptr), 2);
      EXPECT_FALSE(c->IsAttached());
      EXPECT_EQ(c->GetOwner(), 0u);
      EXPECT_NE(c->GetNetObject(), nullptr);
      // True even before registration; only a ghost on the client answers false.
      EXPECT_TRUE(c->IsServerComponent());
   }
   EXPECT_TRUE(data.IsDataComponent());
   EXPECT_FALSE(data.IsNetComponent());
   EXPECT_TRUE(net.IsNetComponent());
   EXPECT_FALSE(net.IsDataComponent());
   EXPECT_EQ(KVG::ComponentFromObject(&data), &data);
   SimObject plain;
   // An object that is no component gives null, so callers can use the conversion as a test of
   // what they were handed.
   EXPECT_EQ(KVG::ComponentFromObject(&plain), nullptr);
}

TEST_F(ComponentTest, AttachStoresTheOwnerThenCallsOnAttach)
{
   PlainNetCmp net;
   // No object is made with this id, so the test relies on Attach taking the number as it is
   // given.
   net.Attach(4321);
   EXPECT_TRUE(net.IsAttached());
   EXPECT_EQ(net.GetOwner(), 4321u);
   EXPECT_EQ(net.attachedTo, 4321u);
   net.Detach();
   EXPECT_FALSE(net.IsAttached());
   EXPECT_EQ(net.GetOwner(), 0u);
}

// Every client gets a ghost of every component, and no component is ticked by the engine.
TEST_F(ComponentTest, BothBasesAreAlwaysGhostedComponentObjectsOffTheProcessList)
{
   // A SimObjectPtr becomes null when its object is deleted. That is how the end of the test can
   // tell that SafeDeleteObject destroyed both objects, which a raw pointer could not show.
   SimObjectPtr<PlainDataCmp> data = new PlainDataCmp;
   SimObjectPtr<PlainNetCmp> net = new PlainNetCmp;
   ASSERT_TRUE(KVG::SafeRegisterObject(data));
   ASSERT_TRUE(KVG::SafeRegisterObject(net));
   // The casts bring both pointers to one type, which the braced list needs for its element type
   // to be deduced.
   for (NetObject* obj : {static_cast<NetObject*>(data), static_cast<NetObject*>(net)}) {
      EXPECT_TRUE(obj->isScopeAlways());
      EXPECT_TRUE(obj->isGhostable());
      // Tests a single bit of the type mask, so a component may carry other type bits as well.
      EXPECT_TRUE(obj->getType() & ComponentObjectType);
   }
   EXPECT_FALSE(data->isOnProcessList());
   KVG::SafeDeleteObject(data);
   KVG::SafeDeleteObject(net);
   EXPECT_TRUE(data.isNull());
   EXPECT_TRUE(net.isNull());
}

TEST_F(ComponentTest, SafeHelpersTolerateNull)
{
   EXPECT_FALSE(KVG::SafeRegisterObject(nullptr));
   // This call and those after it return nothing to compare; coming back without a crash is what
   // is tested.
   KVG::SafeDeleteObject(nullptr);
   KVG::CallScriptOnAdd(nullptr);
   KVG::CallScriptOnUpdate(nullptr, 1.0f);
   // An object never registered can still be deleted.
   KVG::SafeDeleteObject(new PlainDataCmp);
}

TEST_F(ComponentTest, ScriptCallbacksRunOnlyWhenDefined)
{
   SimObjectPtr<PlainDataCmp> cmp = new PlainDataCmp;
   ASSERT_TRUE(cmp->registerObject());
   KVG::CallScriptOnAdd(cmp);
   KVG::CallScriptOnUpdate(cmp, 0.25f);
   // No onAdd or onUpdate exists yet, so neither call may set anything, and the console text must
   // hold no "Unknown" complaint about a missing function.
   EXPECT_FALSE(Con::isVariableSet("$added"));
   EXPECT_EQ(allText().find("Unknown"), std::string::npos);

   // The second parameter of onAdd is there to show that the callback passes the object alone:
   // with id 1234 the function stores "1234|", with nothing after the bar.
   Con::evaluate("function PlainDataCmp::onAdd(%this, %extra) { $added = %this @ \"|\" @ %extra; }"
                 "function PlainDataCmp::onUpdate(%this, %dt) { $updated = %dt; }");
   KVG::CallScriptOnAdd(cmp);
   KVG::CallScriptOnUpdate(cmp, 0.25f);
   EXPECT_EQ(std::string(Con::getVariable("$added")), std::to_string(cmp->getId()) + "|");
   // The step reaches the script as text and is read back as a number; 0.25 has an exact binary
   // form, so the trip does not blur it.
   EXPECT_FLOAT_EQ(Con::getFloatVariable("$updated"), 0.25f);
   cmp->deleteObject();
}

TEST_F(ComponentTest, ComponentIdsAndTheirScriptConstants)
{
   // Must come before the loop, which reads the constants as script variables.
   KVG::PublishComponentIds();
   struct Case
   {
      const char* constant;
      S32 id;
      const char* typeName;
      S32 interfaceId;
      bool net;
   };
   // The interface id is coarser than the component id: both cameras share IID_CAMERA and both
   // building kinds share IID_BUILDING.
   const Case cases[] = {
      {"$CID_AI", 0, "AI", KVG::IID_AI, false},
      {"$CID_GODCAM", 1, "GodCamera", KVG::IID_CAMERA, true},
      {"$CID_PORTCAM", 2, "PortraitCamera", KVG::IID_CAMERA, true},
      {"$CID_BUILDING", 3, "Building", KVG::IID_BUILDING, false},
      {"$CID_TARGETBUILDING", 4, "TargetBuilding", KVG::IID_BUILDING, false},
      {"$CID_CHARACTER", 5, "Character", KVG::IID_CHARACTER, false},
      {"$CID_PROP", 6, "Prop", KVG::IID_PROP, false},
      {"$CID_COMBAT", 7, "Combat", KVG::IID_COMBAT, false},
      {"$CID_COMMAND", 8, "Command", KVG::IID_COMMAND, false},
   };
   for (const Case& c : cases) {
      SCOPED_TRACE(c.constant);
      // The default of -1 tells a missing constant from a real one, which matters for $CID_AI,
      // whose proper value is 0.
      EXPECT_EQ(Con::getIntVariable(c.constant, -1), c.id);
      EXPECT_STREQ(KVG::GetComponentTypeName(c.id), c.typeName);
      EXPECT_EQ(KVG::GetComponentInterface(c.id), c.interfaceId);
      EXPECT_EQ(KVG::IsNetComponentKind(c.id), c.net);
   }
   EXPECT_EQ(Con::getIntVariable("$NUM_COMPONENT_IDS", -1), 9);
   // The valid ids run from 0 to 8, so 9 is the count and belongs to no kind, and the invalid id
   // lies one beyond it.
   EXPECT_EQ(Con::getIntVariable("$CID_INVALID", -1), 10);
   // One id below the range, the first one past it, and the invalid id itself. Each must give the
   // neutral answers instead of reading outside a table.
   for (S32 outside : {-1, 9, 10}) {
      EXPECT_EQ(KVG::GetComponentTypeName(outside), nullptr);
      EXPECT_EQ(KVG::GetComponentInterface(outside), -1);
   }
}

} // namespace
