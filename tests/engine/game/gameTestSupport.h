/*
 * Gives the engine tests a fixture that swaps the program-wide game settings for known values,
 * together with doubles that record what the engine calls on them. The recording hooks and the
 * logging objects append to one shared log, so a test can check the order of calls across several
 * objects. The fixture empties that log before each test and installs its own hooks object, so
 * whatever the engine reports during the test body can be read from there.
 */
#pragma once
// A fresh console per test with the game hooks, pause state and loop settings of the test's
// own, restored afterwards (the game's own hooks may be installed in this program).

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/game/demoGame.h"
#include "engine/game/gameBase.h"
#include "engine/game/gameHooks.h"
#include "engine/game/processList.h"
#include "tests/engine/console/registryFixture.h"

namespace gameTest {

inline std::vector<std::string>& frameLog()
{
   // Being local to an inline function, this is one log for the whole program, whichever source
   // file asks for it.
   static std::vector<std::string> log;
   return log;
}

struct ReportedException
{
   std::string function;
   std::string file;
   std::string what;
};

// Records the world tick and every reported exception.
class RecordingHooks : public GameHooks
{
public:
   void worldTick(F32 elapsedMs) override
   {
      worldTicks.push_back(elapsedMs);
      frameLog().push_back("worldTick");
      // Thrown only after the call is recorded, so a failing world tick still shows in both logs.
      if (throwInWorldTick)
         throw std::runtime_error("world tick failed");
   }
   void reportException(const char* function, const char* file, std::exception_ptr error) override
   {
      // A null name becomes an empty string, because a std::string must not be built from a null
      // pointer.
      ReportedException r{function ? function : "", file ? file : "", ""};
      try {
         // An exception_ptr can only be looked into by rethrowing it. Anything not derived from
         // std::exception is still recorded, with an empty text.
         std::rethrow_exception(error);
      } catch (const std::exception& e) {
         r.what = e.what();
      } catch (...) {
      }
      reported.push_back(r);
   }

   std::vector<F32> worldTicks;
   std::vector<ReportedException> reported;
   bool throwInWorldTick = false;
};

class GameTest : public registryTest::RegistryTest
{
protected:
   void SetUp() override
   {
      RegistryTest::SetUp();
      frameLog().clear();
      // The current settings are read before the setters below replace them; the other way round,
      // TearDown would put back the test's own.
      mPreviousHooks = &Game::getHooks();
      mPreviousPauseCheck = Game::getAdvancePauseCheck();
      mPreviousAdvanceHook = ProcessList::getAdvanceHook();
      Game::getNetworkSteps(mPreviousServerStep, mPreviousClientStep);
      Game::setHooks(&hooks);
      Game::setAdvancePauseCheck(nullptr);
      ProcessList::setAdvanceHook(nullptr);
      Game::setNetworkSteps(nullptr, nullptr);
      Game::pauseCounter = 0;
      Game::waiting = false;
      Game::timeScale = 1.0f;
      Game::timeAdvance = 0;
      Game::frameSkip = 0;
   }
   void TearDown() override
   {
      Game::setCanvas(nullptr);
      Game::pauseCounter = 0;
      Game::timeScale = 1.0f;
      Game::timeAdvance = 0;
      // The installed hooks are a member of this fixture, so the previous ones must return before
      // it is destroyed.
      Game::setHooks(mPreviousHooks);
      Game::setAdvancePauseCheck(mPreviousPauseCheck);
      ProcessList::setAdvanceHook(mPreviousAdvanceHook);
      Game::setNetworkSteps(mPreviousServerStep, mPreviousClientStep);
      RegistryTest::TearDown();
   }

   RecordingHooks hooks;

private:
   GameHooks* mPreviousHooks = nullptr;
   Game::AdvancePauseCheck mPreviousPauseCheck = nullptr;
   ProcessList::AdvanceHook mPreviousAdvanceHook = nullptr;
   Game::NetworkStep mPreviousServerStep = nullptr;
   Game::NetworkStep mPreviousClientStep = nullptr;
};

// A game-base object that logs its calls under a tag; it can throw or run an action in its tick.
class LoggingObject : public GameBase
{
public:
   explicit LoggingObject(std::string tag) : mTag(std::move(tag)) {}
   void processTick(const Move* move) override
   {
      // Counted and logged before the possible throw, so a tick that fails still counts as one.
      ticks++;
      lastMove = move;
      frameLog().push_back(mTag + ".tick");
      if (throwInTick)
         throw std::runtime_error(mTag + " failed");
      // Last, from a copy: the action may delete this object.
      if (onTick) {
         const std::function<void()> action = onTick;
         action();
      }
   }
   void interpolateTick(F32 delta) override
   {
      lastInterpolation = delta;
      frameLog().push_back(mTag + ".interpolate");
   }
   void advanceTime(F32 dt) override
   {
      advanced += dt;
      advances++;
      frameLog().push_back(mTag + ".advance");
   }

   std::string mTag;
   U32 ticks = 0;
   U32 advances = 0;
   F32 advanced = 0.0f;
   // An interpolation fraction is not negative, so -1 means that interpolateTick has not been
   // called.
   F32 lastInterpolation = -1.0f;
   const Move* lastMove = nullptr;
   bool throwInTick = false;
   std::function<void()> onTick;
};

} // namespace gameTest
