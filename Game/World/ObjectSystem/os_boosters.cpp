/*
 * Reads booster pairs from XML into entries with their type hashes worked out once, so that
 * lookups compare numbers, and computes the capped boost from building counts.
 */
#include "Game/World/ObjectSystem/os_boosters.h"

#include "Game/World/ObjectSystem/os_igameobjects.h"
#include "src/xmlNode.h"

namespace KVG {

void BoosterList::Load(const XMLNode& node)
{
   entries.clear();
   for (S32 i = 0; i < node.GetChildCount(); i++) {
      const XMLNode* child = node.GetChild(i);
      const XMLNode* booster = child ? child->FindChild("boosterBuilding") : nullptr;
      const XMLNode* boosted = child ? child->FindChild("boostedBuilding") : nullptr;
      const XMLNode* value = child ? child->FindChild("boostValue") : nullptr;
      if (!booster || !boosted || !value)
         continue;
      BoosterEntry entry;
      entry.boosterName = StringTable->insert(booster->GetValueString().CStr());
      entry.boostedName = StringTable->insert(boosted->GetValueString().CStr());
      entry.boosterKey = TypeHashOfKind(entry.boosterName);
      entry.boostedKey = TypeHashOfKind(entry.boostedName);
      entry.boostValue = value->GetFloat();
      entries.push_back(entry);
   }
}

const BoosterEntry* BoosterList::Find(U32 typeHash) const
{
   // 0 stands for no type, so it must not match an entry whose key is 0.
   if (typeHash == 0)
      return nullptr;
   for (const BoosterEntry& entry : entries)
      if (entry.boosterKey == typeHash || entry.boostedKey == typeHash)
         return &entry;
   return nullptr;
}

F32 BoosterList::ComputeBoost(S32 staffedBoosters, S32 boostedBuildings, F32 value)
{
   if (boostedBuildings <= 0)
      return 0.0f;
   // Both counts become floats first, or the division would drop the fraction. With value 0.5, 3
   // staffed boosters for 4 buildings give 0.375, while 6 give 0.75 and are held to 0.5.
   const F32 boost = F32(staffedBoosters) / F32(boostedBuildings) * value;
   if (boost < 0.0f)
      return 0.0f;
   return boost > value ? value : boost;
}

} // namespace KVG
