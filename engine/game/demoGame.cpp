/*
 * Runs the main loop and keeps the global state it shares with the engine, such as the hooks, the
 * time controls, the network steps and the canvas. DemoGame::main starts the platform and console,
 * takes the script lock, calls the game's start hook and makes passes until a quit is requested.
 * Each pass posts one time event and drains the queue; that event advances the world and both
 * process lists, renders, and briefly releases the script lock. Game code such as the world tick
 * runs inside guarded(), so an exception there is reported and the loop goes on.
 */
#include "engine/game/demoGame.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/console/console.h"
#include "engine/console/consoleTypes.h"
#include "engine/core/stringFunctions.h"
#include "engine/game/gameHooks.h"
#include "engine/game/processList.h"
#include "engine/gfx/glContext.h"
#include "engine/platform/platform.h"
#include "engine/sim/simBase.h"
#include "engine/ts/tsShapeInstance.h"

namespace {

constexpr const char* DemoGameFile = "engine/game/demoGame";
// The world tick and the canvas render are the game's code (its main file).
constexpr const char* GameMainFile = "engine/game/main";
constexpr const char* TimeEventName = "DemoGame::processTimeEvent";
constexpr const char* FrameRateCapVariable = "$pref::maxFrameRate";

GameHooks* gInstalledHooks = nullptr;
Game::AdvancePauseCheck gAdvancePauseCheck = nullptr;
Game::NetworkStep gServerNetworkStep = nullptr;
Game::NetworkStep gClientNetworkStep = nullptr;
GameCanvas* gCanvas = nullptr;
DemoGame* gCurrentGame = nullptr;

// Whatever fn throws ends here. Work left in fn is skipped, but the caller continues with its next
// statement.
template <typename Fn> void guarded(const char* function, const char* file, Fn&& fn)
{
   try {
      fn();
   } catch (...) {
      Game::reportException(function, file, std::current_exception());
   }
}

// Rethrowing is the only standard way to look inside an exception_ptr. The text is returned as a
// std::string, so it does not depend on the exception staying alive.
std::string describeException(std::exception_ptr error)
{
   try {
      if (error)
         std::rethrow_exception(error);
   } catch (const std::exception& e) {
      return e.what();
   } catch (...) {
      return "an exception that is not a std::exception";
   }
   return "no exception";
}

} // namespace

//------------------------------------------------------------------------------------------
// Hooks and pause storage

bool GameHooks::initGame(S32 argc, const char** argv)
{
   return Game::runEntryScript(argc, argv);
}

void GameHooks::worldTick(F32) {}

void GameHooks::shutdownGame() {}

void GameHooks::reportException(const char* function, const char* file, std::exception_ptr error)
{
   Con::errorf("%s (%s): %s", function ? function : "?", file ? file : "?", describeException(error).c_str());
}

namespace Game {

S32 pauseCounter = 0;
bool waiting = false;

F32 timeScale = 1.0f;
S32 timeAdvance = 0;
S32 frameSkip = 0;

GameHooks& getDefaultHooks()
{
   // Created on first use and never deleted, so it can still report during static destruction.
   static GameHooks* defaults = new GameHooks;
   return *defaults;
}

GameHooks& getHooks()
{
   // Passing null to setHooks therefore brings the defaults back.
   return gInstalledHooks ? *gInstalledHooks : getDefaultHooks();
}

void setHooks(GameHooks* hooks)
{
   gInstalledHooks = hooks;
}

void reportException(const char* function, const char* file, std::exception_ptr error)
{
   try {
      getHooks().reportException(function, file, error);
   } catch (...) {
      // A failing report must not take the loop down; say so on the console instead.
      Con::errorf("%s: the exception report failed.", function ? function : "?");
   }
}

void setAdvancePauseCheck(AdvancePauseCheck check)
{
   gAdvancePauseCheck = check;
}

AdvancePauseCheck getAdvancePauseCheck()
{
   return gAdvancePauseCheck;
}

// An installed check replaces the ordinary pause test altogether; it is not combined with it.
bool isAdvancePaused()
{
   return gAdvancePauseCheck ? gAdvancePauseCheck() : isPaused();
}

U32 computeTimeDelta(U32 elapsedMs, S32 advance, F32 scale)
{
   // A non-zero advance fixes the step whatever the real time and the scale: 32 gives 32 ms on
   // every call, and a negative value stops time.
   if (advance != 0)
      return advance < 0 ? 0 : U32(advance);
   // The fraction is cut off: 33 ms at scale 0.5 gives 16. Converting NaN, a negative or a too
   // large float to U32 is undefined in C++, so those cases are settled before the cast.
   const F32 product = F32(elapsedMs) * scale;
   if (std::isnan(product) || product <= 0.0f)
      return 0;
   if (product >= 4294967295.0f)
      return U32_MAX;
   return U32(product);
}

// True means that a script file was found and handed to the console, not that it ran without
// errors. A missing argv[1] only warns and falls back to main.cs beside the executable.
bool runEntryScript(S32 argc, const char** argv)
{
   std::string script;
   if (argc > 1 && argv[1] && argv[1][0]) {
      if (Platform::isFile(argv[1]))
         script = argv[1];
      else
         Con::warnf("Entry script \"%s\" not found; running main.cs.", argv[1]);
   }
   if (script.empty()) {
      script = Platform::getExecutableDirectory() + "/main.cs";
      if (!Platform::isFile(script.c_str())) {
         char text[256];
         std::snprintf(text, sizeof(text), "Failed to open \"%s\".", "main.cs");
         Con::errorf("%s", text);
         Platform::messageBox("Error", text, Platform::MBOk, Platform::MIconStop);
         return false;
      }
   }
   Con::executeFile(script.c_str(), false);
   return true;
}

void setNetworkSteps(NetworkStep serverStep, NetworkStep clientStep)
{
   // Either step may be null; processTimeEvent then leaves it out.
   gServerNetworkStep = serverStep;
   gClientNetworkStep = clientStep;
}

void getNetworkSteps(NetworkStep& serverStep, NetworkStep& clientStep)
{
   serverStep = gServerNetworkStep;
   clientStep = gClientNetworkStep;
}

void setCanvas(GameCanvas* canvas)
{
   gCanvas = canvas;
}

GameCanvas* getCanvas()
{
   return gCanvas;
}

U32 getRenderFrameNumber()
{
   return TSShapeInstance::getRenderFrame();
}

} // namespace Game

//------------------------------------------------------------------------------------------
// The loop

DemoGame::DemoGame() = default;

DemoGame::~DemoGame()
{
   if (gCurrentGame == this)
      gCurrentGame = nullptr;
}

DemoGame* DemoGame::getCurrent()
{
   return gCurrentGame;
}

S32 DemoGame::main(S32 argc, const char** argv)
{
   gCurrentGame = this;

   // Libraries. The network needs no start-up: its only connections are in-process.
   Platform::init();
   Con::init();
   Platform::clearQuitRequest();
   Con::clearQuitRequest();
   // Ctrl-C and a polite kill end the game as quit() does: onExit, the managers, the logs.
   Platform::quitOnTerminationSignals();
   Con::addVariable("timeScale", TypeF32, &Game::timeScale);
   Con::addVariable("timeAdvance", TypeS32, &Game::timeAdvance);
   Con::addVariable("frameSkip", TypeS32, &Game::frameSkip);

   Con::setIntVariable("Game::argc", argc);
   for (S32 i = 0; i < argc; i++) {
      char name[32];
      std::snprintf(name, sizeof(name), "Game::argv%d", i);
      Con::setVariable(name, argv[i] ? argv[i] : "");
   }

   // The main thread holds the script lock for the whole frame, so workers only run script
   // between frames.
   Con::lockScript();
   mHoldsScriptLock = true;

   bool started = false;
   guarded("DemoGame::main", DemoGameFile, [&] { started = Game::getHooks().initGame(argc, argv); });
   if (!started) {
      Platform::messageBox("Error", "Failed to initialize game, shutting down.", Platform::MBOk,
                           Platform::MIconStop);
   } else {
      // The entry script may already have asked to quit, in which case no pass is made. The clock
      // is read just before the loop, so loading time does not count as the first frame's elapsed
      // time.
      mRunning = !Platform::isQuitRequested();
      mLastTimeEventMs = Platform::getRealMilliseconds();
      while (mRunning)
         runLoopPass();
   }

   // Called even when the start failed, and still under the script lock.
   guarded("shutdownGame", DemoGameFile, [] { Game::getHooks().shutdownGame(); });

   // The lock is given up before Platform::shutdown joins the workers; a worker waiting for it
   // could otherwise never finish, and the join would hang.
   mHoldsScriptLock = false;
   Con::unlockScript();

   // The window (or surface) closes with the game; textures become zombies first.
   GFX::setActiveContext(nullptr);
   Audio::shutdown();
   // Workers are joined before the console goes away.
   Platform::shutdown();
   Con::removeVariable("timeScale");
   Con::removeVariable("timeAdvance");
   Con::removeVariable("frameSkip");
   Con::shutdown();
   gCurrentGame = nullptr;
   // A start-up that failed is a failed run for whoever started the program.
   return started ? 0 : 1;
}

void DemoGame::runLoopPass()
{
   // The time manager: one time event per pass with the real time since the last one.
   const U32 now = Platform::getRealMilliseconds();
   PostedEvent timeEvent;
   timeEvent.kind = PostedEvent::Time;
   // Unsigned subtraction stays right when the millisecond counter wraps: from 4294967290 to 10 it
   // gives 16.
   timeEvent.elapsedMs = now - mLastTimeEventMs;
   mLastTimeEventMs = now;
   post(std::move(timeEvent));

   processPostedEvents();
   // Tested after the queue is empty, so events posted before the quit are still handled.
   if (Platform::isQuitRequested())
      mRunning = false;
}

void DemoGame::post(PostedEvent event)
{
   // The mutex lets other threads post while the main thread drains the queue.
   std::lock_guard<std::mutex> lock(mPostedMutex);
   mPosted.push_back(std::move(event));
}

void DemoGame::postInputEvent(const InputEvent& event)
{
   PostedEvent e;
   e.kind = PostedEvent::Input;
   e.input = event;
   post(std::move(e));
}

void DemoGame::postConsoleEvent(const char* text)
{
   PostedEvent e;
   e.kind = PostedEvent::Console;
   // The text is copied, so the caller's buffer need not outlive the call; null becomes an empty
   // string.
   e.text = text ? text : "";
   post(std::move(e));
}

void DemoGame::postQuitEvent()
{
   PostedEvent e;
   e.kind = PostedEvent::Quit;
   post(std::move(e));
}

void DemoGame::processPostedEvents()
{
   // Handles events in the order they were posted until none is left, including those that
   // handlers add meanwhile. The mutex is released before an event is handled, because a handler
   // that posts would otherwise lock it a second time on the same thread.
   for (;;) {
      PostedEvent e;
      {
         std::lock_guard<std::mutex> lock(mPostedMutex);
         if (mPosted.empty())
            return;
         e = std::move(mPosted.front());
         mPosted.pop_front();
      }
      switch (e.kind) {
      case PostedEvent::Time: processTimeEvent(e.elapsedMs); break;
      case PostedEvent::Input: processInputEvent(e.input); break;
      case PostedEvent::Console: processConsoleEvent(e.text.c_str()); break;
      case PostedEvent::Quit: processQuitEvent(); break;
      }
   }
}

void DemoGame::processTimeEvent(U32 elapsedMs)
{
   // A long stall is cut to MaxElapsedMs before scaling, so the simulation does not try to catch
   // up in one huge step. A step forced by timeAdvance is not subject to this limit.
   const U32 elapsed = elapsedMs > MaxElapsedMs ? U32(MaxElapsedMs) : elapsedMs;
   const U32 delta = Game::computeTimeDelta(elapsed, Game::timeAdvance, Game::timeScale);

   // While paused the hook is still called, with 0, so the game can do work that does not depend
   // on time.
   guarded(TimeEventName, GameMainFile,
           [&] { Game::getHooks().worldTick(Game::isPaused() ? 0.0f : F32(delta)); });

   // Takes the real, unscaled time; the process lists and the simulation below take the scaled
   // delta.
   Platform::advanceTime(elapsed);

   // The network step follows the server's list only when advanceTime returns true. The server
   // goes before the client, so what it sends in this pass can reach the client's step in the same
   // pass.
   if (gServerProcessList.advanceTime(delta) && gServerNetworkStep)
      guarded(TimeEventName, DemoGameFile, [] { gServerNetworkStep(); });
   Sim::advanceTime(delta);
   if (gClientProcessList.advanceTime(delta) && gClientNetworkStep)
      guarded(TimeEventName, DemoGameFile, [] { gClientNetworkStep(); });

   renderStep();
   updateFrameStatistics();
   Con::setFloatVariable("Sim::Time", F32(F64(Platform::getVirtualMilliseconds()) * 0.001));
   yieldPoint();
}

void DemoGame::renderStep()
{
   GameCanvas* canvas = Game::getCanvas();
   if (!canvas || !canvas->isRenderingEnabled())
      return;
   // With frameSkip 3, frames 0, 3 and 6 are drawn in full and those between only pre-rendered; 0
   // draws every frame and also keeps the modulo from dividing by zero.
   const bool preRenderOnly = Game::frameSkip != 0 && (mFrameCount % U32(Game::frameSkip)) != 0;
   TSShapeInstance::advanceRenderFrame();
   // The render runs the game's drawing code: guarded like the world tick.
   guarded(TimeEventName, GameMainFile, [&] { canvas->renderFrame(preRenderOnly); });
   guarded(TimeEventName, DemoGameFile, [] { Audio::update(); });
   mFrameCount++;
}

void DemoGame::updateFrameStatistics()
{
   const F64 real = F64(Platform::getRealMilliseconds()) * 0.001;
   const F64 virt = F64(Platform::getVirtualMilliseconds()) * 0.001;
   // The first call has no earlier time to compare with and only records the clocks. The second
   // sets the averages, and later ones blend in 7% of the newest frame.
   if (!mStatsStarted) {
      mStatsStarted = true;
   } else if (mStatsFrames++ == 0) {
      // The averages start from the first measured frame, not from zero.
      mAverageReal = real - mLastReal;
      mAverageVirtual = virt - mLastVirtual;
   } else {
      mAverageReal = mAverageReal * 0.93 + (real - mLastReal) * 0.07;
      mAverageVirtual = mAverageVirtual * 0.93 + (virt - mLastVirtual) * 0.07;
   }
   mLastReal = real;
   mLastVirtual = virt;

   if (mStatsFrames == 0 || real - mStatsMark <= 0.5)
      return;
   // Setting the mark 0.25 s ahead makes the next report wait more than 0.75 s: after one at 10.0
   // the next comes past 10.75.
   mStatsMark = real + 0.25;
   char text[32];
   // An average of zero, as when virtual time stands still, is not published; the variable keeps
   // its last value. An average of 0.02 s gives "50.0".
   if (mAverageVirtual > 0.0) {
      std::snprintf(text, sizeof(text), "%4.1f", 1.0 / mAverageVirtual);
      Con::setVariable("fps::virtual", text);
   }
   if (mAverageReal > 0.0) {
      std::snprintf(text, sizeof(text), "%4.1f", 1.0 / mAverageReal);
      Con::setVariable("fps::real", text);
      if (Con::isFunction("MenuFramerateChange"))
         Con::executef("MenuFramerateChange", text);
   }
}

// The one moment in a pass when workers can run script. Nothing after it may rely on script state
// read before it. The sleep for the frame cap falls inside this gap, so waiting does not hold the
// workers up.
void DemoGame::yieldPoint()
{
   if (!mHoldsScriptLock)
      return;
   // The cap is a script global: read it while the lock keeps the workers out of the globals.
   const U32 wait = frameRateCapWait();
   Con::unlockScript();
   if (wait > 0)
      Platform::sleep(wait);
   Con::lockScript();
}

U32 DemoGame::frameRateCapWait() const
{
   // No wait once a quit is requested, so the exit is not delayed.
   if (Platform::isQuitRequested())
      return 0;
   const S32 cap = Con::getIntVariable(FrameRateCapVariable, DefaultMaxFrameRate);
   if (cap <= 0)
      return 0;
   // The period is in whole milliseconds: a cap of 60 gives 16, and a pass that has used 5 waits
   // 11. Caps of 1000 and above get 1 ms, since the division would reach 0 above that. Zero or
   // less means no cap.
   const U32 period = cap >= 1000 ? 1u : U32(1000 / cap);
   const U32 spent = Platform::getRealMilliseconds() - mLastTimeEventMs;
   return spent < period ? period - spent : 0;
}

void DemoGame::processConsoleEvent(const char* text)
{
   guarded("DemoGame::processConsoleEvent", DemoGameFile, [&] { Con::evaluate(text, false, nullptr); });
}

void DemoGame::processInputEvent(const InputEvent& event)
{
   guarded("DemoGame::processInputEvent", DemoGameFile, [&] {
      GameCanvas* canvas = Game::getCanvas();
      // With a canvas, mouse moves stop here whether or not it uses them; the action maps see them
      // only when there is no canvas.
      if (canvas && event.isMouseMove()) {
         canvas->processInputEvent(event);
         return;
      }
      bool consumed = canvas && canvas->processInputEvent(event);

      // Ids, not pointers: a handler may delete maps.
      std::vector<SimObjectId> maps;
      SimObjectId globalMap = 0;
      if (SimSet* active = Sim::getActiveActionMapSet()) {
         // Collected from the end of the set, so the map added last is asked first. The global map
         // is kept apart by its name, ignoring case.
         for (U32 i = active->size(); i-- > 0;) {
            SimObject* obj = active->at(i);
            if (!obj)
               continue;
            if (obj->getName() && !dStricmp(obj->getName(), "GlobalActionMap"))
               globalMap = obj->getId();
            else
               maps.push_back(obj->getId());
         }
      }
      for (SimObjectId id : maps) {
         if (consumed)
            break;
         // Looked up afresh by id: a map deleted by an earlier handler gives null and is passed
         // over.
         if (auto* target = dynamic_cast<InputEventTarget*>(Sim::findObject(id)))
            consumed = target->processInputEvent(event);
      }
      // The global map gets the event even when the canvas or another map has consumed it.
      if (globalMap)
         if (auto* target = dynamic_cast<InputEventTarget*>(Sim::findObject(globalMap)))
            target->processInputEvent(event);
   });
}
