/*
 * Starts and stops effects on game objects, by effect name or by datablock. The manager keeps no
 * list of its own: each object holds the records of its effects, and stopping takes the matching
 * ones from it and deletes them.
 */
#include "Game/World/Object/go_effectmanager.h"

#include "Game/World/Object/go_gameobj.h"
#include "engine/fx/afxEffectron.h"
#include "engine/sim/simBase.h"
#include "engine/terrain/hw2terrcommon.h"

namespace KVG {

namespace {

bool TerrainHeightAt(F32 x, F32 y, F32* height)
{
   // Without a terrain the height is left untouched, so the caller must check the result first.
   if (!hw2terr::FindTerrainBlock())
      return false;
   *height = hw2terr::GetTerrainHeight(x, y);
   return true;
}

// The records taken from the object are deleted here, one effect at a time.
template <typename Take> void DeleteTaken(Take take)
{
   // Each call removes a record from the object, so the loop ends even when an effect is already
   // being deleted and is skipped.
   while (afxEffectron* effect = take())
      if (effect->isRegistered() && !effect->isDeleted())
         effect->deleteObject();
}

} // namespace

KVEffectManager::KVEffectManager()
{
   // Runs during static initialisation, as the one manager is a global.
   EffectWrapperData::setTerrainHeightHook(&TerrainHeightAt);
}

namespace {

// The one manager of the process.
KVEffectManager gEffectManager;

} // namespace

bool KVEffectManager::StartEffect(KVGameObj* object, const char* effectName)
{
   if (!object || !effectName || !object->HasGameEffectDef(effectName))
      return false;
   return object->StartGameEffect(effectName);
}

bool KVEffectManager::StartEffectFromDatablock(KVGameObj* object, afxEffectronData* data)
{
   if (!object || !data)
      return false;
   const Point3F noOffset(0.0f, 0.0f, 0.0f);
   afxEffectron* effect = object->StartEffectObject(data, noOffset);
   if (!effect)
      return false;
   // Recorded with its datablock, by which StopEffectByDatablock finds it later.
   object->AddEffect(effect, data, noOffset, 2, "");
   return true;
}

bool KVEffectManager::StopEffect(KVGameObj* object, const char* effectName)
{
   if (!object)
      return false;
   DeleteTaken([&] { return object->TakeEffectByName(effectName); });
   // True even when nothing matched; only a missing object gives false.
   return true;
}

bool KVEffectManager::StopEffectByDatablock(KVGameObj* object, const afxEffectronData* data)
{
   if (!object)
      return false;
   DeleteTaken([&] { return object->TakeEffect(data); });
   return true;
}

bool KVEffectManager::FindEffectronDatablock(const char* name, afxEffectronData*& out) const
{
   out = name ? Sim::findDataBlock<afxEffectronData>(name) : nullptr;
   return out != nullptr;
}

} // namespace KVG
