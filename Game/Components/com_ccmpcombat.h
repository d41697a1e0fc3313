#pragma once
// CCmpCombat (component 7, "Combat") and its datablock CCmpCombatData: the fighting values
// copied into the component when it is added, the weapons, and named lists of sound clips
// filled by the "audioList" field.

#include <deque>

#include "Game/Components/com_icmpcombat.h"
#include "src/kvString.h"
#include "src/list2D.h"

namespace KVG {

class ObjectMan;

class CCmpCombatData : public IDataComponentData
{
public:
   typedef IDataComponentData Parent;
   CCmpCombatData() = default;
   DECLARE_CONOBJECT(CCmpCombatData);
   static void initPersistFields();

   const char* GetComponentName() const override { return "Combat"; }

   // "name : clip clip ...": the clips go to the end of the named list.
   void AddAudioList(const char* text);
   // A random clip of the list; null for a list never declared.
   const char* GetRandomClip(const char* listName) const;

   F32 weaponRange = 0.0f;
   F32 weaponStrength = 0.0f;
   F32 weaponAccuracy = 0.0f;
   F32 armorRating = 0.0f;
   F32 rateOfFire = 0.0f;
   F32 weaponStrengthMod = 0.0f;
   F32 weaponRangeMod = 0.0f;
   F32 weaponAccuracyMod = 0.0f;
   F32 armorMod = 0.0f;
   F32 rofMod = 0.0f;
   F32 threatRadius = 0.0f;
   F32 threatScalar = 0.0f;
   StringTableEntry weaponR = nullptr;
   StringTableEntry weaponL = nullptr;

private:
   StringTableEntry scratch = nullptr;
   // The clips the lists point at; a deque keeps them in place as it grows.
   std::deque<String> clips;
   List2D audioLists;
};

class CCmpCombat : public ICmpCombat
{
public:
   typedef ICmpCombat Parent;
   CCmpCombat() = default;
   DECLARE_CONOBJECT(CCmpCombat);

   S32 GetComponentID() const override;
   void Update(F32, const Move*) override {}
   bool onAdd() override;
   // Announces the owner's threat to the AI; not on a client ghost, not without a radius.
   void OnAttach() override;
   const char* PlaySound(const char* listName) override;

   // The eleven values as 32-bit floats.
   bool SaveToFile(FileStream& stream) override;
   // Refuses a record cut short and keeps the values it had.
   bool LoadFromFile(FileStream& stream) override;

   static IComponent* CreateMe(IDataComponentData* data);
   // Also drops every stimulus of the owner.
   static S32 DestroyMe(IComponent* component);
   static void RegisterComponent(ObjectMan& manager);

private:
   F32* Values(S32 index);
};

} // namespace KVG
