// The program's entry point: makes the application object (archives mounted, data root
// indexed), runs the entry script (the first argument, else main.cs beside the executable)
// and exits. The main loop arrives with the simulation, and the application object then
// moves into the game's start-up and shutdown.

#include <string>

#include "engine/console/console.h"
#include "engine/platform/platform.h"
#include "hwArchiveKey.h"
#include "src/gameApp.h"

int main(int argc, char** argv)
{
   Platform::init();
   Con::init();
   {
      // Scripts load the settings through it one file per call.
      KVG::GameApp application("assets/xml", kHwArchiveKey);
      const std::string script =
         argc > 1 ? std::string(argv[1]) : Platform::getExecutableDirectory() + "/main.cs";
      Con::ScriptLock lock;
      Con::executeFile(script.c_str(), false);
   }
   // Workers are joined before the console goes away.
   Platform::shutdown();
   Con::shutdown();
   return 0;
}
