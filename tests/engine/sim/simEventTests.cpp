// Simulation time: event order, cancellation, events of deleted objects, deferred deletion,
// and the script schedule functions.

#include <stdexcept>

#include "tests/engine/console/registryFixture.h"

using namespace registryTest;

namespace {

// Posts events at chosen times, moves simulation time with Sim::advanceTime and compares what ran,
// in which order and when. RecordEvent leaves its lines in one list shared by the tests; the
// fixture empties that list and notes the start time, so expected times are offsets from there.
// Posting alone runs nothing: a test posts, advances, then looks at the list. Deferred deletion
// and the script functions for scheduling are checked along the same path.
std::vector<std::string>& fired()
{
   static std::vector<std::string> f;
   return f;
}

class RecordEvent : public SimEvent
{
public:
   RecordEvent(std::string tag, bool throws = false) : mTag(std::move(tag)), mThrows(throws) {}
   void process(SimObject* obj) override
   {
      // An event tagged b32 that runs at time 1032 records "b32@1032", with "+obj" behind it when
      // process receives an object.
      fired().push_back(mTag + "@" + std::to_string(Sim::getCurrentTime()) + (obj ? "+obj" : ""));
      // Throws after recording, so a test can see that the event ran although it failed. A
      // follow-up in mThen is not posted in that case.
      if (mThrows)
         throw std::runtime_error("event failed");
      if (mThen)
         Sim::postCurrentEvent(nullptr, mThen);
   }
   // Optional follow-up event. process hands it to Sim::postCurrentEvent, and nothing in this
   // class deletes it.
   SimEvent* mThen = nullptr;

private:
   std::string mTag;
   bool mThrows;
};

// The returned pointer leads into keep, so keep must stay alive and unchanged for as long as the
// argument array is used.
const char* str(SimObjectId id, std::string& keep)
{
   keep = std::to_string(id);
   return keep.c_str();
}

} // namespace

class SimEventTest : public RegistryTest
{
protected:
   void SetUp() override
   {
      RegistryTest::SetUp();
      fired().clear();
      // Tests count from here and so do not depend on the clock standing at zero.
      start = Sim::getCurrentTime();
   }
   SimTime at(SimTime ms) const { return start + ms; }
   // Builds the line RecordEvent writes without an object: with start at 1000, tag("b32", 32)
   // gives "b32@1032".
   std::string tag(const char* name, SimTime ms) const
   {
      return std::string(name) + "@" + std::to_string(start + ms);
   }
   SimTime start = 0;
};

TEST_F(SimEventTest, TimeOrderThenPostingOrder)
{
   // Posted out of time order on purpose. b32 and c32 share a time, so between those two the
   // posting order decides.
   Sim::postEvent(nullptr, new RecordEvent("late"), at(1000));
   Sim::postEvent(nullptr, new RecordEvent("b32"), at(32));
   Sim::postEvent(nullptr, new RecordEvent("zero"), at(0));
   Sim::postEvent(nullptr, new RecordEvent("c32"), at(32));
   Sim::postEvent(nullptr, new RecordEvent("mid"), at(100));
   Sim::advanceTime(50);
   EXPECT_EQ(fired(), (std::vector<std::string>{tag("zero", 0), tag("b32", 32), tag("c32", 32)}));
   // Each event saw its own due time, 0 or 32, yet afterwards the clock stands at the full 50 and
   // not at the last event.
   EXPECT_EQ(Sim::getCurrentTime(), at(50));
   Sim::advanceTime(2000);
   ASSERT_EQ(fired().size(), 5u);
   EXPECT_EQ(fired()[3], tag("mid", 100));
   EXPECT_EQ(fired()[4], tag("late", 1000));
   EXPECT_EQ(Sim::getCurrentTime(), at(2050));
}

TEST_F(SimEventTest, EventsPostedWhileFiringRunInTheSameAdvance)
{
   RecordEvent* first = new RecordEvent("first");
   // "then" is posted for time 10 while "first" runs, when "other" already waits for the same
   // time, so it lines up behind "other" but still fires in this advance.
   first->mThen = new RecordEvent("then");
   Sim::postEvent(nullptr, first, at(10));
   Sim::postEvent(nullptr, new RecordEvent("other"), at(10));
   Sim::advanceTime(10);
   EXPECT_EQ(fired(), (std::vector<std::string>{tag("first", 10), tag("other", 10), tag("then", 10)}));
}

TEST_F(SimEventTest, CancelPendingAndTimeLeft)
{
   const U32 id = Sim::postEvent(nullptr, new RecordEvent("x"), at(100));
   EXPECT_NE(id, 0u);
   EXPECT_TRUE(Sim::isEventPending(id));
   Sim::advanceTime(40);
   EXPECT_EQ(Sim::getEventTimeLeft(id), 60u);
   Sim::cancelEvent(id);
   EXPECT_FALSE(Sim::isEventPending(id));
   // Zero is the answer for an event that is gone, so a caller needs isEventPending to tell that
   // from one that is due now.
   EXPECT_EQ(Sim::getEventTimeLeft(id), 0u);
   Sim::cancelEvent(id); // again: nothing
   Sim::advanceTime(100);
   EXPECT_TRUE(fired().empty());
   // The clock stands at 140 by now (40 + 100), so at(0) lies behind it; the event counts as due
   // and an advance of 0 fires it. Its id is higher than the cancelled one, which is not handed
   // out again.
   const U32 later = Sim::postEvent(nullptr, new RecordEvent("y"), at(0)); // in the past: now
   EXPECT_GT(later, id);
   Sim::advanceTime(0);
   EXPECT_EQ(fired().size(), 1u);
   EXPECT_FALSE(Sim::isEventPending(later));
}

TEST_F(SimEventTest, EventsOfADeletedObjectAreDropped)
{
   SimObject* obj = new SimObject;
   ASSERT_TRUE(obj->registerObject());
   const U32 a = Sim::postEvent(obj, new RecordEvent("a"), at(10));
   Sim::postEvent(nullptr, new RecordEvent("free"), at(10));
   // An object need not be registered to have events posted for it, and deleting it drops them
   // too.
   SimObject* unregistered = new SimObject;
   const U32 b = Sim::postEvent(unregistered, new RecordEvent("b"), at(10));
   obj->deleteObject();
   unregistered->deleteObject();
   // The events are gone as soon as their objects are, before time moves. "free" has the same due
   // time but no object, so it stays.
   EXPECT_FALSE(Sim::isEventPending(a));
   EXPECT_FALSE(Sim::isEventPending(b));
   Sim::advanceTime(20);
   EXPECT_EQ(fired(), (std::vector<std::string>{tag("free", 10)}));
}

TEST_F(SimEventTest, ExceptionInAnEventGoesToTheHookAndTheRestFire)
{
   // Static because the hook is a lambda without captures, which cannot reach an ordinary local.
   static std::string hooked;
   Con::setExceptionHook([](const char* name, std::exception_ptr) { hooked = name; });
   Sim::postEvent(nullptr, new RecordEvent("bad", true), at(5));
   Sim::postEvent(nullptr, new RecordEvent("good"), at(6));
   Sim::advanceTime(10);
   EXPECT_EQ(hooked, "SimEvent::process");
   // "bad" recorded itself before throwing, so two entries mean that the advance went on to
   // "good".
   EXPECT_EQ(fired().size(), 2u);
}

TEST_F(SimEventTest, DeferredDeletionsRunAfterTheEvents)
{
   SimObject* obj = new SimObject;
   ASSERT_TRUE(obj->registerObject());
   SimObjectPtr<SimObject> watch(obj);
   // Just queues the deletion; the object stays alive until the next advance has run its events.
   obj->safeDeleteObject();
   EXPECT_FALSE(watch.isNull());
   bool aliveDuringEvent = false;
   // Looks at the object from inside an event. The result goes out through pointers to the test's
   // locals, so the event has to run before the test returns.
   struct Check : SimEvent
   {
      Check(SimObjectPtr<SimObject>* w, bool* a) : watch(w), alive(a) {}
      void process(SimObject*) override { *alive = !watch->isNull(); }
      SimObjectPtr<SimObject>* watch;
      bool* alive;
   };
   Sim::postEvent(nullptr, new Check(&watch, &aliveDuringEvent), at(0));
   Sim::advanceTime(0);
   EXPECT_TRUE(aliveDuringEvent);
   EXPECT_TRUE(watch.isNull());
}

TEST_F(SimEventTest, ScriptScheduleFunctionAndMethod)
{
   // Static for the sake of the captureless callbacks below. It keeps its content between runs in
   // one process, hence the clear.
   static std::vector<std::string> calls;
   calls.clear();
   defineCpp(nullptr, "onTimer", [](Namespace::Entry*, SimObject*, S32 argc, const char** argv) {
      std::string s = "fn";
      // Index 0 is the function's own name, so the arguments start at 1.
      for (S32 i = 1; i < argc; i++)
         s += std::string(" ") + argv[i];
      calls.push_back(s + " @" + std::to_string(Sim::getCurrentTime()));
      return std::string();
   });
   defineCpp("SimObject", "tick", [](Namespace::Entry*, SimObject* o, S32, const char** argv) {
      // In a method call index 1 is the slot for the object, so the first real argument is at 2.
      calls.push_back(std::string("tick ") + (o->getName() ? o->getName() : "") + " " + argv[2]);
      return std::string();
   });
   SimObject* ref = new SimObject;
   ASSERT_TRUE(ref->registerObject("Ticker"));
   std::string refId;

   // The arguments are the delay, a reference object, the function and what to pass to it. A
   // reference of 0 ties the event to no object.
   const char* s1[] = {"schedule", "100", "0", "onTimer", "a", "b"};
   const U32 e1 = U32(atoi(Con::execute(6, s1)));
   const char* s2[] = {"schedule", "50", str(ref->getId(), refId), "onTimer", "ref"};
   const U32 e2 = U32(atoi(Con::execute(5, s2)));
   // A reference object that cannot be found yields event id 0 and schedules nothing.
   const char* s3[] = {"schedule", "10", "NoSuchObject", "onTimer"};
   EXPECT_STREQ(Con::execute(4, s3), "0");
   // The method form has no reference argument, as the object itself takes that part; index 1 is
   // left open for it.
   const char* m1[] = {"schedule", "", "20", "tick", "x"};
   const U32 e3 = U32(atoi(Con::execute(ref, 5, m1)));
   EXPECT_NE(e1, 0u);
   EXPECT_NE(e2, 0u);
   EXPECT_NE(e3, 0u);

   std::string idText = std::to_string(e1);
   const char* pending[] = {"isEventPending", idText.c_str()};
   EXPECT_STREQ(Con::execute(2, pending), "1");
   const char* timeLeft[] = {"getEventTimeLeft", idText.c_str()};
   EXPECT_STREQ(Con::execute(2, timeLeft), "100");

   Sim::advanceTime(30);
   // At 30 ms just the method call set for 20 ms is due.
   EXPECT_EQ(calls, (std::vector<std::string>{"tick Ticker x"}));
   ref->deleteObject(); // drops e2
   // Moves the clock to 130. The call at 100 fires; the one at 50 would have added a line too, had
   // it not gone with ref.
   Sim::advanceTime(100);
   ASSERT_EQ(calls.size(), 2u);
   EXPECT_EQ(calls[1], "fn a b @" + std::to_string(at(100)));

   const char* s4[] = {"schedule", "10", "0", "onTimer"};
   // Kept as a copy, so that later Con::execute calls cannot change the id text.
   std::string e4 = Con::execute(4, s4);
   const char* cancel[] = {"cancel", e4.c_str()};
   Con::execute(2, cancel);
   Sim::advanceTime(20);
   EXPECT_EQ(calls.size(), 2u);

   const char* simTime[] = {"getSimTime"};
   EXPECT_EQ(std::string(Con::execute(1, simTime)), std::to_string(Sim::getCurrentTime()));
}

TEST_F(SimEventTest, AScriptReschedulingItselfWithNoDelayRunsOncePerAdvance)
{
   // Each run schedules the next with no delay. If that joined the current advance, as a follow-up
   // posted by postCurrentEvent does, the first advance would not end.
   Con::evaluate("$ticks = 0; function tick() { $ticks++; schedule(0, 0, tick); } schedule(0, 0, tick);",
                 false, "tick.cs");
   Sim::advanceTime(0);
   EXPECT_EQ(Con::getIntVariable("ticks"), 1);
   Sim::advanceTime(16);
   Sim::advanceTime(16);
   EXPECT_EQ(Con::getIntVariable("ticks"), 3);
   // Three advances gave three ticks, and the third tick's successor is the one event still
   // waiting.
   EXPECT_EQ(Sim::getPendingEventCount(), 1u);
}
