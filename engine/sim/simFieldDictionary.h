#pragma once
// Dynamic fields of one object: names ignore case (interned), values are text or a number
// whose text is made only when it is read as text.

#include <string>

#include "engine/core/stringTable.h"
#include "engine/core/tVector.h"
#include "engine/sim/simPointerTable.h"

class SimFieldDictionary
{
public:
   struct Entry
   {
      StringTableEntry slotName;
      F64 number = 0; // exact when hasNumber
      bool hasNumber = false;
      // The value as text ("%g" for fractions, whole numbers as integers).
      const char* text() const;

   private:
      friend class SimFieldDictionary;
      mutable std::string value;
      mutable bool textMade = true; // false while a number waits to be printed
   };

   SimFieldDictionary() = default;
   SimFieldDictionary(const SimFieldDictionary&) = delete;
   SimFieldDictionary& operator=(const SimFieldDictionary&) = delete;
   ~SimFieldDictionary() { clear(); }

   // Null when the field is not set. The text stays put until the field changes.
   const char* getFieldValue(StringTableEntry slotName) const;
   // An empty value removes the field.
   void setFieldValue(StringTableEntry slotName, const char* value);
   void setFieldNumber(StringTableEntry slotName, F64 number);
   // False when the field is unset or holds text.
   bool getFieldNumber(StringTableEntry slotName, F64& out) const;
   U32 size() const { return U32(mEntries.size()); }
   // The entry of a set field, else null. It stays where it is until a field of any object
   // is removed (getRemovals changes), so a script's field site may keep it.
   Entry* findEntry(StringTableEntry slotName) const { return mEntries.find(slotName); }
   static void setEntryNumber(Entry& e, F64 number)
   {
      e.number = number;
      e.hasNumber = true;
      e.textMade = false;
   }
   static U32 getRemovals() { return smRemovals; }
   void clear();
   // Sorted by name, ignoring case (the writer's order).
   void getSortedEntries(Vector<const Entry*>& out) const;

private:
   Entry& entryFor(StringTableEntry slotName);

   // Entries live apart from the table, so that their texts do not move as it grows.
   SimPointerTable<StringTableEntry, Entry> mEntries;
   static U32 smRemovals; // fields removed anywhere: one dictionary or many, a site cannot tell
};
