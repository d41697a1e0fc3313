// GameBase and GameBaseData: the datablock before and after registration, refusal, the script
// field, the datablock's script callbacks, and the datablock's trip to a ghost.

#include "engine/core/bitStream.h"
#include "tests/engine/game/gameTestSupport.h"

using namespace gameTest;

namespace {

// Logs onNewDataBlock and onAdd; refuses datablocks named "Refused".
class DataWatcher : public GameBase
{
public:
   typedef GameBase Parent;
   // The parent decides first, and its refusal leaves no log line. A refusal by name comes after
   // the logging, so the attempt can still be seen.
   bool onNewDataBlock(GameBaseData* dptr) override
   {
      if (!Parent::onNewDataBlock(dptr))
         return false;
      // The suffix tells whether the object was already added when the datablock arrived, which
      // differs between server objects and new ghosts.
      frameLog().push_back(std::string("onNewDataBlock ") + (dptr->getName() ? dptr->getName() : "?") +
                           (isProperlyAdded() ? " added" : " unadded"));
      return !(dptr->getName() && std::string(dptr->getName()) == "Refused");
   }
   bool onAdd() override
   {
      if (!Parent::onAdd())
         return false;
      // Logged after the parent's onAdd, so a datablock applied in there shows up earlier in the
      // log.
      frameLog().push_back("onAdd");
      return true;
   }
};

// Registers the datablock under its name. EXPECT is used because gtest's ASSERT macros cannot
// stand in a function that returns a value.
GameBaseData* declare(const char* name)
{
   GameBaseData* db = hwNew GameBaseData;
   EXPECT_TRUE(db->registerObject(name));
   return db;
}

} // namespace

class GameBaseTest : public GameTest
{};

TEST_F(GameBaseTest, ADataBlockSetBeforeRegistrationIsAppliedInsideOnAdd)
{
   GameBaseData* db = declare("Crate");
   DataWatcher* obj = hwNew DataWatcher;
   // Before registration the datablock is merely stored: the getter returns it, but no callback
   // has run.
   EXPECT_TRUE(obj->setDataBlock(db));
   EXPECT_EQ(obj->getDataBlock(), db);
   EXPECT_TRUE(frameLog().empty());
   ASSERT_TRUE(obj->registerObject());
   // The "added" suffix shows that the object already counts as added while its onAdd applies the
   // datablock.
   EXPECT_EQ(frameLog(), (std::vector<std::string>{"onNewDataBlock Crate added", "onAdd"}));
   EXPECT_TRUE(gServerProcessList.isMember(obj));
   // The type is a bit mask, so the test picks out one bit and ignores the others.
   EXPECT_EQ(obj->getType() & GameBaseObjectType, GameBaseObjectType);
   obj->deleteObject();
}

TEST_F(GameBaseTest, ADataBlockSetAfterRegistrationIsAppliedAtOnce)
{
   GameBaseData* first = declare("First");
   GameBaseData* second = declare("Second");
   DataWatcher* obj = hwNew DataWatcher;
   ASSERT_TRUE(obj->registerObject());
   EXPECT_EQ(frameLog(), std::vector<std::string>{"onAdd"}); // no datablock: none needed
   EXPECT_TRUE(obj->setDataBlock(first));
   // Setting the current datablock again succeeds without another callback, which is why "First"
   // is logged once.
   EXPECT_TRUE(obj->setDataBlock(first)); // the same one again: nothing new
   EXPECT_TRUE(obj->setDataBlock(second));
   EXPECT_EQ(frameLog(), (std::vector<std::string>{"onAdd", "onNewDataBlock First added",
                                                   "onNewDataBlock Second added"}));
   EXPECT_EQ(obj->getDataBlock(), second);
   obj->deleteObject();
}

TEST_F(GameBaseTest, ARefusedDataBlockFailsTheAddAndLeavesNothingBehind)
{
   GameBaseData* refused = declare("Refused");
   DataWatcher* obj = hwNew DataWatcher;
   // The result is not checked here, since the refusal comes with registration, when
   // onNewDataBlock gets to see the datablock.
   obj->setDataBlock(refused);
   EXPECT_FALSE(obj->registerObject());
   EXPECT_FALSE(obj->isProperlyAdded());
   EXPECT_FALSE(obj->isOnProcessList());
   // A failed registration does not free the object; the test still has to delete it.
   obj->deleteObject();

   DataWatcher* later = hwNew DataWatcher;
   ASSERT_TRUE(later->registerObject());
   // On a registered object the callback runs inside setDataBlock, so the refusal is its return
   // value and the object stays registered.
   EXPECT_FALSE(later->setDataBlock(refused));
   later->deleteObject();
}

TEST_F(GameBaseTest, ALaterRefusedDataBlockLeavesTheOldOne)
{
   GameBaseData* kept = declare("Kept");
   GameBaseData* refused = declare("Refused");
   DataWatcher* obj = hwNew DataWatcher;
   obj->setDataBlock(kept);
   ASSERT_TRUE(obj->registerObject());
   // The pointer must still be the old one after the refusal, so that a registered object does not
   // end up with a datablock its class rejected.
   EXPECT_FALSE(obj->setDataBlock(refused));
   EXPECT_EQ(obj->getDataBlock(), kept);
   obj->deleteObject();
}

TEST_F(GameBaseTest, TheScriptFieldResolvesGameBaseDataOnly)
{
   // A name that resolves to an object of another class does not stop the creation: Wrong exists,
   // has a null datablock, and the console gets a message.
   Con::evaluate("datablock GameBaseData(Barrel) { category = \"Props\"; };"
                 "new ScriptObject(NotData);"
                 "new GameBase(Thing) { dataBlock = Barrel; };"
                 "new GameBase(Wrong) { dataBlock = NotData; };");
   GameBase* thing = Sim::findObject<GameBase>("Thing");
   GameBase* wrong = Sim::findObject<GameBase>("Wrong");
   ASSERT_TRUE(thing && wrong);
   ASSERT_NE(thing->getDataBlock(), nullptr);
   EXPECT_STREQ(thing->getDataBlock()->getName(), "Barrel");
   EXPECT_STREQ(thing->getDataBlock()->category, "Props");
   EXPECT_EQ(wrong->getDataBlock(), nullptr);
   EXPECT_TRUE(printed("Object 'NotData' is not a member of the 'GameBaseData' data block class"));
   EXPECT_STREQ(Con::evaluate("return Thing.dataBlock;"), "Barrel");
   // The field reads back as the datablock's name, while the method's result compares equal to its
   // id.
   EXPECT_STREQ(Con::evaluate("return Thing.getDataBlock() == Barrel.getId();"), "1");
   EXPECT_STREQ(Con::evaluate("return Wrong.setDataBlock(Barrel);"), "1");
   EXPECT_EQ(wrong->getDataBlock(), thing->getDataBlock());
   // The script method answers "0" when the argument is no GameBaseData, and "1" for Barrel above.
   EXPECT_STREQ(Con::evaluate("return Wrong.setDataBlock(NotData);"), "0");
}

TEST_F(GameBaseTest, TheDataBlockScriptCallbacksGetTheObjectId)
{
   // The callbacks live in the datablock's namespace: %this is the datablock and %obj the object.
   // Both comparisons give 1, hence "add:11".
   Con::evaluate("datablock GameBaseData(Cart) {};"
                 "function Cart::onAdd(%this, %obj) { $log = $log @ \"add:\" @ (%this == Cart.getId()) @ "
                 "(%obj == Cart2.getId()) @ \" \"; }"
                 "function Cart::onRemove(%this, %obj) { $log = $log @ \"remove \"; }"
                 "function Cart::onNewDataBlock(%this, %obj) { $log = $log @ \"new \"; }"
                 "new GameBase(Cart2) { dataBlock = Cart; };");
   GameBase* obj = Sim::findObject<GameBase>("Cart2");
   ASSERT_NE(obj, nullptr);
   // Creating Cart2 did not log anything by itself; the entries come from these three explicit
   // calls.
   obj->scriptOnAdd();
   obj->scriptOnNewDataBlock();
   obj->scriptOnRemove();
   EXPECT_STREQ(Con::getVariable("$log"), "add:11 new remove ");
   // Null is accepted and takes the datablock away.
   obj->setDataBlock(nullptr);
   obj->scriptOnAdd(); // no datablock: nothing to call
   EXPECT_STREQ(Con::getVariable("$log"), "add:11 new remove ");
}

TEST_F(GameBaseTest, ADeletedDataBlockClearsThePointer)
{
   GameBaseData* db = declare("Temporary");
   GameBase* obj = hwNew GameBase;
   obj->setDataBlock(db);
   ASSERT_TRUE(obj->registerObject());
   // The object stays registered and its pointer is cleared, so it does not keep the address of a
   // deleted datablock.
   db->deleteObject();
   EXPECT_EQ(obj->getDataBlock(), nullptr);
   obj->deleteObject();
}

TEST_F(GameBaseTest, TheGhostGetsTheSharedDataBlockBeforeItsOnAdd)
{
   GameBaseData* db = declare("Wagon");
   DataWatcher* server = hwNew DataWatcher;
   server->setDataBlock(db);
   ASSERT_TRUE(server->registerObject());
   // Drops the entries of the server object's own registration, leaving those of the ghost.
   frameLog().clear();

   BitStream stream;
   // All mask bits are set, as for a first update. The stream has to be rewound before the ghost
   // can read what was written.
   server->packUpdate(nullptr, 0xFFFFFFFF, &stream);
   stream.rewind();
   DataWatcher* ghost = hwNew DataWatcher;
   // Must come before registration, so that the ghost joins the client's process list and not the
   // server's.
   ghost->setClientOnly();
   ghost->unpackUpdate(nullptr, &stream);
   EXPECT_FALSE(stream.hasError());
   EXPECT_EQ(ghost->getDataBlock(), db);
   ASSERT_TRUE(ghost->registerObject());
   // Unlike a datablock set by hand before registration, this one is handed to the class while the
   // ghost is not yet added.
   EXPECT_EQ(frameLog(), (std::vector<std::string>{"onNewDataBlock Wagon unadded", "onAdd"}));
   EXPECT_TRUE(gClientProcessList.isMember(ghost));

   // A later change reaches the registered ghost.
   GameBaseData* other = declare("Cart");
   server->setDataBlock(other);
   BitStream change;
   // Just the datablock bit this time; the ghost is registered by now and takes the change
   // straight from unpackUpdate.
   server->packUpdate(nullptr, GameBase::DataBlockMask, &change);
   change.rewind();
   ghost->unpackUpdate(nullptr, &change);
   EXPECT_EQ(ghost->getDataBlock(), other);
   ghost->deleteObject();
   server->deleteObject();
}

TEST_F(GameBaseTest, AGhostWhoseFirstUpdateNamesNoGameBaseDataFailsItsAdd)
{
   struct Case
   {
      const char* what;
      bool refusedByClass;
   };
   // Both cases must end alike: the update itself is read without a result to check, and the
   // failure shows when the ghost registers.
   for (const Case c : {Case{"unknown id", false}, Case{"refused", true}}) {
      BitStream stream;
      GameBaseData* db = c.refusedByClass ? declare("Refused") : nullptr;
      {
         // The source is never registered; it serves to write one update and is gone before the
         // ghost reads it.
         DataWatcher source;
         source.setDataBlock(db);
         source.packUpdate(nullptr, 0xFFFFFFFF, &stream);
      }
      if (!c.refusedByClass) {
         // Rewrite: flag, flag, an id no datablock has.
         DataWatcher blank;
         stream.clear();
         // The qualified call bypasses the virtual override and writes just the SceneObject part,
         // so the datablock part can be written by hand after it.
         blank.SceneObject::packUpdate(nullptr, 0xFFFFFFFF, &stream);
         stream.writeFlag(true);
         stream.writeFlag(true);
         // Twelve bits hold values up to 4095, so 4000 arrives unchanged.
         stream.writeInt(4000, 12);
      }
      stream.rewind();
      DataWatcher* ghost = hwNew DataWatcher;
      ghost->setClientOnly();
      ghost->unpackUpdate(nullptr, &stream);
      EXPECT_FALSE(ghost->registerObject()) << c.what;
      EXPECT_FALSE(ghost->isOnProcessList()) << c.what;
      ghost->deleteObject();
      if (db)
         db->deleteObject();
   }
}
