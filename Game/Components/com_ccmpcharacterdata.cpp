// The datablock of a kind of settler.

#include "Game/Components/com_ccmpcharacter.h"
#include "engine/console/consoleTypes.h"
#include "engine/console/typeValidators.h"
#include "engine/core/bitStream.h"
#include "engine/core/stringFunctions.h"
#include "engine/core/stringTable.h"

namespace KVG {

namespace {

// A flag field: an empty text leaves the flag alone; any other text sets it by its truth and
// then reads back as "1" or "0".
class CharacterFlagValidator : public TypeValidator
{
public:
   explicit CharacterFlagValidator(U32 bit) : bit(bit) {}
   // Runs after the console has stored the new text in the field, so typePtr points at that text.
   // With the bit set, assigning "false" clears it and leaves "0" in the field; assigning "" keeps
   // the bit and restores "1".
   void validateType(SimObject* object, void* typePtr) override
   {
      CCmpCharacterData* data = dynamic_cast<CCmpCharacterData*>(object);
      StringTableEntry* text = static_cast<StringTableEntry*>(typePtr);
      if (!data || !text)
         return;
      if (*text && **text) {
         if (dAtob(*text))
            data->flags |= bit;
         else
            data->flags &= ~bit;
      }
      *text = StringTable->insert(data->HasFlag(bit) ? "1" : "0", true);
   }
   U32 bit;
};

// The field table keeps the addresses of these validators, so they must live as long as the class
// is in use; hence they are static objects and not locals.
CharacterFlagValidator gCanDrink(CCmpCharacterData::FlagCanDrink);
CharacterFlagValidator gCanReformDrunk(CCmpCharacterData::FlagCanReformDrunk);
CharacterFlagValidator gCanWork(CCmpCharacterData::FlagCanWork);
CharacterFlagValidator gIsHero(CCmpCharacterData::FlagIsHero);
CharacterFlagValidator gCanQuickJob(CCmpCharacterData::FlagCanQuickJob);

} // namespace

IMPLEMENT_CO_DATABLOCK(CCmpCharacterData);

// Gives the texts a readable "0" before a script assigns anything, instead of a null entry.
CCmpCharacterData::CCmpCharacterData()
{
   for (StringTableEntry& text : flagText)
      text = StringTable->insert("0", true);
}

void CCmpCharacterData::initPersistFields()
{
   Parent::initPersistFields();
   typedef CCmpCharacterData D;
   addGroup("CmpCharacterData Group");
   addField("gender", TypeS32, Offset(gender, D), "The gender of the character. 0=both, 1=male, 2=female");
   addField("drunkHappiness", TypeF32, Offset(drunkHappiness, D), "Drunk happiness modifier");
   addField("joblessHappiness", TypeF32, Offset(joblessHappiness, D), "Jobless happiness modifier");
   addField("homelessHappiness", TypeF32, Offset(homelessHappiness, D), "Homeless happiness modifier");
   // The five flag fields pair a text slot with the validator for the same flag. The slot only
   // holds what the script reads back; the decision itself lives in the flags word, so a new flag
   // needs its own slot, bit and validator.
   addFieldV("canDrink", TypeString, Offset(flagText[0], D), &gCanDrink,
             "Sets whether or not the character can get drunk");
   addFieldV("canReformDrunk", TypeString, Offset(flagText[1], D), &gCanReformDrunk,
             "Sets whether or not the character can reform drunks");
   addFieldV("canWork", TypeString, Offset(flagText[2], D), &gCanWork,
             "Sets whether or not the character can work");
   addFieldV("isHero", TypeString, Offset(flagText[3], D), &gIsHero,
             "Sets whether or not the character is a hero");
   addFieldV("canQuickJob", TypeString, Offset(flagText[4], D), &gCanQuickJob,
             "Sets whether or not the character can do quick jobs");
   endGroup("CmpCharacterData Group");
}

void CCmpCharacterData::packData(BitStream* stream)
{
   Parent::packData(stream);
   // The flags travel as one word in place of the five texts. unpackData must read the same type
   // at the same place, after the parent's data.
   stream->write(flags);
}

void CCmpCharacterData::unpackData(BitStream* stream)
{
   Parent::unpackData(stream);
   stream->read(&flags);
}

} // namespace KVG
