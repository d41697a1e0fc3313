/*
 * Pins how the pointer containers List, Hashtable and List2D treat order, duplicates, null and
 * absent input, along with the exact numbers behind hashing and random picks. The containers hold
 * plain addresses, so the tests compare pointers, and only the sort looks at the values behind
 * them. Hashtable and List2D both file names by HashString, so a changed hash alters the iteration
 * order of one and the buckets of the other. The random generator's state is shared, so the tests
 * seed it before a draw they predict.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/random.h"
#include "src/hashtable.h"
#include "src/list.h"
#include "src/list2D.h"

namespace {

using KVG::Hashtable;
using KVG::List;

// Only the addresses matter; the values are not read.
int items[8];

std::vector<void*> Contents(const List& list)
{
   std::vector<void*> out;
   KVG::ListIterator it(list);
   while (it.HasNext())
      out.push_back(it.Next());
   return out;
}

// The sort passes pointers to the stored pointers, as qsort does with an array of pointers, hence
// the double dereference. Comparing instead of subtracting keeps large values of opposite sign
// from overflowing.
int CompareInts(const void* a, const void* b)
{
   const int x = **static_cast<int* const*>(a);
   const int y = **static_cast<int* const*>(b);
   return x < y ? -1 : (x > y ? 1 : 0);
}

// The same pointer may be added twice and counts twice. Get gives null outside 0 to count - 1.
TEST(List, AddGetRemoveContains)
{
   List list;
   list.Add(&items[0]);
   list.Add(&items[1]);
   list.Add(&items[0]);
   EXPECT_EQ(list.GetCount(), 3);
   EXPECT_EQ(list.Get(-1), nullptr);
   EXPECT_EQ(list.Get(3), nullptr);
   EXPECT_EQ(list.Get(1), &items[1]);
   EXPECT_TRUE(list.Contains(&items[1]));
   EXPECT_FALSE(list.Contains(&items[2]));

   EXPECT_TRUE(list.Remove(&items[0])); // the first of the two only
   EXPECT_EQ(Contents(list), (std::vector<void*>{&items[1], &items[0]}));
   EXPECT_FALSE(list.Remove(&items[2]));
   EXPECT_TRUE(list.Remove(&items[0]));
   EXPECT_TRUE(list.Remove(&items[1]));
   EXPECT_EQ(list.GetCount(), 0);
   list.Add(&items[3]); // head and tail were reset properly
   EXPECT_EQ(Contents(list), std::vector<void*>{&items[3]});
}

TEST(List, CopiesAndNullLists)
{
   List list;
   list.Add(&items[0]);
   list.Add(&items[1]);
   const List copy(&list);
   EXPECT_EQ(Contents(copy), Contents(list));
   const List none(static_cast<const List*>(nullptr));
   EXPECT_EQ(none.GetCount(), 0);
   KVG::ListIterator empty(static_cast<const List*>(nullptr));
   EXPECT_FALSE(empty.HasNext());
   List assigned;
   assigned.Add(&items[5]);
   // Assignment replaces what the list held, so items[5] is gone.
   assigned = list;
   EXPECT_EQ(Contents(assigned), Contents(list));
}

TEST(List, SortOrdersByTheComparison)
{
   int values[] = {5, 1, 4, 1, 3};
   List list;
   for (int& v : values)
      list.Add(&v);
   list.Sort(&CompareInts);
   std::vector<int> sorted;
   for (void* item : Contents(list))
      sorted.push_back(*static_cast<int*>(item));
   // The two 1s are different addresses, but comparing values leaves their order open.
   EXPECT_EQ(sorted, (std::vector<int>{1, 1, 3, 4, 5}));
}

TEST(List, GetRandomUsesTheFifteenBitGenerator)
{
   List list;
   EXPECT_EQ(list.GetRandom(), nullptr);
   list.Add(&items[0]);
   dSrand(7);
   const U32 before = dRandGetState();
   EXPECT_EQ(list.GetRandom(), &items[0]);
   EXPECT_EQ(dRandGetState(), before); // a one-item list draws nothing

   for (int i = 1; i < 5; ++i)
      list.Add(&items[i]);
   // Seeding twice gives the test and the list the same draw r. The index is r / 32768 * 5 cut to
   // a whole number: 16384 gives 2, and the largest draw, 32767, gives 4, so it never reaches 5.
   for (U32 seed : {1u, 2u, 99u, 12345u}) {
      dSrand(seed);
      const S32 r = dRand();
      dSrand(seed);
      EXPECT_EQ(list.GetRandom(), &items[int(r / 32768.0 * 5)]) << seed;
   }
}

TEST(Hashtable, HashStringValues)
{
   // Each step is (h << 4) + c: 97, then 97 * 16 + 98 = 1650, then 1650 * 16 + 99 = 26499.
   EXPECT_EQ(Hashtable::HashString("abc"), 26499u);
   // The character counts as signed, -23 or 0xFFFFFFE9. Folding the top nibble in turns the low
   // byte E9 into 19 and clears the nibble: 0x0FFFFF19. An unsigned character would give 233.
   EXPECT_EQ(Hashtable::HashString("\xE9"), 268435225u);
   EXPECT_EQ(Hashtable::HashString(""), 0u);
   EXPECT_NE(Hashtable::HashString("Abc"), Hashtable::HashString("abc"));
   // Long texts fold the top nibble back in and stay below 2^31.
   EXPECT_LT(Hashtable::HashString("a long settings path/with/several/parts.xml"), 0x80000000u);
}

TEST(Hashtable, GrowsInStepsAndKeepsKeyOrder)
{
   Hashtable table(32, false);
   std::vector<int> values(33);
   // The keys go in from 1000 down to 776, so ascending order has to come from the table. The 33rd
   // insert outgrows the first 32 slots, and the lookups below show that growing loses nothing.
   for (int i = 0; i < 33; ++i)
      ASSERT_NE(table.InsertKey(U32(1000 - i * 7), &values[i]), nullptr);
   EXPECT_EQ(table.GetCapacity(), 64);
   for (int i = 0; i < 33; ++i)
      EXPECT_EQ(table.Find(U32(1000 - i * 7)), &values[i]);
   for (int i = 1; i < table.GetCount(); ++i)
      EXPECT_LT(table.GetKeyAt(i - 1), table.GetKeyAt(i));

   // Keys compare unsigned: the top bit sorts last.
   table.InsertKey(0x80000000u, &values[0]);
   EXPECT_EQ(table.GetKeyAt(table.GetCount() - 1), 0x80000000u);
   EXPECT_EQ(table.First(), &values[32]); // key 1000 - 32 * 7 = 776 is the smallest
}

TEST(Hashtable, DuplicatesRemovalAndIteration)
{
   Hashtable table(32, true);
   int a = 0, b = 0, c = 0;
   EXPECT_EQ(table.First(), nullptr);
   ASSERT_NE(table.Insert("zeta", &a), nullptr);
   EXPECT_EQ(table.InsertByString("zeta", &b), nullptr); // refused, first value stays
   EXPECT_EQ(table.Find("zeta"), &a);
   table.Insert("alpha", &b);
   table.Insert("mid", &c);

   std::vector<void*> order;
   KVG::HashtableIterator it(table);
   while (it.HasNext())
      order.push_back(it.Next());
   // Iteration follows the hashes, not the order of insertion or the alphabet: "mid" is 29684,
   // "zeta" 527521 and "alpha" 6829793.
   std::vector<std::pair<U32, void*>> expected = {{Hashtable::HashString("zeta"), &a},
                                                  {Hashtable::HashString("alpha"), &b},
                                                  {Hashtable::HashString("mid"), &c}};
   std::sort(expected.begin(), expected.end());
   ASSERT_EQ(order.size(), 3u);
   for (std::size_t i = 0; i < 3; ++i)
      EXPECT_EQ(order[i], expected[i].second) << i;

   // This takes out "alpha", the only entry holding &b, since the insert of &b under "zeta" was
   // refused.
   table.RemoveValue(&b);
   EXPECT_EQ(table.Find("alpha"), nullptr);
   table.RemoveByString("zeta");
   table.RemoveKey(12345); // absent: nothing
   EXPECT_EQ(table.GetCount(), 1);
   EXPECT_EQ(table.FindByString("mid"), &c);
   EXPECT_EQ(table.GetAt(1), nullptr);
}

// An empty name or a null item is ignored and creates no bucket, and an unknown name gives a null
// pick.
TEST(List2D, BucketsByNameHash)
{
   KVG::List2D table;
   int a = 0, b = 0, c = 0;
   table.Add(&a, "");
   table.Add(nullptr, "north");
   EXPECT_EQ(table.GetBucketCount(), 0);
   table.Add(&a, "north");
   table.Add(&b, "north");
   table.Add(&c, "south");
   EXPECT_EQ(table.GetBucketCount(), 2);
   EXPECT_EQ(table.GetRandom("east"), nullptr);
   EXPECT_EQ(table.GetRandom("south"), &c);

   // "Aa" and "BQ" share a hash ((65 << 4) + 97 = (66 << 4) + 81): one bucket, the first name.
   ASSERT_EQ(Hashtable::HashString("Aa"), Hashtable::HashString("BQ"));
   table.Add(&a, "Aa");
   table.Add(&b, "BQ");
   EXPECT_EQ(table.GetBucketCount(), 3);
   // The buckets are searched by name because their order is not assumed. The item added as "BQ"
   // must be in the list of "Aa", which makes its count 2.
   for (S32 i = 0; i < table.GetBucketCount(); ++i) {
      if (*table.GetNameAt(i) == "Aa") {
         EXPECT_EQ(table.GetListAt(i)->GetCount(), 2);
      }
      EXPECT_NE(*table.GetNameAt(i), "BQ");
   }
   EXPECT_EQ(table.GetListAt(3), nullptr);
}

} // namespace
