/*
 * Turns SDL window events into the engine's InputEvent records and hands them to the current game.
 * pumpWindowEvents drains the SDL queue, deals with close requests itself and passes the rest
 * through translate, which may yield no, one or several records per event.
 */
#include "engine/gui/sdlInput.h"

#include "engine/console/console.h"
#include "engine/platform/platformDialogs.h"

namespace {

// The KMOD masks cover the left and right keys alike, so either one sets the flag.
U32 modifiersOf(Uint16 mod)
{
   U32 out = 0;
   if (mod & KMOD_SHIFT)
      out |= InputEvent::Shift;
   if (mod & KMOD_CTRL)
      out |= InputEvent::Ctrl;
   if (mod & KMOD_ALT)
      out |= InputEvent::Alt;
   return out;
}


// Left is 0 and right is 1; the middle button and any extra ones all become 2.
U32 buttonOf(Uint8 button)
{
   switch (button) {
   case SDL_BUTTON_LEFT: return 0;
   case SDL_BUTTON_RIGHT: return 1;
   default: return 2;
   }
}

} // namespace

namespace SDLInput {

// Appends to out without clearing it, so the caller empties it between events.
void translate(const SDL_Event& event, Vector<InputEvent>& out)
{
   InputEvent e;
   switch (event.type) {
   case SDL_KEYDOWN:
   case SDL_KEYUP:
      e.device = InputEvent::Keyboard;
      e.objType = InputEvent::Key;
      e.action = event.type == SDL_KEYDOWN ? InputEvent::Make : InputEvent::Break;
      e.code = U32(event.key.keysym.sym);
      e.modifiers = modifiersOf(event.key.keysym.mod);
      // Typed characters come as text events of their own, with the keyboard layout applied.
      e.character = 0;
      e.value = event.type == SDL_KEYDOWN ? 1.0f : 0.0f;
      out.push_back(e);
      break;
   case SDL_TEXTINPUT: {
      // One event per character that fits in Latin-1 (the engine's narrow text).
      e.device = InputEvent::Keyboard;
      e.objType = InputEvent::Key;
      e.action = InputEvent::Make;
      e.code = 0;
      const unsigned char* p = reinterpret_cast<const unsigned char*>(event.text.text);
      // Decodes UTF-8. The bytes C3 A9 give (3 << 6) | 0x29 = 0xE9, one character. Longer
      // sequences are dropped byte by byte, as lead and continuation bytes are all 0x80 or above.
      while (*p) {
         U32 c = *p++;
         if (c >= 0xC0 && c < 0xE0 && (*p & 0xC0) == 0x80)
            c = ((c & 0x1F) << 6) | (*p++ & 0x3F);
         else if (c >= 0x80)
            continue;
         // Drops control characters and two-byte results beyond Latin-1, such as 0x100 from C4 80.
         if (c < 32 || c > 0xFF)
            continue;
         e.character = U16(c);
         out.push_back(e);
      }
      break;
   }
   case SDL_MOUSEBUTTONDOWN:
   case SDL_MOUSEBUTTONUP:
      e.device = InputEvent::Mouse;
      e.objType = InputEvent::Button;
      e.action = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Make : InputEvent::Break;
      e.code = buttonOf(event.button.button);
      // SDL's button events carry no modifier state, so it is asked for separately.
      e.modifiers = modifiersOf(Uint16(SDL_GetModState()));
      e.value = event.type == SDL_MOUSEBUTTONDOWN ? 1.0f : 0.0f;
      e.hasPosition = true;
      e.x = event.button.x;
      e.y = event.button.y;
      out.push_back(e);
      break;
   case SDL_MOUSEMOTION:
      e.device = InputEvent::Mouse;
      e.objType = InputEvent::Axis;
      e.action = InputEvent::Move;
      e.hasPosition = true;
      e.x = event.motion.x;
      e.y = event.motion.y;
      // Each axis that moved gets its own record, code 0 for x and 1 for y, both with the same
      // position. A diagonal move gives two.
      if (event.motion.xrel != 0) {
         e.code = 0;
         e.value = F32(event.motion.xrel);
         out.push_back(e);
      }
      if (event.motion.yrel != 0) {
         e.code = 1;
         e.value = F32(event.motion.yrel);
         out.push_back(e);
      }
      break;
   case SDL_MOUSEWHEEL:
      e.device = InputEvent::Mouse;
      e.objType = InputEvent::Axis;
      e.action = InputEvent::Move;
      e.code = 2;
      // One notch is 120, as wheel axes have always counted.
      e.value = F32(event.wheel.y * 120);
      if (event.wheel.y != 0)
         out.push_back(e);
      break;
   default: break;
   }
}

bool isCloseRequest(const SDL_Event& event)
{
   return event.type == SDL_QUIT ||
          (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
}

void pumpWindowEvents(GuiCanvas*)
{
   DemoGame* game = DemoGame::getCurrent();
   SDL_Event event;
   Vector<InputEvent> events;
   // The queue is drained even without a game, so that closing the window still works.
   while (SDL_PollEvent(&event)) {
      if (isCloseRequest(event)) {
         Con::printf("The window was closed.");
         Con::requestQuit();
         continue;
      }
      events.clear();
      translate(event, events);
      if (game)
         for (const InputEvent& e : events)
            game->postInputEvent(e);
   }
}

} // namespace SDLInput
