#include "platform/CoarseClock.h"

#include <time.h>

qint64 CoarseMonotonicMs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}
