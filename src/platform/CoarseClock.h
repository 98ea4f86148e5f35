#pragma once
#include <QtGlobal>

// Milliseconds of the system's coarse monotonic clock, which moves in steps of a few
// milliseconds and costs a fraction of a precise reading: for a loop that asks at every step
// whether a few hundredths of a second have passed.
qint64 CoarseMonotonicMs();
