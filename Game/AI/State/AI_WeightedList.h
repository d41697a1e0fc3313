#pragma once
// A list of values with integer weights, picked at random in proportion to the weights. The
// list owns its entries, never the values.

#include <vector>

#include "engine/core/types.h"

namespace KVG {

class AIWeightedList
{
public:
   // A missing value or a weight of 0 or less adds nothing and gives 0; otherwise the new
   // total weight.
   S32 Add(void* value, S32 weight);
   // Null when the total is 0; each entry with probability weight / total (rand() based).
   void* Pick() const;
   void* GetValue(S32 index) const;
   // -1 outside the list.
   S32 GetWeight(S32 index) const;
   // The first index holding the value, -1 when none.
   S32 IndexOf(const void* value) const;
   S32 Count() const { return S32(entries.size()); }
   S32 GetTotal() const { return total; }
   void Clear();

private:
   struct Entry
   {
      S32 weight;
      void* value;
   };
   std::vector<Entry> entries;
   S32 total = 0;
};

} // namespace KVG
