#include "engine/sim/simFieldDictionary.h"

#include <algorithm>

#include "engine/core/stringFunctions.h"

const char* SimFieldDictionary::getFieldValue(StringTableEntry slotName) const
{
   auto it = mEntries.find(slotName);
   return it == mEntries.end() ? nullptr : it->second.value.c_str();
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
}

void SimFieldDictionary::getSortedEntries(Vector<const Entry*>& out) const
{
   out.clear();
   for (const auto& kv : mEntries)
      out.push_back(&kv.second);
   std::sort(out.begin(), out.end(),
             [](const Entry* a, const Entry* b) { return dStricmp(a->slotName, b->slotName) < 0; });
}
