#pragma once
// ActionMap: binds keys, mouse buttons and axes to script. A map takes part once pushed onto
// the active set; the most recently pushed is asked first, and "GlobalActionMap" last.
//
//   bind(device, action[, modifiers], command): command(1) on press, command(0) on release,
//     command(value) for an axis
//   bindCmd(device, action, makeScript, breakScript): the scripts are evaluated
// Devices: "keyboard", "mouse" (with an optional instance number, "mouse0"). Actions: a key
// name ("a".."z", "0".."9", "escape", "space", "tab", "f1".."f12", "lshift", ...), a mouse
// button ("button0".."button2") or axis ("xaxis", "yaxis", "zaxis"), after modifier words
// ("shift", "ctrl", "alt").

#include <string>

#include "engine/core/tVector.h"
#include "engine/game/demoGame.h"
#include "engine/sim/simObject.h"

class ActionMap : public SimObject, public InputEventTarget
{
public:
   typedef SimObject Parent;
   DECLARE_CONOBJECT(ActionMap);

   bool bind(const char* device, const char* action, const char* modifiers, const char* command);
   bool bindCmd(const char* device, const char* action, const char* makeScript, const char* breakScript);
   bool unbind(const char* device, const char* action);
   U32 getBindingCount() const { return mBindings.size(); }

   void push();
   void pop();

   bool processInputEvent(const InputEvent& event) override;

   // Names of devices and objects, as bindings spell them.
   static bool getDevice(const char* name, InputEvent::Device& device);
   static bool getObject(InputEvent::Device device, const char* name, InputEvent::ObjType& type, U32& code);
   static U32 getModifier(const char* name);

private:
   struct Binding
   {
      InputEvent::Device device = InputEvent::Keyboard;
      InputEvent::ObjType objType = InputEvent::Key;
      U32 code = 0;
      U32 modifiers = 0;
      bool isScript = false;
      std::string command; // a function name, or the make script
      std::string breakScript;
   };
   struct Held
   {
      InputEvent::Device device;
      U32 code;
      Binding binding;
   };

   bool parse(const char* device, const char* action, const char* modifiers, Binding& out) const;
   Binding* find(InputEvent::Device device, InputEvent::ObjType type, U32 code, U32 modifiers);
   void addBinding(const Binding& binding);
   void runMake(const Binding& binding, const InputEvent& event);
   void runBreak(const Binding& binding);

   Vector<Binding> mBindings;
   Vector<Held> mHeld;
};
