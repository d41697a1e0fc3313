// The program's entry point: the main loop runs the entry script (the first argument, else
// main.cs beside the executable) and frames until the script calls quit().
//
// Drawing is off unless asked for: "-window" opens a window when the script creates its
// canvas; "-screenshot FILE" draws offscreen and writes the last frame to FILE. Every argument
// also reaches the script as it stands.

#include <cstring>

#include "engine/game/demoGame.h"
#include "engine/gui/guiCanvas.h"

int main(int argc, char** argv)
{
   for (int i = 2; i < argc; i++) {
      if (!std::strcmp(argv[i], "-window")) {
         GuiVideo::setMode(GuiVideo::Window);
      } else if (!std::strcmp(argv[i], "-screenshot") && i + 1 < argc) {
         GuiVideo::setMode(GuiVideo::Offscreen);
         GuiCanvas::setExitScreenshot(argv[i + 1]);
      }
   }
   DemoGame game;
   return game.main(argc, const_cast<const char**>(argv));
}
