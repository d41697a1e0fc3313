// Script access to the exception handler.

#include "Game/Utilities/exceptionHandler.h"
#include "Game/Utilities/guard.h"
#include "engine/console/consoleFunctions.h"

// The settings database has to exist before a script calls this, as LoadSettings otherwise changes
// no flag. The limits 1, 1 count the function's own name, so it takes no arguments.
ConsoleFunction(kvgBuildExceptionHandler, void, 1, 1,
                "kvgBuildExceptionHandler() takes the exception handler's settings from "
                "\"application/exceptionhandler/final\".")
{
   KVG::ExceptionHandler* const handler = KVG::ExceptionHandler::GetInstance();
   if (!handler)
      return;
   KVG::RunGuarded("kvgBuildExceptionHandler", "Game/Utilities/exceptionHandlerConsole",
                   [&] { handler->LoadSettings(); });
}
