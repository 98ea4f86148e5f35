#include "platform/CoarseClock.h"

#include <chrono>

#include <time.h>

qint64 CoarseMonotonicMs()
{
    timespec now {};
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) == 0)
        return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
    // A system without the coarse clock: the precise one.
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
