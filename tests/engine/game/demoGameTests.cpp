// The main loop's time event: the delta and its clamping, the order of a frame, the world
// tick's guard and the pause, scheduled events through the loop, input dispatch and the
// posted events.

#include "engine/game/tickable.h"
#include "engine/platform/platform.h"
#include "tests/engine/game/gameTestSupport.h"

#include <cmath>
#include <limits>

using namespace gameTest;

namespace {

// Registers nowhere in the tests: a local instance is enough for the loop to call advanceTime on
// it, so one must be alive only while its log line is expected.
class LoggingTickable : public ITickable
{
public:
   void advanceTime(F32) override { frameLog().push_back("tickable.advance"); }
};

// Writes both kinds of canvas work to the shared frame log, so their place among the other steps
// of a frame can be compared.
class LoggingCanvas : public GameCanvas
{
public:
   bool processInputEvent(const InputEvent&) override
   {
      frameLog().push_back("canvas");
      return consumes;
   }
   void renderFrame(bool preRenderOnly) override
   {
      frameLog().push_back(preRenderOnly ? "prerender" : "render");
      // Thrown after the log entry, so a failed render still leaves its "render" or "prerender"
      // line.
      if (throwInRender)
         throw std::runtime_error("render failed");
   }
   bool consumes = false;
   bool throwInRender = false;
};

// A SimObject so that it can sit in the active map set, and an InputEventTarget so that the
// dispatch can hand it events.
class LoggingMap : public SimObject, public InputEventTarget
{
public:
   bool processInputEvent(const InputEvent&) override
   {
      // The object's name is the log entry, so a map has to be registered under a name before
      // input reaches it.
      frameLog().push_back(getName());
      return consumes;
   }
   bool consumes = false;
};

// Posted with a null object in these tests; its process ignores the argument and leaves one log
// line per firing.
class LoggingEvent : public SimEvent
{
public:
   void process(SimObject*) override { frameLog().push_back("event"); }
};

} // namespace

class DemoGameTest : public GameTest
{
protected:
   DemoGame game;
};

// Needs no fixture, since computeTimeDelta gets elapsed time, advance and scale as arguments.
TEST(TimeDelta, ClampsAndScales)
{
   // Converting a NaN, a negative or a too large float to U32 is undefined in C++, so these inputs
   // must be settled before the conversion.
   const F32 nan = std::numeric_limits<F32>::quiet_NaN();
   const F32 inf = std::numeric_limits<F32>::infinity();
   struct Case
   {
      U32 elapsed;
      S32 advance;
      F32 scale;
      U32 delta;
   };
   // A timeAdvance of 0 means "not set": 1024 ms at scale 2 gives 2048, and 33 at 0.5 gives 16.5,
   // cut to 16. A value of -5 still counts as set and yields 0 instead of falling back to the 33
   // elapsed.
   const Case cases[] = {
      {33, 0, 1.0f, 33},       {1024, 0, 2.0f, 2048}, {33, 0, 0.5f, 16}, // truncated toward zero
      {33, 40, 3.0f, 40},                         // timeAdvance replaces the scaled time
      {0, 40, 1.0f, 40},       {33, -5, 1.0f, 0}, // negative timeAdvance
      {33, 0, -1.0f, 0},                          // negative product
      {33, 0, nan, 0},                            // NaN product
      {33, 0, 1e10f, U32_MAX},                    // above U32 max
      {33, 0, inf, U32_MAX},   {0, 0, inf, 0},    // 0 x inf is NaN
      {33, 0, 0.0f, 0},
   };
   // The rows carry no label, so the three inputs are streamed out to identify a failing one.
   for (const Case& c : cases)
      EXPECT_EQ(Game::computeTimeDelta(c.elapsed, c.advance, c.scale), c.delta)
         << c.elapsed << " " << c.advance << " " << c.scale;
}

// 5000 ms is first cut to 1024, then doubled to 2048. The world tick and the Sim clock get the
// scaled value, the virtual clock the capped one.
TEST_F(DemoGameTest, ElapsedIsCappedAt1024BeforeScaling)
{
   Game::timeScale = 2.0f;
   // Both clocks are read beforehand and compared as differences, so the test does not depend on
   // where they stand.
   const U32 virtualBefore = Platform::getVirtualMilliseconds();
   const SimTime simBefore = Sim::getCurrentTime();
   game.processTimeEvent(5000);
   // An ASSERT, because the next line indexes the vector.
   ASSERT_EQ(hooks.worldTicks.size(), 1u);
   EXPECT_FLOAT_EQ(hooks.worldTicks[0], 2048.0f);
   EXPECT_EQ(Platform::getVirtualMilliseconds() - virtualBefore, 1024u); // capped, not scaled
   EXPECT_EQ(Sim::getCurrentTime() - simBefore, 2048u);

   Game::timeScale = 1.0f;
   // With a fixed advance of 40, frames of 7 ms and 500 ms both give the world 40 ms.
   Game::timeAdvance = 40;
   game.processTimeEvent(7);
   game.processTimeEvent(500);
   EXPECT_FLOAT_EQ(hooks.worldTicks[1], 40.0f);
   EXPECT_FLOAT_EQ(hooks.worldTicks[2], 40.0f);
}

TEST_F(DemoGameTest, TheScriptSeesTheBoundTimeVariables)
{
   // main binds them; bind here the same way to check the storage is the one the loop reads.
   Con::addVariable("timeScale", TypeF32, &Game::timeScale);
   Con::addVariable("timeAdvance", TypeS32, &Game::timeAdvance);
   // timeAdvance has to be 0 here or it would replace the scaled time; 100 ms at 0.5 then gives
   // the expected 50.
   Con::evaluate("$timeScale = 0.5; $timeAdvance = 0;");
   game.processTimeEvent(100);
   EXPECT_FLOAT_EQ(hooks.worldTicks.at(0), 50.0f);
   // The bindings are taken out again so that they do not outlast this test in the console.
   Con::removeVariable("timeScale");
   Con::removeVariable("timeAdvance");
}

TEST_F(DemoGameTest, AFrameRunsItsStepsInOrder)
{
   // The server's step is the first argument, the client's the second. Their log entries show that
   // each runs after its own side's ticks.
   Game::setNetworkSteps([] { frameLog().push_back("server.net"); },
                         [] { frameLog().push_back("client.net"); });
   LoggingObject* server = hwNew LoggingObject("server");
   LoggingObject* client = hwNew LoggingObject("client");
   // Set before registration; this object then supplies the "client." entries, the other one
   // "server.tick".
   client->setClientOnly();
   ASSERT_TRUE(server->registerObject());
   ASSERT_TRUE(client->registerObject());
   LoggingTickable tickable;
   LoggingCanvas canvas;
   Game::setCanvas(&canvas);
   // Due 10 ms into a 32 ms frame, so it falls inside it. Its entry lands between the server's
   // network step and the client's tick, which is where the loop advances Sim time.
   Sim::postEvent(nullptr, new LoggingEvent, Sim::getCurrentTime() + 10);
   const U32 renderFrame = Game::getRenderFrameNumber();

   game.processTimeEvent(32); // 32 ms: exactly one tick on each list wherever they stand
   const std::vector<std::string> expected = {
      "worldTick",          "server.tick",    "server.net",       "event",      "client.tick",
      "client.interpolate", "client.advance", "tickable.advance", "client.net", "render",
   };
   EXPECT_EQ(frameLog(), expected);
   EXPECT_EQ(Game::getRenderFrameNumber(), renderFrame + 1);
   EXPECT_EQ(game.getFrameCount(), 1u);
   // Sim::Time is the virtual clock in seconds, hence the factor 0.001.
   EXPECT_FLOAT_EQ(Con::getFloatVariable("Sim::Time"), F32(Platform::getVirtualMilliseconds()) * 0.001f);

   // Without a tick there is no network step.
   frameLog().clear();
   // With no canvas the render entry disappears as well. Zero elapsed time still runs the world
   // tick, the client's interpolation and the advances.
   Game::setCanvas(nullptr);
   game.processTimeEvent(0);
   EXPECT_EQ(frameLog(), (std::vector<std::string>{"worldTick", "client.interpolate", "client.advance",
                                                   "tickable.advance"}));
   server->deleteObject();
   client->deleteObject();
}

TEST_F(DemoGameTest, FrameSkipPreRendersTheSkippedFrames)
{
   LoggingCanvas canvas;
   Game::setCanvas(&canvas);
   // With a skip of 3, one frame in three is rendered in full: of the four frames here, the first
   // and the fourth.
   Game::frameSkip = 3;
   for (int i = 0; i < 4; i++)
      game.processTimeEvent(10);
   // A static of Game, set back before the checks.
   Game::frameSkip = 0;
   std::vector<std::string> renders;
   for (const std::string& s : frameLog())
      if (s == "render" || s == "prerender")
         renders.push_back(s);
   EXPECT_EQ(renders, (std::vector<std::string>{"render", "prerender", "prerender", "render"}));
}

TEST_F(DemoGameTest, WhilePausedTheWorldTickGetsZeroAndTheEngineStillAdvances)
{
   // A counter above zero stops the game's time but not the engine's: of the 64 ms the world tick
   // gets 0 and Sim time the full 64.
   Game::pauseCounter = 1;
   const SimTime before = Sim::getCurrentTime();
   game.processTimeEvent(64);
   EXPECT_FLOAT_EQ(hooks.worldTicks.at(0), 0.0f);
   EXPECT_EQ(Sim::getCurrentTime() - before, 64u);
}

TEST_F(DemoGameTest, AFailingWorldTickOrRenderIsReportedAndTheFrameGoesOn)
{
   hooks.throwInWorldTick = true;
   LoggingCanvas canvas;
   canvas.throwInRender = true;
   Game::setCanvas(&canvas);
   // Due at once, so it fires in the same frame, after the world tick has thrown and before the
   // render does.
   Sim::postEvent(nullptr, new LoggingEvent, Sim::getCurrentTime());
   game.processTimeEvent(16);
   EXPECT_EQ(std::count(frameLog().begin(), frameLog().end(), "event"), 1);
   ASSERT_EQ(hooks.reported.size(), 2u);
   // Both guarded steps report under the same function and file; the text alone tells them apart,
   // in the order they ran.
   for (const ReportedException& r : hooks.reported) {
      EXPECT_EQ(r.function, "DemoGame::processTimeEvent");
      EXPECT_EQ(r.file, "engine/game/main");
   }
   EXPECT_EQ(hooks.reported[0].what, "world tick failed");
   EXPECT_EQ(hooks.reported[1].what, "render failed");
   // The next frame runs a full world tick again.
   hooks.throwInWorldTick = false;
   // The canvas still throws in this frame. The count of 2 includes the failed first tick, which
   // was recorded too.
   game.processTimeEvent(16);
   EXPECT_EQ(hooks.worldTicks.size(), 2u);
}

TEST_F(DemoGameTest, ScheduledEventsFireInTimeOrderThroughTheLoop)
{
   // Scheduled out of order on purpose. rec notes the Sim time at which it runs, relative to
   // $start, and the cancelled entry must leave no trace.
   Con::evaluate("function rec(%tag) { $fired = $fired @ %tag @ \"@\" @ (getSimTime() - $start) @ \" \"; }"
                 "$start = getSimTime();"
                 "schedule(1000, 0, rec, d);"
                 "schedule(100, 0, rec, c);"
                 "schedule(0, 0, rec, a);"
                 "schedule(32, 0, rec, b);"
                 "$cancelled = schedule(50, 0, rec, never);"
                 "cancel($cancelled);");
   std::vector<std::string> afterFrame;
   // Frames end at 0, 16, 32, 48 and 948 ms; the last 2000 is capped to 1024 and ends at 1972. An
   // event due exactly at a frame's end fires in it, as b does at 32. During an event the clock
   // shows its due time: c logs 100, not 948.
   for (U32 elapsed : {0u, 16u, 16u, 16u, 900u, 2000u}) {
      game.processTimeEvent(elapsed);
      afterFrame.push_back(Con::getVariable("$fired"));
   }
   EXPECT_EQ(afterFrame, (std::vector<std::string>{"a@0 ", "a@0 ", "a@0 b@32 ", "a@0 b@32 ",
                                                   "a@0 b@32 c@100 ", "a@0 b@32 c@100 d@1000 "}));
}

TEST_F(DemoGameTest, InputGoesToTheCanvasThenTheMapsThenGlobalActionMap)
{
   LoggingMap* global = hwNew LoggingMap;
   LoggingMap* older = hwNew LoggingMap;
   LoggingMap* newer = hwNew LoggingMap;
   ASSERT_TRUE(global->registerObject("GlobalActionMap"));
   ASSERT_TRUE(older->registerObject("OlderMap"));
   ASSERT_TRUE(newer->registerObject("NewerMap"));
   SimSet* active = Sim::getActiveActionMapSet();
   // GlobalActionMap is added first and the maps are visited from the newest back, so it comes
   // last.
   active->addObject(global);
   active->addObject(older);
   active->addObject(newer);
   LoggingCanvas canvas;

   InputEvent key;
   InputEvent mouseMove;
   mouseMove.device = InputEvent::Mouse;
   mouseMove.action = InputEvent::Move;

   struct Case
   {
      const char* what;
      bool withCanvas;
      bool canvasConsumes;
      bool newerConsumes;
      const InputEvent* event;
      std::vector<std::string> order;
   };
   // Consuming an event cuts off the ordinary maps after the consumer, but GlobalActionMap still
   // gets it. A mouse move is the exception: while a canvas is set, it stops there even if
   // unconsumed.
   const Case cases[] = {
      {"nobody consumes", true, false, false, &key, {"canvas", "NewerMap", "OlderMap", "GlobalActionMap"}},
      {"canvas consumes", true, true, false, &key, {"canvas", "GlobalActionMap"}},
      {"a map consumes", true, false, true, &key, {"canvas", "NewerMap", "GlobalActionMap"}},
      {"mouse move with a canvas", true, false, false, &mouseMove, {"canvas"}},
      {"mouse move without a canvas",
       false,
       false,
       false,
       &mouseMove,
       {"NewerMap", "OlderMap", "GlobalActionMap"}},
      {"no canvas", false, false, false, &key, {"NewerMap", "OlderMap", "GlobalActionMap"}},
   };
   for (const Case& c : cases) {
      frameLog().clear();
      canvas.consumes = c.canvasConsumes;
      newer->consumes = c.newerConsumes;
      Game::setCanvas(c.withCanvas ? &canvas : nullptr);
      game.processInputEvent(*c.event);
      EXPECT_EQ(frameLog(), c.order) << c.what;
   }
}

TEST_F(DemoGameTest, PostedEventsAreHandledInOrderAndQuitEndsTheLoop)
{
   InputEvent key;
   LoggingCanvas canvas;
   Game::setCanvas(&canvas);
   // Posting just queues. The console lines leave their mark in $order and the input event in the
   // frame log once processPostedEvents runs.
   game.postConsoleEvent("$order = $order @ \"console \";");
   game.postInputEvent(key);
   game.postConsoleEvent("$order = $order @ \"again \";");
   game.processPostedEvents();
   EXPECT_STREQ(Con::getVariable("$order"), "console again ");
   EXPECT_EQ(frameLog(), std::vector<std::string>{"canvas"});

   // Quitting is a queued event as well, so the loop's running flag is checked after the queue has
   // been processed.
   game.postQuitEvent();
   game.processPostedEvents();
   EXPECT_FALSE(game.isRunning());
}

TEST_F(DemoGameTest, FrameStatisticsAppearAfterHalfASecond)
{
   // Static, so that the clock lambda can read it without a capture.
   static U32 fakeNow;
   fakeNow = 1000;
   Platform::setTestClock([] { return fakeNow; }, nullptr, 0);
   Con::evaluate("function MenuFramerateChange(%fps) { $menuFps = %fps; }");
   // 40 frames of 20 ms make 800 ms, enough to pass the half second. The fake clock and the
   // elapsed time move by the same 20, so the real and the virtual rate both come to 1000 / 20 =
   // 50.
   for (int i = 0; i < 40; i++) {
      fakeNow += 20; // 50 frames a second of real time
      game.processTimeEvent(20);
   }
   // The real clock is back before the results are checked.
   Platform::clearTestClock();
   EXPECT_STREQ(Con::getVariable("fps::real"), "50.0");
   EXPECT_STREQ(Con::getVariable("fps::virtual"), "50.0");
   EXPECT_STREQ(Con::getVariable("$menuFps"), "50.0");
}
