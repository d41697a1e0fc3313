// Sets and groups: ownership, the group removal order, iteration with deletion, lookup forms,
// fixed groups and shutdown.

#include "engine/sim/simDatablock.h"
#include "tests/engine/console/registryFixture.h"

using namespace registryTest;

namespace {
// Builds small trees of groups and sets and checks who owns an object, how deletion and lookup
// travel through the tree and what the fixed groups refuse. GroupProbe writes its removal steps to
// one shared list that the SimGroupTest fixture empties, while DeleteOrderProbe lists the ids of
// destroyed objects. An object sits in one group at a time but can be in sets as well, and
// deleting a group deletes its members. Ids rise with each registration, and the order tests lean
// on that: a deleted group and the shutdown both work from the highest id down.
std::vector<std::string>& events()
{
   static std::vector<std::string> e;
   return e;
}
} // namespace

// Records its group removal; a chain piece with a head unregisters the chain through the head.
class GroupProbe : public SimObject
{
public:
   typedef SimObject Parent;
   DECLARE_CONOBJECT(GroupProbe);

   void onGroupRemove() override { events().push_back("leave " + tag); }
   void onRemove() override
   {
      events().push_back("remove " + tag);
      Parent::onRemove();
   }
   void unregisterAsGroupMember() override
   {
      // A head points to itself and passes, as does a probe without a chain, whose chainHead is
      // null; for the latter the loop handles just the probe itself.
      if (chainHead && chainHead != this)
         return; // pieces go with their head
      // chainNext is read after p has been unregistered, so the walk relies on unregisterObject
      // leaving the object in memory.
      for (GroupProbe* p = this; p; p = p->chainNext)
         p->unregisterObject();
   }

   std::string tag;
   GroupProbe* chainHead = nullptr;
   GroupProbe* chainNext = nullptr;
};
IMPLEMENT_CONOBJECT(GroupProbe);

class DeleteOrderProbe : public SimObject
{
public:
   typedef SimObject Parent;
   DECLARE_CONOBJECT(DeleteOrderProbe);
   // Runs when the memory is really given up, which makes the list an order of deletion and not of
   // unregistration.
   ~DeleteOrderProbe() override { deleted().push_back(id); }
   bool onAdd() override
   {
      // Copied for the destructor, which runs after the object has been unregistered.
      id = getId();
      return Parent::onAdd();
   }
   static std::vector<SimObjectId>& deleted()
   {
      static std::vector<SimObjectId> d;
      return d;
   }
   SimObjectId id = 0;
};
IMPLEMENT_CONOBJECT(DeleteOrderProbe);

namespace {

// Registers before joining the group, so the probes' ids follow the order of the calls. It uses
// EXPECT_TRUE because ASSERT_TRUE works only in functions returning void.
GroupProbe* probe(SimGroup* group, const std::string& tag)
{
   GroupProbe* p = new GroupProbe;
   p->tag = tag;
   EXPECT_TRUE(p->registerObject());
   group->addObject(p);
   return p;
}

} // namespace

class SimGroupTest : public RegistryTest
{
protected:
   void SetUp() override
   {
      RegistryTest::SetUp();
      events().clear();
   }
};

TEST_F(SimGroupTest, GroupOwnsAndMovesMembers)
{
   SimGroup* g1 = new SimGroup;
   SimGroup* g2 = new SimGroup;
   SimSet* set = new SimSet;
   ASSERT_TRUE(g1->registerObject());
   ASSERT_TRUE(g2->registerObject());
   ASSERT_TRUE(set->registerObject());
   SimObject* o = new SimObject;
   ASSERT_TRUE(o->registerObject());
   g1->addObject(o);
   set->addObject(o);
   g2->addObject(o); // moves
   EXPECT_EQ(o->getGroup(), g2);
   EXPECT_FALSE(g1->isMember(o));
   EXPECT_TRUE(set->isMember(o));
   set->removeObject(g1); // a non-member: nothing happens
   // The raw pointer cannot tell whether the object still exists; this one turns null when it is
   // deleted.
   SimObjectPtr<SimObject> watch(o);
   set->deleteObject(); // a set does not own
   EXPECT_FALSE(watch.isNull());
   g2->deleteObject(); // a group does
   EXPECT_TRUE(watch.isNull());
   EXPECT_EQ(g1->size(), 0u);
   g1->deleteObject();
}

TEST_F(SimGroupTest, DeletedMemberLeavesItsSets)
{
   SimSet* set = new SimSet;
   ASSERT_TRUE(set->registerObject());
   SimObject* a = new SimObject;
   SimObject* b = new SimObject;
   ASSERT_TRUE(a->registerObject());
   ASSERT_TRUE(b->registerObject());
   set->addObject(a);
   set->addObject(b);
   // The member takes itself out of the set, which would otherwise keep a pointer to freed memory.
   a->deleteObject();
   ASSERT_EQ(set->size(), 1u);
   EXPECT_EQ(set->first(), b);
   set->deleteObject(); // b is no longer in a set; deleting it later is clean
   b->deleteObject();
}

TEST_F(SimGroupTest, GroupRemovalOrderWithAChain)
{
   SimGroup* g = new SimGroup;
   ASSERT_TRUE(g->registerObject());
   GroupProbe* a = probe(g, "a");
   GroupProbe* head = probe(g, "head");
   GroupProbe* b = probe(g, "b");
   GroupProbe* piece1 = probe(g, "piece1");
   GroupProbe* piece2 = probe(g, "piece2");
   // Links head, piece1 and piece2 into a chain. All three name the head, the head included, and
   // piece2 ends the chain with a null chainNext.
   head->chainHead = head;
   head->chainNext = piece1;
   piece1->chainHead = head;
   piece1->chainNext = piece2;
   piece2->chainHead = head;
   // Insertion order differs from id order.
   g->bringObjectToFront(piece2);
   (void)a;
   (void)b;
   // Ids rise as a, head, b, piece1, piece2, and the group works down from the top. piece2 and
   // piece1 leave but stay registered, b leaves and is removed, then the head leaves and removes
   // itself, piece1 and piece2 in chain order. a comes last. Moving piece2 to the front of the
   // group changes nothing in this.
   g->deleteObject();
   const std::vector<std::string> expected = {
      "leave piece2", "leave piece1",  "leave b",       "remove b", "leave head",
      "remove head",  "remove piece1", "remove piece2", "leave a",  "remove a"};
   EXPECT_EQ(events(), expected);
}

TEST_F(SimGroupTest, IterationToleratesDeletion)
{
   SimGroup* g = new SimGroup;
   ASSERT_TRUE(g->registerObject());
   std::vector<SimObject*> members;
   for (int i = 0; i < 6; i++) {
      SimObject* o = new SimObject;
      ASSERT_TRUE(o->registerObject());
      g->addObject(o);
      members.push_back(o);
   }
   int visited = 0;
   // The snapshot is a separate list of object pointers that clear themselves, so deletions do not
   // disturb the walk; a member deleted on the way shows up as null and is skipped.
   for (const auto& ptr : g->snapshot()) {
      if (!ptr)
         continue;
      visited++;
      // Deleting this member and the one after it while walking.
      const SimObjectId id = ptr->getId();
      // The id had to be read first, because ptr is null after this call.
      ptr->deleteObject();
      // The six members were registered in a row, so id + 1 is the next one. The walk visits the
      // first, third and fifth and deletes the second, fourth and sixth along with them, hence
      // three visits.
      if (SimObject* next = Sim::findObject(id + 1))
         next->deleteObject();
   }
   EXPECT_EQ(visited, 3);
   EXPECT_TRUE(g->empty());
   g->deleteObject();
}

TEST_F(SimGroupTest, FindObjectForms)
{
   SimGroup* mission = new SimGroup;
   ASSERT_TRUE(mission->registerObject("MissionGroup"));
   // Registration alone puts a plain object or group into no group, so the mission is hung under
   // the root by hand.
   Sim::getRootGroup()->addObject(mission);
   SimGroup* water = new SimGroup;
   ASSERT_TRUE(water->registerObject("WaterGroup"));
   mission->addObject(water);
   SimObject* tile = new SimObject;
   ASSERT_TRUE(tile->registerObject("Tile"));
   water->addObject(tile);

   const std::string id = std::to_string(tile->getId());
   EXPECT_EQ(Sim::findObject(tile->getId()), tile);
   // Text made of digits is taken as an id.
   EXPECT_EQ(Sim::findObject(id.c_str()), tile);
   EXPECT_EQ(Sim::findObject("tile"), tile);
   // A path goes down one group per part, and names match without regard to case.
   EXPECT_EQ(Sim::findObject("MissionGroup/WaterGroup/Tile"), tile);
   EXPECT_EQ(Sim::findObject("missiongroup/watergroup"), water);
   EXPECT_EQ(Sim::findObject("/MissionGroup/WaterGroup/Tile"), tile);
   // The first part of a path may be an id instead of a name.
   EXPECT_EQ(Sim::findObject((std::to_string(mission->getId()) + "/WaterGroup").c_str()), water);
   EXPECT_EQ(Sim::findObject("MissionGroup/Nothing"), nullptr);
   // Tile exists but is not a group, so nothing can be found beneath it.
   EXPECT_EQ(Sim::findObject("MissionGroup/WaterGroup/Tile/Deeper"), nullptr);
   EXPECT_EQ(Sim::findObject(""), nullptr);
   EXPECT_EQ(Sim::findObject("0"), nullptr);
   // A number far beyond the ids in use must give null and not be cut down to some object's id.
   EXPECT_EQ(Sim::findObject("99999999999999"), nullptr);
   // The template form adds a class test: Tile is found but is no SimGroup.
   EXPECT_EQ(Sim::findObject<SimGroup>("Tile"), nullptr);
   EXPECT_EQ(Sim::findObject<SimGroup>("WaterGroup"), water);
   SimGroup* out = nullptr;
   EXPECT_TRUE(Sim::findObject("MissionGroup", out));
   EXPECT_EQ(out, mission);
   mission->deleteObject();
   // Deleting the mission took the water group with it, and that in turn the tile two levels down.
   EXPECT_EQ(Sim::findObject(id.c_str()), nullptr);
}

TEST_F(SimGroupTest, FixedGroups)
{
   EXPECT_EQ(Sim::getRootGroup()->getId(), 1u);
   EXPECT_EQ(Sim::getDataBlockGroup()->getId(), 2u);
   EXPECT_EQ(Sim::findObject("RootGroup"), Sim::getRootGroup());
   EXPECT_NE(Sim::findObject<SimGroup>("ClientGroup"), nullptr);
   EXPECT_NE(Sim::findObject<SimGroup>("GuiGroup"), nullptr);
   EXPECT_NE(Sim::findObject<SimSet>("ActiveActionMapSet"), nullptr);
   Sim::getRootGroup()->deleteObject(); // refused
   EXPECT_NE(Sim::findObject(1), nullptr);
   // Unlike the root and datablock groups with their set ids 1 and 2, the client group has an id
   // from the ordinary range.
   EXPECT_GE(Sim::getClientGroup()->getId(), SimObjectId(Sim::DynamicObjectIdFirst));
}

TEST_F(SimGroupTest, AFixedGroupCannotBeMovedIntoAnotherGroupNorRemoved)
{
   SimDataBlock* block = new SimDataBlock;
   ASSERT_TRUE(block->registerObject("KeptBlock"));
   Sim::getDataBlockGroup()->addObject(block);
   SimGroup* other = new SimGroup;
   ASSERT_TRUE(other->registerObject());
   for (SimGroup* fixed : {Sim::getDataBlockGroup(), Sim::getClientGroup(), Sim::getRootGroup()}) {
      other->addObject(fixed);
      EXPECT_NE(fixed->getGroup(), other) << fixed->getName();
   }
   // The root is asked to let go of a fixed group and keeps it.
   Sim::getRootGroup()->removeObject(Sim::getClientGroup());
   EXPECT_EQ(Sim::getClientGroup()->getGroup(), Sim::getRootGroup());
   EXPECT_TRUE(printed("SimGroup::addObject: the fixed group DataBlockGroup cannot be moved.")) << allText();
   // Had a fixed group moved into this one, it would be deleted here along with its members; the
   // checks below find KeptBlock and both groups still there.
   other->deleteObject();
   EXPECT_EQ(Sim::findObject("KeptBlock"), block);
   EXPECT_NE(Sim::findObject("DataBlockGroup"), nullptr);
   EXPECT_NE(Sim::findObject("ClientGroup"), nullptr);
}

TEST_F(SimGroupTest, ShutdownDeletesInDescendingIdOrder)
{
   // The list is static and the fixture does not empty it.
   DeleteOrderProbe::deleted().clear();
   SimGroup* g = new SimGroup;
   ASSERT_TRUE(g->registerObject());
   std::vector<SimObjectId> ids;
   for (int i = 0; i < 5; i++) {
      DeleteOrderProbe* p = new DeleteOrderProbe;
      ASSERT_TRUE(p->registerObject());
      ids.push_back(p->getId());
      // The group was registered before the probes and has the lowest id of them all, so this
      // member's turn comes by its own id and not with its group.
      if (i == 3)
         g->addObject(p); // a group member with a higher id than its group
   }
   Con::shutdown();
   // Registration gave rising ids, so the reversed list is the descending order.
   const std::vector<SimObjectId> expected(ids.rbegin(), ids.rend());
   EXPECT_EQ(DeleteOrderProbe::deleted(), expected);
   EXPECT_EQ(Sim::getRegisteredObjectCount(), 0u);
   // The test has shut the console down, so it is started again for the code that runs afterwards.
   Con::init();
}

TEST_F(RegistryTest, ManyMembersJoinAndLeaveSetsAndGroups)
{
   SimSet* set = new SimSet();
   ASSERT_TRUE(set->registerObject());
   SimGroup* group = new SimGroup();
   ASSERT_TRUE(group->registerObject());
   std::vector<SimObject*> objects;
   for (int i = 0; i < 2000; ++i) {
      SimObject* obj = new SimObject();
      ASSERT_TRUE(obj->registerObject());
      set->addObject(obj);
      set->addObject(obj); // already in: no second entry
      group->addObject(obj);
      objects.push_back(obj);
   }
   EXPECT_EQ(set->size(), 2000u);
   EXPECT_EQ(group->size(), 2000u);
   // Leaving from the front, the middle and the back keeps the order of the rest.
   set->removeObject(objects[0]);
   set->removeObject(objects[1000]);
   set->removeObject(objects[1999]);
   EXPECT_FALSE(set->isMember(objects[1000]));
   EXPECT_TRUE(set->isMember(objects[1001]));
   EXPECT_EQ(set->size(), 1997u);
   EXPECT_EQ(set->at(0), objects[1]);
   // Objects 0 and 1000 are gone from the set, so objects 1 to 999 fill places 0 to 998 and object
   // 1001 moves to 999.
   EXPECT_EQ(set->at(999), objects[1001]);
   // A deleted member leaves both; deleting the group frees the rest and empties the set.
   objects[5]->deleteObject();
   EXPECT_EQ(set->size(), 1996u);
   // The three removals from the set did not touch the group, so it has lost just the deleted
   // member: 2000 - 1.
   EXPECT_EQ(group->size(), 1999u);
   group->deleteObject();
   // The group deleted its 1999 members, and each of them left the set on the way.
   EXPECT_EQ(set->size(), 0u);
   EXPECT_FALSE(set->isMember(objects[6]));
   set->deleteObject();
}

TEST_F(RegistryTest, DeferredDeletesRunInOrderAndSkipObjectsFreedMeanwhile)
{
   std::vector<SimObjectPtr<SimObject>> watch;
   std::vector<SimObject*> objects;
   for (int i = 0; i < 5; ++i) {
      SimObject* obj = new SimObject();
      ASSERT_TRUE(obj->registerObject());
      objects.push_back(obj);
      // The raw pointers serve to delete, these to ask afterwards whether the object is gone.
      watch.emplace_back(obj);
      obj->safeDeleteObject();
      obj->safeDeleteObject(); // asked twice: listed once
   }
   objects[2]->deleteObject(); // gone before the advance
   // Has to run the queued deletions for four objects and pass over the third, which is already
   // freed; deleting it again would touch freed memory.
   Sim::advanceTime(0);
   for (const SimObjectPtr<SimObject>& w : watch)
      EXPECT_TRUE(w.isNull());
   Sim::advanceTime(0); // nothing left to run
}
