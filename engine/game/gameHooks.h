#pragma once
// The places where the game's own code plugs into the main loop: start-up, the per-frame
// world tick, shutdown and the report of an exception caught by an engine guard. The game
// installs its own hooks; until then the defaults run the entry script and nothing else.
//
// Also the pause storage. The engine only keeps the values; the game's console functions set
// them and every paused subsystem reads them itself.

#include <exception>

#include "engine/core/types.h"

class GameHooks
{
public:
   GameHooks() = default;
   virtual ~GameHooks() = default;
   GameHooks(const GameHooks&) = delete;
   GameHooks& operator=(const GameHooks&) = delete;

   // After the libraries and "Game::argc"/"Game::argv%d"; false ends the program (through
   // shutdownGame). The default runs the entry script (Game::runEntryScript).
   virtual bool initGame(S32 argc, const char** argv);
   // First thing of every time event, with the frame's delta in ms (0 while paused).
   virtual void worldTick(F32 elapsedMs);
   // Once, after the loop ends or after initGame failed.
   virtual void shutdownGame();
   // An exception an engine guard caught: the guarded step's function name and source file.
   // The default prints it as a console error. It must not throw.
   virtual void reportException(const char* function, const char* file, std::exception_ptr error);
};

namespace Game {

// The hooks the main loop calls; the defaults when none are installed. The caller keeps
// ownership; null restores the defaults.
GameHooks& getHooks();
void setHooks(GameHooks* hooks);
GameHooks& getDefaultHooks();

// Reports through the installed hooks; never throws.
void reportException(const char* function, const char* file, std::exception_ptr error);

// Pause counter: paused while non-zero. Waiting flag: the world runs with zero elapsed time.
extern S32 pauseCounter;
extern bool waiting;
inline bool isPaused()
{
   return pauseCounter != 0;
}

// Whether the per-frame advance of game-base objects is held. The default asks isPaused();
// the game may install its own check. Null restores the default.
typedef bool (*AdvancePauseCheck)();
void setAdvancePauseCheck(AdvancePauseCheck check);
AdvancePauseCheck getAdvancePauseCheck();
bool isAdvancePaused();

} // namespace Game
