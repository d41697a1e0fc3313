// The program's entry point: runs the entry script (the first argument, else main.cs beside
// the executable) and exits. The main loop arrives with the simulation.

#include <string>

#include "engine/console/console.h"
#include "engine/platform/platform.h"

int main(int argc, char** argv)
{
   Platform::init();
   Con::init();
   const std::string script = argc > 1 ? std::string(argv[1]) : Platform::getExecutableDirectory() + "/main.cs";
   {
      Con::ScriptLock lock;
      Con::executeFile(script.c_str(), false);
   }
   // Workers are joined before the console goes away.
   Platform::shutdown();
   Con::shutdown();
   return 0;
}
