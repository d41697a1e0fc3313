// Script methods of ThreadObject.

#include "Game/Utilities/threadObject.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"

using KVG::ThreadObject;

ConsoleMethod(ThreadObject, start, void, 2, 2,
              "obj.start() starts the worker: the entry function once, then the run function "
              "until the object is removed. A second call does nothing.")
{
   // The result of Start is dropped here, so a script that must know whether the worker runs has
   // to ask isAlive afterwards.
   object->Start();
}

ConsoleMethod(ThreadObject, isAlive, bool, 2, 2,
              "obj.isAlive() is true from start until the object is removed.")
{
   return object->IsAlive();
}

ConsoleMethod(ThreadObject, setRunMethod, bool, 3, 3,
              "obj.setRunMethod(functionName) names the global function called over and over; "
              "false once started or for an empty name.")
{
   // argv[0] holds the method name and argv[1] the object, so the first real argument is argv[2]
   // and the count of 3 includes both.
   return object->SetRunMethod(argv[2]);
}

ConsoleMethod(ThreadObject, setEntryMethod, bool, 3, 3,
              "obj.setEntryMethod(functionName) names the global function called once at the "
              "start; false once started or for an empty name.")
{
   return object->SetEntryMethod(argv[2]);
}

ConsoleMethod(ThreadObject, setSleep, bool, 3, 3,
              "obj.setSleep(milliseconds) sets the pause after each run call (default 100); "
              "false once started or for a value below 1.")
{
   // Text that is not a number reads as 0, which SetSleep refuses like any other value below 1,
   // and the earlier pause stays in force.
   return object->SetSleep(dAtoi(argv[2]));
}
