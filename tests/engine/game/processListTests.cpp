// Process lists: fixed ticks with the remainder carried, id order, removal and deletion during
// a tick, the exception guard, moves, and the per-frame advance with the pause.

#include "engine/game/tickable.h"
#include "engine/net/move.h"
#include "tests/engine/game/gameTestSupport.h"

using namespace gameTest;

namespace {

class CountingTickable : public ITickable
{
public:
   void advanceTime(F32 seconds) override
   {
      // Recorded before the possible throw, so a failing advance is counted as well.
      advanced += seconds;
      advances++;
      frameLog().push_back("tickable.advance");
      if (throwInAdvance)
         throw std::runtime_error("tickable failed");
   }
   void processTick() override { ticks++; }
   void interpolateTick(F32) override { interpolations++; }

   F32 advanced = 0.0f;
   U32 advances = 0;
   U32 ticks = 0;
   U32 interpolations = 0;
   bool throwInAdvance = false;
};

// Creates an object on the heap and registers it, which gives it an id and puts it on its side's
// process list. The test must end it with deleteObject.
LoggingObject* registered(const char* tag, bool clientOnly = false)
{
   LoggingObject* obj = hwNew LoggingObject(tag);
   // The side is chosen while the object is being registered, so the flag has to be set first.
   if (clientOnly)
      obj->setClientOnly();
   EXPECT_TRUE(obj->registerObject());
   return obj;
}

} // namespace

class ProcessListTest : public GameTest
{};

TEST_F(ProcessListTest, TicksEvery32MsWithTheRemainderCarried)
{
   struct Case
   {
      std::vector<U32> frames;
      U32 ticks;
      U32 carried;
   };
   // A tick is 32 ms, and whatever is left over waits for the next frame. For 33, 33 and 34: 33
   // gives one tick and carries 1, 34 gives one and carries 2, 36 gives one and carries 4. In
   // total 100 = 3 x 32 + 4.
   const Case cases[] = {
      {{33, 33, 34}, 3, 4}, // 100 ms in three frames
      {{31}, 0, 31},        {{31, 1}, 1, 0}, {{16, 16, 16, 16}, 2, 0},
      {{0, 0}, 0, 0},       {{100}, 3, 4},   {{1024}, 32, 0},
   };
   for (const Case& c : cases) {
      ProcessList list(ProcessList::ServerSide);
      LoggingObject obj("a");
      list.addObject(&obj);
      U32 ranTicks = 0;
      for (U32 ms : c.frames)
         if (list.advanceTime(ms))
            ranTicks++;
      EXPECT_EQ(obj.ticks, c.ticks) << c.frames.size() << " frames";
      EXPECT_EQ(list.getTickCount(), c.ticks);
      EXPECT_EQ(list.getCarriedMs(), c.carried);
      // advanceTime answers once per frame, however many ticks ran in it: a single frame of 100 ms
      // adds 1 here but 3 to the tick count.
      EXPECT_LE(ranTicks, c.ticks);
      // The object lives on the stack and is taken off before it is destroyed; the other tests
      // with local objects do the same.
      list.removeObject(&obj);
   }
}

TEST_F(ProcessListTest, AdvanceAnswersWhetherATickRan)
{
   // The carried time after the four calls is 20, 8, 28 and 0 ms.
   ProcessList list(ProcessList::ClientSide);
   EXPECT_FALSE(list.advanceTime(20));
   EXPECT_TRUE(list.advanceTime(20));  // 40: the 32 ms boundary passed
   EXPECT_FALSE(list.advanceTime(20)); // 60
   EXPECT_TRUE(list.advanceTime(4));   // 64
}

TEST_F(ProcessListTest, ServerAndClientObjectsJoinTheirSideFromOnAdd)
{
   LoggingObject* server = registered("server");
   LoggingObject* client = registered("client", true);
   EXPECT_EQ(server->getProcessList(), &gServerProcessList);
   EXPECT_EQ(client->getProcessList(), &gClientProcessList);
   server->removeFromProcessList();
   EXPECT_FALSE(server->isOnProcessList());
   EXPECT_FALSE(gServerProcessList.isMember(server));
   const U32 before = server->ticks;
   // 64 ms would be two ticks for a member, so an unchanged count shows that the object really
   // left the list.
   gServerProcessList.advanceTime(64);
   EXPECT_EQ(server->ticks, before);
   // Deleting is enough to leave the list; no explicit removal is needed first.
   client->deleteObject();
   EXPECT_FALSE(gClientProcessList.isMember(client));
   server->deleteObject();
}

TEST_F(ProcessListTest, ObjectsTickInIdOrder)
{
   LoggingObject* first = registered("first");
   LoggingObject* second = registered("second");
   LoggingObject* third = registered("third");
   ProcessList list(ProcessList::ServerSide);
   // Added in a different order from their registration. Ids rise as objects are registered, so
   // the expected log follows the ids and not the calls to addObject.
   list.addObject(third);
   list.addObject(first);
   list.addObject(second);
   EXPECT_EQ(third->getProcessList(), &list); // moved off the server list
   list.advanceTime(32);
   EXPECT_EQ(frameLog(), (std::vector<std::string>{"first.tick", "second.tick", "third.tick"}));
   first->deleteObject();
   second->deleteObject();
   third->deleteObject();
}

TEST_F(ProcessListTest, AnExceptionInATickReachesTheHookAndTheNextObjectTicks)
{
   ProcessList server(ProcessList::ServerSide);
   ProcessList client(ProcessList::ClientSide);
   LoggingObject a("a"), b("b"), c("c"), d("d");
   // The failing object is the first on each list, so the one behind it ticks only if the
   // exception is caught per object and not around the whole walk.
   a.throwInTick = true;
   c.throwInTick = true;
   server.addObject(&a);
   server.addObject(&b);
   client.addObject(&c);
   client.addObject(&d);
   server.advanceTime(64);
   client.advanceTime(32);
   EXPECT_EQ(a.ticks, 2u);
   EXPECT_EQ(b.ticks, 2u);
   EXPECT_EQ(d.ticks, 1u);
   EXPECT_EQ(d.advances, 1u); // the client frame went on after the failing tick
   // The server runs two ticks in 64 ms and a fails in both; the client runs one and c fails in
   // it. That makes three reports, with the client's at index 2.
   ASSERT_EQ(hooks.reported.size(), 3u);
   EXPECT_EQ(hooks.reported[0].function, "ProcessList::advanceServerTime");
   EXPECT_EQ(hooks.reported[0].file, "engine/game/processList");
   EXPECT_EQ(hooks.reported[0].what, "a failed");
   EXPECT_EQ(hooks.reported[2].function, "ProcessList::advanceClientTime");
   EXPECT_EQ(hooks.reported[2].what, "c failed");
   server.removeObject(&a);
   server.removeObject(&b);
   client.removeObject(&c);
   client.removeObject(&d);
}

TEST_F(ProcessListTest, TheAdvanceHookRunsGuardedBeforeEachAdvance)
{
   // Static, so the hook below can reach it without a capture. It outlives the test, hence the
   // clear before use.
   static std::vector<std::string> calls;
   calls.clear();
   ProcessList::setAdvanceHook([](ProcessList& list) {
      calls.push_back(list.getAdvanceName());
      throw std::runtime_error("hook failed");
   });
   ProcessList server(ProcessList::ServerSide);
   LoggingObject a("a");
   server.addObject(&a);
   // The exception thrown by the hook is reported and does not cost the list its tick.
   EXPECT_TRUE(server.advanceTime(32));
   EXPECT_EQ(a.ticks, 1u);
   EXPECT_EQ(calls, std::vector<std::string>{"ProcessList::advanceServerTime"});
   ASSERT_EQ(hooks.reported.size(), 1u);
   EXPECT_EQ(hooks.reported[0].what, "hook failed");
   server.removeObject(&a);
}

TEST_F(ProcessListTest, DeletionDuringATickIsSafe)
{
   // Ids follow the order of registration, so killer ticks before victim, and the victim is
   // deleted while still waiting for its turn in the same tick.
   LoggingObject* killer = registered("killer");
   LoggingObject* victim = registered("victim");
   LoggingObject* suicidal = registered("suicidal");
   LoggingObject* last = registered("last");
   ProcessList list(ProcessList::ServerSide);
   for (LoggingObject* obj : {killer, victim, suicidal, last})
      list.addObject(obj);
   killer->onTick = [&] {
      // 64 ms are two ticks, so this action runs twice; the null pointer keeps the second run from
      // deleting the object again.
      if (victim) {
         victim->deleteObject();
         victim = nullptr;
      }
   };
   // The object deletes itself inside its own processTick, which works because LoggingObject calls
   // a copy of the action as its last step and touches no member afterwards.
   suicidal->onTick = [&] { suicidal->deleteObject(); };
   list.advanceTime(64);
   EXPECT_EQ(killer->ticks, 2u);
   EXPECT_EQ(last->ticks, 2u);
   // killer and last remain. The two deleted objects must be gone from the list without costing
   // last either of its ticks.
   EXPECT_EQ(list.getObjectCount(), 2u);
   EXPECT_EQ(std::count(frameLog().begin(), frameLog().end(), "victim.tick"), 0);
   EXPECT_EQ(std::count(frameLog().begin(), frameLog().end(), "suicidal.tick"), 1);
   killer->deleteObject();
   last->deleteObject();
}

TEST_F(ProcessListTest, AnObjectAddedDuringATickFirstTicksInTheNextAdvance)
{
   ProcessList list(ProcessList::ServerSide);
   LoggingObject spawner("spawner"), spawned("spawned");
   list.addObject(&spawner);
   // Runs in each of the spawner's ticks, so the same object is added repeatedly; a second add
   // must not make it tick twice.
   spawner.onTick = [&] { list.addObject(&spawned); };
   list.advanceTime(64);
   EXPECT_EQ(spawner.ticks, 2u);
   // Still 0 after both ticks of the 64 ms advance: the newcomer waits for the next advance, not
   // just for the next tick.
   EXPECT_EQ(spawned.ticks, 0u);
   EXPECT_TRUE(list.isMember(&spawned));
   list.advanceTime(32);
   EXPECT_EQ(spawned.ticks, 1u);
   list.removeObject(&spawner);
   list.removeObject(&spawned);
}

TEST_F(ProcessListTest, TheMoveSourceGivesEachObjectItsMovePerTick)
{
   struct ControlMoves : ProcessListMoveSource
   {
      // Called once per tick before the objects ask for their moves. It overwrites the one shared
      // Move, so x is 0.1 in the first tick and 0.2 in the second.
      void beginTick(ProcessList&) override { move.x = F32(++tick) / 10.0f; }
      // Only the control object gets a move; every other object gets null, which processTick must
      // accept.
      const Move* getMove(ProcessList&, GameBase* obj) override { return obj == control ? &move : nullptr; }
      GameBase* control = nullptr;
      Move move;
      U32 tick = 0;
   } source;
   ProcessList list(ProcessList::ServerSide);
   LoggingObject controlled("controlled"), other("other");
   source.control = &controlled;
   list.addObject(&controlled);
   list.addObject(&other);
   list.setMoveSource(&source);
   list.advanceTime(64);
   EXPECT_EQ(source.tick, 2u);
   // The source's own Move arrives by pointer, so lastMove shows the values of the latest tick and
   // is valid only as long as the source lives.
   EXPECT_EQ(controlled.lastMove, &source.move);
   EXPECT_FLOAT_EQ(source.move.x, 0.2f);
   EXPECT_EQ(other.lastMove, nullptr);
   list.removeObject(&controlled);
   list.removeObject(&other);
}

TEST_F(ProcessListTest, ClientFrameInterpolatesThenAdvancesObjectsThenTickables)
{
   ProcessList client(ProcessList::ClientSide);
   LoggingObject obj("obj");
   // Never added to the list: constructing an ITickable is enough for the client advance to reach
   // it.
   CountingTickable tickable;
   client.addObject(&obj);
   // 40 ms give one tick and carry 8 ms, so the interpolation is 8/32 = 0.25, while advanceTime
   // receives the whole frame in seconds, 0.04.
   client.advanceTime(40);
   EXPECT_EQ(frameLog(),
             (std::vector<std::string>{"obj.tick", "obj.interpolate", "obj.advance", "tickable.advance"}));
   EXPECT_FLOAT_EQ(obj.lastInterpolation, 8.0f / 32.0f);
   EXPECT_FLOAT_EQ(obj.advanced, 0.04f);
   EXPECT_FLOAT_EQ(tickable.advanced, 0.04f);
   // Ticks and interpolation of a tickable only with its process-ticks flag.
   EXPECT_EQ(tickable.ticks, 0u);
   tickable.setProcessTicks(true);
   // With the 8 ms carried over this makes 72 ms: two ticks and 8 ms left. Interpolation runs once
   // per frame, not once per tick.
   client.advanceTime(64);
   EXPECT_EQ(tickable.ticks, 2u);
   EXPECT_EQ(tickable.interpolations, 1u);
   client.removeObject(&obj);
}

TEST_F(ProcessListTest, TickablesAdvanceWhilePausedAndGameBaseDoesNot)
{
   ProcessList client(ProcessList::ClientSide);
   LoggingObject obj("obj");
   CountingTickable tickable;
   client.addObject(&obj);
   // A counter above zero means paused. The pause holds back the per-frame advance of the objects
   // but not that of the tickables.
   Game::pauseCounter = 2;
   client.advanceTime(64);
   EXPECT_EQ(obj.advances, 0u);
   EXPECT_EQ(obj.ticks, 2u); // ticks run: each object checks the pause itself
   EXPECT_EQ(tickable.advances, 1u);
   EXPECT_FLOAT_EQ(tickable.advanced, 0.064f);

   // The game's own check replaces the counter test.
   Game::pauseCounter = 0;
   // The counter is back at 0, so only the installed check can be holding the objects back here.
   Game::setAdvancePauseCheck([] { return true; });
   client.advanceTime(16);
   EXPECT_EQ(obj.advances, 0u);
   // Without a check the counter decides again, and at 0 the object advances for the first time.
   // The tickable has advanced in all three frames.
   Game::setAdvancePauseCheck(nullptr);
   client.advanceTime(16);
   EXPECT_EQ(obj.advances, 1u);
   EXPECT_EQ(tickable.advances, 3u);
   client.removeObject(&obj);
}

TEST_F(ProcessListTest, AFailingTickableIsReportedAndTheNextOneAdvances)
{
   ProcessList client(ProcessList::ClientSide);
   CountingTickable first, second;
   first.throwInAdvance = true;
   // 10 ms are too short for a tick, so the single report can only come from the per-frame
   // advance.
   client.advanceTime(10);
   EXPECT_EQ(second.advances, 1u);
   ASSERT_EQ(hooks.reported.size(), 1u);
   EXPECT_EQ(hooks.reported[0].function, "ProcessList::advanceClientTime");
}

TEST_F(ProcessListTest, ATickableDestroyedDuringTheWalkIsNotVisited)
{
   struct SelfDestroying : ITickable
   {
      void advanceTime(F32) override
      {
         if (victim) {
            // The victim leaves the tickables while the client advance is still walking over them,
            // so the walk must cope with an entry that disappears ahead of it.
            delete victim;
            victim = nullptr;
         }
      }
      ITickable* victim = nullptr;
   };
   // Tickables are counted for the whole program, so the checks compare with the number found here
   // and not with zero.
   const U32 before = ITickable::getCount();
   SelfDestroying* killer = new SelfDestroying;
   CountingTickable* victim = new CountingTickable;
   // killer is constructed first, so the victim is still ahead in the walk when it is deleted.
   killer->victim = victim;
   ProcessList client(ProcessList::ClientSide);
   client.advanceTime(10);
   // Only killer is left of the two, which also shows that its advance was called.
   EXPECT_EQ(ITickable::getCount(), before + 1);
   delete killer;
   EXPECT_EQ(ITickable::getCount(), before);
}
