// GameConnection's script methods that take game objects: the control and camera objects.
// The connection itself deals in net objects; here only game-base objects are let in.

#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/game/gameBase.h"
#include "engine/net/gameConnection.h"
#include "engine/sim/simBase.h"

namespace {
GameBase* findGameBase(const char* text)
{
   return text && *text ? Sim::findObject<GameBase>(text) : nullptr;
}
} // namespace

ConsoleMethod(GameConnection, setControlObject, bool, 3, 3, "conn.setControlObject(obj)")
{
   GameBase* obj = findGameBase(argv[2]);
   if (!obj) {
      Con::errorf("setControlObject: \"%s\" is no game object.", argv[2]);
      return false;
   }
   object->setControlObject(obj);
   return true;
}

ConsoleMethod(GameConnection, getControlObject, S32, 2, 2, "conn.getControlObject(): id or 0")
{
   NetObject* obj = object->getControlObject();
   return obj ? S32(obj->getId()) : 0;
}

ConsoleMethod(GameConnection, setCameraObject, bool, 3, 3, "conn.setCameraObject(obj)")
{
   GameBase* obj = findGameBase(argv[2]);
   if (!obj) {
      Con::errorf("setCameraObject: \"%s\" is no game object.", argv[2]);
      return false;
   }
   object->setCameraObject(obj);
   return true;
}

ConsoleMethod(GameConnection, getCameraObject, S32, 2, 2, "conn.getCameraObject(): id or 0")
{
   NetObject* obj = object->getCameraObject();
   return obj ? S32(obj->getId()) : 0;
}
