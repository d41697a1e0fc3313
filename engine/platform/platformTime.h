#pragma once
// Clocks: real milliseconds, the virtual clock, the high-resolution counter, calendar time.

#include "engine/core/types.h"

namespace Platform {

// Milliseconds since the process started; monotonic; wraps after about 49 days.
U32 getRealMilliseconds();

// The virtual clock only moves when advanceTime is called (the main loop advances it).
U32 getVirtualMilliseconds();
void advanceTime(U32 ms);

// High-resolution ticks and ticks per second. Keep them as 64-bit integers: a float loses
// the low digits once the counter is large.
S64 getPerformanceCounter();
S64 getPerformanceFrequency();

// Clock seam for tests. A null source keeps that clock on the host; a frequency of 0 or less
// keeps the host's frequency. The sources may be called from any thread.
typedef U32 (*RealMillisecondsSource)();
typedef S64 (*PerformanceCounterSource)();
void setTestClock(RealMillisecondsSource realMilliseconds, PerformanceCounterSource counter,
                  S64 counterFrequency);
void clearTestClock();

struct LocalTime
{
   S32 sec = 0;      // 0-60
   S32 min = 0;      // 0-59
   S32 hour = 0;     // 0-23
   S32 monthday = 1; // 1-31
   S32 month = 0;    // 0-11
   S32 year = 0;     // years since 1900
   S32 weekday = 0;  // 0-6, Sunday 0
   S32 yearday = 0;  // 0-365
   bool isdst = false;
};
void getLocalTime(LocalTime& out);

// Seconds since the epoch (1970-01-01 UTC), cut to 32 bits.
U32 getTime();

void sleep(U32 ms);

} // namespace Platform
