/*
 * Stores an object's dynamic fields as separately allocated entries that the dictionary owns and
 * frees. Setting a field again reuses its entry, and only removing or clearing deletes one; both
 * raise the shared removal count, which tells holders of an Entry pointer to look it up again.
 */
#include "engine/sim/simFieldDictionary.h"

#include <algorithm>

#include "engine/console/console.h"
#include "engine/core/stringFunctions.h"

U32 SimFieldDictionary::smRemovals = 0;

const char* SimFieldDictionary::Entry::text() const
{
   // Text is made on the first read and then kept, so a counter set to 1, 2 and 3 in turn formats
   // nothing until somebody asks for its text.
   if (!textMade) {
      char buf[Con::NumberBufferSize];
      Con::formatNumber(number, buf);
      value = buf;
      textMade = true;
   }
   return value.c_str();
}

const char* SimFieldDictionary::getFieldValue(StringTableEntry slotName) const
{
   const Entry* e = mEntries.find(slotName);
   return e ? e->text() : nullptr;
}

SimFieldDictionary::Entry& SimFieldDictionary::entryFor(StringTableEntry slotName)
{
   if (Entry* e = mEntries.find(slotName))
      return *e;
   Entry* e = new Entry;
   e->slotName = slotName;
   mEntries.set(slotName, e);
   return *e;
}

void SimFieldDictionary::setFieldValue(StringTableEntry slotName, const char* value)
{
   if (!slotName)
      return;
   if (!value || !*value) {
      delete mEntries.remove(slotName);
      ++smRemovals;
      return;
   }
   Entry& e = entryFor(slotName);
   e.value = value;
   e.textMade = true;
   // The old number stays in the entry but no longer counts, so getFieldNumber answers false.
   e.hasNumber = false;
}

void SimFieldDictionary::setFieldNumber(StringTableEntry slotName, F64 number)
{
   if (!slotName)
      return;
   setEntryNumber(entryFor(slotName), number);
}

bool SimFieldDictionary::getFieldNumber(StringTableEntry slotName, F64& out) const
{
   const Entry* e = mEntries.find(slotName);
   if (!e || !e->hasNumber)
      return false;
   out = e->number;
   return true;
}

void SimFieldDictionary::clear()
{
   mEntries.forEach([](StringTableEntry, Entry* e) { delete e; });
   mEntries.clear();
   ++smRemovals;
}

void SimFieldDictionary::getSortedEntries(Vector<const Entry*>& out) const
{
   out.clear();
   mEntries.forEach([&](StringTableEntry, const Entry* e) { out.push_back(e); });
   // The table gives no order of its own, so the sort keeps written output stable.
   std::sort(out.begin(), out.end(),
             [](const Entry* a, const Entry* b) { return dStricmp(a->slotName, b->slotName) < 0; });
}
