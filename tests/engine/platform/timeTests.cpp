/*
 * Replaces the platform's clocks with fake functions that return globals, then checks the real
 * clocks, the manually advanced virtual time and the ranges of the local time fields. Clearing the
 * test clock at the end matters because it is set for the whole process.
 */
#include <gtest/gtest.h>

#include "engine/platform/platformTime.h"

namespace {

using namespace Platform;

U32 gFakeMs = 0;
S64 gFakeTicks = 0;
U32 fakeMs()
{
   return gFakeMs;
}
S64 fakeTicks()
{
   return gFakeTicks;
}

TEST(Clock, TestClockReplacesBothClocks)
{
   gFakeMs = 0xFFFFFFF0u;
   gFakeTicks = (S64(1) << 40) + 7; // beyond what a float keeps exactly
   setTestClock(&fakeMs, &fakeTicks, 3579545);
   EXPECT_EQ(getRealMilliseconds(), 0xFFFFFFF0u);
   EXPECT_EQ(getPerformanceCounter(), (S64(1) << 40) + 7);
   EXPECT_EQ(getPerformanceFrequency(), 3579545);
   // 0xFFFFFFF0 + 0x20 passes 2^32 and leaves 0x10, so elapsed time must be taken by unsigned
   // subtraction.
   gFakeMs += 0x20; // wraps like the tick count
   EXPECT_EQ(getRealMilliseconds(), 0x10u);

   // Only one clock replaced: the other stays on the host.
   setTestClock(&fakeMs, nullptr, 0);
   EXPECT_EQ(getPerformanceFrequency(), 1000000000);
   EXPECT_NE(getPerformanceCounter(), gFakeTicks);

   clearTestClock();
   const U32 first = getRealMilliseconds();
   // Equality is allowed, since two calls can fall within one millisecond.
   EXPECT_GE(getRealMilliseconds(), first);
   const S64 ticks = getPerformanceCounter();
   EXPECT_GE(getPerformanceCounter(), ticks);
}

TEST(Clock, VirtualTimeMovesOnlyWhenAdvanced)
{
   // Measured from the current value because virtual time may already have been advanced.
   const U32 start = getVirtualMilliseconds();
   advanceTime(32);
   advanceTime(100);
   EXPECT_EQ(getVirtualMilliseconds(), start + 132);
}

TEST(Clock, LocalTimeFieldsAreInRange)
{
   LocalTime now;
   getLocalTime(now);
   EXPECT_GE(now.year, 120); // after 2020
   EXPECT_GE(now.month, 0);
   EXPECT_LE(now.month, 11);
   EXPECT_GE(now.monthday, 1);
   EXPECT_LE(now.monthday, 31);
   EXPECT_LE(now.hour, 23);
   EXPECT_LE(now.min, 59);
   // 60 leaves room for a leap second.
   EXPECT_LE(now.sec, 60);
   EXPECT_LE(now.weekday, 6);
   // Counted from 0, so 365 is the last day of a leap year.
   EXPECT_LE(now.yearday, 365);
   EXPECT_GT(getTime(), 1577836800u); // 2020-01-01
}

} // namespace
