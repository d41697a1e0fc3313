#pragma once
// The production boosters between building kinds ("boostlist"): a staffed building of the
// booster kind raises the production of every building of the boosted kind. Kinds are compared
// by type hash, as game objects carry them.

#include "engine/core/stringTable.h"
#include "engine/core/tVector.h"
#include "engine/core/types.h"

namespace KVG {

class XMLNode;

struct BoosterEntry
{
   StringTableEntry boosterName = nullptr; // the kind that gives the boost
   StringTableEntry boostedName = nullptr; // the kind that receives it
   U32 boosterKey = 0;
   U32 boostedKey = 0;
   F32 boostValue = 0.0f; // the largest boost
};

class BoosterList
{
public:
   // Replaces the entries by the children of the node that name all three of
   // "boosterBuilding", "boostedBuilding" and "boostValue"; other children are skipped.
   void Load(const XMLNode& node);
   void Clear() { entries.clear(); }
   // The entry that names the type as booster or as boosted; null when none.
   const BoosterEntry* Find(U32 typeHash) const;
   const Vector<BoosterEntry>& GetEntries() const { return entries; }

   // |staffed boosters| / |boosted buildings| × value, held inside [0, value].
   static F32 ComputeBoost(S32 staffedBoosters, S32 boostedBuildings, F32 value);

private:
   Vector<BoosterEntry> entries;
};

} // namespace KVG
