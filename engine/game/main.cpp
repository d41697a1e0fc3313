// The game's side of the main loop: start-up (initGame), the world tick that drives the game's
// managers once per frame, shutdown (shutdownGame), and the report of exceptions that the
// engine's guards catch. Also the pause and waiting console functions and the version strings.

#include "engine/game/main.h"

#include <cstdio>
#include <exception>
#include <string>

#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/console/consoleTypes.h"
#include "engine/game/demoGame.h"
#include "engine/game/gameConstants.h"
#include "engine/game/gameHooks.h"
#include "engine/gui/actionMap.h"
#include "engine/platform/platform.h"
#include "engine/scene/sceneGraph.h"
#include "engine/sim/simBase.h"
#include "engine/sim/simGroup.h"
#include "engine/sim/simObject.h"
#include "engine/sim/simSet.h"
#include "engine/terrain/hw2terr.h"

#include "Game/AI/AI_IManager.h"
#include "Game/AI/Combat/AI_ICombatManager.h"
#include "Game/AI/Reactionary/AI_IStimulusList.h"
#include "Game/Message/ms_imsgrouter.h"
#include "Game/Profiles/pf_iprofileman.h"
#include "Game/Task/tk_itaskmanager.h"
#include "Game/Utilities/exception.h"
#include "Game/Utilities/exceptionHandler.h"
#include "Game/Utilities/guard.h"
#include "Game/Utilities/randomTextGenerator.h"
#include "Game/World/Command/cs_icmdmanager.h"
#include "Game/World/Disasters/ds_itrainman.h"
#include "Game/World/ObjectSystem/os_iobjectdatabase.h"
#include "Game/World/ObjectSystem/os_iobjectman.h"
#include "Game/World/Timer/os_itimerman.h"
#include "src/gameApp.h"

#include "hwArchiveKey.h"

namespace {

constexpr const char* kMainFile = "engine/game/main";
constexpr const char* kDataRoot = "assets/xml";
constexpr const char* kEntryScript = "main.cs";

constexpr S32 kVersionNumber = 1500;
constexpr const char* kVersionString = "Harnwick 2 0.0";

KVG::GameApp* gGameApp = nullptr;

//------------------------------------------------------------------------------------------
// Exceptions

template <typename Fn> void guarded(const char* function, Fn&& fn)
{
   KVG::RunGuarded(function, kMainFile, std::forward<Fn>(fn));
}

//------------------------------------------------------------------------------------------
// Start-up

void createEngineObjects()
{
   // The loop offers every event to the global map after the other maps, by its name.
   ActionMap* globalMap = hwNew ActionMap;
   if (globalMap->registerObject("GlobalActionMap")) {
      Sim::getRootGroup()->addObject(globalMap);
      globalMap->push();
   } else {
      delete globalMap;
   }

   SimObject* materialMap = hwNew SimObject;
   if (materialMap->registerObject("MaterialPropertyMap"))
      Sim::getRootGroup()->addObject(materialMap);
   else
      delete materialMap;
}

bool readScript(const std::string& path, std::string& text)
{
   Platform::FileHandle file(Platform::fopen(path.c_str(), "rb"));
   if (!file)
      return false;
   text.clear();
   char buf[4096];
   size_t n;
   while ((n = std::fread(buf, 1, sizeof(buf), file.get())) > 0)
      text.append(buf, n);
   return !std::ferror(file.get());
}

// "main.cs" in the working directory, else beside the executable.
bool readDefaultScript(std::string& path, std::string& text)
{
   path = kEntryScript;
   if (readScript(path, text))
      return true;
   path = Platform::getExecutableDirectory() + "/" + kEntryScript;
   return readScript(path, text);
}

// The first argument when it is given, opens and is not empty; else "main.cs". False when
// neither opens.
bool pickEntryScript(S32 argc, const char* const* argv, std::string& path, std::string& text)
{
   if (argc > 1 && argv[1] && argv[1][0] && readScript(argv[1], text) && !text.empty()) {
      path = argv[1];
      return true;
   }
   return readDefaultScript(path, text);
}

bool runEntryScript(S32 argc, const char** argv)
{
   std::string path;
   std::string text;
   if (!pickEntryScript(argc, argv, path, text)) {
      char message[64];
      std::snprintf(message, sizeof(message), "Failed to open \"%s\".", kEntryScript);
      Con::printf("%s", message);
      Platform::messageBox("Error", message, Platform::MBOk, Platform::MIconStop);
      return false;
   }
   // The text ends at its first NUL byte, as a script file is read.
   const U32 failuresBefore = Con::getScriptLoadFailures();
   if (!Con::runScriptText(text.c_str(), path.c_str())) {
      Con::errorf("The entry script %s did not run.", path.c_str());
      return false;
   }
   // Without a window nothing else can end a game whose start-up files did not all load: it
   // would idle for ever.
   const U32 failed = Con::getScriptLoadFailures() - failuresBefore;
   if (failed > 0 && !Game::getCanvas() && !Platform::isQuitRequested()) {
      Con::errorf("%u script file(s) of the start-up did not load; without a window the game cannot go on.",
                  failed);
      return false;
   }
   return true;
}

bool initGame(S32 argc, const char** argv)
{
   // 1. Texture statistics. The time event's settings ($timeScale, $timeAdvance, $frameSkip)
   // are bound by the engine's main, beside the state they name, before this runs.
   Con::setFloatVariable("Video::texResidentPercentage", -1.0f);
   Con::setIntVariable("Video::textureCacheMisses", -1);

   // 2. The shared numbers, before any script runs.
   GameConstants::registerAll();

   // 3. No texture manager counts texels yet.
   Con::setIntVariable("Video::numTexelsLoaded", 0);

   // 4. Input and material maps, the scene graphs.
   createEngineObjects();
   SceneGraph::createGlobals();

   // 5. The application object: settings, archives and the data index.
   delete gGameApp;
   gGameApp = hwNew KVG::GameApp(kDataRoot, kHwArchiveKey);

   // 6. The detail and path managers, particles and the word filter are not built here.
   Con::setLogMode(0);

   // 7.
   return runEntryScript(argc, argv);
}

//------------------------------------------------------------------------------------------
// The world tick: every manager once, in this order. The first exception ends the tick for
// this frame (the loop's guard reports it).

void worldTick(F32 ms)
{
   if (Game::waiting)
      ms = 0.0f;
   const F32 s = ms * 0.001f;

   KVG::IMsgRouter::Get().ProcessQueue();
   KVG::IObjectMan::Get().Update(s);
   KVG::IObjectDatabase::Get().Update(s);
   KVG::ITaskManager::Get().Update(ms);
   KVG::ICmdManager::Get().Update(ms);
   KVG::IAIMan::Get().Update(s);
   KVG::ICombatMan::Get().Update(s);
   KVG::IAIStimulusList::Get().Update(s);
   KVG::ITrainMan::Get().Update(s);
   KVG::IObjectDatabase::Get().PostUpdate();
   // Waiting may have been switched on during the tick.
   if (!Game::waiting)
      KVG::ITimerMan::Get().Update(ms);
}

//------------------------------------------------------------------------------------------
// Shutdown

void clearManagers()
{
   KVG::IObjectDatabase::Get().Clear();
   KVG::IAIMan::Get().Destroy();
   KVG::ICmdManager::Get().Shutdown();
   KVG::ITaskManager::Get().Shutdown();
   KVG::IProfileMan::Get().ReleaseProfiles();
   KVG::IMsgRouter::Get().Shutdown();
   KVG::ICombatMan::Get().Destroy();
   if (KVG::RandomTextGenerator* generator = KVG::RandomTextGenerator::GetInstance())
      generator->Clear();
}

void shutdownGame()
{
   // 1. Guarded on its own: a failure here must not skip the rest of the shutdown.
   guarded("shutdownGame", [] { KVG::IAIMan::Get().ClearAll(); });

   // 2.
   Con::executef("onExit");

   // 3. The engine's particle, path and detail managers are not built here.

   // 4. The first failure ends the clears; the grids and the application object still go.
   guarded("shutdownGame", clearManagers);

   // 5.
   hw2terr::DestroyTerrainGrid();
   hw2terr::DestroyObjectGrid();
   hw2terr::DestroyDetailGrid();

   // 6.
   delete gGameApp;
   gGameApp = nullptr;

   // 7. The engine's objects go with the simulation after this; the scene graphs go here.
   SceneGraph::destroyGlobals();
}

//------------------------------------------------------------------------------------------

class GameMainHooks final : public GameHooks
{
public:
   bool initGame(S32 argc, const char** argv) override { return ::initGame(argc, argv); }
   void worldTick(F32 elapsedMs) override { ::worldTick(elapsedMs); }
   void shutdownGame() override { ::shutdownGame(); }
   void reportException(const char* function, const char* file, std::exception_ptr error) override
   {
      KVG::ReportCaught(function, file, error);
   }
};

GameMainHooks gHooks;

// A native console function's exception, caught by the console so that it never reaches
// the script that called it.
void reportConsoleException(const char* function, std::exception_ptr error)
{
   KVG::ReportCaught(function, "engine/console/console", error);
}

struct HookInstaller
{
   HookInstaller()
   {
      Game::setHooks(&gHooks);
      Con::setExceptionHook(reportConsoleException);
   }
} gHookInstaller;

} // namespace

//------------------------------------------------------------------------------------------

namespace GameMain {

KVG::GameApp* getGameApp()
{
   return gGameApp;
}

std::string chooseEntryScript(S32 argc, const char* const* argv)
{
   std::string path;
   std::string text;
   return pickEntryScript(argc, argv, path, text) ? path : std::string();
}

} // namespace GameMain

//------------------------------------------------------------------------------------------
// Pause and waiting. The pause counter nests through the stack calls; kvgPause and kvgUnpause
// set it outright.

ConsoleFunction(kvgPause, void, 1, 1, "kvgPause() pauses the game (the pause counter becomes 1).")
{
   Game::pauseCounter = 1;
}

ConsoleFunction(kvgUnpause, void, 1, 1, "kvgUnpause() lets go of every held pause.")
{
   Game::pauseCounter = 0;
}

ConsoleFunction(kvgStackPause, void, 1, 1, "kvgStackPause() holds one more pause.")
{
   if (Game::pauseCounter < S32_MAX)
      Game::pauseCounter += 1;
}

ConsoleFunction(kvgStackUnpause, void, 1, 1, "kvgStackUnpause() lets go of one held pause.")
{
   if (Game::pauseCounter != 0)
      Game::pauseCounter -= 1;
}

ConsoleFunction(kvgStartWaiting, void, 1, 1, "kvgStartWaiting() stops game time and the timers.")
{
   Game::waiting = true;
}

ConsoleFunction(kvgStopWaiting, void, 1, 1, "kvgStopWaiting() lets game time run again.")
{
   Game::waiting = false;
}

//------------------------------------------------------------------------------------------
// Version

ConsoleFunction(getVersionNumber, S32, 1, 1, "getVersionNumber() is the game's version number.")
{
   return kVersionNumber;
}

ConsoleFunction(getVersionString, const char*, 1, 1, "getVersionString() names the game and its version.")
{
   return kVersionString;
}

ConsoleFunction(getCompileTimeString, const char*, 1, 1,
                "getCompileTimeString() is when this build was compiled.")
{
   return __DATE__ " at " __TIME__;
}

ConsoleFunction(getBuildString, const char*, 1, 1, "getBuildString() is the kind of build.")
{
   return "Release";
}

ConsoleFunction(isDebugBuild, bool, 1, 1, "isDebugBuild() is whether this is a debug build.")
{
   return false;
}
