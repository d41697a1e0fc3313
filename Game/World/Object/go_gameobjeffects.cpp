// The game object's effects and lights: the records of the effects placed on it, the game
// effects its datablock declares, the detail level's refresh, and the light objects that
// follow it.

#include "Game/World/Object/go_effectmanager.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjdata.h"
#include "engine/console/console.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"

namespace KVG {

namespace {

// The constraint the effects bind to the viewer, never to the object.
constexpr const char* kCameraConstraint = "camera";

// Ignores case. A null on either side is never a match, so looking for a null name finds nothing.
bool SameName(StringTableEntry a, const char* b)
{
   return a && b && !dStricmp(a, b);
}

// Asked before deleteObject: the object must exist, be registered and not already be marked as
// deleted.
bool IsLive(const SimObject* obj)
{
   return obj && obj->isRegistered() && !obj->isDeleted();
}

} // namespace

//------------------------------------------------------------------------------------------
// Effect records

U32 KVGameObj::AddEffect(afxEffectron* effect, afxEffectronData* data, const Point3F& offset, S32 minDetail,
                         const char* effectName)
{
   // Answers 0 and leaves the list alone without a datablock. Otherwise the answer is the length
   // of the list after the append, so the first record gives 1. A null effect is accepted: the
   // record then waits for RefreshEffectsForDetail to start it.
   if (!data)
      return 0;
   EffectRecord record;
   record.effect = effect;
   record.dataBlock = data;
   // Kept so that a later start from this record puts the effect at the same place.
   record.offset = offset;
   record.name = StringTable->insert(effectName ? effectName : "");
   record.minDetail = minDetail;
   effects.push_back(record);
   return effects.size();
}

// Hands over the first matching effect that still exists and drops its record, so the caller gets
// it still running and the object no longer tracks it. Matching records whose effect is gone are
// dropped on the way. Null data matches every record, so calling until the answer is null empties
// the list.
afxEffectron* KVGameObj::TakeEffect(const afxEffectronData* data)
{
   for (U32 i = 0; i < effects.size();) {
      // The index moves on only past a record that stays; after an erase the next record already
      // sits at i.
      if (data && effects[i].dataBlock.getObject() != data) {
         i++;
         continue;
      }
      afxEffectron* running = effects[i].effect.getObject();
      effects.erase(i);
      if (running)
         return running;
   }
   return nullptr;
}

afxEffectron* KVGameObj::TakeEffectByName(const char* effectName)
{
   for (U32 i = 0; i < effects.size(); i++) {
      if (!SameName(effects[i].name, effectName))
         continue;
      afxEffectron* running = effects[i].effect.getObject();
      effects.erase(i);
      if (running)
         return running;
      // The loop's i++ wraps this to 0. Each restart follows an erase, so the scan ends.
      i = U32(-1); // from the first record again
   }
   return nullptr;
}

// A record counts even while its effect is null, so an effect held back by the detail level is
// found too.
bool KVGameObj::FindEffect(const char* effectName) const
{
   for (const EffectRecord& record : effects)
      if (SameName(record.name, effectName))
         return true;
   return false;
}

// With a datablock, the record must hold an existing effect; with null, any record will do,
// running or not.
bool KVGameObj::HasEffectOf(const afxEffectronData* data) const
{
   if (!data)
      return !effects.empty();
   for (const EffectRecord& record : effects)
      if (record.dataBlock.getObject() == data && record.effect.getObject())
         return true;
   return false;
}

//------------------------------------------------------------------------------------------
// Starting effects

afxEffectron* KVGameObj::StartEffectObject(afxEffectronData* data, const Point3F& offset)
{
   afxEffectron* effect = afxEffectron::startFromDatablock(data);
   if (!effect)
      return nullptr;
   effect->setPosOffset(offset);
   Vector<EffectConstraintDef> defs;
   data->gatherConstraintDefs(defs);
   // dStricmp gives 0 for equal names, so the body runs for every constraint except the camera's.
   for (const EffectConstraintDef& def : defs)
      if (dStricmp(def.name, kCameraConstraint))
         effect->addConstraint(this, def.name);
   return effect;
}

bool KVGameObj::HasGameEffectDef(const char* effectName) const
{
   const KVGameObjData* data = GetGameObjData();
   return effectName && data && data->FindGameEffect(effectName);
}

bool KVGameObj::StartGameEffect(const char* effectName)
{
   if (!effectName)
      return false;
   // Records already under this name mean the effect was started before; a second set would double
   // it.
   if (FindEffect(effectName))
      return true;
   const KVGameObjData* data = GetGameObjData();
   const KVGameObjData::GameEffect* def = data ? data->FindGameEffect(effectName) : nullptr;
   if (!def)
      return false;
   for (U32 i = 0; i < def->effectrons.size(); i++) {
      afxEffectronData* effectron = Sim::findDataBlock<afxEffectronData>(def->effectrons[i]);
      if (!effectron)
         continue;
      afxEffectron* effect = nullptr;
      // An entry above the current level is recorded without being started. At level 1, entries
      // with levels 0 and 2 give one running effect and one record with a null effect, which
      // starts once the level reaches 2.
      if (detailLevel >= def->detailLevels[i]) {
         effect = StartEffectObject(effectron, def->offsets[i]);
         if (!effect)
            return false;
      }
      AddEffect(effect, effectron, def->offsets[i], def->detailLevels[i], effectName);
   }
   return true;
}

// Brings each record in line with the shared detail level. ChangeDetailLevel stores the new level
// before calling this, because both tests read it.
void KVGameObj::RefreshEffectsForDetail()
{
   for (EffectRecord& record : effects) {
      afxEffectron* effect = record.effect.getObject();
      if (!effect && record.minDetail <= detailLevel) {
         effect = StartEffectObject(record.dataBlock.getObject(), record.offset);
         if (!effect)
            return;
         record.effect = effect;
      } else if (record.minDetail > detailLevel && IsLive(effect)) {
         effect->deleteObject();
         // The record stays, with its datablock and offset, so that raising the level again can
         // start the effect anew.
         record.effect = nullptr;
      }
   }
}

//------------------------------------------------------------------------------------------
// Creation and removal

void KVGameObj::CreateEffectsAndLights()
{
   // Both script calls come before the datablock test, so the shadow is renewed even for an object
   // without one.
   Con::executef(this, "removeShadow");
   Con::executef(this, "updateShadow");
   const KVGameObjData* data = GetGameObjData();
   if (!data)
      return;
   if (KVEffectManager* manager = KVEffectManager::GetInstance())
      for (const SimObjectPtr<SimDataBlock>& effect : data->GetEffects())
         if (afxEffectronData* effectron = dynamic_cast<afxEffectronData*>(effect.getObject()))
            manager->StartEffectFromDatablock(this, effectron);
   // One slot per entry, so that light i stays at entry i's offset.
   for (const KVGameObjData::Light& entry : data->GetLights()) {
      // Stays null when the entry's datablock is missing or of another kind, or when the light
      // fails to register. The null is still appended below.
      SimObjectPtr<sgLightObject> held;
      if (sgLightObjectData* lightData = dynamic_cast<sgLightObjectData*>(entry.dataBlock.getObject())) {
         sgLightObject* light = new sgLightObject;
         light->setDataBlock(lightData);
         if (light->registerObject())
            held = light;
         else
            delete light;
      }
      lights.push_back(held);
   }
   // Needs the slots filled above. New lights are placed first and then all switched off, null
   // standing for every light; they stay dark until SetLightsOn.
   UpdateLightPositions();
   SetLightsOff(nullptr);
}

void KVGameObj::DeleteEffectsAndLights()
{
   if (KVEffectManager* manager = KVEffectManager::GetInstance())
      manager->StopEffectByDatablock(this, nullptr);
   for (SimObjectPtr<sgLightObject>& held : lights) {
      sgLightObject* light = held.getObject();
      if (IsLive(light))
         light->deleteObject();
   }
   // CreateEffectsAndLights appends, so slots left here would shift the next lights away from
   // their entries' offsets.
   lights.clear();
}

//------------------------------------------------------------------------------------------
// Lights

U32 KVGameObj::GetLightCount() const
{
   U32 count = 0;
   for (const SimObjectPtr<sgLightObject>& held : lights)
      if (held.getObject())
         count++;
   return count;
}

bool KVGameObj::HasLight(const sgLightObjectData* data) const
{
   for (const SimObjectPtr<sgLightObject>& held : lights) {
      const sgLightObject* light = held.getObject();
      if (light && (!data || light->getLightData() == data))
         return true;
   }
   return false;
}

// Null data addresses every light, otherwise only those made from that datablock. Null slots are
// passed over.
void KVGameObj::SetLightsEnabled(const sgLightObjectData* data, bool enabled)
{
   for (SimObjectPtr<sgLightObject>& held : lights) {
      sgLightObject* light = held.getObject();
      if (light && (!data || light->getLightData() == data))
         light->setEnable(enabled);
   }
}

void KVGameObj::SetLightsOn(const sgLightObjectData* data)
{
   SetLightsEnabled(data, true);
}

void KVGameObj::SetLightsOff(const sgLightObjectData* data)
{
   SetLightsEnabled(data, false);
}

void KVGameObj::UpdateLightPositions()
{
   const KVGameObjData* data = GetGameObjData();
   if (!data || lights.empty())
      return;
   const Vector<KVGameObjData::Light>& entries = data->GetLights();
   // Slot i belongs to entry i; the shorter length keeps both indexes in range if the lists
   // differ.
   const U32 n = std::min(lights.size(), entries.size());
   for (U32 i = 0; i < n; i++) {
      sgLightObject* light = lights[i].getObject();
      if (!light)
         continue;
      Point3F at;
      // The offset is in object space, so the light turns and moves with the object.
      getTransform().mulP(entries[i].offset, &at);
      light->setPosition(at);
      // Flags all of the light's state as changed, so that the move is sent with its next network
      // update.
      light->setMaskBits(0xFFFFFFFF);
   }
}

} // namespace KVG
