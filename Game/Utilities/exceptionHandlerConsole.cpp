// Script access to the exception handler.

#include "Game/Utilities/exceptionHandler.h"
#include "engine/console/consoleFunctions.h"

ConsoleFunction(kvgBuildExceptionHandler, void, 1, 1,
                "kvgBuildExceptionHandler() takes the exception handler's settings from "
                "\"application/exceptionhandler/final\".")
{
   KVG::ExceptionHandler* const handler = KVG::ExceptionHandler::GetInstance();
   if (!handler)
      return;
   try {
      handler->LoadSettings();
   } catch (KVG::Exception* failure) {
      handler->InterpretException(KVG::Exception::Wrap("kvgBuildExceptionHandler", __FILE__, failure));
   }
}
