#include "engine/sim/simFieldDictionary.h"

#include <algorithm>

#include "engine/console/console.h"
#include "engine/core/stringFunctions.h"

const char* SimFieldDictionary::Entry::text() const
{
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
   auto it = mEntries.find(slotName);
   return it == mEntries.end() ? nullptr : it->second.text();
}

void SimFieldDictionary::setFieldValue(StringTableEntry slotName, const char* value)
{
   if (!slotName)
      return;
   if (!value || !*value) {
      mEntries.erase(slotName);
      return;
   }
   Entry& e = mEntries[slotName];
   e.slotName = slotName;
   e.value = value;
   e.textMade = true;
   e.hasNumber = false;
}

void SimFieldDictionary::setFieldNumber(StringTableEntry slotName, F64 number)
{
   if (!slotName)
      return;
   Entry& e = mEntries[slotName];
   e.slotName = slotName;
   e.number = number;
   e.hasNumber = true;
   e.textMade = false;
}

bool SimFieldDictionary::getFieldNumber(StringTableEntry slotName, F64& out) const
{
   auto it = mEntries.find(slotName);
   if (it == mEntries.end() || !it->second.hasNumber)
      return false;
   out = it->second.number;
   return true;
}

void SimFieldDictionary::getSortedEntries(Vector<const Entry*>& out) const
{
   out.clear();
   for (const auto& kv : mEntries)
      out.push_back(&kv.second);
   std::sort(out.begin(), out.end(),
             [](const Entry* a, const Entry* b) { return dStricmp(a->slotName, b->slotName) < 0; });
}
