/*
 * Reads the host's clocks and lets tests replace two of them. Real milliseconds and the
 * performance counter ask an atomic source pointer first and use CLOCK_MONOTONIC when it is null.
 * The virtual clock is a separate atomic count that only advanceTime moves, while calendar time
 * comes from the system's wall clock.
 */
#include "engine/platform/platformTime.h"

#include <atomic>
#include <cerrno>
#include <ctime>

namespace Platform {

namespace {

constexpr S64 kNanosPerSecond = 1000000000;

S64 hostNanoseconds()
{
   timespec ts{};
   clock_gettime(CLOCK_MONOTONIC, &ts);
   return S64(ts.tv_sec) * kNanosPerSecond + ts.tv_nsec;
}

// The first call fixes the start; the static below makes that happen before main.
S64 startNanoseconds()
{
   static const S64 start = hostNanoseconds();
   return start;
}
const S64 gStartAtStaticInit = startNanoseconds();

std::atomic<U32> gVirtualMilliseconds{0};
std::atomic<RealMillisecondsSource> gTestRealMilliseconds{nullptr};
std::atomic<PerformanceCounterSource> gTestCounter{nullptr};
std::atomic<S64> gTestFrequency{0};

} // namespace

U32 getRealMilliseconds()
{
   if (const RealMillisecondsSource source = gTestRealMilliseconds.load())
      return source();
   const U64 elapsed = U64(hostNanoseconds() - startNanoseconds()) / 1000000u;
   // Unsigned subtraction still gives the right interval across one wrap: from 4294967290 to 5 is
   // 11 ms.
   return U32(elapsed); // wraps, as the system tick count does
}

U32 getVirtualMilliseconds()
{
   return gVirtualMilliseconds.load();
}

void advanceTime(U32 ms)
{
   gVirtualMilliseconds.fetch_add(ms);
}

S64 getPerformanceCounter()
{
   // A test source's value is returned as it is, so the frequency set with it must describe the
   // same ticks.
   if (const PerformanceCounterSource source = gTestCounter.load())
      return source();
   return hostNanoseconds();
}

S64 getPerformanceFrequency()
{
   const S64 frequency = gTestFrequency.load();
   return frequency > 0 ? frequency : kNanosPerSecond;
}

void setTestClock(RealMillisecondsSource realMilliseconds, PerformanceCounterSource counter,
                  S64 counterFrequency)
{
   gTestRealMilliseconds.store(realMilliseconds);
   gTestCounter.store(counter);
   gTestFrequency.store(counterFrequency);
}

void clearTestClock()
{
   setTestClock(nullptr, nullptr, 0);
}

void getLocalTime(LocalTime& out)
{
   const time_t now = ::time(nullptr);
   tm fields{};
   // On failure the caller gets the default LocalTime, with monthday 1, and not a partly filled
   // one.
   if (!localtime_r(&now, &fields)) {
      out = LocalTime();
      return;
   }
   out.sec = fields.tm_sec;
   out.min = fields.tm_min;
   out.hour = fields.tm_hour;
   out.monthday = fields.tm_mday;
   out.month = fields.tm_mon;
   out.year = fields.tm_year;
   out.weekday = fields.tm_wday;
   out.yearday = fields.tm_yday;
   // tm_isdst is negative when the system does not know; that reads as false.
   out.isdst = fields.tm_isdst > 0;
}

U32 getTime()
{
   return U32(::time(nullptr));
}

void sleep(U32 ms)
{
   // 1500 ms becomes 1 s and 500000000 ns, which keeps the nanosecond field below one second as
   // nanosleep requires. When a signal interrupts the sleep, nanosleep stores the time left in
   // remaining and the loop sleeps just that.
   timespec remaining{time_t(ms / 1000), long(ms % 1000) * 1000000L};
   while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
   }
}

} // namespace Platform
