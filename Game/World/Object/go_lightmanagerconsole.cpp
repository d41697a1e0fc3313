// Script access to the light manager: whether a game object has lights of a light datablock,
// and switching them.

#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_lightmanager.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"

namespace {

// By object id first; when that finds nothing of the class, the object of that name.
template <typename T> T* FindByIdThenName(const char* text)
{
   if (T* byId = Sim::findObject<T>(SimObjectId(dAtoi(text))))
      return byId;
   Vector<SimObject*> named;
   Sim::findObjectsByName(text, named);
   for (U32 i = named.size(); i > 0; i--)
      if (T* byName = dynamic_cast<T*>(named[i - 1]))
         return byName;
   return nullptr;
}

// The game object and, when given, the light datablock of the arguments; false when one
// given is not found.
bool FindArguments(S32 argc, const char** argv, KVG::KVGameObj*& object, const sgLightObjectData*& data)
{
   object = FindByIdThenName<KVG::KVGameObj>(argv[1]);
   data = argc > 2 ? FindByIdThenName<sgLightObjectData>(argv[2]) : nullptr;
   return object && (argc < 3 || data);
}

bool SwitchLights(S32 argc, const char** argv, bool on)
{
   KVG::KVGameObj* object = nullptr;
   const sgLightObjectData* data = nullptr;
   KVG::KVLightManager* manager = KVG::KVLightManager::GetInstance();
   if (!manager || !FindArguments(argc, argv, object, data))
      return false;
   return on ? manager->TurnLightOn(object, data) : manager->TurnLightOff(object, data);
}

} // namespace

ConsoleFunction(hasLight, bool, 2, 3,
                "hasLight(object[, lightData]) whether the game object has a light of the light datablock "
                "(any light without one).")
{
   KVG::KVGameObj* object = nullptr;
   const sgLightObjectData* data = nullptr;
   return FindArguments(argc, argv, object, data) && object->HasLight(data);
}

ConsoleFunction(
   turnLightOn, bool, 2, 3,
   "turnLightOn(object[, lightData]) switches on the game object's lights of the light datablock "
   "(all of them without one).")
{
   return SwitchLights(argc, argv, true);
}

ConsoleFunction(turnLightOff, bool, 2, 3,
                "turnLightOff(object[, lightData]) switches off the game object's lights of the light "
                "datablock (all of them without one).")
{
   return SwitchLights(argc, argv, false);
}
