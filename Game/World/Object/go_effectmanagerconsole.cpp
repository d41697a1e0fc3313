// Script access to the effect manager: starting, stopping and asking after the effects of a
// game object, by effectron datablock or by declared game effect name.

#include "Game/Utilities/guard.h"
#include "Game/World/Object/go_effectmanager.h"
#include "Game/World/Object/go_gameobj.h"
#include "engine/console/consoleFunctions.h"
#include "engine/sim/simBase.h"

namespace {

constexpr const char* kFile = "Game/World/Object/go_effectmanagerconsole";

// Fetched afresh for each call. The result can be null, so each console function tests it before
// use.
KVG::KVEffectManager* Manager()
{
   return KVG::KVEffectManager::GetInstance();
}

// The effectron datablock the argument names, or null.
afxEffectronData* EffectronNamed(const char* text)
{
   // Starts as null, so a missing manager and a failed lookup look the same to the callers.
   afxEffectronData* data = nullptr;
   if (KVG::KVEffectManager* manager = Manager())
      manager->FindEffectronDatablock(text, data);
   return data;
}

} // namespace

// The count of 3 includes the function's own name: argv[1] is the object and argv[2] the effect.
ConsoleFunction(
   startEffect, bool, 3, 3,
   "startEffect(object, effect) starts an effectron datablock, or else the object's declared game "
   "effect of that name, on the game object.")
{
   KVG::KVGameObj* object = Sim::findObject<KVG::KVGameObj>(argv[1]);
   KVG::KVEffectManager* manager = Manager();
   if (!object || !manager)
      return false;
   return KVG::Guarded("startEffect", kFile, false, [&] {
      // Datablocks are tried first, so a name that is both a datablock and a declared effect
      // starts the datablock.
      if (afxEffectronData* data = EffectronNamed(argv[2]))
         return manager->StartEffectFromDatablock(object, data);
      return manager->StartEffect(object, argv[2]);
   });
}

ConsoleFunction(stopEffect, bool, 2, 3,
                "stopEffect(object[, effect]) stops the object's effects of an effectron datablock or of a "
                "game effect name; all of them without an effect.")
{
   KVG::KVGameObj* object = Sim::findObject<KVG::KVGameObj>(argv[1]);
   KVG::KVEffectManager* manager = Manager();
   if (!object || !manager)
      return false;
   return KVG::Guarded("stopEffect", kFile, false, [&] {
      // Tested before argv[2] is read, which is not passed in this form. The null datablock stands
      // for all effects.
      if (argc < 3)
         return manager->StopEffectByDatablock(object, nullptr);
      // Resolves the name in the same order as startEffect.
      if (afxEffectronData* data = EffectronNamed(argv[2]))
         return manager->StopEffectByDatablock(object, data);
      return manager->StopEffect(object, argv[2]);
   });
}

// Looks the effect up as a datablock only; a declared game effect name that is no datablock's
// gives false.
ConsoleFunction(hasEffect, bool, 2, 3,
                "hasEffect(object[, effect]) whether the game object runs an effect of that effectron "
                "datablock; without one, whether it has any effect.")
{
   const KVG::KVGameObj* object = Sim::findObject<KVG::KVGameObj>(argv[1]);
   if (!object)
      return false;
   if (argc < 3)
      return object->HasEffectOf(nullptr);
   const afxEffectronData* data = EffectronNamed(argv[2]);
   // An unknown name must stop here: passed on as null, it would ask whether the object has any
   // effect at all.
   return data && object->HasEffectOf(data);
}
