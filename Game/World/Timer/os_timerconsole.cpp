// The console methods of timers and the timerExists function.

#include "Game/World/Timer/os_timer.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"

using KVG::KVEndlessTimer;
using KVG::KVTimer;

namespace {

// The optional object of a listener: an id that names no object gives none.
SimObject* ListenerObject(S32 argc, const char** argv)
{
   // A call such as timer.notifyOnFire("onDone") arrives with argc 3, so argv[3] must not be read.
   // The null returned then stands for the global function.
   if (argc < 4)
      return nullptr;
   const S32 id = dAtoi(argv[3]);
   // The sign is tested before the cast to an id. Text that does not start with a number reads as
   // 0, so an object passed by its name counts as no object.
   return id > 0 ? Sim::findObject(SimObjectId(id)) : nullptr;
}

} // namespace

ConsoleMethod(KVTimer, setElapsedTime, void, 3, 3,
              "timer.setElapsedTime(seconds) sets the clock to the start plus the seconds.")
{
   object->SetElapsedTime(dAtof(argv[2]));
}

ConsoleMethod(KVTimer, getElapsedTime, F32, 2, 2,
              "timer.getElapsedTime() gives the seconds run since the start.")
{
   return object->GetElapsedTime();
}

ConsoleMethod(KVTimer, getTotalTime, F32, 2, 2,
              "timer.getTotalTime() gives the seconds from the start to the end.")
{
   return object->GetTotalTime();
}

ConsoleMethod(KVTimer, notifyOnUpdate, void, 3, 4,
              "timer.notifyOnUpdate(method[, object]) calls the method on the object (or the global "
              "function) with the clock on every update from the start on.")
{
   object->AddListener(KVTimer::kUpdateListeners, argv[2], ListenerObject(argc, argv));
}

ConsoleMethod(KVTimer, notifyOnFire, void, 3, 4,
              "timer.notifyOnFire(method[, object]) calls the method on the object (or the global "
              "function) with the end time when the timer fires.")
{
   object->AddListener(KVTimer::kFireListeners, argv[2], ListenerObject(argc, argv));
}

ConsoleMethod(KVTimer, removeOnUpdate, void, 3, 4,
              "timer.removeOnUpdate(method[, object]) removes an update listener.")
{
   // The object id is resolved again here, so the listener has to be removed while its object can
   // still be found. After that, null is passed in the object's place.
   object->RemoveListener(KVTimer::kUpdateListeners, argv[2], ListenerObject(argc, argv));
}

ConsoleMethod(KVTimer, removeOnFire, void, 3, 4,
              "timer.removeOnFire(method[, object]) removes a fire listener.")
{
   object->RemoveListener(KVTimer::kFireListeners, argv[2], ListenerObject(argc, argv));
}

ConsoleMethod(KVEndlessTimer, endTimer, void, 2, 2,
              "timer.endTimer() ends the endless timer at its next update.")
{
   object->EndTimer();
}

ConsoleFunction(timerExists, bool, 2, 2, "timerExists(id) tells whether the id names a timer of any kind.")
{
   const S32 id = dAtoi(argv[1]);
   // The typed lookup gives null for an object of another class, so the id of a non-timer answers
   // false. Ids of 0 or below are turned away without a lookup. Unlike LiveTimer in the manager,
   // this does not ask whether the timer was removed or properly added.
   return id > 0 && Sim::findObject<KVTimer>(SimObjectId(id)) != nullptr;
}
