#pragma once
// ICmpCombat (interface 5): an object's fighting values, read by the combat code and the AI.
// Two scalars travel to the client ghosts; the attackable flag is the script's to set.

#include "Game/World/ObjectSystem/os_datacomponent.h"
#include "engine/core/types.h"

namespace KVG {

class ICmpCombat : public IDataComponent
{
public:
   typedef IDataComponent Parent;

   enum CombatMasks : U32
   {
      WeaponStrengthModMask = 64,
      WeaponAccuracyModMask = 128,
   };

   ICmpCombat() = default;
   DECLARE_CONOBJECT(ICmpCombat);

   // A random clip of the named list to the script "playSFXSound"; its result, or null when
   // there is no clip to play.
   virtual const char* PlaySound(const char* listName) = 0;

   void SetWeaponStrengthMod(F32 value);
   void SetWeaponAccuracyMod(F32 value);
   bool IsAttackable() const { return attackable; }
   void SetAttackable(bool value) { attackable = value; }

   U32 packUpdate(NetConnection* conn, U32 mask, BitStream* stream) override;
   void unpackUpdate(NetConnection* conn, BitStream* stream) override;

   F32 weaponRange = 10.0f;
   F32 weaponStrength = 20.0f;
   F32 weaponAccuracy = 100.0f;
   F32 armorRating = 0.0f;
   F32 rateOfFire = 5.0f;
   F32 weaponStrengthMod = 1.0f;
   F32 weaponRangeMod = 1.0f;
   F32 weaponAccuracyMod = 1.0f;
   F32 armorMod = 1.0f;
   F32 rofMod = 1.0f;
   F32 threatRadius = 20.0f;

protected:
   bool attackable = true;
};

} // namespace KVG
