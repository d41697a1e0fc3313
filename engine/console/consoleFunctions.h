#pragma once
// Registration of native console functions and methods at static initialisation.
//
//   ConsoleFunction(name, returnType, minArgs, maxArgs, usage) { ... argc, argv ... }
//   ConsoleMethod(className, name, returnType, minArgs, maxArgs, usage) { ... object, argc, argv ... }
//
// Counts include the name, and for a method also the object: a method with one script
// argument is 3..3. returnType is void, S32, F32, bool or const char*.

#include "engine/console/console.h"
#include "engine/console/namespace.h"
#include "engine/core/types.h"

class ConsoleConstructor
{
public:
   // className null means a global function.
   ConsoleConstructor(const char* className, const char* funcName, StringCallback cb, const char* usage,
                      S32 minArgs, S32 maxArgs, bool isMethod = false);
   ConsoleConstructor(const char* className, const char* funcName, IntCallback cb, const char* usage,
                      S32 minArgs, S32 maxArgs, bool isMethod = false);
   ConsoleConstructor(const char* className, const char* funcName, FloatCallback cb, const char* usage,
                      S32 minArgs, S32 maxArgs, bool isMethod = false);
   ConsoleConstructor(const char* className, const char* funcName, VoidCallback cb, const char* usage,
                      S32 minArgs, S32 maxArgs, bool isMethod = false);
   ConsoleConstructor(const char* className, const char* funcName, BoolCallback cb, const char* usage,
                      S32 minArgs, S32 maxArgs, bool isMethod = false);

   // Installs every statically registered native (Con::init).
   static void installAll();

   const char* mClassName;
   const char* mFuncName;
   const char* mUsage;
   S32 mMinArgs;
   S32 mMaxArgs;
   bool mIsMethod;
   Namespace::Entry::Type mType;
   union
   {
      StringCallback mSC;
      IntCallback mIC;
      FloatCallback mFC;
      VoidCallback mVC;
      BoolCallback mBC;
   };
   ConsoleConstructor* mNextConstructor;

private:
   void link();
};

namespace Con {
// A native method reached an object of another class (through a class/superClass field).
void reportMethodObjectMismatch(const char* className, const char* methodName);
} // namespace Con

template <typename T> struct ConsoleNeutral
{
   static T value() { return T(); }
};
template <> struct ConsoleNeutral<const char*>
{
   static const char* value() { return ""; }
};
template <> struct ConsoleNeutral<void>
{
   static void value() {}
};

#define ConsoleFunction(name, returnType, minArgs, maxArgs, usage)                                           \
   static returnType cfn_##name(SimObject*, S32, const char**);                                              \
   static ConsoleConstructor cfnReg_##name(nullptr, #name, cfn_##name, usage, minArgs, maxArgs);             \
   static returnType cfn_##name(SimObject*, [[maybe_unused]] S32 argc, [[maybe_unused]] const char** argv)

#define ConsoleMethod(className, name, returnType, minArgs, maxArgs, usage)                                  \
   static inline returnType cm_##className##_##name(className*, S32, const char**);                          \
   static returnType cmCast_##className##_##name(SimObject* object, S32 argc, const char** argv)             \
   {                                                                                                         \
      className* typed = dynamic_cast<className*>(object);                                                   \
      if (!typed) {                                                                                          \
         Con::reportMethodObjectMismatch(#className, #name);                                                 \
         return ConsoleNeutral<returnType>::value();                                                         \
      }                                                                                                      \
      return cm_##className##_##name(typed, argc, argv);                                                     \
   }                                                                                                         \
   static ConsoleConstructor cmReg_##className##_##name(#className, #name, cmCast_##className##_##name,      \
                                                        usage, minArgs, maxArgs, true);                      \
   static inline returnType cm_##className##_##name(                                                         \
      [[maybe_unused]] className* object, [[maybe_unused]] S32 argc, [[maybe_unused]] const char** argv)

// A function in a named namespace that is not a class method (Ns::f); no object is needed.
#define ConsoleStaticMethod(nsName, name, returnType, minArgs, maxArgs, usage)                               \
   static returnType csm_##nsName##_##name(SimObject*, S32, const char**);                                   \
   static ConsoleConstructor csmReg_##nsName##_##name(#nsName, #name, csm_##nsName##_##name, usage, minArgs, \
                                                      maxArgs, false);                                       \
   static returnType csm_##nsName##_##name(SimObject*, [[maybe_unused]] S32 argc,                            \
                                           [[maybe_unused]] const char** argv)
