// The command button datablock: its fields, its transmission and "getReq".

#include "Game/World/Command/cs_commanddata.h"

#include "engine/console/consoleFunctions.h"
#include "engine/console/consoleTypes.h"
#include "engine/core/bitStream.h"
#include "engine/core/stringFunctions.h"
#include "engine/core/stringTable.h"

namespace KVG {

// Declares the button's fields to the console and carries their values over a bit stream. packData
// and unpackData must handle the same items in the same order and form, because the stream holds
// no names or positions; a field added to one has to be added at the same place in the other.
// Texts are kept as string table entries, so the datablock stores pointers and frees nothing.
// Requirements are gathered by repeated assignment to one field and read by index.
IMPLEMENT_CO_DATABLOCK(CommandData);

namespace {

bool HasText(StringTableEntry text)
{
   // An unset field is null and a cleared one is empty; both count as no text.
   return text && *text;
}

void WriteText(BitStream* stream, StringTableEntry text)
{
   // An empty text costs a single bit. The limit of 255 characters matches the reader's buffer of
   // 256, which leaves one for the terminator.
   if (stream->writeFlag(HasText(text)))
      stream->writeString(text, 255);
}

// A clear flag leaves the text empty.
StringTableEntry ReadText(BitStream* stream, bool caseSensitive)
{
   if (!stream->readFlag())
      return StringTable->insert("", caseSensitive);
   char buffer[256];
   stream->readString(buffer);
   // The buffer is local, so the text must be interned before it is returned.
   return StringTable->insert(buffer, caseSensitive);
}

void WriteNumber(BitStream* stream, S32 value)
{
   // A zero is sent as the clear flag alone; the reader then relies on the 0 that a new datablock
   // starts with.
   if (stream->writeFlag(value != 0))
      stream->write(value);
}

// A clear flag leaves the number as it was.
void ReadNumber(BitStream* stream, S32& value)
{
   if (stream->readFlag())
      stream->read(&value);
}

} // namespace

void CommandData::initPersistFields()
{
   Parent::initPersistFields();
   addField("btnSelect", TypeCaseString, Offset(btnSelect, CommandData),
            "Callback that occurs when the command button is pressed");
   addField("btnUpdate", TypeCaseString, Offset(btnUpdate, CommandData),
            "Code evaluated when the command button is updated");
   addField("btnText", TypeCaseString, Offset(btnText, CommandData), "Text for the command button");
   addField("btnSelector", TypeCaseString, Offset(btnSelector, CommandData),
            "Used to set a selection state on buttons, dependent on the object selected");
   addField("btnDisableImage", TypeFilename, Offset(btnDisableImage, CommandData),
            "Filename for the disabled image");
   addField("btnIconEnabled", TypeFilename, Offset(btnIconEnabled, CommandData),
            "Filename for the button's enabled icon");
   addField("btnIconDisabled", TypeFilename, Offset(btnIconDisabled, CommandData),
            "Filename for the button's disabled icon");
   addField("btnIconOffset", TypePoint2I, Offset(btnIconOffset, CommandData), "Offset for button icon");
   addField("xpCheck", TypeCaseString, Offset(xpCheck, CommandData),
            "String used for button lock indication and for navigating to correct experience page");
   addField("goldCost", TypeS32, Offset(goldCost, CommandData), "Sets the cost for the button");
   addField("chance", TypeF32, Offset(chance, CommandData),
            "Chance of the button occurring if it is in a command list");
   // The scratch member only gives the field an offset to register. The setter puts the text into
   // the requirement list instead, so three assignments in a datablock give three requirements,
   // with indexes 0 to 2.
   addProtectedField("btnRequire", TypeCaseString, Offset(requireScratch, CommandData), &setRequire,
                     &getRequire, 1, nullptr,
                     "Callback that is evaluated when the command button is updated");
}

bool CommandData::setRequire(ConsoleObject* obj, const char* data)
{
   CommandData* db = dynamic_cast<CommandData*>(obj);
   // The list keeps only the pointer, so the text is interned to outlive the caller's buffer.
   // Empty text is ignored and does not clear the list.
   if (db && data && *data)
      db->requirements.push_back(StringTable->insert(data, true));
   // False tells the console that the value has been dealt with, so it does not store it in
   // requireScratch.
   return false;
}

const char* CommandData::getRequire(ConsoleObject*, const char*)
{
   return "";
}

StringTableEntry CommandData::GetRequirement(S32 index) const
{
   // With three requirements, 2 is the last valid index and 3 gives null, so a caller can count up
   // until nothing comes back.
   if (index < 0 || index >= S32(requirements.size()))
      return nullptr;
   return requirements[index];
}

void CommandData::packData(BitStream* stream)
{
   Parent::packData(stream);
   WriteText(stream, btnUpdate);
   WriteText(stream, btnSelect);
   // The flag is always set here, yet it belongs to the format: the reader takes one bit for it
   // before the count.
   if (stream->writeFlag(true)) {
      stream->write(S32(requirements.size()));
      for (StringTableEntry text : requirements)
         WriteText(stream, text);
   }
   WriteText(stream, btnText);
   WriteText(stream, btnSelector);
   WriteText(stream, btnDisableImage);
   WriteText(stream, btnIconEnabled);
   WriteText(stream, btnIconDisabled);
   WriteNumber(stream, btnIconOffset.x);
   WriteNumber(stream, btnIconOffset.y);
   WriteText(stream, xpCheck);
   WriteNumber(stream, goldCost);
   // Sent without a flag, so a chance of 0 also overwrites the receiver's value.
   stream->write(chance);
}

void CommandData::unpackData(BitStream* stream)
{
   Parent::unpackData(stream);
   btnUpdate = ReadText(stream, true);
   btnSelect = ReadText(stream, true);
   if (stream->readFlag()) {
      // Unpacking again into the same datablock replaces the list instead of appending to it.
      requirements.clear();
      S32 count = 0;
      stream->read(&count);
      // The validity check ends the loop when the stream runs out before the announced count is
      // reached.
      for (S32 i = 0; i < count && stream->isValid(); i++) {
         StringTableEntry text = ReadText(stream, true);
         // Since setRequire stores no empty text, skipping one here does not shift the indexes
         // against the sender's.
         if (HasText(text))
            requirements.push_back(text);
      }
   }
   btnText = ReadText(stream, true);
   btnSelector = ReadText(stream, true);
   btnDisableImage = ReadText(stream, false);
   btnIconEnabled = ReadText(stream, false);
   btnIconDisabled = ReadText(stream, false);
   ReadNumber(stream, btnIconOffset.x);
   ReadNumber(stream, btnIconOffset.y);
   xpCheck = ReadText(stream, false);
   ReadNumber(stream, goldCost);
   stream->read(&chance);
}

} // namespace KVG

using KVG::CommandData;

ConsoleMethod(CommandData, getReq, const char*, 3, 3,
              "data.getReq(index) gives the requirement text at the index, empty when there is none.")
{
   StringTableEntry text = object->GetRequirement(dAtoi(argv[2]));
   // Scripts get an empty text in place of the null for an index outside the list.
   return text ? text : "";
}
