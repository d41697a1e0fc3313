// The command dispatcher's console methods.

#include "Game/World/Command/cs_cmddispatcher.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"

using KVG::CmdDispatcher;

namespace {

// The optional object of a handler: an id that names no object gives none.
SimObject* HandlerObject(S32 argc, const char** argv)
{
   // The count includes the method name and the dispatcher itself, so the optional object is the
   // fifth argument, argv[4].
   if (argc < 5)
      return nullptr;
   const S32 id = dAtoi(argv[4]);
   // The object has to be given by id: a name reads as 0 and counts as no object.
   return id > 0 ? Sim::findObject(SimObjectId(id)) : nullptr;
}

} // namespace

ConsoleMethod(CmdDispatcher, notifyOnCmdRequest, void, 4, 5,
              "dispatcher.notifyOnCmdRequest(command, function[, object]) calls the function (or the "
              "object's method) with the target, the acting list and the connection for each request.")
{
   object->AddScriptHandler(dAtoi(argv[2]), argv[3], HandlerObject(argc, argv));
}

ConsoleMethod(CmdDispatcher, stopCmdRequestNotification, void, 4, 5,
              "dispatcher.stopCmdRequestNotification(command, function[, object]) removes a handler.")
{
   // The function and object must equal those of the subscription, since a handler is found by
   // comparing both.
   object->RemoveScriptHandler(dAtoi(argv[2]), argv[3], HandlerObject(argc, argv));
}
