// The combat component: values copied from its datablock, the threat stimulus, sound clips,
// the save record and the registration with the object system.

#include "Game/Components/com_ccmpcombat.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "Game/AI/Reactionary/AI_IStimulusList.h"
#include "Game/Utilities/guard.h"
#include "Game/World/ObjectSystem/os_componentids.h"
#include "Game/World/ObjectSystem/os_componentutil.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/console/console.h"
#include "engine/console/consoleTypes.h"
#include "engine/console/typeValidators.h"
#include "src/kvFileStream.h"

namespace KVG {

IMPLEMENT_CO_DATABLOCK(CCmpCombatData);
IMPLEMENT_CO_NETOBJECT(CCmpCombat);

namespace {

// Names the source in the guard around CreateMe.
const char* const kFile = "Game/Components/com_ccmpcombat";
// Must match the number of entries in Values, since saving, loading and the size check all count
// with it.
constexpr S32 kSavedValues = 11;

class AudioListValidator final : public TypeValidator
{
public:
   // Each assignment to the field adds clips and replaces none, so a datablock can fill several
   // lists by setting "audioList" repeatedly.
   void validateType(SimObject* object, void* typePtr) override
   {
      CCmpCombatData* db = dynamic_cast<CCmpCombatData*>(object);
      if (!db) {
         Con::errorf("audioList: object %u is not a combat datablock", object ? U32(object->getId()) : 0u);
         return;
      }
      db->AddAudioList(*static_cast<StringTableEntry*>(typePtr));
   }
};

AudioListValidator gAudioListValidator;

// Its construction at program start hands over RegisterComponent, so no other code here has to
// call it.
const ComponentFamilyRegistrar gCombatFamily(CID_COMBAT, &CCmpCombat::RegisterComponent);

} // namespace

void CCmpCombatData::initPersistFields()
{
   Parent::initPersistFields();
   addField("weaponRange", TypeF32, Offset(weaponRange, CCmpCombatData), "Range of the unit's attack.");
   addField("weaponStrength", TypeF32, Offset(weaponStrength, CCmpCombatData),
            "How much damage the unit inflicts per successful attack.");
   addField("weaponAccuracy", TypeF32, Offset(weaponAccuracy, CCmpCombatData),
            "How often the weapon strikes its target. (0.0f - MAX_WEAPON_ACCURACY)");
   addField("armorRating", TypeF32, Offset(armorRating, CCmpCombatData),
            "How tough the unit is. (0.0f - MAX_ARMOR_RATING)");
   addField("rateOfFire", TypeF32, Offset(rateOfFire, CCmpCombatData),
            "How often the unit attempts to hit with its weapon, in seconds.");
   addField("weaponStrengthMod", TypeF32, Offset(weaponStrengthMod, CCmpCombatData),
            "Scalar for the weapon strength.");
   addField("weaponRangeMod", TypeF32, Offset(weaponRangeMod, CCmpCombatData),
            "Scalar for the weapon range.");
   addField("weaponAccuracyMod", TypeF32, Offset(weaponAccuracyMod, CCmpCombatData),
            "Scalar for the weapon accuracy.");
   addField("armorMod", TypeF32, Offset(armorMod, CCmpCombatData), "Scalar for the object's armor.");
   addField("rofMod", TypeF32, Offset(rofMod, CCmpCombatData), "Scalar for the object's Rate of Fire.");
   addField("threatRadius", TypeF32, Offset(threatRadius, CCmpCombatData),
            "The threat radius of the object using this component.");
   addField("threatScalar", TypeF32, Offset(threatScalar, CCmpCombatData),
            "The adjustment to the size of the threat.");
   addField("weaponR", TypeString, Offset(weaponR, CCmpCombatData),
            "The name of the weapon to use in the right hand.");
   addField("weaponL", TypeString, Offset(weaponL, CCmpCombatData),
            "The name of the weapon to use in the left hand.");
   // The text lands in scratch only for the validator to parse. The next assignment overwrites it,
   // while the clips stay in the lists.
   addFieldV("audioList", TypeString, Offset(scratch, CCmpCombatData), &gAudioListValidator,
             "Adds sounds to an audio list in the form of: 'listName: clip0 clip1 ... clipN");
}

// Parses the text word by word. For "hit : a b" the name is "hit" and end is 3; two characters
// further on the rest is " a b", which gives the clips "a" and "b". Null or blank text adds
// nothing.
void CCmpCombatData::AddAudioList(const char* text)
{
   if (!text)
      return;
   char word[256] = "";
   int end = 0;
   // The width 255 leaves room for the closing zero in word. %n stores how many characters were
   // used but does not count in the result, so 1 means a name was found.
   if (std::sscanf(text, "%255s%n", word, &end) < 1)
      return;
   // The clips start two characters after the name (" :"); a name alone adds none.
   if (std::strlen(text + end) < 2)
      return;
   const String listName(word);
   const char* at = text + end + 2;
   char clip[256] = "";
   int used = 0;
   while (std::sscanf(at, "%255s%n", clip, &used) == 1) {
      // The list stores a pointer and no copy, so the clip must be in the deque before its address
      // is taken. Clips must not be erased while the lists refer to them.
      clips.emplace_back(clip);
      audioLists.Add(&clips.back(), listName);
      at += used;
   }
}

// The returned text belongs to a string in clips and lasts only as long as this datablock; callers
// must not free it.
const char* CCmpCombatData::GetRandomClip(const char* listName) const
{
   if (!listName || !*listName)
      return nullptr;
   const String* clip = static_cast<const String*>(audioLists.GetRandom(String(listName)));
   return clip ? clip->CStr() : nullptr;
}

//------------------------------------------------------------------------------------------

S32 CCmpCombat::GetComponentID() const
{
   return CID_COMBAT;
}

// Each component gets its own copy of the values, so that changing one unit leaves the shared
// datablock and other units alone. Without a combat datablock the values stay as they are and
// adding still succeeds.
bool CCmpCombat::onAdd()
{
   if (!Parent::onAdd())
      return false;
   if (const CCmpCombatData* data = dynamic_cast<const CCmpCombatData*>(getDataBlock())) {
      weaponRange = data->weaponRange;
      weaponStrength = data->weaponStrength;
      weaponAccuracy = data->weaponAccuracy;
      armorRating = data->armorRating;
      rateOfFire = data->rateOfFire;
      weaponStrengthMod = data->weaponStrengthMod;
      weaponRangeMod = data->weaponRangeMod;
      weaponAccuracyMod = data->weaponAccuracyMod;
      armorMod = data->armorMod;
      rofMod = data->rofMod;
      threatRadius = data->threatRadius;
   }
   return true;
}

// Relies on onAdd having copied threatRadius. The stimulus carries the owner as its source, which
// is how DestroyMe finds it again.
void CCmpCombat::OnAttach()
{
   if (isGhost() || threatRadius <= 0.0f)
      return;
   AIStimulus threat("threat", GetOwner(), threatRadius, 0.0f, 0.0f, false);
   threat.SetOption(0);
   IAIStimulusList::Get().Add(threat);
}

// Draws a clip from the datablock and passes it to the script function "playSFXSound", whose
// result is returned. Without a datablock, list or clip the script is not called and the result is
// null.
const char* CCmpCombat::PlaySound(const char* listName)
{
   const CCmpCombatData* data = dynamic_cast<const CCmpCombatData*>(getDataBlock());
   const char* clip = data ? data->GetRandomClip(listName) : nullptr;
   return clip ? Con::executef("playSFXSound", clip) : nullptr;
}

// Fixes the order of the values in a saved record, for writing and reading alike; moving an entry
// changes the meaning of existing records. The index must lie in 0 to 10, as it is not checked
// here.
F32* CCmpCombat::Values(S32 index)
{
   F32* const order[kSavedValues] = {
      &weaponRange,       &weaponStrength, &weaponAccuracy, &weaponStrengthMod, &weaponRangeMod,
      &weaponAccuracyMod, &armorRating,    &armorMod,       &rateOfFire,        &rofMod,
      &threatRadius};
   return order[index];
}

bool CCmpCombat::SaveToFile(FileStream& stream)
{
   for (S32 i = 0; i < kSavedValues; i++)
      stream.WriteFloat(*Values(i));
   return !stream.HasFailed();
}

bool CCmpCombat::LoadFromFile(FileStream& stream)
{
   // The record is eleven floats of 4 bytes, 44 bytes in all.
   if (!stream.CountFits(kSavedValues, 4))
      return false;
   // The values are first collected here and copied to the members only when all were read, so a
   // failure cannot leave a mix of old and new ones.
   F32 read[kSavedValues];
   for (S32 i = 0; i < kSavedValues; i++)
      read[i] = stream.ReadFloat();
   if (stream.HasFailed())
      return false;
   for (S32 i = 0; i < kSavedValues; i++)
      *Values(i) = read[i];
   return true;
}

IComponent* CCmpCombat::CreateMe(IDataComponentData* data)
{
   return Guarded("KVG::CCmpCombat::CreateMe", kFile, static_cast<IComponent*>(nullptr),
                  [&]() -> IComponent* { return CreateRegisteredComponent<CCmpCombat>(data); });
}

S32 CCmpCombat::DestroyMe(IComponent* component)
{
   // Null or a component of another kind is refused with 0 before anything is deleted.
   if (!component || component->GetComponentID() != CID_COMBAT)
      return 0;
   // The owner must be read before the component is deleted, because the stimuli are removed by
   // this id afterwards.
   const SimObjectId owner = component->GetOwner();
   SafeDeleteObject(component->GetNetObject());
   IAIStimulusList::Get().RemoveBySource(owner);
   return 1;
}

// Links the combat interface to this component and supplies the matching pair of functions that
// create and destroy it.
void CCmpCombat::RegisterComponent(ObjectMan& manager)
{
   manager.RegisterInterfaceWithComponent(IID_COMBAT, CID_COMBAT);
   manager.RegisterComponentType(CID_COMBAT, &CCmpCombat::CreateMe, &CCmpCombat::DestroyMe, "Combat");
}

} // namespace KVG
