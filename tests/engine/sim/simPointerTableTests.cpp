// SimPointerTable against std::unordered_map: random sets, removals and finds, with keys
// dense (ids) and sparse, so that runs wrap around the end and removals shift members back.

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

#include "engine/sim/simPointerTable.h"

namespace {

// Drives a SimPointerTable and a std::unordered_map through the same random sets and removals and
// compares the two as it goes. runAgainstModel makes the changes and calls checkSame every 1000
// steps and once at the end; checkSame looks up each key, present or not, then walks the table so
// that a stale or doubled entry shows up in the count. The tests supply the keys, and a last one
// starts from an empty table.
template <typename Key>
void checkSame(const SimPointerTable<Key, int>& table, const std::unordered_map<Key, int*>& model,
               const std::vector<Key>& keys)
{
   ASSERT_EQ(table.size(), model.size());
   for (Key k : keys) {
      auto it = model.find(k);
      ASSERT_EQ(table.find(k), it == model.end() ? nullptr : it->second);
   }
   std::size_t seen = 0;
   table.forEach([&](Key k, int* v) {
      ++seen;
      auto it = model.find(k);
      ASSERT_NE(it, model.end());
      EXPECT_EQ(it->second, v);
   });
   EXPECT_EQ(seen, model.size());
}

template <typename Key> void runAgainstModel(const std::vector<Key>& keys, unsigned seed)
{
   std::vector<int> values(keys.size());
   SimPointerTable<Key, int> table;
   std::unordered_map<Key, int*> model;
   // A fixed seed repeats the same sequence on each run, so a failure can be reproduced.
   std::mt19937 random(seed);
   for (int step = 0; step < 20000; ++step) {
      const std::size_t i = random() % keys.size();
      const Key k = keys[i];
      if (random() % 3 == 0) {
         auto it = model.find(k);
         EXPECT_EQ(table.remove(k), it == model.end() ? nullptr : it->second);
         if (it != model.end())
            model.erase(it);
      } else {
         // The pointer depends on the step as well as the key, so setting a present key again
         // usually changes its pointer and tests replacement.
         int* v = &values[(i + std::size_t(step)) % values.size()];
         table.set(k, v);
         model[k] = v;
      }
      if (step % 1000 == 0)
         checkSame(table, model, keys);
   }
   checkSame(table, model, keys);
   for (Key k : keys)
      table.remove(k);
   EXPECT_EQ(table.size(), 0u);
   // clear() runs on a table already emptied by removals, and a find must still work after it.
   table.clear();
   EXPECT_EQ(table.find(keys[0]), nullptr);
}

} // namespace

TEST(SimPointerTable, DenseIdsMatchAMap)
{
   std::vector<U32> ids;
   for (U32 id = 1; id <= 300; ++id)
      ids.push_back(id);
   runAgainstModel(ids, 7);
}

TEST(SimPointerTable, SparsePointerKeysMatchAMap)
{
   static char names[4096];
   std::vector<const char*> keys;
   // Addresses 13 bytes apart: 316 distinct keys out of 4096 bytes.
   for (std::size_t i = 0; i < sizeof(names); i += 13)
      keys.push_back(&names[i]);
   runAgainstModel(keys, 11);
}

TEST(SimPointerTable, AnEmptyTableFindsAndRemovesNothing)
{
   SimPointerTable<U32, int> table;
   EXPECT_EQ(table.find(5), nullptr);
   EXPECT_EQ(table.remove(5), nullptr);
   int v = 1;
   table.set(5, &v);
   table.set(5, &v);
   EXPECT_EQ(table.size(), 1u);
   EXPECT_EQ(table.remove(6), nullptr);
   EXPECT_EQ(table.remove(5), &v);
   EXPECT_EQ(table.find(5), nullptr);
}
