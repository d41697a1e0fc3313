// Script access to an AI component's action queue.

#include "Game/Components/com_ccmpai.h"
#include "Game/Utilities/guard.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"

using KVG::CCmpAI;

ConsoleMethod(CCmpAI, performAction, bool, 3, 5,
              "ai.performAction(name [, target] or [, x, y]) queues the action, with the target "
              "object's place or the point as its parameters; false when it is refused.")
{
   KVG::AIParams params;
   const KVG::AIParams* given = nullptr;
   if (argc == 4) {
      SimObject* const found = Sim::findObject(argv[3]);
      const KVG::KVGameObj* const target = found ? KVG::GameObjectFromId(found->getId()) : nullptr;
      if (!target)
         return false;
      const Point3F position = target->getPosition();
      params.x = position.x;
      params.y = position.y;
      params.target = S32(target->getId());
      given = &params;
   } else if (argc == 5) {
      params.x = dAtof(argv[3]);
      params.y = dAtof(argv[4]);
      given = &params;
   }
   return KVG::Guarded("CCmpAI::performAction", __FILE__, false,
                       [&] { return object->PerformAction(argv[2], given); });
}
