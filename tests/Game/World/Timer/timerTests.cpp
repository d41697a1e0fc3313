// Timers over frames: the delay and the end on the timer's own clock, the update and fire
// listeners, endless and happiness timers.

#include "tests/Game/World/Timer/timerTestSupport.h"

using namespace timerTest;
using KVG::KVTimer;

namespace {

TEST_F(TimerTest, DelayAndTimeInEitherOrderGiveTheSameRun)
{
   for (const char* fields : {"time = 5; delay = 2;", "delay = 2; time = 5;"}) {
      SCOPED_TRACE(fields);
      run("$updates = \"\"; $fires = \"\";");
      run(std::string("new KVTimer(T) { ") + fields + " };");
      run("T.notifyOnUpdate(onTick); T.notifyOnFire(onRing);");
      EXPECT_STREQ(run("return T.getTotalTime();"), "5");
      EXPECT_STREQ(run("return T.time;"), "7");
      for (int i = 0; i < 4; i++) {
         tick(0.5f);
         EXPECT_STREQ(run("return T.getElapsedTime();"), "0") << i;
      }
      EXPECT_EQ(global("updates"), "2");
      tick(0.5f);
      EXPECT_STREQ(run("return T.getElapsedTime();"), "0.5");
      for (int i = 0; i < 9; i++)
         tick(0.5f);
      EXPECT_EQ(global("updates"), "2 2.5 3 3.5 4 4.5 5 5.5 6 6.5 7");
      EXPECT_EQ(global("fires"), "7");
      // Fired once and deleted by the manager in the same update.
      EXPECT_EQ(timer("T"), nullptr);
      EXPECT_EQ(manager.GetTimerCount(), 0u);
   }
}

TEST_F(TimerTest, SettingTheElapsedTimeMovesTheClockFromTheStart)
{
   run("new KVTimer(T) { time = 5; delay = 2; }; T.notifyOnFire(onRing); T.setElapsedTime(4);");
   EXPECT_FLOAT_EQ(timer("T")->GetClock(), 6.0f);
   EXPECT_STREQ(run("return T.getElapsedTime();"), "4");
   tick(0.75f);
   EXPECT_EQ(global("fires"), "");
   tick(0.25f);
   EXPECT_EQ(global("fires"), "7");
}

TEST_F(TimerTest, ListenersWithAndWithoutObjects)
{
   run("new ScriptObject(Watcher);"
       "function Watcher::seen(%this, %v) { $seen = trim($seen SPC %v); }"
       "new KVTimer(T) { time = 1; };"
       "T.notifyOnUpdate(seen, Watcher.getId());"
       "T.notifyOnUpdate(onTick);"
       "T.notifyOnUpdate(onTick, 999999);" // an id that names nothing: the global function
       "T.removeOnFire(onRing);");         // never added: nothing changes
   EXPECT_EQ(timer("T")->GetListenerCount(KVTimer::kUpdateListeners), 3u);
   EXPECT_EQ(timer("T")->GetListenerCount(KVTimer::kFireListeners), 0u);
   tick(0.5f);
   EXPECT_EQ(global("seen"), "0.5");
   EXPECT_EQ(global("updates"), "0.5 0.5");
   run("T.removeOnUpdate(onTick);");
   EXPECT_EQ(timer("T")->GetListenerCount(KVTimer::kUpdateListeners), 2u);
   // A deleted subscriber leaves a listener that calls the global function of the name.
   run("function seen(%v) { $global = %v; } Watcher.delete();");
   tick(0.25f);
   EXPECT_EQ(global("global"), "0.75");
}

TEST_F(TimerTest, ANegativeTotalIsRefusedAndAZeroTimerFiresAtOnce)
{
   KVTimer* plain = new KVTimer;
   EXPECT_FALSE(plain->SetTotalTime(-1.0f));
   EXPECT_FLOAT_EQ(plain->GetTotalTime(), 0.0f);
   ASSERT_TRUE(plain->registerObject());
   plain->AddListener(KVTimer::kFireListeners, "onRing", nullptr);
   EXPECT_EQ(plain->AddListener(2, "onRing", nullptr), nullptr);
   tick(0.032f);
   EXPECT_EQ(global("fires"), "0");
   EXPECT_EQ(manager.GetTimerCount(), 0u);
}

TEST_F(TimerTest, TimerExistsForEveryKindOfTimer)
{
   run("new KVTimer(T); new KVEndlessTimer(E); new KVHappyTimer(H); new ScriptObject(S);");
   EXPECT_STREQ(run("return timerExists(T.getId()) @ timerExists(E.getId()) @ timerExists(H.getId());"),
                "111");
   EXPECT_STREQ(run("return timerExists(S.getId()) @ timerExists(0) @ timerExists(999999);"), "000");
}

// Period 1 in 0.75-second steps fires at the first update at or past each whole second.
TEST_F(TimerTest, EndlessTimerStartsOverUntilEnded)
{
   run("new KVEndlessTimer(E) { time = 1; }; E.notifyOnFire(onRing);");
   std::vector<F32> firedAt;
   for (int i = 0; i < 6; i++) {
      run("$fires = \"\";");
      tick(0.75f);
      if (!global("fires").empty())
         firedAt.push_back(timer("E")->GetClock());
   }
   const std::vector<F32> expected{1.5f, 2.25f, 3.0f, 4.5f};
   ASSERT_EQ(firedAt.size(), expected.size());
   for (std::size_t i = 0; i < expected.size(); i++)
      EXPECT_NEAR(firedAt[i], expected[i], 1e-4f) << i;
   run("E.endTimer();");
   tick(0.1f);
   EXPECT_EQ(timer("E"), nullptr);
}

// After an update longer than a period it fires in each following update until it caught up.
TEST_F(TimerTest, EndlessTimerCatchesUpOneFireAtATime)
{
   run("new KVEndlessTimer(E) { time = 1; }; E.notifyOnFire(onRing);");
   tick(3.5f);
   tick(0.01f);
   tick(0.01f);
   EXPECT_EQ(global("fires"), "1 2 3");
   tick(0.01f);
   EXPECT_EQ(global("fires"), "1 2 3");
   tick(0.5f);
   EXPECT_EQ(global("fires"), "1 2 3 4");
}

TEST_F(TimerTest, TimersDeletedByTheirOwnListeners)
{
   // A one-shot timer deleting itself on fire, an endless one doing the same, and one deleted
   // in its update listener: none is deleted twice or reported as lost.
   run("function T::onRing(%this, %v) { %this.delete(); }"
       "function E::onRing(%this, %v) { %this.delete(); }"
       "function U::onTick(%this, %v) { %this.delete(); }"
       "new KVTimer(T) { time = 0.5; }; T.notifyOnFire(onRing, T.getId());"
       "new KVEndlessTimer(E) { time = 0.5; }; E.notifyOnFire(onRing, E.getId());"
       "new KVTimer(U) { time = 5; }; U.notifyOnUpdate(onTick, U.getId());");
   tick(0.5f);
   EXPECT_EQ(timer("T"), nullptr);
   EXPECT_EQ(timer("E"), nullptr);
   EXPECT_EQ(timer("U"), nullptr);
   EXPECT_EQ(manager.GetTimerCount(), 0u);
   EXPECT_EQ(allText().find("!!!!"), std::string::npos);
}

// The first of three timers deletes itself while it is updated: the other two still advance
// once each.
TEST_F(TimerTest, OthersAdvanceOnceWhenATimerDeletesItself)
{
   run("function First::onTick(%this, %v) { %this.delete(); }"
       "new KVTimer(First) { time = 5; }; First.notifyOnUpdate(onTick, First.getId());"
       "new KVTimer(Second) { time = 5; }; new KVTimer(Third) { time = 5; };");
   tick(1.0f);
   EXPECT_FLOAT_EQ(timer("Second")->GetClock(), 1.0f);
   EXPECT_FLOAT_EQ(timer("Third")->GetClock(), 1.0f);
}

TEST_F(TimerTest, NamedTimerHasScriptMethodsOfItsName)
{
   run("function Bell::ring(%this, %v) { $rang = %v; }"
       "new KVTimer(Bell) { time = 1; }; Bell.notifyOnFire(ring, Bell.getId());");
   tick(1.0f);
   EXPECT_EQ(global("rang"), "1");
}

// Count 10 over 2 seconds in 0.5-second steps: 2.5 four times, the last the share up to the
// end. Without animation 10 once, at the end.
TEST_F(TimerTest, HappinessTimerSpreadsItsCountOrGivesItAtTheEnd)
{
   run("new KVHappyTimer(H) { time = 2; count = 10; resource = Stack; };");
   for (int i = 0; i < 4; i++)
      tick(0.5f);
   EXPECT_EQ(happiness.changes, (std::vector<F32>{2.5f, 2.5f, 2.5f, 2.5f}));
   EXPECT_EQ(timer("H"), nullptr);

   happiness.changes.clear();
   run("new KVHappyTimer(H) { time = 2; count = -10; resource = Stack; animate = false; };");
   for (int i = 0; i < 3; i++)
      tick(0.5f);
   EXPECT_TRUE(happiness.changes.empty());
   tick(0.75f);
   EXPECT_EQ(happiness.changes, (std::vector<F32>{-10.0f}));
}

// The share of the update in which the delay ends is not applied.
TEST_F(TimerTest, HappinessTimerWaitsOutItsDelay)
{
   run("new KVHappyTimer(H) { time = 2; delay = 1; count = 8; resource = Stack; };");
   tick(1.5f);
   EXPECT_TRUE(happiness.changes.empty());
   tick(0.5f);
   tick(1.0f);
   EXPECT_EQ(happiness.changes, (std::vector<F32>{2.0f, 4.0f}));
}

TEST_F(TimerTest, HappinessTimerWithoutAResourceStackGoesAtItsFirstUpdate)
{
   run("new KVHappyTimer(H) { time = 2; count = 10; resource = Nowhere; }; H.notifyOnUpdate(onTick);");
   tick(0.5f);
   EXPECT_EQ(global("updates"), "0.5");
   EXPECT_EQ(timer("H"), nullptr);
   EXPECT_TRUE(happiness.changes.empty());
}

} // namespace
