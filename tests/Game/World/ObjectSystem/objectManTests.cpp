// The object manager's registry and database: creating components by id, name and datablock,
// attaching, detaching and destroying them, and finding them again.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "Game/Utilities/exception.h"
#include "Game/World/ObjectSystem/os_iobjectdatabase.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "tests/Game/World/ObjectSystem/testComponents.h"
#include "tests/support/scopedService.h"

using namespace testComponents;

namespace {

// Holds copies of the record's texts, so they can be compared after the record itself has been
// deleted.
struct Failure
{
   std::string function;
   std::string innerMessage;
};

// Runs fn, which must throw the game's error record; gives what the record says.
template <typename Fn> Failure FailureOf(Fn&& fn)
{
   try {
      fn();
   } catch (KVG::Exception* record) {
      // The game throws a pointer, so whoever catches it must delete it. The returned strings are
      // built before this owner goes out of scope, which makes reading the record in the return
      // statement valid.
      const std::unique_ptr<KVG::Exception> owned(record);
      return {record->GetFunction().CStr(), record->GetInnerMessage().CStr()};
   }
   // Marks the test as failed without stopping it. The empty result then fails the caller's
   // comparisons as well.
   ADD_FAILURE() << "nothing was thrown";
   return {};
}

// Records which objects the manager asks to be filed.
class RecordingDatabase : public KVG::IObjectDatabase
{
public:
   void Update(F32) override {}
   void PostUpdate() override {}
   void Clear() override {}
   // Reports success without filing anything, so attaching goes on as usual.
   bool FileObject(U32 objectId) override
   {
      filed.push_back(objectId);
      return true;
   }
   // Keeps repeated ids, so an object filed twice would show as two entries.
   std::vector<U32> filed;
};

// Separates the registry and database tests by suite name; the set-up is that of the shared
// fixture.
class ObjectManDatabaseTest : public ObjectManTest
{};

} // namespace

TEST_F(ObjectManDatabaseTest, CreatesByIdNameAndDatablock)
{
   TestCmpData* data = new TestCmpData;
   // The kind in the datablock picks the component class, just as a name given directly does.
   data->kind = StringTable->insert("TargetBuilding");
   ASSERT_TRUE(data->registerObject("TestTargetData"));

   KVG::IComponent* byId = manager->CreateComponent(KVG::CID_BUILDING);
   // The odd capitals show that component names are matched without regard to case.
   KVG::IComponent* byName = manager->CreateComponent("cHaRaCtEr");
   KVG::IComponent* byData = manager->CreateComponent(data);

   // The casts check the concrete class, as a component made by the wrong factory would still be a
   // valid IComponent.
   ASSERT_NE(dynamic_cast<TestBuildingCmp*>(byId), nullptr);
   ASSERT_NE(dynamic_cast<TestCharacterCmp*>(byName), nullptr);
   TestTargetBuildingCmp* target = dynamic_cast<TestTargetBuildingCmp*>(byData);
   ASSERT_NE(target, nullptr);
   EXPECT_EQ(target->getDataBlock(), data);
   // Creation registers the component with the engine but gives it no owner; attaching is a
   // separate step.
   for (KVG::IComponent* component : {byId, byName, byData}) {
      EXPECT_TRUE(component->GetNetObject()->isProperlyAdded());
      EXPECT_FALSE(component->IsAttached());
   }
}

TEST_F(ObjectManDatabaseTest, CreationFailuresNameTheManagerAndTheCause)
{
   // A properly registered datablock, so the only thing wrong with it is a kind that no component
   // type has.
   TestCmpData* castle = new TestCmpData;
   castle->kind = StringTable->insert("Castle");
   ASSERT_TRUE(castle->registerObject());

   struct Case
   {
      const char* what;
      std::function<void()> create;
      const char* message;
   };
   // Valid ids run from 0 to 8. The command id is 8, so it passes the range check and fails later,
   // for want of a registered family, with a different message. The null case is cast to the
   // datablock type to choose that overload over the one taking a name.
   const Case cases[] = {
      {"id above 8", [&] { manager->CreateComponent(S32(9)); }, "Out of bounds integer"},
      {"negative id", [&] { manager->CreateComponent(S32(-1)); }, "Out of bounds integer"},
      {"id without family", [&] { manager->CreateComponent(KVG::CID_COMMAND); }, "NULL pointer"},
      {"unknown name", [&] { manager->CreateComponent("Castle"); }, "Component name is incorrect: Castle"},
      {"empty name", [&] { manager->CreateComponent(""); }, "Component name is incorrect: "},
      {"unknown kind", [&] { manager->CreateComponent(castle); }, "Component name is incorrect: Castle"},
      {"no datablock", [&] { manager->CreateComponent(static_cast<KVG::IDataComponentData*>(nullptr)); },
       "NULL pointer"},
   };
   const U32 live = LiveCount();
   for (const Case& c : cases) {
      const Failure failure = FailureOf(c.create);
      // The record names the same function whichever overload was called.
      EXPECT_EQ(failure.function, "KVG::ObjectMan::CreateComponent") << c.what;
      EXPECT_EQ(failure.innerMessage, c.message) << c.what;
   }
   // No failed attempt may leave a component behind.
   EXPECT_EQ(LiveCount(), live);
}

TEST_F(ObjectManDatabaseTest, RegistryChecksItsIds)
{
   // Each call uses the first value past a range: 9 for component ids, 7 for interface ids and
   // MSG_COUNT for message types.
   EXPECT_EQ(FailureOf([&] { manager->RegisterComponentType(9, nullptr, nullptr, "Nine"); }).function,
             "KVG::ObjectMan::RegisterComponentType");
   EXPECT_EQ(FailureOf([&] { manager->RegisterInterfaceWithComponent(7, 0); }).innerMessage,
             "Out of bounds integer");
   EXPECT_EQ(FailureOf([&] { manager->RegisterToMsgType(3, KVG::MSG_COUNT); }).function,
             "KVG::ObjectMan::RegisterToMsgType");
}

TEST_F(ObjectManDatabaseTest, AttachingTellsTheOwnerAndFilesIt)
{
   RecordingDatabase recorder;
   TestOwner* owner = nullptr;
   TestBuildingCmp* building = nullptr;
   {
      // Installed for this block only, so both the owner and the attachment have to be made inside
      // it. The recorder is declared outside and outlives the installation.
      const hwtest::ScopedService<KVG::IObjectDatabase> installed(&recorder);
      owner = MakeOwner();
      building = Make<TestBuildingCmp>(KVG::CID_BUILDING, owner);
   }

   EXPECT_TRUE(building->IsAttached());
   EXPECT_EQ(building->GetOwner(), owner->getId());
   // The 3 is the id of the building type. Comparing whole lists also shows that the owner was
   // told, and filed, just once.
   EXPECT_EQ(owner->notices, std::vector<std::string>({"attached 3"}));
   EXPECT_EQ(recorder.filed, std::vector<U32>({owner->getId()}));
   EXPECT_EQ(manager->QueryInterface(owner->getId(), KVG::CID_BUILDING), building);
}

TEST_F(ObjectManDatabaseTest, AttachingIsRefusedWithoutChangingAnything)
{
   TestOwner* first = MakeOwner();
   TestOwner* second = MakeOwner();
   TestBuildingCmp* building = Make<TestBuildingCmp>(KVG::CID_BUILDING, first);
   TestBuildingCmp* another = Make<TestBuildingCmp>(KVG::CID_BUILDING);

   // The cast selects the overload that takes a component; a bare null could also mean a name.
   EXPECT_FALSE(manager->AddComponentToObject(first->getId(), static_cast<KVG::IComponent*>(nullptr)));
   EXPECT_FALSE(manager->AddComponentToObject(second->getId(), building)) << "already has an owner";
   EXPECT_FALSE(manager->AddComponentToObject(first->getId(), another)) << "a second building";
   EXPECT_FALSE(manager->AddComponentToObject(999999, another)) << "no such object";

   // After four refusals the first link is still in place on both sides, and the spare building is
   // still free to be attached elsewhere.
   EXPECT_EQ(building->GetOwner(), first->getId());
   EXPECT_EQ(manager->QueryInterface(first->getId(), KVG::CID_BUILDING), building);
   EXPECT_EQ(manager->QueryInterface(second->getId(), KVG::CID_BUILDING), nullptr);
   EXPECT_FALSE(another->IsAttached());
   EXPECT_EQ(second->notices.size(), 0u);
   // The one notice is from the successful attachment at the start.
   EXPECT_EQ(first->notices.size(), 1u);
}

TEST_F(ObjectManDatabaseTest, AttachingByNameDestroysTheNewComponentWhenRefused)
{
   TestOwner* owner = MakeOwner();
   TestBuildingCmp* building = Make<TestBuildingCmp>(KVG::CID_BUILDING, owner);
   const U32 live = LiveCount();

   // Attaching by name has to create the component before it can be refused. The caller gets no
   // pointer to it, so the manager must destroy it itself or it would be left without an owner.
   EXPECT_FALSE(manager->AddComponentToObject(owner->getId(), "Building"));
   EXPECT_EQ(LiveCount(), live);
   EXPECT_EQ(manager->QueryInterface(owner->getId(), KVG::CID_BUILDING), building);

   // The prop slot is free, so the same call succeeds for another type.
   EXPECT_TRUE(manager->AddComponentToObject(owner->getId(), "prop"));
   EXPECT_NE(manager->QueryInterface(owner->getId(), KVG::CID_PROP), nullptr);
}

TEST_F(ObjectManDatabaseTest, BuildingLookupFallsBackToTheTargetBuilding)
{
   TestOwner* targetOnly = MakeOwner();
   TestOwner* both = MakeOwner();
   TestOwner* plain = MakeOwner();
   TestTargetBuildingCmp* target = Make<TestTargetBuildingCmp>(KVG::CID_TARGETBUILDING, targetOnly);
   TestTargetBuildingCmp* target2 = Make<TestTargetBuildingCmp>(KVG::CID_TARGETBUILDING, both);
   TestBuildingCmp* building = Make<TestBuildingCmp>(KVG::CID_BUILDING, both);

   // With no plain building on the object, asking for one gives the target building, so callers
   // need not try both ids.
   EXPECT_EQ(manager->QueryInterface(targetOnly->getId(), KVG::CID_BUILDING), target);
   EXPECT_EQ(manager->QueryInterface(targetOnly->getId(), KVG::CID_TARGETBUILDING), target);
   EXPECT_EQ(manager->FindInterface(targetOnly->getId(), KVG::IID_BUILDING), target);
   EXPECT_TRUE(manager->IsBuilding(targetOnly->getId()));
   EXPECT_TRUE(manager->IsBuildingObject(targetOnly));

   // An exact match wins over the fallback, and the target building can still be had by its own
   // id.
   EXPECT_EQ(manager->QueryInterface(both->getId(), KVG::CID_BUILDING), building);
   EXPECT_EQ(manager->QueryInterface(both->getId(), KVG::CID_TARGETBUILDING), target2);
   EXPECT_EQ(manager->FindInterface(both->getId(), KVG::IID_BUILDING), building) << "lowest id first";

   EXPECT_EQ(manager->QueryInterface(plain->getId(), KVG::CID_BUILDING), nullptr);
   EXPECT_FALSE(manager->IsBuilding(plain->getId()));
   EXPECT_FALSE(manager->IsCharacter(targetOnly->getId()));
   EXPECT_FALSE(manager->IsBuildingObject(nullptr));
   EXPECT_FALSE(manager->IsCharacterObject(nullptr));
   // Lookups answer null for ids out of range, where creating with such an id throws.
   for (const S32 badId : {-1, 9, 10})
      EXPECT_EQ(manager->QueryInterface(both->getId(), badId), nullptr) << badId;
   for (const S32 badInterface : {-1, 7})
      EXPECT_EQ(manager->FindInterface(both->getId(), badInterface), nullptr) << badInterface;
}

TEST_F(ObjectManDatabaseTest, RemovingFromALiveObjectDetachesAndCancelsTheNotice)
{
   TestOwner* owner = MakeOwner();
   TestBuildingCmp* building = Make<TestBuildingCmp>(KVG::CID_BUILDING, owner);
   // Copied now because the owner is deleted further down.
   const SimObjectId ownerId = owner->getId();

   manager->RemoveComponentFromObject(building);
   EXPECT_FALSE(building->IsAttached());
   // Both sides forget each other: the component's owner becomes 0 and the owner no longer lists
   // the type.
   EXPECT_EQ(building->GetOwner(), 0u);
   EXPECT_FALSE(owner->Has(KVG::CID_BUILDING));
   EXPECT_EQ(owner->notices.back(), "detached 3");
   EXPECT_EQ(manager->QueryInterface(ownerId, KVG::CID_BUILDING), nullptr);

   // The owner's deletion no longer concerns the removed component.
   const U32 live = LiveCount();
   // If the component were still waiting for the owner's deletion, it would be destroyed here and
   // the count would drop by one.
   owner->deleteObject();
   EXPECT_EQ(LiveCount(), live);
   EXPECT_TRUE(building->GetNetObject()->isProperlyAdded());
   for (const std::string& line : Journal())
      EXPECT_EQ(line.rfind("notified", 0), std::string::npos) << line;

   // Null and a component that is already detached are both accepted and change nothing.
   manager->RemoveComponentFromObject(nullptr);
   manager->RemoveComponentFromObject(building) /* twice */;
   EXPECT_FALSE(building->IsAttached());
}

TEST_F(ObjectManDatabaseTest, RemovingWhileTheOwnerIsDeletedKeepsTheNotice)
{
   TestOwner* owner = MakeOwner();
   TestBuildingCmp* building = Make<TestBuildingCmp>(KVG::CID_BUILDING, owner);
   // Makes the removal happen from inside the owner's own deletion, the one moment at which the
   // notice must not be cancelled.
   owner->onRemoveAction = [&] { manager->RemoveComponentFromObject(building); };

   owner->deleteObject();

   // Reading the building here relies on its outliving the owner: it was detached in time, so the
   // deletion did not take it along.
   EXPECT_FALSE(building->IsAttached());
   EXPECT_NE(std::find(Journal().begin(), Journal().end(), "notified Building 0"), Journal().end())
      << "the notice still arrives after the removal";
}

TEST_F(ObjectManDatabaseTest, DeletingTheOwnerDestroysItsServerComponents)
{
   TestOwner* owner = MakeOwner();
   TestOwner* other = MakeOwner();
   Make<TestBuildingCmp>(KVG::CID_BUILDING, owner);
   Make<TestCharacterCmp>(KVG::CID_CHARACTER, owner);
   TestPropCmp* prop = Make<TestPropCmp>(KVG::CID_PROP, other);
   const SimObjectId ownerId = owner->getId();
   const U32 live = LiveCount();

   owner->deleteObject();

   // Exactly the owner's two components are gone; the prop of the other owner is untouched.
   EXPECT_EQ(LiveCount(), live - 2);
   EXPECT_EQ(manager->QueryInterface(ownerId, KVG::CID_BUILDING), nullptr);
   EXPECT_EQ(manager->QueryInterface(ownerId, KVG::CID_CHARACTER), nullptr);
   EXPECT_TRUE(manager->GetDatabase().GetMap(KVG::CID_BUILDING).empty());
   EXPECT_EQ(manager->QueryInterface(other->getId(), KVG::CID_PROP), prop);
}

TEST_F(ObjectManDatabaseTest, DestroyingAnswersTheCallbacksResult)
{
   TestOwner* owner = MakeOwner();
   Make<TestBuildingCmp>(KVG::CID_BUILDING, owner);
   TestPropCmp* loose = Make<TestPropCmp>(KVG::CID_PROP);
   const U32 live = LiveCount();

   EXPECT_EQ(manager->DestroyComponent(nullptr), 0);
   // A component without an owner can be destroyed too, and the answer is the value its destroy
   // callback returned.
   EXPECT_EQ(manager->DestroyComponent(loose), kDestroyResult);
   EXPECT_EQ(manager->DestroyComponent(owner->getId(), "BUILDING"), kDestroyResult);
   // A known name with nothing attached gives 0, whereas an unknown name, below, throws.
   EXPECT_EQ(manager->DestroyComponent(owner->getId(), "Character"), 0) << "none to destroy";
   EXPECT_EQ(LiveCount(), live - 2);
   EXPECT_FALSE(owner->Has(KVG::CID_BUILDING));
   EXPECT_EQ(FailureOf([&] { manager->DestroyComponent(owner->getId(), "Castle"); }).function,
             "KVG::ObjectMan::DestroyComponent");
}

TEST_F(ObjectManDatabaseTest, DestroyingAllKeepsTheRegistry)
{
   for (int i = 0; i < 3; i++) {
      TestOwner* owner = MakeOwner();
      Make<TestBuildingCmp>(KVG::CID_BUILDING, owner);
      Make<TestCharacterCmp>(KVG::CID_CHARACTER, owner);
   }
   // Adds a third type, so that clearing is tested beyond the two most used ones.
   Make<TestGodCameraCmp>(KVG::CID_GODCAM, MakeOwner());
   manager->DestroyAllComponents();

   EXPECT_EQ(LiveCount(), 0u);
   for (S32 id = 0; id < KVG::NUM_COMPONENT_IDS; id++)
      EXPECT_TRUE(manager->GetDatabase().GetMap(id).empty()) << id;
   // Creating by name still works, so only the components went and the registered types stayed.
   EXPECT_NE(manager->CreateComponent("Building"), nullptr);
}

TEST_F(ObjectManDatabaseTest, ComponentsOfATypeComeInOwnerOrder)
{
   TestOwner* owners[3] = {MakeOwner(), MakeOwner(), MakeOwner()};
   // The props are made in the reverse of owner order, so a list in order of creation would fail
   // below.
   KVG::IComponent* last = Make<TestPropCmp>(KVG::CID_PROP, owners[2]);
   KVG::IComponent* first = Make<TestPropCmp>(KVG::CID_PROP, owners[0]);
   Make<TestBuildingCmp>(KVG::CID_BUILDING, owners[1]);

   KVG::KVGObjDBCmps range;
   manager->GetComponentsOfType(KVG::CID_PROP, range);
   ASSERT_EQ(range.GetCount(), 2);
   KVG::IComponent* read = nullptr;
   ASSERT_TRUE(range.GetNext(read));
   EXPECT_EQ(read, first);
   ASSERT_TRUE(range.GetNext(read));
   EXPECT_EQ(read, last);
   // The range keeps its own place, and once the last component has been read it answers false.
   EXPECT_FALSE(range.GetNext(read));

   // The same range is used again: a bad type must empty it, not leave the two props from the
   // earlier query.
   manager->GetComponentsOfType(9, range);
   EXPECT_EQ(range.GetCount(), 0);
}
