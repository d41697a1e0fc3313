/*
 * Keeps values with positive weights and their running total, so that Pick can choose one by
 * walking the weights up to a random number below the total.
 */
#include "Game/AI/State/AI_WeightedList.h"

#include "engine/core/random.h"

namespace KVG {

S32 AIWeightedList::Add(void* value, S32 weight)
{
   if (!value || weight <= 0)
      return 0;
   entries.push_back({weight, value});
   total += weight;
   return total;
}

void* AIWeightedList::Pick() const
{
   if (total <= 0)
      return nullptr;
   const S32 r = dRand() % total;
   S32 before = 0;
   // Each entry covers the numbers from before up to, but not including, after: with weights 2 and
   // 3, r of 0 or 1 picks the first and 2 to 4 the second.
   for (const Entry& entry : entries) {
      const S32 after = before + entry.weight;
      if (before <= r && r < after)
         return entry.value;
      before = after;
   }
   return nullptr;
}

void* AIWeightedList::GetValue(S32 index) const
{
   return index < 0 || index >= Count() ? nullptr : entries[std::size_t(index)].value;
}

S32 AIWeightedList::GetWeight(S32 index) const
{
   return index < 0 || index >= Count() ? -1 : entries[std::size_t(index)].weight;
}

S32 AIWeightedList::IndexOf(const void* value) const
{
   for (S32 i = 0; i < Count(); ++i)
      if (entries[std::size_t(i)].value == value)
         return i;
   return -1;
}

void AIWeightedList::Clear()
{
   entries.clear();
   total = 0;
}

} // namespace KVG
