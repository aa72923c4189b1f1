#include "monkey_clock.h"

#include <atomic>
#include <ctime>
#include <dlfcn.h>
#include <sys/time.h>

namespace {

// 2027-01-04 09:00:00 JST: a working Monday morning.
constexpr time_t kStart = 1798934400;
std::atomic<long> ticks{-1}; // -1: the real clock

using ClockFn = int (*)(clockid_t, struct timespec*);

ClockFn realClock()
{
    static const ClockFn real = reinterpret_cast<ClockFn>(dlsym(RTLD_NEXT, "clock_gettime"));
    return real;
}

} // namespace

namespace monkey {

void startVirtualClock() { ticks = 0; }
void tickVirtualClock()
{
    if (ticks >= 0)
        ++ticks;
}

} // namespace monkey

// The executable's own definitions come before the C library's for every
// library of the process, Qt's among them.
extern "C" int clock_gettime(clockid_t id, struct timespec* ts)
{
    const long t = ticks.load();
    if (t >= 0 && (id == CLOCK_REALTIME || id == CLOCK_REALTIME_COARSE)) {
        ts->tv_sec = kStart + t;
        ts->tv_nsec = 0;
        return 0;
    }
    return realClock()(id, ts);
}

extern "C" int gettimeofday(struct timeval* tv, void*)
{
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    tv->tv_sec = ts.tv_sec;
    tv->tv_usec = ts.tv_nsec / 1000;
    return 0;
}

extern "C" time_t time(time_t* out)
{
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    if (out)
        *out = ts.tv_sec;
    return ts.tv_sec;
}
