// The net string table: entries shared by text, counted references, the empty handle.

#include <gtest/gtest.h>

#include "engine/net/netStringTable.h"

TEST(NetStringTableTest, HandlesShareAnEntryUntilTheLastRelease)
{
   NetStringHandle a, b;
   NetStringTable::addHandle(a, "Mill Road");
   // Adding the same text again must give back the same entry with its count raised to 2, which is
   // why a and b compare equal.
   NetStringTable::addHandle(b, "Mill Road");
   ASSERT_FALSE(a.isNull());
   EXPECT_EQ(a, b);
   EXPECT_STREQ(a.getString(), "Mill Road");
   // releaseHandle nulls the handle it is given, so the index is copied out first to look at the
   // entry after both handles are gone.
   const U32 index = a.getIndex();
   EXPECT_EQ(NetStringTable::getRefCount(index), 2u);

   NetStringTable::releaseHandle(a);
   EXPECT_TRUE(a.isNull());
   EXPECT_STREQ(NetStringTable::lookupString(index), "Mill Road");
   // This release takes the count from 1 to 0: the slot then reads as empty text, and findString
   // answers 0, the index of the empty handle.
   NetStringTable::releaseHandle(b);
   EXPECT_EQ(NetStringTable::getRefCount(index), 0u);
   EXPECT_STREQ(NetStringTable::lookupString(index), "");
   EXPECT_EQ(NetStringTable::findString("Mill Road"), 0u);
}

TEST(NetStringTableTest, EmptyTextAndTheEmptyHandle)
{
   NetStringHandle h;
   EXPECT_TRUE(h.isNull());
   EXPECT_STREQ(h.getString(), "");
   NetStringTable::addHandle(h, "");
   EXPECT_TRUE(h.isNull());
   NetStringTable::addHandle(h, nullptr);
   EXPECT_TRUE(h.isNull());
   const U32 before = NetStringTable::getEntryCount();
   NetStringTable::releaseHandle(h); // a no-op for index 0
   NetStringTable::releaseHandle(h);
   EXPECT_EQ(NetStringTable::getEntryCount(), before);
}

TEST(NetStringTableTest, ReleasingAFreedEntryAgainIsANoOp)
{
   NetStringHandle first, other;
   NetStringTable::addHandle(first, "Quarry");
   NetStringTable::addHandle(other, "Harbour");
   // Copying a handle takes no reference. The entry's count is still 1, so releasing `first` frees
   // it and leaves `copy` with an index to a freed slot.
   NetStringHandle copy = first;
   NetStringTable::releaseHandle(first);
   NetStringTable::releaseHandle(copy); // the entry is already gone
   // The second release must not take a reference from a neighbouring entry, so the other text
   // still has to be there with a count of 1.
   EXPECT_STREQ(other.getString(), "Harbour");
   EXPECT_EQ(NetStringTable::getRefCount(other.getIndex()), 1u);
   NetStringTable::releaseHandle(other);
}

TEST(NetStringTableTest, FreedSlotsAreReusedLowestFirst)
{
   NetStringHandle a, b, c;
   NetStringTable::addHandle(a, "slot-a");
   NetStringTable::addHandle(b, "slot-b");
   NetStringTable::addHandle(c, "slot-c");
   const U32 ia = a.getIndex(), ib = b.getIndex();
   // The two are released in the opposite order to their creation, while c keeps its slot. When ia
   // is the lower index, handing slots out in order of release would give ib and fail the check.
   NetStringTable::releaseHandle(b);
   NetStringTable::releaseHandle(a);
   NetStringHandle d;
   NetStringTable::addHandle(d, "slot-d");
   EXPECT_EQ(d.getIndex(), std::min(ia, ib));
   NetStringTable::releaseHandle(c);
   NetStringTable::releaseHandle(d);
}
