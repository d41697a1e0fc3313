/*
 * Turns binding text into a device, object type, code and modifier mask, and runs script when an
 * input event matches all four. Bindings are made by bind and bindCmd, which share parse and
 * addBinding, and are looked up by processInputEvent. A press is remembered in mHeld with a copy
 * of its binding, so that the matching release runs the right command even if the modifiers or
 * bindings have changed meanwhile. Axis moves run their command without being remembered. The
 * console methods at the end pass script arguments straight to the class.
 */
#include "engine/gui/actionMap.h"

#include <SDL2/SDL_keycode.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"
#include "engine/sim/simSet.h"

IMPLEMENT_CONOBJECT(ActionMap);

namespace {

struct KeyName
{
   const char* name;
   U32 code;
};

// Names must be lower case here, because getObject lowers its input before comparing. Several
// names may share one code: "enter" and "return" are the same key, so binding one replaces the
// other.
const KeyName kKeyNames[] = {
   {"escape", SDLK_ESCAPE},
   {"space", SDLK_SPACE},
   {"tab", SDLK_TAB},
   {"enter", SDLK_RETURN},
   {"return", SDLK_RETURN},
   {"backspace", SDLK_BACKSPACE},
   {"delete", SDLK_DELETE},
   {"insert", SDLK_INSERT},
   {"home", SDLK_HOME},
   {"end", SDLK_END},
   {"pageup", SDLK_PAGEUP},
   {"pagedown", SDLK_PAGEDOWN},
   {"up", SDLK_UP},
   {"down", SDLK_DOWN},
   {"left", SDLK_LEFT},
   {"right", SDLK_RIGHT},
   {"lshift", SDLK_LSHIFT},
   {"rshift", SDLK_RSHIFT},
   {"lcontrol", SDLK_LCTRL},
   {"rcontrol", SDLK_RCTRL},
   {"lctrl", SDLK_LCTRL},
   {"rctrl", SDLK_RCTRL},
   {"lalt", SDLK_LALT},
   {"ralt", SDLK_RALT},
   {"minus", SDLK_MINUS},
   {"equals", SDLK_EQUALS},
   {"comma", SDLK_COMMA},
   {"period", SDLK_PERIOD},
   {"slash", SDLK_SLASH},
   {"backslash", SDLK_BACKSLASH},
   {"semicolon", SDLK_SEMICOLON},
   {"apostrophe", SDLK_QUOTE},
   {"lbracket", SDLK_LEFTBRACKET},
   {"rbracket", SDLK_RIGHTBRACKET},
   {"tilde", SDLK_BACKQUOTE},
   {"pause", SDLK_PAUSE},
};

// Indexed by the key's number less one, so "f1" is entry 0 and "f12" entry 11.
const SDL_Keycode kFunctionKeys[] = {SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4,  SDLK_F5,  SDLK_F6,
                                     SDLK_F7, SDLK_F8, SDLK_F9, SDLK_F10, SDLK_F11, SDLK_F12};

// Null gives an empty string. The cast to unsigned char is needed because std::tolower is
// undefined for negative values, which a plain char above 127 can be.
std::string lower(const char* text)
{
   std::string out;
   for (const char* p = text; p && *p; p++)
      out += char(std::tolower(static_cast<unsigned char>(*p)));
   return out;
}

// Words of an action: modifiers first, the object last.
Vector<std::string> splitWords(const char* text)
{
   Vector<std::string> words;
   std::string word;
   for (const char* p = text;; p++) {
      // The terminating zero counts as a separator too, so the last word is stored before the loop
      // ends. Empty words are dropped: "Shift  A" gives "shift" and "a".
      if (!*p || *p == ' ' || *p == '\t') {
         if (!word.empty())
            words.push_back(lower(word.c_str()));
         word.clear();
         if (!*p)
            break;
      } else {
         word += *p;
      }
   }
   return words;
}

} // namespace

// Accepts the base name followed by nothing but digits. The instance number is checked but not
// kept, so "mouse0" and "mouse1" bind the same device, while "mouse0x" is refused. On false,
// device is left unchanged.
bool ActionMap::getDevice(const char* name, InputEvent::Device& device)
{
   const std::string n = lower(name);
   auto is = [&](const char* base) {
      const std::size_t len = std::strlen(base);
      if (n.compare(0, len, base) != 0)
         return false;
      for (std::size_t i = len; i < n.size(); i++)
         if (!std::isdigit(static_cast<unsigned char>(n[i])))
            return false;
      return true;
   };
   if (is("keyboard")) {
      device = InputEvent::Keyboard;
      return true;
   }
   if (is("mouse")) {
      device = InputEvent::Mouse;
      return true;
   }
   return false;
}

// The device decides which names are valid: "button0" means something only for the mouse, and
// "space" only for the keyboard. Rely on type and code only when the result is true, since type is
// already set to Key before a keyboard name is looked up.
bool ActionMap::getObject(InputEvent::Device device, const char* name, InputEvent::ObjType& type, U32& code)
{
   const std::string n = lower(name);
   if (device == InputEvent::Mouse) {
      // Exactly six letters and one digit from 0 to 2, so "button1" gives code 1, while "button3"
      // and "button01" go on to the axis test and fail.
      if (n.size() == 7 && n.compare(0, 6, "button") == 0 && n[6] >= '0' && n[6] <= '2') {
         type = InputEvent::Button;
         code = U32(n[6] - '0');
         return true;
      }
      static const char* const axes[] = {"xaxis", "yaxis", "zaxis"};
      for (U32 i = 0; i < 3; i++)
         if (n == axes[i]) {
            type = InputEvent::Axis;
            code = i;
            return true;
         }
      return false;
   }
   type = InputEvent::Key;
   // SDL's keycodes for printable keys are their unshifted ASCII values, so "a" is simply 97. This
   // comes before the function keys, which leaves a lone "f" as the letter. Input is already lower
   // case, so "A" and "a" are the same binding.
   if (n.size() == 1 &&
       (std::isalnum(static_cast<unsigned char>(n[0])) || std::ispunct(static_cast<unsigned char>(n[0])))) {
      code = U32(static_cast<unsigned char>(n[0]));
      return true;
   }
   if (n.size() >= 2 && n[0] == 'f') {
      const int number = std::atoi(n.c_str() + 1);
      // Rebuilding the name from the number rejects what std::atoi lets through: "f05" and "f5x"
      // both read as 5, but neither equals "f5". The range test also keeps the table index between
      // 0 and 11.
      if (number >= 1 && number <= 12 && n == "f" + std::to_string(number)) {
         code = U32(kFunctionKeys[number - 1]);
         return true;
      }
   }
   for (const KeyName& k : kKeyNames)
      if (n == k.name) {
         code = k.code;
         return true;
      }
   return false;
}

// Left and right variants give the same bit, so a binding cannot tell them apart when they serve
// as modifiers. Zero means the word is not a modifier, which parse relies on.
U32 ActionMap::getModifier(const char* name)
{
   const std::string n = lower(name);
   if (n == "shift" || n == "lshift" || n == "rshift")
      return InputEvent::Shift;
   if (n == "ctrl" || n == "lctrl" || n == "rctrl" || n == "control")
      return InputEvent::Ctrl;
   if (n == "alt" || n == "lalt" || n == "ralt")
      return InputEvent::Alt;
   return 0;
}

// Fills the four fields that identify a binding and leaves the command fields to the caller. On
// failure it reports to the console and out may be half filled, so callers drop it.
bool ActionMap::parse(const char* device, const char* action, const char* modifiers, Binding& out) const
{
   if (!getDevice(device, out.device)) {
      Con::errorf("ActionMap::bind: unknown device \"%s\".", device);
      return false;
   }
   const Vector<std::string> words = splitWords(action);
   if (words.empty()) {
      Con::errorf("ActionMap::bind: no action given.");
      return false;
   }
   out.modifiers = 0;
   // Every word but the last must be a modifier. "shift ctrl a" gives Shift | Ctrl and leaves "a"
   // for getObject. As the last word is never read as a modifier, "lshift" alone binds the key
   // itself.
   for (U32 i = 0; i + 1 < words.size(); i++) {
      const U32 m = getModifier(words[i].c_str());
      if (!m) {
         Con::errorf("ActionMap::bind: \"%s\" is not a modifier.", words[i].c_str());
         return false;
      }
      out.modifiers |= m;
   }
   // The separate modifiers argument is added to those in the action. A word here that is no
   // modifier contributes 0 and raises no error, unlike one in the action.
   for (const std::string& word : splitWords(modifiers ? modifiers : ""))
      out.modifiers |= getModifier(word.c_str());
   if (!getObject(out.device, words.last().c_str(), out.objType, out.code)) {
      Con::errorf("ActionMap::bind: unknown action \"%s\" for %s.", action, device);
      return false;
   }
   return true;
}

// Device, type, code and modifiers together are the key, and a second binding for the same key
// overwrites the first in place. That keeps at most one match for find and unbind.
void ActionMap::addBinding(const Binding& binding)
{
   for (Binding& b : mBindings)
      if (b.device == binding.device && b.objType == binding.objType && b.code == binding.code &&
          b.modifiers == binding.modifiers) {
         b = binding;
         return;
      }
   mBindings.push_back(binding);
}

bool ActionMap::bind(const char* device, const char* action, const char* modifiers, const char* command)
{
   Binding b;
   // An empty command is refused before parse runs, so that case returns false without a console
   // message.
   if (!command || !*command || !parse(device, action, modifiers, b))
      return false;
   b.command = command;
   addBinding(b);
   return true;
}

// Empty scripts are accepted, unlike in bind. Such a binding runs nothing but still matches, so
// processInputEvent returns true for its event.
bool ActionMap::bindCmd(const char* device, const char* action, const char* makeScript,
                        const char* breakScript)
{
   Binding b;
   if (!parse(device, action, nullptr, b))
      return false;
   b.isScript = true;
   b.command = makeScript ? makeScript : "";
   b.breakScript = breakScript ? breakScript : "";
   addBinding(b);
   return true;
}

// The modifiers must be written in the action, as there is no separate argument: a binding for
// "ctrl a" is not removed by "a". Stopping at the first match is enough because addBinding keeps
// keys unique. A press already in mHeld keeps its own copy and still gets its release.
bool ActionMap::unbind(const char* device, const char* action)
{
   Binding key;
   if (!parse(device, action, nullptr, key))
      return false;
   for (U32 i = 0; i < mBindings.size(); i++) {
      const Binding& b = mBindings[i];
      if (b.device == key.device && b.objType == key.objType && b.code == key.code &&
          b.modifiers == key.modifiers) {
         mBindings.erase(i);
         return true;
      }
   }
   return false;
}

void ActionMap::push()
{
   if (SimSet* active = Sim::getActiveActionMapSet())
      active->pushObject(this);
}

void ActionMap::pop()
{
   if (SimSet* active = Sim::getActiveActionMapSet())
      active->removeObject(this);
}

// Modifiers must match exactly, so a binding for "a" is not found while Shift is held. The pointer
// leads into mBindings and holds only until that vector changes.
ActionMap::Binding* ActionMap::find(InputEvent::Device device, InputEvent::ObjType type, U32 code,
                                    U32 modifiers)
{
   for (Binding& b : mBindings)
      if (b.device == device && b.objType == type && b.code == code && b.modifiers == modifiers)
         return &b;
   return nullptr;
}

// A script binding evaluates its text, which receives no value; a function binding is called with
// one argument, the axis value for a move and "1" for a press.
void ActionMap::runMake(const Binding& binding, const InputEvent& event)
{
   if (binding.isScript) {
      if (!binding.command.empty())
         Con::evaluate(binding.command.c_str(), false);
      return;
   }
   if (event.action == InputEvent::Move) {
      char value[32];
      std::snprintf(value, sizeof(value), "%g", event.value);
      Con::executef(binding.command.c_str(), value);
   } else {
      Con::executef(binding.command.c_str(), "1");
   }
}

void ActionMap::runBreak(const Binding& binding)
{
   if (binding.isScript) {
      if (!binding.breakScript.empty())
         Con::evaluate(binding.breakScript.c_str(), false);
      return;
   }
   Con::executef(binding.command.c_str(), "0");
}

// Returns true when this map handled the event, and false when it has no binding for it or, for a
// release, no remembered press.
bool ActionMap::processInputEvent(const InputEvent& event)
{
   // The modifier keys themselves are bound without modifiers.
   U32 modifiers = event.modifiers;
   // A modifier key's own event may carry its own modifier bit. Without clearing it, a binding for
   // "lshift", stored with modifiers 0, would not be found.
   if (event.device == InputEvent::Keyboard &&
       (event.code == U32(SDLK_LSHIFT) || event.code == U32(SDLK_RSHIFT) || event.code == U32(SDLK_LCTRL) ||
        event.code == U32(SDLK_RCTRL) || event.code == U32(SDLK_LALT) || event.code == U32(SDLK_RALT)))
      modifiers = 0;

   if (event.action == InputEvent::Break) {
      // A release goes to what its press ran, whatever the modifiers are now.
      for (U32 i = 0; i < mHeld.size(); i++)
         if (mHeld[i].device == event.device && mHeld[i].code == event.code) {
            // Copied and removed from mHeld before the script runs, since the script may cause
            // further changes to this map.
            const Binding binding = mHeld[i].binding;
            mHeld.erase(i);
            runBreak(binding);
            return true;
         }
      return false;
   }
   Binding* found = find(event.device, event.objType, event.code, modifiers);
   if (!found)
      return false;
   // A copy, because the command may itself bind or unbind, which can move or erase the entry
   // found points to.
   const Binding binding = *found;
   if (event.action == InputEvent::Make) {
      // A key held down repeats: the command has run already.
      for (const Held& h : mHeld)
         if (h.device == event.device && h.code == event.code)
            return true;
      // Recorded before the command runs, so the press is already known if the command leads to
      // more input. Moves are not recorded, as no release follows them.
      mHeld.push_back({event.device, event.code, binding});
   }
   runMake(binding, event);
   return true;
}

//------------------------------------------------------------------------------------------

ConsoleMethod(ActionMap, bind, bool, 5, 6, "(device, action, [modifiers,] command)")
{
   // The count includes two leading entries, so 6 means four script arguments, with the modifiers
   // in argv[4] and the command after them. With 5, argv[4] is the command.
   if (argc == 6)
      return object->bind(argv[2], argv[3], argv[4], argv[5]);
   return object->bind(argv[2], argv[3], nullptr, argv[4]);
}

ConsoleMethod(ActionMap, bindCmd, bool, 6, 6, "(device, action, makeScript, breakScript)")
{
   return object->bindCmd(argv[2], argv[3], argv[4], argv[5]);
}

ConsoleMethod(ActionMap, unbind, bool, 4, 4, "(device, action)")
{
   return object->unbind(argv[2], argv[3]);
}

ConsoleMethod(ActionMap, push, void, 2, 2, "() Makes the map take part, asked before those pushed earlier.")
{
   object->push();
}

ConsoleMethod(ActionMap, pop, void, 2, 2, "()")
{
   object->pop();
}
