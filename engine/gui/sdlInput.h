#pragma once
// SDL2 events as the engine's input events. The translation needs no SDL start-up, so tests
// can inject SDL events; pumpWindowEvents polls the window and posts what it gets.

#include <SDL2/SDL.h>

#include "engine/core/tVector.h"
#include "engine/game/demoGame.h"

class GuiCanvas;

namespace SDLInput {

// The input events an SDL event stands for (none for the ones the engine ignores). Key
// events carry no character; text events become key events with code 0 and the character.
void translate(const SDL_Event& event, Vector<InputEvent>& out);
// Whether the event asks the program to close (the window's close button).
bool isCloseRequest(const SDL_Event& event);
// Polls the window's events: input is posted to the running game, a close request quits.
void pumpWindowEvents(GuiCanvas* canvas);

} // namespace SDLInput
