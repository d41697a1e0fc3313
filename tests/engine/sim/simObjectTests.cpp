// SimObject: flags across registration and removal, ids, names, references, notification, fields.

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/sim/simFieldDictionary.h"
#include "tests/engine/console/registryFixture.h"

using namespace registryTest;

// Follows a SimObject from registration to deletion and checks what its flags, id, name and
// references show at each step. FlagProbe is the main tool: it copies its flags inside onRemove,
// lists the delete notifications it receives and can be told to fail or throw in onAdd.
// deleteObject unregisters an object as part of deleting it, while unregisterObject leaves the
// memory to the caller, who still has to delete it. The last test turns to numbers kept in dynamic
// fields.
class FlagProbe : public SimObject
{
public:
   typedef SimObject Parent;
   DECLARE_CONOBJECT(FlagProbe);

   // The four state flags as they read at one moment inside onRemove.
   struct Seen
   {
      bool added, removed, deleted, registered;
   };

   bool onAdd() override
   {
      if (!Parent::onAdd())
         return false;
      // Comes before the throw and the failing return, so that a failed registration has a set
      // membership to undo.
      if (joinOnAdd)
         joinOnAdd->addObject(this);
      if (throwOnAdd)
         throw std::runtime_error("onAdd threw");
      return !failOnAdd;
   }
   void onRemove() override
   {
      onRemoveCalls++;
      // Taken before the parent's onRemove, which clears the added flag; afterParentRemove reads
      // it again behind that call.
      inRemove = {isProperlyAdded(), isRemoved(), isDeleted(), isRegistered()};
      Parent::onRemove();
      afterParentRemove = isProperlyAdded();
   }
   // The watched object is still readable here, so its id and deleted flag can be recorded.
   void onDeleteNotify(SimObject* obj) override
   {
      notified.push_back(obj->getId());
      notifiedWhileDeleted = obj->isDeleted();
   }

   bool failOnAdd = false;
   bool throwOnAdd = false;
   SimSet* joinOnAdd = nullptr;
   int onRemoveCalls = 0;
   Seen inRemove{};
   // Starts as true, so that false in a test proves that onRemove has run and the flag was
   // cleared.
   bool afterParentRemove = true;
   std::vector<SimObjectId> notified;
   bool notifiedWhileDeleted = false;
};
IMPLEMENT_CONOBJECT(FlagProbe);

class SimObjectTest : public RegistryTest
{};

TEST_F(SimObjectTest, FlagsInsideOnRemoveDuringDelete)
{
   // Static because a local class cannot use the test's ordinary locals, and the object itself is
   // gone by the time its flags are checked.
   static FlagProbe::Seen seen;
   static bool afterParent = true;
   struct Probe : FlagProbe
   {
      // The last moment at which the recorded flags can be copied out of the object.
      ~Probe() override
      {
         seen = inRemove;
         afterParent = afterParentRemove;
      }
   };
   Probe* p = new Probe;
   ASSERT_TRUE(p->registerObject());
   EXPECT_TRUE(p->isProperlyAdded());
   EXPECT_FALSE(p->isRemoved());
   p->deleteObject();
   EXPECT_TRUE(seen.added); // the parent's onRemove has not run yet
   EXPECT_TRUE(seen.removed);
   EXPECT_TRUE(seen.deleted);
   EXPECT_TRUE(seen.registered);
   EXPECT_FALSE(afterParent); // SimObject::onRemove clears Added
}

TEST_F(SimObjectTest, FlagsAfterUnregisterWithoutDelete)
{
   FlagProbe* p = new FlagProbe;
   ASSERT_TRUE(p->registerObject("Unreg"));
   const SimObjectId id = p->getId();
   p->unregisterObject();
   EXPECT_TRUE(p->inRemove.removed);
   // The object is removed but not deleted, which is what separates this path from deleteObject.
   EXPECT_FALSE(p->inRemove.deleted);
   EXPECT_FALSE(p->isProperlyAdded());
   // The removed flag stays set after unregistering, while added and registered are cleared.
   EXPECT_TRUE(p->isRemoved());
   EXPECT_FALSE(p->isRegistered());
   EXPECT_EQ(Sim::findObject(id), nullptr);
   EXPECT_EQ(Sim::findObject("Unreg"), nullptr);
   p->unregisterObject(); // a second time does nothing
   EXPECT_EQ(p->onRemoveCalls, 1);
   // Unregistering did not free the object, so the test still has to.
   p->deleteObject();
}

TEST_F(SimObjectTest, FailedRegistrationLeavesNoTrace)
{
   SimSet* set = new SimSet;
   ASSERT_TRUE(set->registerObject());
   FlagProbe* p = new FlagProbe;
   p->failOnAdd = true;
   p->joinOnAdd = set;
   // The id that the next registration will use up. It is noted here because p's own id is back to
   // 0 after the failure.
   const SimObjectId next = Sim::peekNextObjectId();
   EXPECT_FALSE(p->registerObject("WillFail"));
   // An object whose onAdd failed gets no onRemove, so onAdd must not count on onRemove to clean
   // up after a failure.
   EXPECT_EQ(p->onRemoveCalls, 0);
   EXPECT_FALSE(p->isProperlyAdded());
   EXPECT_FALSE(p->isRegistered());
   EXPECT_FALSE(p->isRemoved());
   EXPECT_EQ(p->getId(), 0u);
   EXPECT_EQ(Sim::findObject(next), nullptr);
   EXPECT_EQ(Sim::findObject("WillFail"), nullptr);
   // onAdd had joined the set before it failed, and the failed registration took the object out
   // again.
   EXPECT_EQ(set->size(), 0u);
   p->deleteObject(); // the caller deletes it: no onRemove
   // The failed id is not given out again.
   SimObject* o = new SimObject;
   ASSERT_TRUE(o->registerObject());
   EXPECT_GT(o->getId(), next);
   o->deleteObject();
   set->deleteObject();
}

TEST_F(SimObjectTest, ExceptionInOnAddFailsTheRegistration)
{
   static std::string hooked;
   Con::setExceptionHook([](const char* name, std::exception_ptr) { hooked = name; });
   FlagProbe* p = new FlagProbe;
   p->throwOnAdd = true;
   // The exception does not reach the caller: registration returns false and the hook is told
   // instead.
   EXPECT_FALSE(p->registerObject());
   // The hook's name is made of the object's real class and the method.
   EXPECT_EQ(hooked, "FlagProbe::onAdd");
   EXPECT_EQ(p->onRemoveCalls, 0);
   p->deleteObject();
}

TEST_F(SimObjectTest, IdsAreNeverReused)
{
   SimObjectId last = 0;
   SimObjectId first = 0;
   // Each object is deleted before the next is made, which would tempt an allocator to give the
   // same id again. The ids must still rise strictly.
   for (int i = 0; i < 100000; i++) {
      SimObject* o = new SimObject;
      ASSERT_TRUE(o->registerObject());
      ASSERT_GT(o->getId(), last);
      ASSERT_GE(o->getId(), SimObjectId(Sim::DynamicObjectIdFirst));
      last = o->getId();
      // Zero means not set yet, as each id here is at least DynamicObjectIdFirst.
      if (!first)
         first = last;
      o->deleteObject();
   }
   EXPECT_EQ(Sim::findObject(first), nullptr);
   EXPECT_EQ(Sim::findObject(std::to_string(last).c_str()), nullptr);
}

TEST_F(SimObjectTest, ManyObjectsPerName)
{
   SimObject* a = new SimObject;
   // A different class under the same name, as names are shared by all classes.
   SimObject* b = new SimSet;
   SimObject* c = new SimObject;
   ASSERT_TRUE(a->registerObject("BuildingServer"));
   ASSERT_TRUE(b->registerObject("BuildingServer"));
   ASSERT_TRUE(c->registerObject("buildingserver"));
   // Of several objects with one name, the latest to take it is found, and case does not matter.
   EXPECT_EQ(Sim::findObject("BUILDINGSERVER"), c);
   Vector<SimObject*> all;
   Sim::findObjectsByName("BuildingServer", all);
   EXPECT_EQ(all.size(), 3u);
   c->deleteObject();
   // With c gone, the next most recent holder of the name is found.
   EXPECT_EQ(Sim::findObject("BuildingServer"), b);
   a->assignName("BuildingServer"); // named again: now the most recent
   EXPECT_EQ(Sim::findObject("BuildingServer"), a);
   // Renaming a takes it out from under the old name, so b is found once more.
   a->assignName("");
   EXPECT_EQ(Sim::findObject("BuildingServer"), b);
   EXPECT_EQ(a->getName(), nullptr);
   b->deleteObject();
   EXPECT_EQ(Sim::findObject("BuildingServer"), nullptr);
   a->deleteObject();
}

TEST_F(SimObjectTest, SimObjectPtrClears)
{
   SimObject* o = new SimObject;
   ASSERT_TRUE(o->registerObject());
   SimObjectPtr<SimObject> p1(o);
   // Copying and assigning must each link the new pointer to the object, or it would not be
   // cleared on deletion.
   SimObjectPtr<SimObject> p2 = p1;
   SimObjectPtr<SimObject> p3;
   p3 = o;
   o->deleteObject();
   EXPECT_TRUE(p1.isNull());
   EXPECT_TRUE(p2.isNull());
   EXPECT_EQ(p3.getObject(), nullptr);

   SimObject* u = new SimObject; // never registered
   SimObjectPtr<SimObject> pu(u);
   EXPECT_EQ(pu.getObject(), u);
   u->deleteObject();
   EXPECT_TRUE(pu.isNull());

   SimObject* r = new SimObject;
   ASSERT_TRUE(r->registerObject());
   SimObjectPtr<SimObject> pr(r);
   r->unregisterObject();
   // Unregistering already clears the pointers, although the object is still in memory and is
   // deleted below.
   EXPECT_TRUE(pr.isNull());
   r->deleteObject();
}

TEST_F(SimObjectTest, DeleteNotificationAfterOnRemoveBeforeFree)
{
   FlagProbe* watcher = new FlagProbe;
   FlagProbe* other = new FlagProbe;
   FlagProbe* target = new FlagProbe;
   ASSERT_TRUE(watcher->registerObject());
   ASSERT_TRUE(other->registerObject());
   ASSERT_TRUE(target->registerObject());
   watcher->deleteNotify(target);
   // Asks for a notice and withdraws it, so other must hear nothing.
   other->deleteNotify(target);
   other->clearNotify(target);
   // Saved now, because target cannot be asked once it is deleted.
   const SimObjectId id = target->getId();
   target->deleteObject();
   // One entry exactly: the notice comes once for one deletion.
   EXPECT_EQ(watcher->notified, (std::vector<SimObjectId>{id}));
   EXPECT_TRUE(watcher->notifiedWhileDeleted);
   EXPECT_TRUE(other->notified.empty());

   // A watcher that goes first leaves nothing dangling behind.
   FlagProbe* t2 = new FlagProbe;
   ASSERT_TRUE(t2->registerObject());
   watcher->deleteNotify(t2);
   watcher->deleteObject();
   // If t2 still listed the watcher, this would call onDeleteNotify on freed memory.
   t2->deleteObject();
   other->deleteObject();
}

TEST_F(SimObjectTest, UnregisteredObjectsCanBeNamedAndDeleted)
{
   SimObject* node = new SimObject;
   node->assignName("AISMN_Walk");
   EXPECT_STREQ(node->getName(), "AISMN_Walk");
   EXPECT_EQ(Sim::findObject("AISMN_Walk"), nullptr);
   // An object that is not registered has id 0, and its name is not known to the lookup.
   EXPECT_STREQ(node->getIdString(), "0");
   node->deleteObject();

   // On the stack: no registry involved at all.
   SimObject onStack;
   // The destructor alone has to release the name here, as deleteObject is not used on a stack
   // object.
   onStack.assignName("StackObject");
   EXPECT_EQ(Sim::findObject("StackObject"), nullptr);
}

TEST_F(SimObjectTest, RegistrationFromCppJoinsNoGroup)
{
   SimObject* o = new SimObject;
   ASSERT_TRUE(o->registerObject());
   // Datablocks differ: they land in the datablock group on registration.
   EXPECT_EQ(o->getGroup(), nullptr);
   o->deleteObject();
}

TEST_F(SimObjectTest, DeleteFromInsideOnRemoveIsDeferred)
{
   struct SelfDeleter : SimObject
   {
      void onRemove() override
      {
         SimObject::onRemove();
         // Freeing the object at once would pull it from under the unregisterObject call that is
         // still running, so the deletion waits for the next advance.
         deleteObject(); // from inside its own removal
      }
   };
   SelfDeleter* o = new SelfDeleter;
   ASSERT_TRUE(o->registerObject());
   SimObjectPtr<SimObject> watch(o);
   o->unregisterObject();
   EXPECT_TRUE(watch.isNull()); // unregistered
   Sim::advanceTime(0);         // freed here; the sanitizer build checks the memory
}

TEST_F(SimObjectTest, ANumberInADynamicFieldIsExactAndReadsAsTheConsolesText)
{
   struct Case
   {
      F64 number;
      const char* text;
   };
   // Fractions read back with six significant digits: 1/3 as 0.333333 and 1234567.5 as
   // 1.23457e+06. A whole number such as 16777217 keeps all its digits; it is 2 to the 24th plus
   // 1, which a 32-bit float cannot hold, so it also shows that no precision is lost. Negative
   // zero reads as plain 0.
   const Case cases[] = {{1.0 / 3.0, "0.333333"},
                         {1234567.5, "1.23457e+06"},
                         {16777217.0, "16777217"},
                         {-42.0, "-42"},
                         {-0.0, "0"},
                         {0.25, "0.25"},
                         {std::numeric_limits<F64>::infinity(), "inf"},
                         {std::nan(""), "nan"}};
   SimObject obj;
   const StringTableEntry field = StringTable->insert("Ratio");
   for (const Case& c : cases) {
      obj.setDataFieldNumber(field, nullptr, c.number);
      F64 back = 0;
      // The field was stored as "Ratio" and is read as "ratio", so dynamic field names ignore
      // case. The number must come back exact, not rounded like its text.
      ASSERT_TRUE(obj.getDataFieldNumber(StringTable->insert("ratio"), nullptr, back)) << c.text;
      // NaN is not equal to itself, so it needs a check of its own.
      if (std::isnan(c.number))
         EXPECT_TRUE(std::isnan(back));
      else
         EXPECT_EQ(back, c.number) << c.text;
      EXPECT_STREQ(obj.getDataField(field, nullptr), c.text);
      // Read twice, and after a second number: the text follows the latest number.
      EXPECT_STREQ(obj.getDataField(field, nullptr), c.text);
   }
   // An index makes a separate entry: "2" holds 7 while the field without an index keeps its own
   // value.
   obj.setDataFieldNumber(field, "2", 7);
   EXPECT_STREQ(obj.getDataField(field, "2"), "7");
   obj.setDataField(field, nullptr, "tall");
   F64 back = 0;
   // Text has replaced the number, and "tall" cannot be read as one.
   EXPECT_FALSE(obj.getDataFieldNumber(field, nullptr, back));
   EXPECT_STREQ(obj.getDataField(field, nullptr), "tall");
   obj.setDataFieldNumber(field, nullptr, 2.5);
   Vector<const SimFieldDictionary::Entry*> entries;
   obj.getFieldDictionary()->getSortedEntries(entries);
   // Setting the field again replaced its value and added no entry, so there is one for the plain
   // field and one for index "2".
   ASSERT_EQ(entries.size(), 2u);
   EXPECT_STREQ(entries[0]->text(), "2.5");
   EXPECT_STREQ(entries[1]->text(), "7");
}
