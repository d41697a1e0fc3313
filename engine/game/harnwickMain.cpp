// The program's entry point: the main loop runs the entry script (the first argument, else
// main.cs beside the executable) and frames until the script calls quit().

#include "engine/game/demoGame.h"

int main(int argc, char** argv)
{
   DemoGame game;
   return game.main(argc, const_cast<const char**>(argv));
}
