#pragma once
// KVLightManager: switches the light objects of game objects on and off, all of them or only
// those of one light datablock.

#include "Game/Utilities/singleton.h"

class sgLightObjectData;

namespace KVG {

class KVGameObj;

class KVLightManager : public Singleton<KVLightManager>
{
public:
   KVLightManager() = default;

   // The object's lights of the datablock (every light with null) are switched; false for a
   // null object.
   bool TurnLightOn(KVGameObj* object, const sgLightObjectData* data);
   bool TurnLightOff(KVGameObj* object, const sgLightObjectData* data);
};

} // namespace KVG
