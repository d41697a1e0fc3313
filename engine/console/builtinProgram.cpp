// Standard functions: output, calls by name, objects by name, time and events, quit, files.

#include <string>

#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/platform/platformFiles.h"
#include "engine/platform/platformTime.h"
#include "engine/sim/simBase.h"

namespace {
// Joins the arguments from index first on with nothing between them, so echo("a", "b") prints
// "ab". The callers pass 1 to leave out the function's own name.
std::string joinArgs(S32 argc, const char** argv, S32 first)
{
   std::string text;
   for (S32 i = first; i < argc; i++)
      text += argv[i];
   return text;
}
} // namespace

ConsoleFunction(echo, void, 2, 0, "echo(text, ...) prints its arguments joined, as one line.")
{
   // The text goes to print and not printf, so a percent sign in it is printed as it stands. The
   // temporary string lives until the call returns, which keeps its c_str() valid.
   Con::print(Con::Normal, joinArgs(argc, argv, 1).c_str());
}

ConsoleFunction(warn, void, 2, 0, "warn(text, ...) prints its arguments joined, as a warning.")
{
   Con::print(Con::Warning, joinArgs(argc, argv, 1).c_str());
}

ConsoleFunction(error, void, 2, 0, "error(text, ...) prints its arguments joined, as an error.")
{
   Con::print(Con::Error, joinArgs(argc, argv, 1).c_str());
}

// Moves the argument window on by one, so the called function finds its own name in argv[0].
// call("f", "a") arrives as {"call", "f", "a"} and executes {"f", "a"} with a count of 2.
ConsoleFunction(call, const char*, 2, 0, "call(funcName, args...) calls a function by name.")
{
   // Checking first gives the script a warning that names the function, and "" as the result.
   if (!Con::lookupFunction(argv[1])) {
      Con::warnf("%s: Unknown command.", argv[1]);
      return "";
   }
   return Con::execute(argc - 1, argv + 1);
}

ConsoleFunction(isFunction, bool, 2, 2, "isFunction(name) tells whether a function of that name exists.")
{
   return Con::isFunction(argv[1]);
}

ConsoleFunction(isMethod, bool, 3, 3,
                "isMethod(objectOrNamespace, method) tells whether the method can be called on it.")
{
   // A live object is tried before a namespace, so when both go by the same name the object
   // decides.
   if (SimObject* obj = Sim::findObject(argv[1]))
      return Con::isMethod(obj, argv[2]);
   return Con::lookupNamespaced(argv[1], argv[2]) != nullptr;
}

ConsoleFunction(isObject, bool, 2, 2,
                "isObject(object) tells whether the id, name or path names a live object.")
{
   return Sim::findObject(argv[1]) != nullptr;
}

ConsoleFunction(nameToID, S32, 2, 2, "nameToID(name) gives the object's id, or -1.")
{
   SimObject* obj = Sim::findObject(argv[1]);
   // Failure is -1 here, while the free function schedule below uses 0 for it.
   return obj ? S32(obj->getId()) : -1;
}

// Returns the event's id, or 0 when nothing was scheduled. With schedule(50, 0, "f", "a"), argc is
// 5, so the event gets the two texts from argv[3] on, {"f", "a"}.
ConsoleFunction(schedule, S32, 4, 0,
                "schedule(ms, object, function, args...) calls the function after ms of simulation "
                "time; the call is dropped when the object (0 for none) is deleted first.")
{
   // A negative delay counts as 0, since the unsigned cast would make it a very long one.
   const U32 delay = U32(dAtoi(argv[1]) < 0 ? 0 : dAtoi(argv[1]));
   SimObject* ref = nullptr;
   // Both "0" and an empty text mean that the call is tied to no object, and ref stays null. Any
   // other text has to name an object that exists now; if it does not, the function gives up and
   // returns 0, rather than post a call that no deletion could drop.
   if (dStrcmp(argv[2], "0") && *argv[2]) {
      ref = Sim::findObject(argv[2]);
      if (!ref)
         return 0;
   }
   // The false marks a plain function call: no object placeholder follows the function name,
   // unlike in SimObject's schedule.
   SimConsoleEvent* ev = hwNew SimConsoleEvent(argc - 3, argv + 3, false);
   return S32(Sim::postEvent(ref, ev, Sim::getCurrentTime() + delay));
}

ConsoleFunction(cancel, void, 2, 2, "cancel(eventId) drops a scheduled event.")
{
   // The id comes back from the script as text, so it is parsed as signed and cast to the unsigned
   // id type, as in the three queries below.
   Sim::cancelEvent(U32(dAtoi(argv[1])));
}

ConsoleFunction(isEventPending, bool, 2, 2,
                "isEventPending(eventId) tells whether the event is still to fire.")
{
   return Sim::isEventPending(U32(dAtoi(argv[1])));
}

ConsoleFunction(getEventTimeLeft, S32, 2, 2, "getEventTimeLeft(eventId) gives the ms until it fires, or 0.")
{
   // A result of 0 does not tell a finished event from one due right now; isEventPending does.
   return S32(Sim::getEventTimeLeft(U32(dAtoi(argv[1]))));
}

ConsoleFunction(getScheduleDuration, S32, 2, 2,
                "getScheduleDuration(eventId) gives the delay it was scheduled with, or 0.")
{
   return S32(Sim::getEventTotalTime(U32(dAtoi(argv[1]))));
}

ConsoleFunction(getSimTime, S32, 1, 1, "getSimTime() gives the simulation time in ms.")
{
   return S32(Sim::getCurrentTime());
}

ConsoleFunction(getRealTime, S32, 1, 1, "getRealTime() gives the real time in ms since the start.")
{
   return S32(Platform::getRealMilliseconds());
}

ConsoleFunction(quit, void, 1, 1, "quit() ends the program after the current frame.")
{
   // This records the request and returns, so the statements after quit() in the script still run.
   Con::requestQuit();
}

ConsoleFunction(isFile, bool, 2, 2, "isFile(path) tells whether the file exists (names ignore case).")
{
   return Platform::isFile(argv[1]);
}

ConsoleFunction(setLogMode, void, 2, 2, "setLogMode(mode): no log file is written; the mode is kept.")
{
   // The mode is just stored for getLogMode; printing does not consult it.
   Con::setLogMode(dAtoi(argv[1]));
}

ConsoleFunction(isPackage, bool, 2, 2, "isPackage(name) tells whether a package of that name was declared.")
{
   return Con::isPackage(argv[1]);
}

ConsoleFunction(linkNamespaces, bool, 3, 3,
                "linkNamespaces(parent, child) records the child's parent namespace.")
{
   // The parent comes first in both link functions, so swapped arguments would ask for the
   // opposite link.
   return Con::linkNamespaces(argv[1], argv[2]);
}

ConsoleFunction(unlinkNamespaces, bool, 3, 3,
                "unlinkNamespaces(parent, child) clears the link when it matches.")
{
   return Con::unlinkNamespaces(argv[1], argv[2]);
}

ConsoleFunction(
   deleteVariables, void, 2, 2,
   "deleteVariables(prefix) forgets the globals starting with the prefix (a trailing * is allowed).")
{
   std::string prefix = argv[1];
   // The empty test has to come first, because back() on an empty string is undefined. One star at
   // most is removed: "$pref::*" becomes "$pref::", while "$a**" becomes "$a*".
   if (!prefix.empty() && prefix.back() == '*')
      prefix.pop_back();
   Con::deleteVariables(prefix.c_str());
}
