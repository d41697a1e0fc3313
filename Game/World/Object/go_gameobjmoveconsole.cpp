// The script methods that walk a game object and paint the road under it.

#include "Game/Utilities/guard.h"
#include "Game/World/Object/go_gameobj.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/terrain/hw2terrext.h"

using KVG::KVGameObj;

ConsoleMethod(KVGameObj, moveToDestination, void, 5, 5,
              "obj.moveToDestination(x, y, speed) walks the object there in a straight line.")
{
   // The script arguments start at argv[2]; the entries before it hold the method name and the
   // object.
   const Point2F to(F32(dAtof(argv[2])), F32(dAtof(argv[3])));
   const F32 speed = F32(dAtof(argv[4]));
   // The lambda holds references to the locals above, so it must run before this method returns.
   KVG::RunGuarded("KVG::KVGameObj::moveToDestination", "Game/World/Object/go_gameobj",
                   [&] { object->MoveToDestination(to, speed, 0); });
}

ConsoleMethod(KVGameObj, clearDestination, void, 2, 2, "obj.clearDestination() stops the object's move.")
{
   // Called directly, without the guard the other two methods use.
   object->ResetMovement();
}

ConsoleMethod(KVGameObj, placeTexture, void, 3, 3,
              "obj.placeTexture(texture) paints the texture where the footprint binds it (roads).")
{
   // The texture is given by number, not by name, and is parsed before the guarded call.
   const S32 texture = dAtoi(argv[2]);
   KVG::RunGuarded("KVG::KVGameObj::placeTexture", "Game/World/Object/go_gameobj",
                   [&] { hw2terr::PaintRoadUnderObject(object, texture); });
}
