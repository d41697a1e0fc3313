// The object manager's console functions, as scripts call them: objects by name or id, neutral
// answers for missing or wrong objects, reported errors for unknown type names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Message/ms_msgsys.h"
#include "Game/Utilities/exceptionHandler.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/console/console.h"
#include "engine/game/gameConstants.h"
#include "engine/sim/simBase.h"
#include "tests/Game/World/ObjectSystem/testComponents.h"

using namespace testComponents;

namespace {

// Each test starts with an owner named Mill that has one building attached, so the manager already
// holds a live component and its message subscriptions.
class ObjectManConsoleTest : public ObjectManTest
{
protected:
   void SetUp() override
   {
      ObjectManTest::SetUp();
      handler = KVG::ExceptionHandler::GetInstance();
      ASSERT_NE(handler, nullptr);
      // GetInstance hands out one shared handler, so records left by an earlier test would
      // otherwise be counted in this one.
      handler->Reset();
      handler->SetLogOnClose(true); // reported records are kept, so that they can be counted
      mill = MakeOwner("Mill");
      building = Make<TestBuildingCmp>(KVG::CID_BUILDING, mill);
   }
   void TearDown() override
   {
      // Drops the records this test provoked on purpose before the rest of the fixture is taken
      // down.
      handler->Reset();
      ObjectManTest::TearDown();
   }

   // Takes the words by value, so the strings outlive the pointers collected from them. The first
   // word is the function's name and counts as an argument: {"kvgIsBuilding", "Mill"} is executed
   // with a count of 2.
   static std::string Call(std::vector<std::string> words)
   {
      std::vector<const char*> argv;
      for (const std::string& word : words)
         argv.push_back(word.c_str());
      return Con::execute(S32(argv.size()), argv.data());
   }
   static std::string Id(const SimObject* object) { return std::to_string(object->getId()); }
   // A component has no id of its own; scripts know it by the id of its engine object.
   static std::string CmpId(KVG::IComponent* component) { return Id(component->GetNetObject()); }
   // The count grows during a test, so a test with several calls compares it before and after, or
   // expects the running total.
   S32 Reported() const { return handler->GetPendingCount(); }

   KVG::ExceptionHandler* handler = nullptr;
   TestOwner* mill = nullptr;
   TestBuildingCmp* building = nullptr;
};

} // namespace

TEST_F(ObjectManConsoleTest, BuildingTheObjectSystemPublishesTheIdsAndMakesTheGroup)
{
   // Built twice on purpose: the second call must neither add another group nor fail on what the
   // first one left.
   Call({"kvgBuildObjectSystem"});
   Call({"kvgBuildObjectSystem"});

   Vector<SimObject*> groups;
   Sim::findObjectsByName("KVGameObjGroup", groups);
   ASSERT_EQ(groups.size(), 1u) << "a second build keeps the first group";
   EXPECT_EQ(groups[0]->getGroup(), Sim::getRootGroup());
   EXPECT_STREQ(Con::getVariable("$CID_BUILDING"), "3");
   EXPECT_STREQ(Con::getVariable("$CID_COMMAND"), "8");
   EXPECT_STREQ(Con::getVariable("$NUM_COMPONENT_IDS"), "9");
   EXPECT_STREQ(Con::getVariable("$CID_INVALID"), "10");
   // The mill's building had brought this count to 1 in SetUp, so 0 shows that the build resets
   // it.
   EXPECT_EQ(manager->GetSubscriptionCount(KVG::MSG_KVGOBJDESTROY), 0) << "the counters start again";
}

TEST_F(ObjectManConsoleTest, FamiliesRegisterInTheirFixedOrder)
{
   std::vector<std::string> order;
   // The lambdas below capture nothing, so they reach the log through a static pointer. It is set
   // again on each run because the vector it points to is local and is gone when the test returns.
   static std::vector<std::string>* log = nullptr;
   log = &order;
   {
      // Made in another order than the families' one.
      const KVG::ComponentFamilyRegistrar prop(KVG::CID_PROP,
                                               [](KVG::ObjectMan&) { log->push_back("Prop"); });
      const KVG::ComponentFamilyRegistrar building(KVG::CID_BUILDING,
                                                   [](KVG::ObjectMan&) { log->push_back("Building"); });
      const KVG::ComponentFamilyRegistrar command(KVG::CID_COMMAND,
                                                  [](KVG::ObjectMan&) { log->push_back("Command"); });
      // Also checks that the callback is handed the one shared manager; any other would log "AI
      // elsewhere" and fail the comparison.
      const KVG::ComponentFamilyRegistrar ai(KVG::CID_AI, [](KVG::ObjectMan& m) {
         log->push_back(&m == KVG::ObjectMan::GetInstance() ? "AI" : "AI elsewhere");
      });
      // Has to run inside the block, while the four registrars are alive.
      Call({"kvgBuildObjectSystem"});
   }
   // This order is neither the one they were made in (Prop, Building, Command, AI) nor that of
   // their ids (0, 8, 3, 6), so it can only come from the fixed order of the families.
   EXPECT_EQ(order, (std::vector<std::string>{"AI", "Command", "Building", "Prop"}));
   order.clear();
   Call({"kvgBuildObjectSystem"});
   EXPECT_TRUE(order.empty()) << "a registrar that is gone registers nothing";
}

TEST_F(ObjectManConsoleTest, AddingByName)
{
   TestOwner* barn = MakeOwner("Barn");
   // The rows share one barn, so their order matters: the first adds the character that makes the
   // third fail. "prop" in small letters works, so type names ignore case. A missing object or a
   // second component of a kind is a quiet "0", while an unknown or empty type name is also
   // reported.
   const struct
   {
      std::vector<std::string> call;
      const char* result;
      S32 reported;
   } cases[] = {
      {{"addStrCmpToObject", "Barn", "Character"}, "1", 0},
      {{"addStrCmpToObject", Id(barn), "prop"}, "1", 0},
      {{"addStrCmpToObject", "Barn", "Character"}, "0", 0}, // it has one
      {{"addStrCmpToObject", "NoSuchObject", "Building"}, "0", 0},
      {{"addStrCmpToObject", "Barn", "Castle"}, "0", 1},
      {{"addStrCmpToObject", "Barn", ""}, "0", 1},
      {{"addStrCmpToObject", "Barn"}, "", 0}, // wrong count: the console refuses the call
   };
   for (const auto& c : cases) {
      // Only the difference counts, because reports of earlier rows stay pending.
      const S32 before = Reported();
      EXPECT_EQ(Call(c.call), c.result) << c.call.back();
      EXPECT_EQ(Reported() - before, c.reported) << c.call.back();
   }
   // The answer "1" alone would not prove the attachment, so the manager is asked as well.
   EXPECT_NE(manager->QueryInterface(barn->getId(), KVG::CID_CHARACTER), nullptr);
   EXPECT_NE(manager->QueryInterface(barn->getId(), KVG::CID_PROP), nullptr);
   EXPECT_TRUE(printed("addStrCmpToObject: wrong number of arguments.")) << allText();
}

TEST_F(ObjectManConsoleTest, AddingAComponentObject)
{
   TestOwner* barn = MakeOwner("Barn");
   // Created but not attached; it stays free through the refused calls until the last one attaches
   // it.
   KVG::IComponent* prop = manager->CreateComponent(KVG::CID_PROP);
   EXPECT_EQ(Call({"addCmpToObject", "Barn", "Mill"}), "0") << "not a component";
   EXPECT_EQ(Call({"addCmpToObject", "NoSuchObject", CmpId(prop)}), "0");
   EXPECT_EQ(Call({"addCmpToObject", "Barn", "NoSuchObject"}), "0");
   // A component has one owner at a time: it must be detached before another object can take it,
   // and is not moved silently.
   EXPECT_EQ(Call({"addCmpToObject", "Barn", CmpId(building)}), "0") << "attached to the mill";
   EXPECT_EQ(Call({"addCmpToObject", "Barn", CmpId(prop)}), "1");
   EXPECT_EQ(prop->GetOwner(), barn->getId());
}

TEST_F(ObjectManConsoleTest, Lookups)
{
   TestOwner* barn = MakeOwner("Barn");
   KVG::IComponent* character = Make<TestCharacterCmp>(KVG::CID_CHARACTER, barn);
   // A registered object that holds no components must answer like an owner without the asked
   // kind.
   SimObject* plain = new SimObject;
   ASSERT_TRUE(plain->registerObject("Plain"));

   // Id 4 is a valid kind the mill lacks, 9 is the first id past the range and -1 lies below it;
   // all three give "0". An empty answer is different: it means the console refused the call for
   // its argument count.
   const struct
   {
      std::vector<std::string> call;
      std::string result;
   } cases[] = {
      {{"kvgQueryInterface", "Mill", "3"}, CmpId(building)},
      {{"kvgQueryInterface", Id(mill), "3"}, CmpId(building)},
      {{"kvgQueryInterface", "Mill", "4"}, "0"},
      {{"kvgQueryInterface", "Mill", "9"}, "0"},
      {{"kvgQueryInterface", "Mill", "-1"}, "0"},
      {{"kvgQueryInterface", "NoSuchObject", "3"}, "0"},
      {{"kvgQueryInterface", "Mill"}, ""},
      {{"kvgGetAttachedObjId", CmpId(building)}, Id(mill)},
      {{"kvgGetAttachedObjId", CmpId(character)}, Id(barn)},
      {{"kvgGetAttachedObjId", "Mill"}, "0"},
      {{"kvgGetAttachedObjId", "NoSuchObject"}, "0"},
      {{"kvgIsBuilding", "Mill"}, "1"},
      {{"kvgIsBuilding", "Barn"}, "0"},
      {{"kvgIsCharacter", "Barn"}, "1"},
      {{"kvgIsProp", "Barn"}, "0"},
      {{"kvgIsBuilding", "Plain"}, "0"},
      {{"kvgIsBuilding", "NoSuchObject"}, "0"},
      {{"kvgIsBuilding"}, ""},
   };
   // The last row has only the function's name, so the message must not reach for a second word
   // there.
   for (const auto& c : cases)
      EXPECT_EQ(Call(c.call), c.result) << c.call[0] << " " << (c.call.size() > 1 ? c.call[1] : "");
}

TEST_F(ObjectManConsoleTest, TerrainIsTheTerrainOrCliffTypeBit)
{
   // The cliff row carries a second type bit to show that the function tests for a bit and does
   // not compare the whole mask.
   const struct
   {
      const char* name;
      U32 mask;
      const char* result;
   } cases[] = {
      {"Ground", TerrainObjectType, "1"},
      {"Cliff", CliffObjectType | StaticObjectType, "1"},
      {"Water", WaterObjectType, "0"},
   };
   for (const auto& c : cases) {
      SimObject* object = new SimObject;
      object->setTypeMask(c.mask);
      ASSERT_TRUE(object->registerObject(c.name));
      EXPECT_EQ(Call({"kvgIsTerrain", c.name}), c.result) << c.name;
   }
   EXPECT_EQ(Call({"kvgIsTerrain", "NoSuchObject"}), "0");
}

TEST_F(ObjectManConsoleTest, RemovingByNameAlsoDestroysAndUnsubscribes)
{
   const U32 live = LiveCount();
   // The counts checked further down mean something only if the single building has subscribed the
   // manager here.
   ASSERT_EQ(manager->GetSubscriptionCount(KVG::MSG_KVGOBJDESTROY), 1);

   // A missing object is passed over quietly; the single report expected below comes from the
   // unknown type "Castle".
   Call({"remStrCmpFromObject", "NoSuchObject", "Building"});
   EXPECT_EQ(Call({"remStrCmpFromObject", "Mill", "Castle"}), "");
   EXPECT_EQ(Reported(), 1);
   EXPECT_EQ(LiveCount(), live);

   Call({"remStrCmpFromObject", "Mill", "building"});
   // One component fewer is alive, so removing by name destroys it, where remCmpFromObject would
   // only detach it.
   EXPECT_EQ(LiveCount(), live - 1);
   EXPECT_EQ(manager->QueryInterface(mill->getId(), KVG::CID_BUILDING), nullptr);
   EXPECT_FALSE(mill->Has(KVG::CID_BUILDING));
   // With its last component gone the manager needs neither message, so the count falls to 0 and
   // the router must no longer list it as a handler.
   for (const S32 type : {KVG::MSG_KVGOBJDESTROY, KVG::MSG_KVGOBJQUIT}) {
      EXPECT_EQ(manager->GetSubscriptionCount(type), 0);
      EXPECT_FALSE(KVG::KVMsgRouter::Get().IsHandlerRegistered(manager, type));
   }
   Call({"remStrCmpFromObject", "Mill", "Building"}); // nothing left to remove
   // Still the report for "Castle": asking for a known type that the object does not have is no
   // error.
   EXPECT_EQ(Reported(), 1);
}

TEST_F(ObjectManConsoleTest, RemovingAComponentObjectOnlyDetachesIt)
{
   // The mill is an owner and not a component, so the call must do nothing, above all not strip
   // the mill of its building.
   Call({"remCmpFromObject", "Mill"});
   EXPECT_TRUE(building->IsAttached());
   Call({"remCmpFromObject", CmpId(building)});
   EXPECT_FALSE(building->IsAttached());
   // The component stays registered after it is detached, so its id still resolves in the lookup
   // below, which then finds no owner.
   EXPECT_TRUE(building->GetNetObject()->isProperlyAdded());
   EXPECT_EQ(Call({"kvgGetAttachedObjId", CmpId(building)}), "0");
}

TEST_F(ObjectManConsoleTest, DestroyingTheObjectSystemDestroysEveryComponent)
{
   // Both functions must have the same effect. New components are made on each pass because the
   // first function has already destroyed everything, the mill's building included.
   for (const char* function : {"kvgDestroyObjectSystem", "remAllCmps"}) {
      Make<TestPropCmp>(KVG::CID_PROP, MakeOwner());
      Make<TestGodCameraCmp>(KVG::CID_GODCAM, MakeOwner());
      Call({function});
      EXPECT_EQ(LiveCount(), 0u) << function;
      EXPECT_EQ(Call({"kvgQueryInterface", "Mill", "3"}), "0") << function;
   }
   // Only the components are gone. The creators registered for each type must survive, or no
   // component could be made by name afterwards.
   EXPECT_EQ(Call({"addStrCmpToObject", "Mill", "Building"}), "1") << "the registry stays";
}

TEST_F(ObjectManConsoleTest, RegisteringTheManagersMessages)
{
   // The mill's building is attached already, so this shows that attaching a component does not
   // register the manager for the fade message; the console function has to do it.
   EXPECT_FALSE(KVG::KVMsgRouter::Get().IsHandlerRegistered(manager, KVG::MSG_FADE));
   Call({"kvgRegisterObjectMsgs"});
   EXPECT_TRUE(KVG::KVMsgRouter::Get().IsHandlerRegistered(manager, KVG::MSG_FADE));
}
