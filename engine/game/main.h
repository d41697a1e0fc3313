#pragma once
// The game's side of the main loop (start-up, world tick, shutdown, exception reports). The
// hooks install themselves into the loop at static initialisation; this header gives what
// other code may ask of them.

#include <string>

#include "engine/core/types.h"

namespace KVG {
class GameApp;
}

namespace GameMain {

// The application object while the game runs (created by initGame, deleted by shutdownGame).
KVG::GameApp* getGameApp();

// The entry script for these arguments: the first argument when it is given, can be opened
// and is not empty, else "main.cs" in the working directory, else "main.cs" beside the
// executable; "" when none can be opened.
std::string chooseEntryScript(S32 argc, const char* const* argv);

} // namespace GameMain
