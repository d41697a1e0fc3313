/*
 * Passes each request to switch lights on to the game object's own SetLightsOn, and off to
 * SetLightsOff, refusing only a null object; a global holds the manager.
 */
#include "Game/World/Object/go_lightmanager.h"

#include "Game/World/Object/go_gameobj.h"

namespace KVG {

namespace {

// The one manager of the process.
KVLightManager gLightManager;

} // namespace

bool KVLightManager::TurnLightOn(KVGameObj* object, const sgLightObjectData* data)
{
   if (!object)
      return false;
   object->SetLightsOn(data);
   return true;
}

bool KVLightManager::TurnLightOff(KVGameObj* object, const sgLightObjectData* data)
{
   if (!object)
      return false;
   object->SetLightsOff(data);
   return true;
}

} // namespace KVG
