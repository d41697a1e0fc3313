/*
 * Checks the bookkeeping of the memory manager through its public calls: source records, live and
 * total counts, injected failures and reallocation. The counters and the pending failures are
 * shared by the whole process, so the tests compare snapshots and use up each injected failure at
 * once.
 */
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/memory.h"

namespace {
struct Tracked
{
   int value[4];
};
} // namespace

TEST(Memory, RecordsSourceFileAndLine)
{
   // The allocation must stay on the very next line. Anything put between the two, even a comment,
   // makes the recorded line differ from the expected one.
   const int line = __LINE__ + 1;
   Tracked* t = hwNew Tracked();
   Memory::Record r{};
   ASSERT_TRUE(Memory::findRecord(t, r));
   EXPECT_EQ(r.line, line);
   ASSERT_NE(r.file, nullptr);
   EXPECT_EQ(std::string(r.file), "tests/engine/core/memoryTests.cpp");
   EXPECT_EQ(r.size, sizeof(Tracked));
   // Only a lower bound, since other allocations from this file may be live.
   EXPECT_GE(Memory::countLive("memoryTests"), 1u);
   delete t;
   EXPECT_FALSE(Memory::findRecord(t, r));
}

TEST(Memory, ArraysAndPlainNewGoThroughTheManager)
{
   const Memory::Stats before = Memory::getStats();
   char* text = hwNew char[100];
   int* plain = new int(5);
   // Both snapshots are taken before any check runs, so the exact difference of 2 covers just the
   // two allocations above.
   const Memory::Stats during = Memory::getStats();
   EXPECT_EQ(during.liveAllocations, before.liveAllocations + 2);
   EXPECT_GE(during.liveBytes, before.liveBytes + 100 + sizeof(int));
   delete[] text;
   delete plain;
   EXPECT_EQ(Memory::getStats().liveAllocations, before.liveAllocations);
}

TEST(Memory, FailureIsObservable)
{
   // A pending failure hits the next allocation, whichever it is, so it is set right before the
   // call under test. The nothrow form and dMalloc answer with null, plain new throws.
   Memory::failNextAllocations(1);
   Tracked* t = hwNewNothrow Tracked();
   EXPECT_EQ(t, nullptr);
   Memory::failNextAllocations(1);
   EXPECT_THROW({ [[maybe_unused]] auto* p = new Tracked(); }, std::bad_alloc);
   Memory::failNextAllocations(1);
   EXPECT_EQ(dMalloc(16), nullptr);
   // The failures are used up by now, so this one has to succeed.
   Tracked* ok = hwNewNothrow Tracked();
   EXPECT_NE(ok, nullptr);
   delete ok;
}

TEST(Memory, ReallocKeepsContents)
{
   char* p = static_cast<char*>(dMalloc(4));
   for (int i = 0; i < 4; ++i)
      p[i] = char('a' + i);
   p = static_cast<char*>(dRealloc(p, 1000));
   ASSERT_NE(p, nullptr);
   // The length is passed because the four letters have no terminator. The record must follow the
   // block and show the new size.
   EXPECT_EQ(std::string(p, 4), "abcd");
   Memory::Record r{};
   ASSERT_TRUE(Memory::findRecord(p, r));
   EXPECT_EQ(r.size, 1000u);
   dFree(p);
   dFree(nullptr);
}

TEST(Memory, PlainAllocationsAreCountedButNotRecorded)
{
   const Memory::Stats before = Memory::getStats();
   int* plain = new int(7);
   Memory::Record r;
   EXPECT_FALSE(Memory::findRecord(plain, r));
   EXPECT_EQ(Memory::getStats().liveAllocations, before.liveAllocations + 1);
   // The total never goes down on a free, so an exact difference of 1 means that nothing else may
   // allocate since the snapshot.
   EXPECT_EQ(Memory::getStats().totalAllocations, before.totalAllocations + 1);
   delete plain;
   EXPECT_EQ(Memory::getStats().liveAllocations, before.liveAllocations);
   EXPECT_EQ(Memory::getStats().liveBytes, before.liveBytes);
}

TEST(Memory, InjectedFailureReachesPlainAndRecordedAllocations)
{
   // One counter serves both routes: the call without a source file takes the first failure,
   // dMalloc the second, and the third call succeeds.
   Memory::failNextAllocations(2);
   EXPECT_EQ(dMalloc_r(8, nullptr, 0), nullptr);
   EXPECT_EQ(dMalloc(8), nullptr);
   void* ok = dMalloc_r(8, nullptr, 0);
   EXPECT_NE(ok, nullptr);
   dFree(ok);
}

TEST(Memory, CountsStayRightUnderConcurrentAllocation)
{
   std::vector<std::thread> workers;
   // The storage is reserved before the first snapshot, and clear() keeps it until after the
   // second, so it cancels out.
   workers.reserve(4);
   const Memory::Stats before = Memory::getStats();
   for (int w = 0; w < 4; ++w)
      workers.emplace_back([] {
         for (int i = 0; i < 10000; ++i) {
            // 100 characters are too long for the string's internal buffer, so each pass makes one
            // plain and one recorded allocation: 4 * 10000 * 2 = 80000. Starting the threads may
            // add more, hence the lower bound.
            std::string text(100, 'x');
            char* recorded = hwNew char[32];
            recorded[0] = text[0];
            delete[] recorded;
         }
      });
   for (std::thread& t : workers)
      t.join();
   workers.clear();
   const Memory::Stats after = Memory::getStats();
   EXPECT_EQ(after.liveAllocations, before.liveAllocations);
   EXPECT_EQ(after.liveBytes, before.liveBytes);
   EXPECT_GE(after.totalAllocations, before.totalAllocations + 80000);
}
